#pragma once
// The services of the window manager and of its engine object beside the
// native window kit: what the client's stage and windows reach of the host
// (the loading screen, the registries, input, the session, the engine's
// root and sound). What each value means is the host's; the module relies
// on the calls and the answers.
#include <cstdint>

#include "engine/engine_object.h"

namespace KOV_CLIENT {

class IMusicEntity;
class IUIWnd;

// The object the host's input is restored through when no pop-up is left.
class IInputControl {
 public:
  virtual void RestoreInput(int value) = 0;
  virtual void RestoreCursor(int value) = 0;
  // The one further operation of the loading windows.
  virtual void SetLoadingInput(int value) = 0;

 protected:
  ~IInputControl() = default;
};

class IHostSession {
 public:
  virtual int GetSessionValue() = 0;

 protected:
  ~IHostSession() = default;
};

// The engine's switch (interface 36865 of its root): what it is told goes to
// its target.
class IEngineSwitchTarget {
 public:
  virtual void SetSwitchFlag(bool on) = 0;

 protected:
  ~IEngineSwitchTarget() = default;
};

// Queried from the root, it holds a reference given back with Release.
class IEngineSwitch : public ZARO::IEngineObject {
 public:
  static constexpr std::uint32_t kInterfaceId = 36865;
  virtual IEngineSwitchTarget* GetSwitchTarget() = 0;

 protected:
  ~IEngineSwitch() = default;
};

// The engine's root object: services by interface id (QueryInterface: 0
// with *out the service; -1 with *out null when it has none), each a
// reference the caller releases.
class IEngineRoot : public ZARO::IEngineObject {
 protected:
  ~IEngineRoot() = default;
};

// The images and effects of the module's layouts, and the rebuild the
// host asks for after a round.
class IUIResourceRegistry {
 public:
  virtual void RegisterImage(const char* name) = 0;
  virtual void RegisterEffect(const char* path, bool flag1, bool flag2) = 0;
  // Whether the windows' textures must be made again, and the reset of it.
  virtual bool NeedsRebuild() = 0;
  virtual void ResetRebuild() = 0;
  // The three calls at the end of a round (the test room hands the second 1).
  virtual void OnRoundEndA() = 0;
  virtual void OnRoundEndB(int value) = 0;
  virtual void OnRoundEndC() = 0;

 protected:
  ~IUIResourceRegistry() = default;
};

// The engine's frame source: the value the per-frame steps are given.
class IFrameSource {
 public:
  virtual std::uint32_t GetFrameValue() = 0;

 protected:
  ~IFrameSource() = default;
};

class IHostMainWindow {
 public:
  virtual bool HasFocus() = 0;

 protected:
  ~IHostMainWindow() = default;
};

class ISoundManager {
 public:
  // Null when the host plays nothing of it.
  // The music entity of a name and file (host/music_entity.h); the host
  // keeps it until the end, Release only ends it.
  virtual IMusicEntity* CreateMusic(const char* name, const char* file, int a, int b) = 0;

 protected:
  ~ISoundManager() = default;
};

// A node of the module's JSON command trees, in the layout the host reads:
// siblings linked both ways, an object's members as its children. Nodes,
// texts and keys are malloc memory, which the host frees once read.
struct JsonItem {
  static constexpr int kString = 4;
  static constexpr int kObject = 6;

  JsonItem* next;
  JsonItem* prev;
  JsonItem* child;
  int type;
  char* text;  // a string's value
  std::uint8_t reserved[20];
  char* key;  // an object member's name
};

// A command the module hands the host (the loading window's progress).
class IJsonCommand {
 public:
  virtual ~IJsonCommand() = default;
  // A new tree, the caller's; null when it cannot be made.
  virtual JsonItem* ToJson() = 0;
  virtual void FromJson(JsonItem* object) = 0;
};

}  // namespace KOV_CLIENT
