#pragma once
// The in-round module (libroundplay.so, loaded as "roundplay.dll"): the one
// export create_ingame_instance makes the instance that runs a match. The
// client converts what it gets to I_InGame_Instance_Client by run-time type
// and never deletes it: uninit, then release, then the module is unloaded.
#include <cstdint>

#include "roundplay/face.h"

class GameInfo;
class IComponentClient;

namespace KOV_CLIENT {

class CTransCenter;
class IEngineObject;
class I_InGame_Notifier;
class I_WindowFrame;

// What create_ingame_instance gives: the root of the module's instances.
class ROUNDPLAY_FACE I_InGame_Instance {
 protected:
  virtual ~I_InGame_Instance() = default;
};

class ROUNDPLAY_FACE I_InGame_Instance_Client : public I_InGame_Instance {
 public:
  // Once, right after creation.
  virtual void init() = 0;
  // Before release.
  virtual void uninit() = 0;
  // Frees the instance; the pointer is dead afterwards.
  virtual void release() = 0;
  // The UI-main module's frame window, kept, not owned; null: none.
  virtual void set_frame_interface(I_WindowFrame* frame) = 0;

  // The round operations of the single-round test room. Kept, not owned;
  // null: none.
  virtual void SetTransCenter(CTransCenter* centre) = 0;
  virtual void SetNotifier(I_InGame_Notifier* notifier) = 0;
  // Starts the round of the record (copied); a running round is ended first.
  virtual void StartRound(const GameInfo& round) = 0;
  // One frame of the running round, with the engine's frame value.
  virtual void TickRound(std::uint32_t frame) = 0;
  // Ends the running round; nothing without one.
  virtual void EndRound() = 0;
};

// The module's companion object: one for the module's life, which the
// single-round test room only hands the music hub.
class ROUNDPLAY_FACE I_InGame_Companion {
 public:
  // Kept, not owned; null: none.
  virtual void SetTransCenter(CTransCenter* centre) = 0;

 protected:
  ~I_InGame_Companion() = default;
};

// The export's arguments are pointer-wide: the engine object, the stage's
// host window value, a reserved 0 and the login component.
using CreateInGameInstanceProc = I_InGame_Instance* (*)(IEngineObject* engine, std::intptr_t host_window,
                                                        std::intptr_t reserved, IComponentClient* login_component);
inline constexpr const char* kCreateInGameInstanceExport = "create_ingame_instance";

// The companion; never null, never freed by its caller.
using GetInGameCompanionProc = I_InGame_Companion* (*)();
inline constexpr const char* kGetInGameCompanionExport = "GetInGameCompanion";

}  // namespace KOV_CLIENT
