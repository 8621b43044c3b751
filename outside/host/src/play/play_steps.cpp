/*
 * Implements the steps a play is made of: waits on status, windows and music, and input through
 * buttons, edit boxes and the pointer. Each Try looks at the world afresh and returns at once, so
 * a step that needs several frames keeps its progress in its own fields. Waiting explains a
 * timeout from what the latest Try stored, so it is meaningful only after one.
 */
#include "play_steps.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "host/headless_ui.h"
#include "host/ui_controls.h"

namespace headless_host {
namespace {

// The native kinds the steps act on.
constexpr int kEditBoxKind = 2;
constexpr int kButtonKind = 3;
constexpr int kCheckBoxKind = 5;
// A drag's moves between its ends, a frame each.
constexpr int kDragMoves = 8;
// A player's input waits while the host takes none (a UI lock holds it).
constexpr const char* kInputBlocked = "the host takes no input (SetInputBlocked)";

std::string PointText(const PointerStep::Point& p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

std::string ButtonName(int button) { return button == 0 ? "left" : "right"; }

}  // namespace

WaitStatusStep::WaitStatusStep(int status, int timeout_ms)
    : PlayStep("wait for UI status " + std::to_string(status), timeout_ms), status_(status) {}

PlayStep::Outcome WaitStatusStep::Try(PlayWorld& world, int, std::string*) {
  last_ = world.UIStatus();
  return last_ == status_ ? Outcome::kHeld : Outcome::kWaiting;
}

std::string WaitStatusStep::Waiting() const { return "the UI status is " + std::to_string(last_); }

namespace {
// Called while the base class is being built, before the constructor moves window into its member.
std::string WaitWindowWhat(const WindowRef& window, WaitWindowStep::Until until, const std::string& text) {
  switch (until) {
    case WaitWindowStep::Until::kShown: return "wait for window " + window.text();
    case WaitWindowStep::Until::kHidden: return "wait for window " + window.text() + " to hide";
    case WaitWindowStep::Until::kFilled:
      return "wait for window " + window.text() + " to hold text" +
             (text.empty() ? "" : " other than \"" + text + "\"");
    case WaitWindowStep::Until::kText: return "wait for window " + window.text() + " to hold \"" + text + "\"";
  }
  return "";
}
}  // namespace

WaitWindowStep::WaitWindowStep(WindowRef window, Until until, int timeout_ms, std::string text)
    : PlayStep(WaitWindowWhat(window, until, text), timeout_ms),
      window_(std::move(window)),
      until_(until),
      text_(Wide(text)) {}

PlayStep::Outcome WaitWindowStep::Try(PlayWorld& world, int, std::string*) {
  UIControl* ui = world.UI();
  // A text may be in any window of the name that shows: one box of a kind
  // over another.
  const std::vector<NativeWindow*> windows = ui != nullptr ? window_.FindAllShown(*ui) : std::vector<NativeWindow*>();
  // Without a UI the list is empty and counts as nothing showing, so a wait for a window to hide
  // holds then.
  shown_ = !windows.empty();
  if (until_ == Until::kShown || until_ == Until::kHidden)
    return shown_ == (until_ == Until::kShown) ? Outcome::kHeld : Outcome::kWaiting;
  for (NativeWindow* window : windows) {
    const std::wstring text = window->ShownText();
    // For kFilled, text_ is the text to ignore. When it is empty, whatever text the window holds
    // is enough.
    const bool holds = until_ == Until::kText ? text == text_ : !text.empty() && text != text_;
    if (holds) return Outcome::kHeld;
  }
  // Kept for the timeout message: the text of the first shown window, even if several were
  // compared.
  if (shown_) last_ = windows.front()->ShownText();
  return Outcome::kWaiting;
}

std::string WaitWindowStep::Waiting() const {
  if (until_ == Until::kHidden) return "window " + window_.text() + " still shows";
  if (!shown_) return "no window " + window_.text() + " shows";
  if (until_ == Until::kShown) return "window " + window_.text() + " does not show";
  if (last_.empty()) return "window " + window_.text() + " holds no text";
  return "window " + window_.text() + " holds \"" + Utf8(last_.c_str()) + "\"";
}

WaitMusicStep::WaitMusicStep(std::string song, int timeout_ms)
    : PlayStep("wait for song " + song + " to play", timeout_ms), song_(std::move(song)) {}

PlayStep::Outcome WaitMusicStep::Try(PlayWorld& world, int, std::string*) {
  playing_ = world.PlayingSong();
  // Compares the file name alone, with its extension: for song "12", "music/12.ogg" holds and
  // "music/112.ogg" does not.
  return std::filesystem::path(playing_).filename() == song_ + ".ogg" ? Outcome::kHeld : Outcome::kWaiting;
}

std::string WaitMusicStep::Waiting() const {
  return playing_.empty() ? "no song plays" : "the song playing is " + std::filesystem::path(playing_).stem().string();
}

PressStep::PressStep(WindowRef button, int timeout_ms)
    : PlayStep("press " + button.text(), timeout_ms), button_(std::move(button)) {}

PlayStep::Outcome PressStep::Try(PlayWorld& world, int, std::string* why) {
  UIControl* ui = world.UI();
  NativeWindow* button = ui != nullptr ? button_.FindShown(*ui) : nullptr;
  // A button found means ui is not null, so the second test may use it. The flag also lets Waiting
  // tell blocked input from a missing button.
  blocked_ = button != nullptr && ui->InputBlocked();
  if (button == nullptr || blocked_) return Outcome::kWaiting;
  const std::string window = "wnd" + std::to_string(button->id());
  // A wrong kind fails at once instead of waiting, since the window was found and the step cannot
  // act on it.
  if (button->kind() != kButtonKind && button->kind() != kCheckBoxKind) {
    *why = button_.text() + " (" + window + ") is no button or check box but a window of kind " +
           std::to_string(button->kind());
    return Outcome::kFailed;
  }
  if (!button->Click()) {
    *why = button_.text() + " (" + window + ") has no click callback";
    return Outcome::kFailed;
  }
  return Outcome::kHeld;
}

std::string PressStep::Waiting() const {
  return blocked_ ? std::string(kInputBlocked) : "no button " + button_.text() + " shows";
}

namespace {
// The step's name, which the runner logs, gives the number of characters and not the text itself.
std::string TypeWhat(const std::string& text, const WindowRef& box) {
  const std::size_t characters = Wide(text).size();
  return "type " + std::to_string(characters) + (characters == 1 ? " character" : " characters") + " into " +
         box.text();
}
}  // namespace

TypeStep::TypeStep(WindowRef box, std::string text, int timeout_ms)
    : PlayStep(TypeWhat(text, box), timeout_ms), box_(std::move(box)), text_(std::move(text)) {}

PlayStep::Outcome TypeStep::Try(PlayWorld& world, int, std::string* why) {
  UIControl* ui = world.UI();
  NativeWindow* box = ui != nullptr ? box_.FindShown(*ui) : nullptr;
  blocked_ = box != nullptr && ui->InputBlocked();
  if (box == nullptr || blocked_) return Outcome::kWaiting;
  if (box->kind() != kEditBoxKind || !box->Type(Wide(text_))) {
    *why = box_.text() + " (wnd" + std::to_string(box->id()) + ") is no edit box but a window of kind " +
           std::to_string(box->kind());
    return Outcome::kFailed;
  }
  return Outcome::kHeld;
}

std::string TypeStep::Waiting() const {
  return blocked_ ? std::string(kInputBlocked) : "no edit box " + box_.text() + " shows";
}

// The end point of a drag is counted from the same origin as its start, so one "of <window>" at
// the end covers both.
std::string PointerStep::Say(Action action, const Where& where, int button) {
  const std::string point = where.point ? PointText(*where.point) : "the centre";
  const std::string of = where.window ? " of " + where.window->text() : "";
  switch (action) {
    case Action::kMove: return "move the pointer to " + point + of;
    case Action::kClick: return "click the " + ButtonName(button) + " button at " + point + of;
    case Action::kDrag:
      return "drag with the " + ButtonName(button) + " button from " + point + " to " + PointText(where.to) + of;
  }
  return "";
}

PointerStep::PointerStep(Action action, Where where, int button, int timeout_ms)
    : PlayStep(Say(action, where, button), timeout_ms), action_(action), where_(std::move(where)), button_(button) {}

// Plays the gesture one phase a frame. A move takes 1 frame; a click takes 3: move, press,
// release; a drag takes 11, with 8 moves between press and release. Blocked input leaves phase_
// alone, so the gesture resumes where it stopped.
PlayStep::Outcome PointerStep::Try(PlayWorld& world, int, std::string* why) {
  UIControl* ui = world.UI();
  if (ui == nullptr) return Outcome::kWaiting;
  // Each move and button waits while the host takes no input.
  blocked_ = ui->InputBlocked();
  if (blocked_) return Outcome::kWaiting;
  // Both ends are worked out once, in screen coordinates, when the window is first found. A window
  // that moves during the gesture does not shift them.
  if (phase_ < 0) {
    Point origin;
    Point centre;
    if (where_.window) {
      NativeWindow* window = where_.window->FindShown(*ui);
      if (window == nullptr) return Outcome::kWaiting;
      KOV_CLIENT::UIPoint place;
      window->CopyPosition(&place);
      origin = {place.x, place.y};
      const KOV_CLIENT::UIRect& r = window->rect();
      // Top minus bottom, as top is the larger in this rect. Left 10 and right 110 give 50, and a
      // window placed at x=200 then puts the pointer at 250.
      centre = {(r.right - r.left) / 2, (r.top - r.bottom) / 2};
    }
    const Point at = where_.point.value_or(centre);
    from_ = {origin.x + at.x, origin.y + at.y};
    to_ = {origin.x + where_.to.x, origin.y + where_.to.y};
    phase_ = 0;
  }
  const int phase = phase_++;
  if (phase == 0) {
    if (ui->MovePointer(from_.x, from_.y) == nullptr) {
      *why = "no window lies under " + PointText(from_) + " on the screen";
      return Outcome::kFailed;
    }
    // The button goes down a frame after the pointer arrives.
    return action_ == Action::kMove ? Outcome::kHeld : Outcome::kWaiting;
  }
  if (phase == 1) {
    ui->PointerButton(button_, true);
    return Outcome::kWaiting;
  }
  if (action_ == Action::kDrag && phase - 1 <= kDragMoves) {
    // k runs from 1 to 8. Multiplying before dividing makes the last move land exactly on to_:
    // from 0 to 100, the first is at 12 and the eighth at 100.
    const int k = phase - 1;
    ui->MovePointer(from_.x + (to_.x - from_.x) * k / kDragMoves, from_.y + (to_.y - from_.y) * k / kDragMoves);
    return Outcome::kWaiting;
  }
  ui->PointerButton(button_, false);
  return Outcome::kHeld;
}

std::string PointerStep::Waiting() const {
  if (blocked_) return kInputBlocked;
  if (where_.window) return "no window " + where_.window->text() + " shows";
  return "the window manager is not made yet";
}

std::string SecondsText(int ms) {
  char text[32];
  // %g drops trailing zeros: 10000 gives "10 s" and 1500 gives "1.5 s".
  std::snprintf(text, sizeof text, "%g s", ms / 1000.0);
  return text;
}

// The -1 for frames marks a sleep measured in time.
SleepStep::SleepStep(int ms) : SleepStep("sleep " + SecondsText(ms), ms, -1) {}

SleepStep::SleepStep(std::string what, int ms, int frames) : PlayStep(std::move(what), -1), ms_(ms), frames_(frames) {}

std::unique_ptr<SleepStep> SleepStep::Frames(int frames) {
  return std::unique_ptr<SleepStep>(new SleepStep("sleep " + std::to_string(frames) + " frames", 0, frames));
}

// Counts tries for a frame sleep and uses the runner's clock otherwise. With 2 frames, tries one
// and two wait and the third holds; with 0 the first holds.
PlayStep::Outcome SleepStep::Try(PlayWorld&, int elapsed_ms, std::string*) {
  // Tried once a frame, from the frame after the step before held.
  if (frames_ >= 0) return ++seen_ > frames_ ? Outcome::kHeld : Outcome::kWaiting;
  return elapsed_ms >= ms_ ? Outcome::kHeld : Outcome::kWaiting;
}

std::string SleepStep::Waiting() const { return "it had not slept its time"; }

}  // namespace headless_host
