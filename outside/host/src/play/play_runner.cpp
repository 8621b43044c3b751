/*
 * Runs the steps in order, trying the current one once a frame until it holds, fails or times out.
 * A held step hands over to the next from the following frame, with its clock back at 0. A failure
 * stops the play for good.
 */
#include "host/headless_play.h"
#include "play_steps.h"

namespace headless_host {

PlayRunner::PlayRunner(PlaySteps steps, PlayWorld& world, std::function<void(const std::string&)> log)
    : steps_(std::move(steps)),
      world_(world),
      log_(std::move(log)),
      state_(steps_.empty() ? State::kDone : State::kRunning) {}

void PlayRunner::Frame(int elapsed_ms) {
  if (state_ != State::kRunning) return;
  elapsed_ms_ += elapsed_ms;
  PlayStep& step = *steps_[current_];
  std::string why;
  switch (step.Try(world_, elapsed_ms_, &why)) {
    case PlayStep::Outcome::kHeld:
      log_("step " + std::to_string(current_ + 1) + " " + step.what() + ": ok");
      elapsed_ms_ = 0;
      if (++current_ == steps_.size()) state_ = State::kDone;
      return;
    case PlayStep::Outcome::kFailed: Fail(why); return;
    case PlayStep::Outcome::kWaiting:
      // Checked after the try, so a step that holds on the frame that reaches its limit still
      // passes. With 16 ms frames, 10000 ms runs out on the 625th.
      if (step.timeout_ms() >= 0 && elapsed_ms_ >= step.timeout_ms())
        Fail("timed out after " + SecondsText(step.timeout_ms()) + ": " + step.Waiting());
      return;
  }
}

void PlayRunner::EndRun() {
  if (state_ == State::kRunning) Fail("the run ended first: " + steps_[current_]->Waiting());
}

void PlayRunner::Fail(const std::string& why) {
  failure_ = "step " + std::to_string(current_ + 1) + " " + steps_[current_]->what() + ": " + why;
  log_("step " + std::to_string(current_ + 1) + " " + steps_[current_]->what() + ": failed: " + why);
  state_ = State::kFailed;
}

}  // namespace headless_host
