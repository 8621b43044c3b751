#pragma once
// The frame around the status windows. Its own window is a kit frame window
// (TUIFrameWnd) the stage creates and listens on; the frame asks for switches
// on it (RequestStatus, and I_UIMain::ReturnToStatus through it), shows and
// hides it, keeps the channel mode it is told, lays its switch cover inside
// it, hands the client windows it is given to the host's main-window
// registry by their class names, and answers the rest from the test control.
#include <string>

#include "core/signal/signal_dispatcher.h"
#include "frame_parts.h"
#include "journal.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "uimain/window_frame.h"

namespace uimain {

class WindowFrame final : public KOV_CLIENT::I_WindowFrame {
 public:
  explicit WindowFrame(Context& context);

  // The status-switch signal (0, status) on the frame's own window.
  void AskForStatus(int status);
  // Signal with bytes on the frame's own window; false after Shutdown.
  bool EmitOnFrame(int signal, const std::string& bytes);
  SignalDispatcher& FocusDispatcher() { return focus_; }

  KOV_CLIENT::FrameCompanion* GetCompanion() override;
  void OnRoleCreationDone() override;
  void SetCardActionDownloader(KOV_CLIENT::BTypeCardActionDownloader* downloader) override;
  void SetReturnArea(int status) override;
  void SetSwitchFlag(int flag) override;
  void SetSwitchOption(int option) override;
  void RequestStatus(int status) override;
  void BeginChannelSwitch() override;
  void EndWaiting() override;
  void OnSwitchUnlocked() override;
  void SetFrameOption(int option) override;
  void BeginFrameSwitch(int target) override;
  void SetMatchMode(bool flag, int value, int status) override;
  void Update() override;
  void SetWaitingRoomWindow(KOV_CLIENT::TUIWnd* window) override;

  KOV_CLIENT::TUIWnd* FrameTUIWnd() override;
  void SetConditionedWndMng(KOV_CLIENT::ConditionedWndMng* manager) override;
  void SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface* share) override;
  void Shutdown() override;
  void SetFrameVisible(bool visible) override;
  void OnQuitRequest() override;
  void OnHostCommand() override;
  void OnSwitchTo(int target, int previous) override;
  void AfterCreate() override;
  void OnHallSignal() override;
  void ShowMessage(const char* text, int a, int b, int c) override;
  KOV_CLIENT::TUIWnd* GetGiftNavigation() override;
  KOV_CLIENT::TUIWnd* GetNavigation() override;
  KOV_CLIENT::TUIWnd* GetSwitchCover() override;
  KOV_CLIENT::TUIWnd* GetSocialGroup() override;
  void AfterSwitchStepB() override;
  void AfterSwitchStepC() override;
  SignalDispatcher* GetFocusDispatcher() override;

  void OnSwitchFromTo(int previous, int target) override;
  void EndFrameSwitch(int value) override;
  void ReportRoleCreationStep(int step) override;
  bool WantsDownloadErrorBox(int value) override;
  void OnConnectionLostShown(int value) override;
  void AfterConnectionLost() override;
  void OnConnectionLost() override;
  void OnDownloadErrorShown(int a, int b, int c) override;
  int GetActiveStatus() override;
  void SetRoleReady(bool has_role, int counter) override;
  void OnSwitchMusicA() override;
  void SetBackstageDownloader(KOV_CLIENT::CBackstageDownloadManager* manager) override;
  void GetPendingScenes(std::vector<std::string>& out) override;
  void SetReadyScenes(bool all_ready, const std::vector<std::string>& ready) override;
  void OnSwitchMusicB() override;

  bool IsCampusAdventureOpen() override { return Test("IsCampusAdventureOpen"); }
  bool IsChristmasAdventureOpen() override { return Test("IsChristmasAdventureOpen"); }
  bool IsWorldBossOpen() override { return Test("IsWorldBossOpen"); }
  bool IsMoonRabbitOpen() override { return Test("IsMoonRabbitOpen"); }
  bool IsStarAcademyOpen() override { return Test("IsStarAcademyOpen"); }
  bool IsAdventureCarnivalOpen() override { return Test("IsAdventureCarnivalOpen"); }
  bool IsInCampusAdventure() override { return Test("IsInCampusAdventure"); }
  bool IsInChristmasAdventure() override { return Test("IsInChristmasAdventure"); }
  bool IsInAdventureCarnival() override { return Test("IsInAdventureCarnival"); }
  void SetAdventureReturn(int value) override;
  bool IsInWorldBoss() override { return Test("IsInWorldBoss"); }
  bool IsInMoonRabbit() override { return Test("IsInMoonRabbit"); }
  bool IsInStarAcademy() override { return Test("IsInStarAcademy"); }
  void AfterSwitchStepA() override;
  bool IsDanceMeetDissolved() override { return Test("IsDanceMeetDissolved"); }

  void RegisterWindow(const char* name, KOV_CLIENT::I_UIMain_Wnd* window) override;
  void UnregisterWindow(const char* name) override;
  void OnEnterMatchView() override;
  void OnLeaveMatchView() override;
  void EndChannelSwitch(TaskToken& token) override;
  void OnRoleCreationShow(int value) override;
  bool IsInTrialTower() override { return Test("IsInTrialTower"); }
  bool IsTrialTowerEnded() override { return Test("IsTrialTowerEnded"); }
  void SetPortReturn(int value) override;
  void SetChannelMode(int mode) override;
  int GetChannelMode() override;
  void NotifyHost() override;
  void ShowGlobalCommunity(int value) override;
  void ResetGlobalCommunity() override;
  void CloseActiveBattle() override;
  void SetStage(KOV_CLIENT::UIStgage* stage) override;
  void SetInGameInstance(KOV_CLIENT::I_InGame_Instance_Client* instance) override;
  void OpenStatusPanel(int status) override;
  KOV_CLIENT::SimpleGcomView* GetSimpleGcom() override;

  // Every bool question of the frame, by operation name.
  static bool IsQuestion(const std::string& operation);

 private:
  // Journals the question, then answers it.
  bool Test(const char* operation);
  bool Answer(const char* operation) const;
  // The window manager the frame's own window was created on; null before.
  KOV_CLIENT::HostUI* Host() const;
  template <class... V>
  void Call(const char* operation, const V&... values) {
    context_.journal.Call("Frame", operation, values...);
  }

  Context& context_;
  KOV_CLIENT::TUIFrameWnd* frame_wnd_;
  KOV_CLIENT::TUIWindow* cover_;
  Companion companion_;
  GcomView gcom_;
  SignalDispatcher focus_;
  bool ready_reported_ = false;
  bool last_all_ready_ = false;
  std::vector<std::string> last_ready_;
};

}  // namespace uimain
