/*
 * Builds the play step that sends one frame signal and checks what the stage wrote back.
 * MakeSignalStep finds the name's row in kForms, has it turn the play's values into signal bytes,
 * and gives both to a SignalStep. The step adds the address of a field in its Exchange where the
 * signal has an answer, and Try emits the bytes, directly or from a task, until a frame takes
 * them. Only then does Judge look at the answer. The Exchange is shared with the task, so it lives
 * until both have let go of it.
 */
#include "signal_step.h"

#include <limits>
#include <vector>

#include "corekit/component_user_id.h"
#include "uimain/frame_signals.h"
#include "uimain/uimain_stand_in.h"

namespace headless_host {
namespace {

namespace fs = KOV_CLIENT::frame_signal;

// What the stage hands back through the signal's last value, an address the
// step gives.
enum class Answer {
  kNone,
  kWindow,  // a state window (TUIWnd*), null when the status has none
  kDone,    // a flag the stage sets once it has the in-round instance
  kResult,  // a 32-bit result, 0 when the request went through
};

// What a step keeps while the stage may write to it: a task that waits for
// the servers may outlive the step.
struct Exchange {
  // Marks a result the stage never wrote, so that Judge can tell silence from an answer of 0,
  // which means success.
  static constexpr std::int32_t kNoResult = std::numeric_limits<std::int32_t>::min();
  void* window = nullptr;
  bool done = false;
  std::int32_t result = kNoResult;
  // Set last by the task, once the emit call has returned; until then Try reads neither delivered
  // nor the answer.
  bool ran = false;
  // False when there was no frame or focus dispatcher to take the signal, which makes Try send it
  // again.
  bool delivered = false;
};

// The values read, said as they are read ("leave=33 status=33").
class SaidValues final : public SignalValues {
 public:
  // Wraps the play's reader so that the step's name records each value in the order the row reads
  // it, defaults included.
  explicit SaidValues(SignalValues& values) : values_(values) {}
  std::uint32_t U32(const char* name, std::optional<std::uint32_t> by_default) override {
    return Say(name, values_.U32(name, by_default));
  }
  std::int64_t I64(const char* name, std::optional<std::int64_t> by_default) override {
    return Say(name, values_.I64(name, by_default));
  }
  bool Flag(const char* name) override {
    const bool flag = values_.Flag(name);
    said += std::string(" ") + name + "=" + (flag ? "1" : "0");
    return flag;
  }
  std::string Text(const char* name, std::optional<std::string> by_default) override {
    std::string text = values_.Text(name, by_default);
    said += std::string(" ") + name + "=" + text;
    return text;
  }
  // Only the file's name goes into the log text, through Text; the file's contents go to the
  // caller unsaid.
  std::string FileText(const char* name) override {
    Text(name, std::nullopt);
    return values_.FileText(name);
  }
  std::string said;

