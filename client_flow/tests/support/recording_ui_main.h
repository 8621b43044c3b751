/*
 * Doubles of the UI main interface, its frame and the frame's companion write what is called on
 * them into one shared journal, so a test can check order across all three. The main interface
 * holds the frame as a member and the frame holds the companion; each takes the journal by
 * reference at construction, so the journal must outlive them. Texts start with the receiver's
 * name, which keeps calls of the same name apart. Answers come from public fields that a test sets
 * before the stage asks, and most getters that read such a field leave no entry.
 */
#pragma once
// A UI-main interface and a frame for the stage's tests: each call is kept
// as a text ("frame.BeginFrameSwitch(74)", "uimain.Shutdown"), the frame's
// own window is a plain kit window, and the answers of the frame's tests and
// its companion are fields a test sets.
#include <map>
#include <string>
#include <vector>

#include "client_flow/common/client_uistate.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "records/game_info.h"
#include "uimain/frame_companion.h"
#include "uimain/state_tui.h"
#include "uimain/ui_main.h"
#include "uimain/window_frame.h"

namespace stage_test {

// An ordered journal: a call's position in the list is the moment it was made, relative to the
// other entries since the last Clear.
class Calls {
 public:
  void Add(std::string call) {
    // Switching off stops the storing only. The caller has already built the text by the time Add
    // runs, so that cost remains.
    if (enabled_) calls_.push_back(std::move(call));
  }
  // Off: nothing is kept (benchmarks measure the stage).
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // This is the live list, not a copy: a later Add or Clear changes it and can invalidate
  // references to its elements.
  const std::vector<std::string>& All() const { return calls_; }
  // The calls that begin with prefix, in order.
  std::vector<std::string> With(const std::string& prefix) const {
    // The result holds copies, so it stays valid after Clear.
    std::vector<std::string> out;
    // Searching with rfind from position 0 can match only at the very start. The prefix
    // "frame.SetSwitch" therefore finds both "frame.SetSwitchFlag(1)" and
    // "frame.SetSwitchOption(2)", but nothing that begins with "uimain.".
    for (const std::string& call : calls_)
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }
  // Compares whole texts, arguments included: asking for "frame.SetSwitchFlag" does not find
  // "frame.SetSwitchFlag(1)". A repeated call gives its first position.
  int IndexOf(const std::string& call) const {
    for (std::size_t i = 0; i < calls_.size(); ++i)
      if (calls_[i] == call) return static_cast<int>(i);
    // Check for -1 before comparing two positions, because a call that was not made would
    // otherwise seem to come before the others.
    return -1;
  }
  // Leaves the enabled state as it is, so a journal that was switched off stays off.
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
  bool enabled_ = true;
};

// The arguments are joined without spaces, and a bool arrives as an int: SetFrameVisible(true) is
// kept as "frame.SetFrameVisible(1)". Expected texts in tests must follow this form exactly.
inline std::string Args(int a) { return "(" + std::to_string(a) + ")"; }
inline std::string Args(int a, int b) { return "(" + std::to_string(a) + "," + std::to_string(b) + ")"; }
inline std::string Args(int a, int b, int c) {
  return "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")";
}

// Shares the journal of the frame that holds it, so its entries fall between the frame's in the
// order they happened.
class RecordingCompanion final : public KOV_CLIENT::FrameCompanion {
 public:
  explicit RecordingCompanion(Calls& calls) : calls_(calls) {}
  void Reopen(int a, int b) override { calls_.Add("companion.Reopen" + Args(a, b)); }
  void FinishReturn(int value) override { calls_.Add("companion.FinishReturn" + Args(value)); }
  // Answers from the field without an entry, so asking for the mode does not shift the positions
  // of other calls.
  int GetReturnMode() override { return return_mode; }
  void GetClientInfo(KOV_CLIENT::FrameClientInfo& out) override {
    calls_.Add("companion.GetClientInfo");
    // Assigns the whole record, so whatever the caller had put in it before the call is replaced.
    out = info;
  }
  void SetDownloadValue(int value) override { calls_.Add("companion.SetDownloadValue" + Args(value)); }

  int return_mode = 0;
  KOV_CLIENT::FrameClientInfo info{};

 private:
  Calls& calls_;
};

// Methods that tell the frame something are mostly kept as entries, the Is... tests answer from a
// map, and a few window getters record the question and answer null. A new override should go
// through Add, Test or Got so that the "frame." prefix and the default answers stay uniform.
class RecordingFrame final : public KOV_CLIENT::I_WindowFrame {
  Calls& calls_;

