/*
 * Nearly all calls on the frame are written to the journal of the shared Context through Call, and
 * queries then answer from context_.answers, which the test control fills. Status requests leave
 * as signals on frame_wnd_, while AfterCreate, SetFrameVisible and the window registration act on
 * real windows. The stage has to create frame_wnd_ before AfterCreate can place the cover in it.
 * After Shutdown both window pointers are null, and the methods that work through them check for
 * that.
 */
#include "window_frame.h"

#include <cstdint>
#include <new>

#include "core/stream/stream_buf.h"
#include "corekit/program_log.h"
#include "host/host_ui.h"
#include "uimain/frame_signals.h"
#include "uimain/ui_main_wnd.h"
#include "uimain/uimain_stand_in.h"

namespace uimain {
namespace {

constexpr int kInfoLevel = 700;

}  // namespace

// Allocation is nothrow, so a lack of memory leaves a null pointer that the methods below test
// for. Only the objects are made here: the frame's native window comes from the stage, the cover's
// from AfterCreate.
WindowFrame::WindowFrame(Context& context)
    : context_(context),
      frame_wnd_(new (std::nothrow) KOV_CLIENT::TUIFrameWnd()),
      cover_(new (std::nothrow) KOV_CLIENT::TUIWindow()),
      companion_(context),
      gcom_(context) {
  if (cover_ != nullptr) cover_->SetDataName("switch_cover");
}

// The name has to match an entry of kFrameQuestions exactly, case included. A bool question added
// to the class stays unknown here until that table lists it too.
bool WindowFrame::IsQuestion(const std::string& operation) {
  for (const char* question : KOV_CLIENT::kFrameQuestions)
    if (operation == question) return true;
  return false;
}

// The operation name serves both as the journal's text and as the key of the answer, so a question
// shows in the journal even when its answer is false or was not set.
bool WindowFrame::Test(const char* operation) {
  Call(operation);
  return Answer(operation);
}

bool WindowFrame::Answer(const char* operation) const {
  // find leaves the answers as they are, where operator[] would add an entry for each unset
  // question. A missing entry reads as false.
  const auto found = context_.answers.tests.find(operation);
  return found != context_.answers.tests.end() && found->second;
}

// Sends two 32-bit values, 0 and the status: a request for 74 arrives as (0, 74). Without a window
// the request is dropped silently, while EmitOnFrame reports that case.
void WindowFrame::AskForStatus(int status) {
  if (frame_wnd_ == nullptr) return;
  frame_wnd_->Emit(KOV_CLIENT::state_signal::kSwitchStatus, std::uint32_t{0}, static_cast<std::uint32_t>(status));
}

// The caller has already packed the arguments, and they go out unread. True means that the signal
// was dispatched, not that anyone was listening.
bool WindowFrame::EmitOnFrame(int signal, const std::string& bytes) {
  if (frame_wnd_ == nullptr) return false;
  // The size is given explicitly, so zero bytes inside the arguments don't cut them short.
  CBorrowedStreamBuf arguments(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  frame_wnd_->Dispatch(signal, arguments);
  return true;
}

// Asked every frame: not journalled.
KOV_CLIENT::FrameCompanion* WindowFrame::GetCompanion() { return context_.answers.companion ? &companion_ : nullptr; }
void WindowFrame::OnRoleCreationDone() { Call("OnRoleCreationDone"); }
void WindowFrame::SetCardActionDownloader(KOV_CLIENT::BTypeCardActionDownloader* downloader) {
  Call("SetCardActionDownloader", downloader);
}
void WindowFrame::SetReturnArea(int status) { Call("SetReturnArea", status); }
void WindowFrame::SetSwitchFlag(int flag) { Call("SetSwitchFlag", flag); }
void WindowFrame::SetSwitchOption(int option) { Call("SetSwitchOption", option); }
void WindowFrame::RequestStatus(int status) {
  // Journalled before the signal goes out, so whatever a listener journals in response stands
  // after the request that caused it.
  Call("RequestStatus", status);
  AskForStatus(status);
}
void WindowFrame::BeginChannelSwitch() { Call("BeginChannelSwitch"); }
void WindowFrame::EndWaiting() { Call("EndWaiting"); }
void WindowFrame::OnSwitchUnlocked() { Call("OnSwitchUnlocked"); }
void WindowFrame::SetFrameOption(int option) { Call("SetFrameOption", option); }
void WindowFrame::BeginFrameSwitch(int target) { Call("BeginFrameSwitch", target); }
void WindowFrame::SetMatchMode(bool flag, int value, int status) { Call("SetMatchMode", flag, value, status); }
// Comes once a frame, so it is counted; a journal line each time would bury the other calls.
void WindowFrame::Update() { ++context_.journal.frame_updates; }
void WindowFrame::SetWaitingRoomWindow(KOV_CLIENT::TUIWnd* window) { Call("SetWaitingRoomWindow", window); }

// The frame keeps ownership: the pointer is good until Shutdown, and null is returned from then
// on.
KOV_CLIENT::TUIWnd* WindowFrame::FrameTUIWnd() { return frame_wnd_; }
void WindowFrame::SetConditionedWndMng(KOV_CLIENT::ConditionedWndMng* manager) {
  Call("SetConditionedWndMng", manager);
}
void WindowFrame::SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface* share) { Call("SetUIGlobalShare", share); }

// The status windows went with I_UIMain::Shutdown; the frame's own windows
// go last, after the stage is done with them.
void WindowFrame::Shutdown() {
  Call("Shutdown");
  // The cover is a child of the frame's window and goes first, while its parent still exists.
  delete cover_;
  cover_ = nullptr;
  delete frame_wnd_;
  // With both pointers null, a second Shutdown deletes nothing and only adds a journal line.
  frame_wnd_ = nullptr;
}

void WindowFrame::SetFrameVisible(bool visible) {
  Call("SetFrameVisible", visible);
  if (frame_wnd_ != nullptr) frame_wnd_->ShowWindow(visible);
}
void WindowFrame::OnQuitRequest() { Call("OnQuitRequest"); }
void WindowFrame::OnHostCommand() { Call("OnHostCommand"); }
void WindowFrame::OnSwitchTo(int target, int previous) { Call("OnSwitchTo", target, previous); }

// The cover lies inside the frame's window, which the stage has created.
void WindowFrame::AfterCreate() {
  Call("AfterCreate");
  // A cover that already has a native window is left alone, so calling this again doesn't create
  // it twice.
  if (cover_ != nullptr && frame_wnd_ != nullptr && cover_->GetNativeWnd() == nullptr) {
    // CreateChild returns 0 on success. The new cover starts hidden.
    if (cover_->CreateChild(frame_wnd_) == 0) cover_->ShowWindow(false);
  }
}
void WindowFrame::OnHallSignal() { Call("OnHallSignal"); }
// The frame's message is what the player reads: the run's log says it too.
void WindowFrame::ShowMessage(const char* text, int a, int b, int c) {
  Call("ShowMessage", text, a, b, c);
  // Adding a null pointer to a std::string is undefined, so a null text is logged as an empty
  // message. The three numbers go to the journal alone.
  corekit::ProgramLog("uimain", kInfoLevel,
                      std::string("the frame shows the message \"") + (text != nullptr ? text : "") + "\"");
}
KOV_CLIENT::TUIWnd* WindowFrame::GetGiftNavigation() {
  Call("GetGiftNavigation");
  return nullptr;
}
KOV_CLIENT::TUIWnd* WindowFrame::GetNavigation() {
  Call("GetNavigation");
  return nullptr;
}
KOV_CLIENT::TUIWnd* WindowFrame::GetSwitchCover() {
  Call("GetSwitchCover");
  // The switch only withholds the cover; the window itself stays in place. Null also comes back
  // once Shutdown has deleted it.
  return context_.answers.switch_cover ? cover_ : nullptr;
}
KOV_CLIENT::TUIWnd* WindowFrame::GetSocialGroup() {
  Call("GetSocialGroup");
  return nullptr;
}
void WindowFrame::AfterSwitchStepB() { Call("AfterSwitchStepB"); }
void WindowFrame::AfterSwitchStepC() { Call("AfterSwitchStepC"); }
SignalDispatcher* WindowFrame::GetFocusDispatcher() {
  Call("GetFocusDispatcher");
  // focus_ is a member, so observers stay connected while the answer is switched off and are still
  // there when it is switched on again.
  return context_.answers.focus_dispatcher ? &focus_ : nullptr;
}

void WindowFrame::OnSwitchFromTo(int previous, int target) { Call("OnSwitchFromTo", previous, target); }
void WindowFrame::EndFrameSwitch(int value) { Call("EndFrameSwitch", value); }
void WindowFrame::ReportRoleCreationStep(int step) { Call("ReportRoleCreationStep", step); }
// Goes around Test so that the value reaches the journal. The answer is looked up by name alone
// and doesn't depend on the value.
bool WindowFrame::WantsDownloadErrorBox(int value) {
  Call("WantsDownloadErrorBox", value);
  return Answer("WantsDownloadErrorBox");
}
void WindowFrame::OnConnectionLostShown(int value) { Call("OnConnectionLostShown", value); }
void WindowFrame::AfterConnectionLost() { Call("AfterConnectionLost"); }
void WindowFrame::OnConnectionLost() { Call("OnConnectionLost"); }
void WindowFrame::OnDownloadErrorShown(int a, int b, int c) { Call("OnDownloadErrorShown", a, b, c); }
int WindowFrame::GetActiveStatus() {
  Call("GetActiveStatus");
  return context_.answers.active_status;
}
void WindowFrame::SetRoleReady(bool has_role, int counter) { Call("SetRoleReady", has_role, counter); }
void WindowFrame::OnSwitchMusicA() { Call("OnSwitchMusicA"); }
void WindowFrame::SetBackstageDownloader(KOV_CLIENT::CBackstageDownloadManager* manager) {
  Call("SetBackstageDownloader", manager);
}

// A question of every frame until the scenes are ready: not journalled.
void WindowFrame::GetPendingScenes(std::vector<std::string>& out) { out = context_.answers.pending_scenes; }

// Also told every frame until the scenes are ready: journalled when the
// answer changes.
void WindowFrame::SetReadyScenes(bool all_ready, const std::vector<std::string>& ready) {
  // ready_reported_ is needed because a first report of (false, no names) equals the fields'
  // initial values and would be dropped as a repeat. Names in a different order count as a change.
  if (ready_reported_ && all_ready == last_all_ready_ && ready == last_ready_) return;
  ready_reported_ = true;
  last_all_ready_ = all_ready;
  last_ready_ = ready;
  std::string names;
  for (const std::string& name : ready) names += (names.empty() ? "" : " ") + name;
  Call("SetReadyScenes", all_ready, names);
}
void WindowFrame::OnSwitchMusicB() { Call("OnSwitchMusicB"); }

void WindowFrame::SetAdventureReturn(int value) { Call("SetAdventureReturn", value); }
void WindowFrame::AfterSwitchStepA() { Call("AfterSwitchStepA"); }

// The client's windows the frame is given are the host's main windows by
// class name, while the frame holds them.
void WindowFrame::RegisterWindow(const char* name, KOV_CLIENT::I_UIMain_Wnd* window) {
  Call("RegisterWindow", name, window);
  // I_UIMain_Wnd and TUIWnd are separate bases, so only a run-time cast leads from one to the
  // other. It gives null for a window that isn't a kit window.
  auto* kit_window = dynamic_cast<KOV_CLIENT::TUIWnd*>(window);
  KOV_CLIENT::IUIWnd* native = kit_window != nullptr ? kit_window->GetNativeWnd() : nullptr;
  // A null native window must not be passed on: registering null is how UnregisterWindow clears a
  // name.
  if (KOV_CLIENT::HostUI* host = Host(); host != nullptr && native != nullptr) host->RegisterMainWindow(name, native);
}
void WindowFrame::UnregisterWindow(const char* name) {
  Call("UnregisterWindow", name);
  if (KOV_CLIENT::HostUI* host = Host()) host->RegisterMainWindow(name, nullptr);
}

// Looked up on each call and not kept, so that it becomes null again as soon as Shutdown drops the
// window.
KOV_CLIENT::HostUI* WindowFrame::Host() const { return frame_wnd_ != nullptr ? frame_wnd_->GetHostUI() : nullptr; }
void WindowFrame::OnEnterMatchView() { Call("OnEnterMatchView"); }
void WindowFrame::OnLeaveMatchView() { Call("OnLeaveMatchView"); }
void WindowFrame::EndChannelSwitch(TaskToken& token) { Call("EndChannelSwitch", &token); }
void WindowFrame::OnRoleCreationShow(int value) { Call("OnRoleCreationShow", value); }
void WindowFrame::SetPortReturn(int value) { Call("SetPortReturn", value); }
void WindowFrame::SetChannelMode(int mode) {
  Call("SetChannelMode", mode);
  // Writes the same field the control sets, so the last writer wins: after 3 from the stage and 2
  // from the control, GetChannelMode returns 2.
  context_.answers.channel_mode = mode;
}
int WindowFrame::GetChannelMode() {
  Call("GetChannelMode");
  return context_.answers.channel_mode;
}
void WindowFrame::NotifyHost() { Call("NotifyHost"); }
void WindowFrame::ShowGlobalCommunity(int value) { Call("ShowGlobalCommunity", value); }
void WindowFrame::ResetGlobalCommunity() { Call("ResetGlobalCommunity"); }
void WindowFrame::CloseActiveBattle() { Call("CloseActiveBattle"); }
void WindowFrame::SetStage(KOV_CLIENT::UIStgage* stage) { Call("SetStage", stage); }
void WindowFrame::SetInGameInstance(KOV_CLIENT::I_InGame_Instance_Client* instance) {
  Call("SetInGameInstance", instance);
}
void WindowFrame::OpenStatusPanel(int status) { Call("OpenStatusPanel", status); }
KOV_CLIENT::SimpleGcomView* WindowFrame::GetSimpleGcom() {
  Call("GetSimpleGcom");
  return context_.answers.simple_gcom ? &gcom_ : nullptr;
}

}  // namespace uimain
