#pragma once
// The UI-main module's face: the export the stage looks up by name and the
// interface it answers. The module owns the main window and the state of
// every client UI status it serves, and the frame window around them; the
// client never deletes what the module hands out. The stage calls, right
// after CreateUIMain, SetConditionedWndMng, SetUIGlobalShare, SetStage and
// SetEngine in this order, and only then CreateFrameInterface.
#include <cstdint>

class GameInfo;

namespace KOV_CLIENT {

enum ClientUIStatus : int;
class ConditionedWndMng;
class I_InGame_Instance_Client;
class I_State_TUI;
class I_WindowFrame;
class IEngineObject;
class TUIWnd;
class UIGlobalSharedInterface;
class UIStgage;

class I_UIMain {
 public:
  virtual void SetConditionedWndMng(ConditionedWndMng* manager) = 0;
  // From the stage's destructor, before the module is unloaded.
  virtual void Shutdown() = 0;
  // The frame, made on the first call and the same one after; null when the
  // module has none.
  virtual I_WindowFrame* CreateFrameInterface() = 0;
  virtual void SetUIGlobalShare(UIGlobalSharedInterface* share) = 0;
  // The status's main window, not yet created (the stage creates it under
  // the frame window); null for a status the module does not serve.
  virtual TUIWnd* GetStatusWindow(ClientUIStatus status) = 0;
  // The status's state, whose window is GetStatusWindow's; null likewise.
  virtual I_State_TUI* GetStatusState(ClientUIStatus status) = 0;
  // Kept as given: the module reaches the stage through the frame's signals.
  virtual void SetStage(UIStgage* stage) = 0;
  virtual void SetEngine(IEngineObject* engine) = 0;
  // Once a frame, with the engine's frame value.
  virtual void Update(std::uint32_t frame_value) = 0;
  // Just before the stage hides the full web loading window.
  virtual void OnBigLoadingHidden() = 0;
  virtual void SetInGameInstance(I_InGame_Instance_Client* instance) = 0;
  // Record is valid only during the call; the stage then switches to 36.
  virtual void PlayRecord(const GameInfo* record) = 0;
  // Brings the UI to target; second is the round's ui status, or target.
  virtual void ReturnToStatus(int target, int second) = 0;
  virtual void OnRoomFlagSet() = 0;
  virtual void OnRoomFlagCleared() = 0;
  // 0 outside the room statuses.
  virtual void OnRoomValue(int value) = 0;
  // Once, after every status window was bound.
  virtual void OnFrameWindowsReady() = 0;

 protected:
  ~I_UIMain() = default;
};

// The export "CreateUIMain": the module's interface, or null.
using CreateUIMainFunction = I_UIMain* (*)();
inline constexpr const char* kCreateUIMainExport = "CreateUIMain";

}  // namespace KOV_CLIENT