 public:
  explicit RecordingFrame(Calls& calls) : calls_(calls), companion(calls) {}

  // Without a companion by default; a test sets has_companion before the stage asks for one.
  KOV_CLIENT::FrameCompanion* GetCompanion() override { return has_companion ? &companion : nullptr; }
  void OnRoleCreationDone() override { Add("OnRoleCreationDone"); }
  void SetCardActionDownloader(KOV_CLIENT::BTypeCardActionDownloader*) override { Add("SetCardActionDownloader"); }
  void SetReturnArea(int status) override { Add("SetReturnArea" + Args(status)); }
  void SetSwitchFlag(int flag) override { Add("SetSwitchFlag" + Args(flag)); }
  void SetSwitchOption(int option) override { Add("SetSwitchOption" + Args(option)); }
  void RequestStatus(int status) override { Add("RequestStatus" + Args(status)); }
  void BeginChannelSwitch() override { Add("BeginChannelSwitch"); }
  void EndWaiting() override { Add("EndWaiting"); }
  void OnSwitchUnlocked() override { Add("OnSwitchUnlocked"); }
  void SetFrameOption(int option) override { Add("SetFrameOption" + Args(option)); }
  void BeginFrameSwitch(int target) override { Add("BeginFrameSwitch" + Args(target)); }
  void SetMatchMode(bool flag, int value, int status) override { Add("SetMatchMode" + Args(flag, value, status)); }
  // Counted instead of journalled, so repeated updates neither fill the list nor move the
  // positions IndexOf returns.
  void Update() override { ++updates; }
  void SetWaitingRoomWindow(KOV_CLIENT::TUIWnd*) override { Add("SetWaitingRoomWindow"); }
  // The window is a member, so the pointer is valid just as long as this frame is.
  KOV_CLIENT::TUIWnd* FrameTUIWnd() override { return &window; }
  void SetConditionedWndMng(KOV_CLIENT::ConditionedWndMng*) override { Add("SetConditionedWndMng"); }
  void SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface*) override { Add("SetUIGlobalShare"); }
  void Shutdown() override { Add("Shutdown"); }
  void SetFrameVisible(bool visible) override { Add("SetFrameVisible" + Args(visible)); }
  void OnQuitRequest() override { Add("OnQuitRequest"); }
  void OnHostCommand() override { Add("OnHostCommand"); }
  void OnSwitchTo(int target, int previous) override { Add("OnSwitchTo" + Args(target, previous)); }
  void AfterCreate() override { Add("AfterCreate"); }
  void OnHallSignal() override { Add("OnHallSignal"); }
  // The text is put in unquoted, so ShowMessage("hi", 1, 0, 2) becomes
  // "frame.ShowMessage(hi,1,0,2)". It must not be null, since it is appended to a std::string.
  void ShowMessage(const char* text, int a, int b, int c) override {
    Add(std::string("ShowMessage(") + text + "," + std::to_string(a) + "," + std::to_string(b) + "," +
        std::to_string(c) + ")");
  }
  KOV_CLIENT::TUIWnd* GetGiftNavigation() override { return Got("GetGiftNavigation"); }
  KOV_CLIENT::TUIWnd* GetNavigation() override { return Got("GetNavigation"); }
  KOV_CLIENT::TUIWnd* GetSwitchCover() override { return cover; }
  KOV_CLIENT::TUIWnd* GetSocialGroup() override { return Got("GetSocialGroup"); }
  void AfterSwitchStepB() override { Add("AfterSwitchStepB"); }
  void AfterSwitchStepC() override { Add("AfterSwitchStepC"); }
  SignalDispatcher* GetFocusDispatcher() override { return &focus; }
  // The order of arguments is the reverse of OnSwitchTo: a switch from 3 to 74 gives
  // "OnSwitchFromTo(3,74)" here and "OnSwitchTo(74,3)" there.
  void OnSwitchFromTo(int previous, int target) override { Add("OnSwitchFromTo" + Args(previous, target)); }
  void EndFrameSwitch(int value) override { Add("EndFrameSwitch" + Args(value)); }
  void ReportRoleCreationStep(int step) override { Add("ReportRoleCreationStep" + Args(step)); }
  bool WantsDownloadErrorBox(int) override { return wants_download_error_box; }
  void OnConnectionLostShown(int value) override { Add("OnConnectionLostShown" + Args(value)); }
  void AfterConnectionLost() override { Add("AfterConnectionLost"); }
  void OnConnectionLost() override { Add("OnConnectionLost"); }
  void OnDownloadErrorShown(int a, int b, int c) override { Add("OnDownloadErrorShown" + Args(a, b, c)); }
  int GetActiveStatus() override { return 0; }
  void SetRoleReady(bool has_role, int counter) override { Add("SetRoleReady" + Args(has_role, counter)); }
  void OnSwitchMusicA() override { Add("OnSwitchMusicA"); }
  void SetBackstageDownloader(KOV_CLIENT::CBackstageDownloadManager*) override { Add("SetBackstageDownloader"); }
  // The caller's vector is left untouched, so this frame never adds a pending scene.
  void GetPendingScenes(std::vector<std::string>&) override { Add("GetPendingScenes"); }
  void SetReadyScenes(bool, const std::vector<std::string>&) override { Add("SetReadyScenes"); }
  void OnSwitchMusicB() override { Add("OnSwitchMusicB"); }
  bool IsCampusAdventureOpen() override { return Test("IsCampusAdventureOpen"); }
  bool IsChristmasAdventureOpen() override { return Test("IsChristmasAdventureOpen"); }
  bool IsWorldBossOpen() override { return Test("IsWorldBossOpen"); }
  bool IsMoonRabbitOpen() override { return Test("IsMoonRabbitOpen"); }
  bool IsStarAcademyOpen() override { return Test("IsStarAcademyOpen"); }
  bool IsAdventureCarnivalOpen() override { return Test("IsAdventureCarnivalOpen"); }
  bool IsInCampusAdventure() override { return Test("IsInCampusAdventure"); }
  bool IsInChristmasAdventure() override { return Test("IsInChristmasAdventure"); }
  bool IsInAdventureCarnival() override { return Test("IsInAdventureCarnival"); }
  void SetAdventureReturn(int value) override { Add("SetAdventureReturn" + Args(value)); }
  bool IsInWorldBoss() override { return Test("IsInWorldBoss"); }
  bool IsInMoonRabbit() override { return Test("IsInMoonRabbit"); }
  bool IsInStarAcademy() override { return Test("IsInStarAcademy"); }
  void AfterSwitchStepA() override { Add("AfterSwitchStepA"); }
  bool IsDanceMeetDissolved() override { return Test("IsDanceMeetDissolved"); }
  // Only the name goes into the journal; the window pointer is neither kept nor used.
  void RegisterWindow(const char* name, KOV_CLIENT::I_UIMain_Wnd*) override {
    Add(std::string("RegisterWindow(") + name + ")");
  }
  void UnregisterWindow(const char* name) override { Add(std::string("UnregisterWindow(") + name + ")"); }
  void OnEnterMatchView() override { Add("OnEnterMatchView"); }
  void OnLeaveMatchView() override { Add("OnLeaveMatchView"); }
  // Returns at once and does not use the token, so the calling task is not suspended here.
  void EndChannelSwitch(TaskToken&) override { Add("EndChannelSwitch"); }
  void OnRoleCreationShow(int value) override { Add("OnRoleCreationShow" + Args(value)); }
  bool IsInTrialTower() override { return Test("IsInTrialTower"); }
  bool IsTrialTowerEnded() override { return Test("IsTrialTowerEnded"); }
  void SetPortReturn(int value) override { Add("SetPortReturn" + Args(value)); }
  void SetChannelMode(int mode) override { Add("SetChannelMode" + Args(mode)); }
  // A fixed answer: SetChannelMode is recorded but does not change it.
  int GetChannelMode() override { return 0; }
  void NotifyHost() override { Add("NotifyHost"); }
  void ShowGlobalCommunity(int value) override { Add("ShowGlobalCommunity" + Args(value)); }
  void ResetGlobalCommunity() override { Add("ResetGlobalCommunity"); }
  void CloseActiveBattle() override { Add("CloseActiveBattle"); }
  void SetStage(KOV_CLIENT::UIStgage*) override { Add("SetStage"); }
  void SetInGameInstance(KOV_CLIENT::I_InGame_Instance_Client* instance) override {
    Add("SetInGameInstance");
    ingame = instance;
  }
  void OpenStatusPanel(int status) override { Add("OpenStatusPanel" + Args(status)); }
  KOV_CLIENT::SimpleGcomView* GetSimpleGcom() override { return nullptr; }

  // The frame's own kit window (the stage creates it) and its focus signals.
  KOV_CLIENT::TUIWindow window;
  SignalDispatcher focus;
  // Not owned; the test that sets it keeps the window alive.
  KOV_CLIENT::TUIWnd* cover = nullptr;
  RecordingCompanion companion;
  bool has_companion = false;
  bool wants_download_error_box = false;
  KOV_CLIENT::I_InGame_Instance_Client* ingame = nullptr;
  // The activity tests that answer true.
  std::map<std::string, bool> answers;
  int updates = 0;

 private:
  void Add(std::string call) { calls_.Add("frame." + call); }
  // A name without an entry answers false, and the lookup uses find so that asking does not add
  // one. The key is the bare method name, for example answers["IsInWorldBoss"] = true. No call is
  // journalled.
  bool Test(const char* name) {
    auto found = answers.find(name);
    return found != answers.end() && found->second;
  }
  // Records that the window was asked for and answers that there is none.
  KOV_CLIENT::TUIWnd* Got(const char* name) {
    Add(name);
    return nullptr;
  }
};

