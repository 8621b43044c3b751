/*
 * Gives a status its window and its state, both of which write to the shared journal under names
 * built from the status number, such as Wnd33 and State33. The window's task prepares the home
 * scene where needed and then reports the switch as done.
 */
#include "status_window.h"

#include <cstdint>

#include "uimain/frame_signals.h"

namespace uimain {

StatusWindow::StatusWindow(Context& context, int status, const char* name)
    : context_(context), status_(status), object_("Wnd" + std::to_string(status)) {
  SetDataName(name);
}

void StatusWindow::TaskMain(TaskToken&) {
  context_.journal.Note(object_ + ".TaskMain");
  if (status_ == kHomePageStatus) {
    // The scene is created once and kept, while Make is called on each run of the task.
    if (!home_) home_ = std::make_unique<HomeScene>(context_);
    home_->Make(this);
  }
  // For a held status the task ends without the signal, which then comes only from a direct
  // AnswerSwitch call.
  if (context_.answers.held_statuses.count(status_) == 0) AnswerSwitch();
}

std::string StatusWindow::GetAResourceName() {
  const auto found = context_.answers.a_resource_names.find(status_);
  // A status without an entry gives an empty name.
  return found != context_.answers.a_resource_names.end() ? found->second : std::string();
}

void StatusWindow::AnswerSwitch() {
  context_.journal.Call(object_, "FrameSwitch", 0, status_);
  EmitSignal(KOV_CLIENT::state_signal::kFrameSwitch, std::uint32_t{0}, static_cast<std::uint32_t>(status_));
}

StatusState::StatusState(Context& context, int status) : context_(context), object_("State" + std::to_string(status)) {}

void StatusState::OnLeaveState(KOV_CLIENT::ClientUIStatus from, KOV_CLIENT::ClientUIStatus to) {
  context_.journal.Call(object_, "OnLeaveState", static_cast<int>(from), static_cast<int>(to));
}

void StatusState::OnEnterState(KOV_CLIENT::ClientUIStatus to, KOV_CLIENT::ClientUIStatus from) {
  context_.journal.Call(object_, "OnEnterState", static_cast<int>(to), static_cast<int>(from));
}

}  // namespace uimain
