/*
 * Takes the stage's calls, notes them in the journal and passes on the few that need work: to the
 * song book, the frame, the record log or the answer settings. Windows and states live in one map
 * keyed by status, filled in the constructor and emptied by Shutdown, so lookups give null
 * afterwards.
 */
#include "ui_main.h"

#include "answer_settings.h"
#include "record_playback.h"
#include "status_table.h"

namespace uimain {

UIMain::UIMain(Context& context) : context_(context), songs_(context) {
  for (const ServedStatus& entry : kServedStatuses) {
    Served& served = served_[entry.status];
    served.window = std::make_unique<StatusWindow>(context, entry.status, entry.window_name);
    served.state = std::make_unique<StatusState>(context, entry.status);
  }
}

void UIMain::SetConditionedWndMng(KOV_CLIENT::ConditionedWndMng* manager) { Call("SetConditionedWndMng", manager); }

// The stage is done with the status windows; the frame's own go with its
// Shutdown, which the stage calls later.
void UIMain::Shutdown() {
  Call("Shutdown");
  // The song book lets go of its signal connection and download first; the flag then keeps Update
  // from looking for a home window and CreateFrameInterface from making a new frame.
  songs_.Shutdown();
  served_.clear();
  shut_down_ = true;
}

KOV_CLIENT::I_WindowFrame* UIMain::CreateFrameInterface() {
  Call("CreateFrameInterface");
  // A frame made earlier is still returned after Shutdown; without one the result is null.
  if (!frame_ && !shut_down_) frame_ = std::make_unique<WindowFrame>(context_);
  return frame_.get();
}

void UIMain::SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface* share) {
  Call("SetUIGlobalShare", share);
  share_ = share;
}

// Unlike GetStatusWindow this leaves no journal entry, so the lookup Update makes each time does
// not fill the journal.
StatusWindow* UIMain::WindowOf(int status) {
  const auto found = served_.find(status);
  return found != served_.end() ? found->second.window.get() : nullptr;
}

KOV_CLIENT::TUIWnd* UIMain::GetStatusWindow(KOV_CLIENT::ClientUIStatus status) {
  Call("GetStatusWindow", static_cast<int>(status));
  return WindowOf(status);
}

KOV_CLIENT::I_State_TUI* UIMain::GetStatusState(KOV_CLIENT::ClientUIStatus status) {
  Call("GetStatusState", static_cast<int>(status));
  const auto found = served_.find(status);
  return found != served_.end() ? found->second.state.get() : nullptr;
}

void UIMain::SetStage(KOV_CLIENT::UIStgage* stage) { Call("SetStage", stage); }
void UIMain::SetEngine(KOV_CLIENT::IEngineObject* engine) {
  Call("SetEngine", engine);
  // The settings go into the answers that the windows and the frame share through the context.
  ReadAnswerSettings(engine, context_.answers);
}
void UIMain::Update(std::uint32_t) {
  ++context_.journal.module_updates;
  // The song book waits for the home page's scene.
  StatusWindow* home = shut_down_ ? nullptr : WindowOf(kHomePageStatus);
  // A null host holds back only the pick; a song already under way goes on without it.
  songs_.Update(share_, home != nullptr && home->Home() != nullptr ? home->GetHostUI() : nullptr);
}
void UIMain::OnBigLoadingHidden() { Call("OnBigLoadingHidden"); }
void UIMain::SetInGameInstance(KOV_CLIENT::I_InGame_Instance_Client* instance) { Call("SetInGameInstance", instance); }
void UIMain::PlayRecord(const GameInfo* record) {
  Call("PlayRecord", record);
  // A null record is still journaled, but nothing is said about it.
  if (record != nullptr) SayRecordPlayback(*record);
}

// The UI goes to target as any switch does: the frame asks the stage.
void UIMain::ReturnToStatus(int target, int second) {
  Call("ReturnToStatus", target, second);
  // Only target reaches the frame; second is just journaled. Before a frame exists, the call does
  // nothing more.
  if (frame_) frame_->AskForStatus(target);
}

void UIMain::OnRoomFlagSet() { Call("OnRoomFlagSet"); }
void UIMain::OnRoomFlagCleared() { Call("OnRoomFlagCleared"); }
void UIMain::OnRoomValue(int value) { Call("OnRoomValue", value); }
void UIMain::OnFrameWindowsReady() { Call("OnFrameWindowsReady"); }

}  // namespace uimain