 private:
  template <class V>
  V Say(const char* name, V value) {
    said += std::string(" ") + name + "=" + std::to_string(value);
    return value;
  }
  SignalValues& values_;
};

// One row per signal: how its values become bytes, what answer to expect, and whether the emit
// call may block.
struct Form {
  const char* name;
  int signal;  // 0: the focus dispatcher's signal
  // Reads the values into args, the answer's address left out.
  void (*read)(SignalValues& values, KOV_CLIENT::FrameSignalArgs& args);
  Answer answer;
  // The frame sends it from a task of its own: its handler waits there.
  bool in_task;
};

using Args = KOV_CLIENT::FrameSignalArgs;
using Values = SignalValues;

// The order of the chained calls in a row is the order of the values in the signal's bytes. The
// lambdas capture nothing, which lets them convert to Form's plain function pointer.
const Form kForms[] = {
    {"release_login_windows", fs::kReleaseLoginWindows, [](Values& v, Args& a) { a.Flag(v.Flag("flag")); },
     Answer::kNone, false},
    {"quitting", fs::kQuitting, [](Values&, Args&) {}, Answer::kNone, false},
    {"game_over", fs::kGameOver,
     [](Values& v, Args& a) { a.U32(v.U32("leave", std::nullopt)).U32(v.U32("status", std::nullopt)); }, Answer::kNone,
     false},
    {"room_flag", fs::kRoomFlag, [](Values& v, Args& a) { a.Flag(v.Flag("flag")); }, Answer::kNone, false},
    {"room_value", fs::kRoomValue, [](Values& v, Args& a) { a.Flag(v.Flag("flag")); }, Answer::kNone, false},
    {"play_record", fs::kPlayRecord, [](Values& v, Args& a) { a.Text(v.FileText("record")); }, Answer::kNone, false},
    {"get_state_window", fs::kGetStateWindow, [](Values& v, Args& a) { a.U32(v.U32("status", std::nullopt)); },
     Answer::kWindow, false},
    {"request_in_round_module", fs::kRequestInRoundModule, [](Values& v, Args& a) { a.U32(v.U32("value", 0)); },
     Answer::kDone, false},
    {"switch_channel", fs::kSwitchChannel,
     [](Values& v, Args& a) {
       const auto kind = static_cast<std::uint16_t>(v.U32("server_kind", 0xFFFF));
       const auto zone = static_cast<std::uint16_t>(v.U32("server_zone", 0));
       // A named server ("GCOM100") is its name's first seven bytes, as the
       // server side names its components.
       ComponentUserID server(kind, zone, 0);
       const std::string name = v.Text("server_name", std::string());
       if (!name.empty()) server.SetName(name.c_str());
       // With a name, the ID comes from the component just named, and "server" is neither read nor
       // logged; without one, "server" gives the ID, or 0.
       a.UserId(server.FirstWord(), name.empty() ? v.I64("server", 0) : server.value);
       a.U32(v.U32("channel", 0)).U32(v.U32("mode", 0)).Text(v.Text("text", std::string()));
     },
     Answer::kResult, true},
    {"hall_value", fs::kHallValue, [](Values& v, Args& a) { a.U32(v.U32("value", std::nullopt)); }, Answer::kNone,
     false},
    {"leave_global_community", fs::kLeaveGlobalCommunity, [](Values&, Args&) {}, Answer::kResult, true},
    {"leave_simple_gcom", fs::kLeaveSimpleGcom, [](Values& v, Args& a) { a.U32(v.U32("value", std::nullopt)); },
     Answer::kNone, false},
    {"status_request_by_key", fs::kStatusRequestByKey, [](Values& v, Args& a) { a.Text(v.Text("key", std::nullopt)); },
     Answer::kNone, false},
    {"lost_focus_enable", 0, [](Values& v, Args& a) { a.Flag(v.Flag("flag")); }, Answer::kNone, false},
};

class SignalStep final : public PlayStep {
 public:
  SignalStep(const Form& form, std::string what, std::string bytes, std::int32_t expect, std::uint32_t status,
             int timeout_ms)
      : PlayStep(std::move(what), timeout_ms),
        form_(form),
        bytes_(std::move(bytes)),
        expect_(expect),
        status_(status),
        exchange_(std::make_shared<Exchange>()) {
    // The answer's address always follows the values read from the play. It points into the
    // heap-held Exchange, so it stays the same for every resend.
    Args address;
    switch (form_.answer) {
      case Answer::kNone: break;
      case Answer::kWindow: address.Address(&exchange_->window); break;
      case Answer::kDone: address.Address(&exchange_->done); break;
      case Answer::kResult: address.Address(&exchange_->result); break;
    }
    bytes_ += address.Bytes();
  }

