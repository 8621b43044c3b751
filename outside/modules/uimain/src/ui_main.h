#pragma once
// The module's main interface: the window and the state of every served
// status (status_table.h), made with the module, and the one frame, made on
// the first CreateFrameInterface. The module keeps everything it hands out;
// Shutdown lets the status windows go.
#include <map>
#include <memory>

#include "journal.h"
#include "song_book.h"
#include "status_window.h"
#include "uimain/ui_main.h"
#include "window_frame.h"

namespace uimain {

class UIMain final : public KOV_CLIENT::I_UIMain {
 public:
  explicit UIMain(Context& context);

  void SetConditionedWndMng(KOV_CLIENT::ConditionedWndMng* manager) override;
  void Shutdown() override;
  KOV_CLIENT::I_WindowFrame* CreateFrameInterface() override;
  void SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface* share) override;
  KOV_CLIENT::TUIWnd* GetStatusWindow(KOV_CLIENT::ClientUIStatus status) override;
  KOV_CLIENT::I_State_TUI* GetStatusState(KOV_CLIENT::ClientUIStatus status) override;
  void SetStage(KOV_CLIENT::UIStgage* stage) override;
  void SetEngine(KOV_CLIENT::IEngineObject* engine) override;
  void Update(std::uint32_t frame_value) override;
  void OnBigLoadingHidden() override;
  void SetInGameInstance(KOV_CLIENT::I_InGame_Instance_Client* instance) override;
  void PlayRecord(const GameInfo* record) override;
  void ReturnToStatus(int target, int second) override;
  void OnRoomFlagSet() override;
  void OnRoomFlagCleared() override;
  void OnRoomValue(int value) override;
  void OnFrameWindowsReady() override;

  bool IsShutDown() const { return shut_down_; }
  WindowFrame* Frame() { return frame_.get(); }
  // The window of a served status; null for any other or after Shutdown.
  StatusWindow* WindowOf(int status);
  KOV_CLIENT::UIGlobalSharedInterface* Share() const { return share_; }
  // The home page's song book, stepped by Update.
  SongBook& Songs() { return songs_; }

 private:
  struct Served {
    std::unique_ptr<StatusWindow> window;
    std::unique_ptr<StatusState> state;
  };
  template <class... V>
  void Call(const char* operation, const V&... values) {
    context_.journal.Call("UIMain", operation, values...);
  }

  Context& context_;
  std::map<int, Served> served_;
  std::unique_ptr<WindowFrame> frame_;
  KOV_CLIENT::UIGlobalSharedInterface* share_ = nullptr;
  SongBook songs_;
  bool shut_down_ = false;
};

}  // namespace uimain