// Its frame is a separate double with its own fields: an in-game instance given to one is not seen
// in the other's ingame.
class RecordingUIMain final : public KOV_CLIENT::I_UIMain {
  Calls& calls_;

 public:
  explicit RecordingUIMain(Calls& calls) : calls_(calls), frame(calls) {}

  void SetConditionedWndMng(KOV_CLIENT::ConditionedWndMng*) override { Add("SetConditionedWndMng"); }
  void Shutdown() override { Add("Shutdown"); }
  // Hands out the same member frame on each call and allocates nothing, so the caller must not
  // delete it. The entry is written even when frame_offered is false and the answer is null.
  KOV_CLIENT::I_WindowFrame* CreateFrameInterface() override {
    Add("CreateFrameInterface");
    return frame_offered ? &frame : nullptr;
  }
  void SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface*) override { Add("SetUIGlobalShare"); }
  // A status that the test has not put into the map has no window, and the lookup is not
  // journalled.
  KOV_CLIENT::TUIWnd* GetStatusWindow(KOV_CLIENT::ClientUIStatus status) override {
    auto found = windows.find(status);
    return found != windows.end() ? found->second : nullptr;
  }
  KOV_CLIENT::I_State_TUI* GetStatusState(KOV_CLIENT::ClientUIStatus status) override {
    auto found = states.find(status);
    return found != states.end() ? found->second : nullptr;
  }
  void SetStage(KOV_CLIENT::UIStgage*) override { Add("SetStage"); }
  void SetEngine(KOV_CLIENT::IEngineObject*) override { Add("SetEngine"); }
  void Update(std::uint32_t) override { ++updates; }
  void OnBigLoadingHidden() override { Add("OnBigLoadingHidden"); }
  void SetInGameInstance(KOV_CLIENT::I_InGame_Instance_Client* instance) override {
    Add("SetInGameInstance");
    ingame = instance;
  }
  // The record's game mode, song and version.
  void PlayRecord(const GameInfo* record) override {
    // The record is read here and not kept, so it must be non-null but need only live for the
    // call. Mode 2, song 1001 and version 3 give "uimain.PlayRecord(2,1001,3)".
    Add("PlayRecord" + Args(record->m_game_mode, record->m_song_id, record->m_record_version));
  }
  void ReturnToStatus(int target, int second) override { Add("ReturnToStatus" + Args(target, second)); }
  void OnRoomFlagSet() override { Add("OnRoomFlagSet"); }
  void OnRoomFlagCleared() override { Add("OnRoomFlagCleared"); }
  void OnRoomValue(int value) override { Add("OnRoomValue" + Args(value)); }
  void OnFrameWindowsReady() override { Add("OnFrameWindowsReady"); }

  RecordingFrame frame;
  bool frame_offered = true;
  KOV_CLIENT::I_InGame_Instance_Client* ingame = nullptr;
  // Keyed by the status as an int. The maps hold plain pointers, so the test owns the windows and
  // states and keeps them alive.
  std::map<int, KOV_CLIENT::TUIWnd*> windows;
  std::map<int, KOV_CLIENT::I_State_TUI*> states;
  int updates = 0;

 private:
  void Add(std::string call) { calls_.Add("uimain." + call); }
};

}  // namespace stage_test
