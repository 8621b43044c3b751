/*
 * Builds, from a setting's name and value, a play step that hands the value to the UI-main module.
 * The name picks a kind when the step is made, and the kind picks the setter when the step is
 * tried. The step waits while the world has no such module and holds on the first try that finds
 * one, so each value is set once.
 */
#include "answer_step.h"

#include "uimain/uimain_stand_in.h"

namespace headless_host {
namespace {

enum class Kind { kReturnMode, kActiveStatus, kChannelMode, kQuestion };

class AnswerStep final : public PlayStep {
 public:
  AnswerStep(Kind kind, const std::string& name, int value, int timeout_ms)
      : PlayStep("answer " + name + "=" + std::to_string(value), timeout_ms), kind_(kind), name_(name), value_(value) {}

  Outcome Try(PlayWorld& world, int, std::string*) override {
    KOV_CLIENT::IUIMainStandIn* ui_main = world.UIMain();
    if (ui_main == nullptr) return Outcome::kWaiting;
    switch (kind_) {
      case Kind::kReturnMode: ui_main->SetReturnMode(value_); break;
      case Kind::kActiveStatus: ui_main->SetActiveStatus(value_); break;
      case Kind::kChannelMode: ui_main->SetChannelMode(value_); break;
      // Questions share one setter and are told apart by name, which is why the step keeps name_.
      case Kind::kQuestion: ui_main->SetTest(name_, value_ != 0); break;
    }
    return Outcome::kHeld;
  }
  std::string Waiting() const override { return "the UI-main module is not loaded"; }

 private:
  Kind kind_;
  std::string name_;
  int value_;
};

}  // namespace

std::unique_ptr<PlayStep> MakeAnswerStep(const std::string& name, long long value, int timeout_ms, std::string* why) {
  const struct {
    const char* name;
    Kind kind;
  } numbers[] = {
      {"ReturnMode", Kind::kReturnMode}, {"ActiveStatus", Kind::kActiveStatus}, {"ChannelMode", Kind::kChannelMode}};
  for (const auto& number : numbers)
    if (name == number.name)
      return std::make_unique<AnswerStep>(number.kind, name, static_cast<int>(value), timeout_ms);
  // Gathers the accepted names as the search goes. The list is complete only when the loop ends
  // without a match, which is the one case that prints it.
  std::string names = "ReturnMode, ActiveStatus, ChannelMode";
  for (const char* question : KOV_CLIENT::kFrameQuestions) {
    names += std::string(", ") + question;
    if (name != question) continue;
    if (value != 0 && value != 1) {
      *why = "<answer>: " + name + " is a question, answered 0 or 1, not " + std::to_string(value);
      return nullptr;
    }
    return std::make_unique<AnswerStep>(Kind::kQuestion, name, static_cast<int>(value), timeout_ms);
  }
  *why = "<answer>: the UI-main module answers nothing named " + name + " (" + names + ")";
  return nullptr;
}

}  // namespace headless_host
