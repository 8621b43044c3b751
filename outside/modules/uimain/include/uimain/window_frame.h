#pragma once
// The frame window of the UI-main module (I_UIMain::CreateFrameInterface):
// the window around every status window, with the notices of the stage's
// switches, rounds, connection and downloads, and the frame's state the
// stage tests. FrameTUIWnd is a kit window the stage creates top-level and
// listens on (uimain/frame_signals.h); the frame's own state is the
// module's. Operations stand in the stage's calling order of the frame's
// table; what a flag or value means inside the frame is the module's.
#include <cstdint>
#include <string>
#include <vector>

class SignalDispatcher;
class TaskToken;

namespace KOV_CLIENT {

class BTypeCardActionDownloader;
class CBackstageDownloadManager;
class ConditionedWndMng;
class FrameCompanion;
class I_InGame_Instance_Client;
class I_UIMain_Wnd;
class SimpleGcomView;
class TUIWnd;
class UIGlobalSharedInterface;
class UIStgage;

class I_WindowFrame {
 public:
  // Null when the frame has none.
  virtual FrameCompanion* GetCompanion() = 0;
  // The role-creation window's guide sequence has ended.
  virtual void OnRoleCreationDone() = 0;
  virtual void SetCardActionDownloader(BTypeCardActionDownloader* downloader) = 0;
  virtual void SetReturnArea(int status) = 0;
  virtual void SetSwitchFlag(int flag) = 0;
  virtual void SetSwitchOption(int option) = 0;
  virtual void RequestStatus(int status) = 0;
  virtual void BeginChannelSwitch() = 0;
  virtual void EndWaiting() = 0;
  virtual void OnSwitchUnlocked() = 0;
  virtual void SetFrameOption(int option) = 0;
  virtual void BeginFrameSwitch(int target) = 0;
  virtual void SetMatchMode(bool flag, int value, int status) = 0;
  // Once a frame.
  virtual void Update() = 0;
  virtual void SetWaitingRoomWindow(TUIWnd* window) = 0;

  // The frame's own kit window, made with the frame and not yet created.
  virtual TUIWnd* FrameTUIWnd() = 0;
  virtual void SetConditionedWndMng(ConditionedWndMng* manager) = 0;
  virtual void SetUIGlobalShare(UIGlobalSharedInterface* share) = 0;
  virtual void Shutdown() = 0;
  virtual void SetFrameVisible(bool visible) = 0;
  virtual void OnQuitRequest() = 0;
  virtual void OnHostCommand() = 0;
  virtual void OnSwitchTo(int target, int previous) = 0;
  // After the stage created FrameTUIWnd and connected its signals.
  virtual void AfterCreate() = 0;
  virtual void OnHallSignal() = 0;
  // Shows text (GB18030) to the user.
  virtual void ShowMessage(const char* text, int a, int b, int c) = 0;
  virtual TUIWnd* GetGiftNavigation() = 0;
  virtual TUIWnd* GetNavigation() = 0;
  // A window the switch hides; null when none.
  virtual TUIWnd* GetSwitchCover() = 0;
  virtual TUIWnd* GetSocialGroup() = 0;
  virtual void AfterSwitchStepB() = 0;
  virtual void AfterSwitchStepC() = 0;
  // The dispatcher of focus_signal::kLostFocusEnable; null when none.
  virtual SignalDispatcher* GetFocusDispatcher() = 0;

  virtual void OnSwitchFromTo(int previous, int target) = 0;
  virtual void EndFrameSwitch(int value) = 0;
  // 10000 or 10100.
  virtual void ReportRoleCreationStep(int step) = 0;
  virtual bool WantsDownloadErrorBox(int value) = 0;
  virtual void OnConnectionLostShown(int value) = 0;
  virtual void AfterConnectionLost() = 0;
  virtual void OnConnectionLost() = 0;
  virtual void OnDownloadErrorShown(int a, int b, int c) = 0;
  // The status the frame shows as active.
  virtual int GetActiveStatus() = 0;
  // Counter is the role counter, at most 4.
  virtual void SetRoleReady(bool has_role, int counter) = 0;
  virtual void OnSwitchMusicA() = 0;
  // Null: none.
  virtual void SetBackstageDownloader(CBackstageDownloadManager* manager) = 0;
  // The scenes the frame waits for; the stage answers with those ready.
  virtual void GetPendingScenes(std::vector<std::string>& out) = 0;
  virtual void SetReadyScenes(bool all_ready, const std::vector<std::string>& ready) = 0;
  virtual void OnSwitchMusicB() = 0;

  // The activities, as the return from a round tests them.
  virtual bool IsCampusAdventureOpen() = 0;
  virtual bool IsChristmasAdventureOpen() = 0;
  virtual bool IsWorldBossOpen() = 0;
  virtual bool IsMoonRabbitOpen() = 0;
  virtual bool IsStarAcademyOpen() = 0;
  virtual bool IsAdventureCarnivalOpen() = 0;
  virtual bool IsInCampusAdventure() = 0;
  virtual bool IsInChristmasAdventure() = 0;
  virtual bool IsInAdventureCarnival() = 0;
  virtual void SetAdventureReturn(int value) = 0;
  virtual bool IsInWorldBoss() = 0;
  virtual bool IsInMoonRabbit() = 0;
  virtual bool IsInStarAcademy() = 0;
  virtual void AfterSwitchStepA() = 0;
  virtual bool IsDanceMeetDissolved() = 0;

  // A window of the client, by name (not owned).
  virtual void RegisterWindow(const char* name, I_UIMain_Wnd* window) = 0;
  virtual void UnregisterWindow(const char* name) = 0;
  virtual void OnEnterMatchView() = 0;
  virtual void OnLeaveMatchView() = 0;
  // The channel-switch task's token.
  virtual void EndChannelSwitch(TaskToken& token) = 0;
  virtual void OnRoleCreationShow(int value) = 0;
  virtual bool IsInTrialTower() = 0;
  virtual bool IsTrialTowerEnded() = 0;
  virtual void SetPortReturn(int value) = 0;
  virtual void SetChannelMode(int mode) = 0;
  virtual int GetChannelMode() = 0;
  virtual void NotifyHost() = 0;
  virtual void ShowGlobalCommunity(int value) = 0;
  virtual void ResetGlobalCommunity() = 0;
  virtual void CloseActiveBattle() = 0;
  virtual void SetStage(UIStgage* stage) = 0;
  virtual void SetInGameInstance(I_InGame_Instance_Client* instance) = 0;
  virtual void OpenStatusPanel(int status) = 0;
  // Null when the frame has none.
  virtual SimpleGcomView* GetSimpleGcom() = 0;

 protected:
  ~I_WindowFrame() = default;
};

}  // namespace KOV_CLIENT