  Outcome Try(PlayWorld& world, int, std::string* why) override {
    KOV_CLIENT::IUIMainStandIn* ui_main = world.UIMain();
    if (ui_main == nullptr) return Wait("the UI-main module is not loaded");
    if (!started_) {
      if (form_.in_task) {
        // The task captures its own copies of the bytes and the shared pointer, not this: if the
        // step times out and is destroyed first, the stage still writes into a live Exchange.
        started_ = world.StartTask([ui_main, signal = form_.signal, bytes = bytes_, exchange = exchange_] {
          exchange->delivered = ui_main->EmitFrameSignal(signal, bytes);
          exchange->ran = true;
        });
        if (!started_) {
          *why = "no task could be started";
          return Outcome::kFailed;
        }
        return Wait("the stage's task has not ended");
      }
      // Without a task the call has returned by the next line, so started_ stays false and the
      // answer is judged in this same Try. The focus signal carries no byte string, only its flag,
      // taken from the first byte.
      exchange_->delivered = form_.signal == 0 ? ui_main->EmitFocusSignal(!bytes_.empty() && bytes_[0] != 0)
                                               : ui_main->EmitFrameSignal(form_.signal, bytes_);
      exchange_->ran = true;
    }
    if (!exchange_->ran) return Wait("the stage's task has not ended");
    if (!exchange_->delivered) {
      // Sent again next frame: the frame may come later.
      started_ = false;
      // Both marks are cleared together: with ran left true, the next Try would start a task and
      // read the old outcome before the new one ended.
      exchange_->ran = false;
      return Wait(form_.signal == 0 ? "the frame has no focus dispatcher" : "the UI-main module has no frame yet");
    }
    return Judge(why);
  }

  std::string Waiting() const override { return waiting_; }

 private:
  Outcome Wait(std::string what) {
    waiting_ = std::move(what);
    return Outcome::kWaiting;
  }
  // Runs only after delivery. A wrong or absent answer fails the step at once rather than waiting
  // for the timeout: with expect 0 and a result of 5, it says "the stage answered 5, not 0".
  Outcome Judge(std::string* why) const {
    switch (form_.answer) {
      case Answer::kNone: return Outcome::kHeld;
      case Answer::kWindow:
        if (exchange_->window != nullptr) return Outcome::kHeld;
        *why = "the stage gave no window for status " + std::to_string(status_);
        return Outcome::kFailed;
      case Answer::kDone:
        if (exchange_->done) return Outcome::kHeld;
        *why = "the stage did not make the in-round instance";
        return Outcome::kFailed;
      case Answer::kResult:
        if (exchange_->result == expect_) return Outcome::kHeld;
        *why = exchange_->result == Exchange::kNoResult
                   ? "the stage gave no result"
                   : "the stage answered " + std::to_string(exchange_->result) + ", not " + std::to_string(expect_);
        return Outcome::kFailed;
    }
    return Outcome::kFailed;
  }

  // Refers to a row of the static kForms, which outlives every step.
  const Form& form_;
  std::string bytes_;
  std::int32_t expect_;
  std::uint32_t status_;
  std::shared_ptr<Exchange> exchange_;
  bool started_ = false;
  std::string waiting_;
};

}  // namespace

std::unique_ptr<PlayStep> MakeSignalStep(const std::string& name, SignalValues& values, int timeout_ms) {
  for (const Form& form : kForms) {
    if (name != form.name) continue;
    SaidValues said(values);
    Args args;
    form.read(said, args);
    std::int32_t expect = 0;
    std::uint32_t status = 0;
    // Read past the SaidValues wrapper, as it is the play's expectation and no part of the signal;
    // absent, it is 0, the result of a request that went through.
    if (form.answer == Answer::kResult) expect = static_cast<std::int32_t>(values.I64("expect", 0));
    // The row has already read and logged this value; reading it from values directly keeps it
    // from appearing twice in the step's name.
    if (form.answer == Answer::kWindow) status = values.U32("status", std::nullopt);
    return std::make_unique<SignalStep>(form, "signal " + name + said.said, args.Bytes(), expect, status, timeout_ms);
  }
  return nullptr;
}

std::string SignalNames() {
  std::string names;
  for (const Form& form : kForms) names += (names.empty() ? "" : ", ") + std::string(form.name);
  return names;
}

}  // namespace headless_host
