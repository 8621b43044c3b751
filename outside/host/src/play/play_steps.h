#pragma once
// The steps that watch the game and act on its windows as a player would.
#include <memory>
#include <optional>
#include <string>

#include "host/headless_play.h"
#include "window_ref.h"

namespace headless_host {

// A length of time as the log says it: "10 s", "2.5 s".
std::string SecondsText(int ms);

// Holds once the game's UI status is status.
class WaitStatusStep final : public PlayStep {
 public:
  WaitStatusStep(int status, int timeout_ms);
  Outcome Try(PlayWorld& world, int elapsed_ms, std::string* why) override;
  std::string Waiting() const override;

 private:
  int status_;
  int last_ = 0;
};

// Holds once the window shows, no longer shows, shows holding text (an edit
// box's, a rich view's, or its caption) other than `except`, or shows holding
// exactly `text`.
class WaitWindowStep final : public PlayStep {
 public:
  enum class Until { kShown, kHidden, kFilled, kText };
  WaitWindowStep(WindowRef window, Until until, int timeout_ms, std::string text = {});
  Outcome Try(PlayWorld& world, int elapsed_ms, std::string* why) override;
  std::string Waiting() const override;

 private:
  WindowRef window_;
  Until until_;
  // kText: the text wanted; kFilled: a text that does not count.
  std::wstring text_;
  bool shown_ = false;
  std::wstring last_;
};

// Holds once the host's music player plays the song: a file named
// "<song>.ogg", whether the client plays it from its store or a URL.
class WaitMusicStep final : public PlayStep {
 public:
  WaitMusicStep(std::string song, int timeout_ms);
  Outcome Try(PlayWorld& world, int elapsed_ms, std::string* why) override;
  std::string Waiting() const override;

 private:
  std::string song_;
  std::string playing_;
};

// The player's input (pressing, typing, the pointer) waits while the host
// takes none: the window kit's UI locks block it (SetInputBlocked).

// Clicks a button or a check box once it shows (a button's click callback,
// as --press has always done; a check box turns over).
class PressStep final : public PlayStep {
 public:
  PressStep(WindowRef button, int timeout_ms);
  Outcome Try(PlayWorld& world, int elapsed_ms, std::string* why) override;
  std::string Waiting() const override;

 private:
  WindowRef button_;
  bool blocked_ = false;
};

// Types text into an edit box once it shows; the text stays out of the log.
class TypeStep final : public PlayStep {
 public:
  TypeStep(WindowRef box, std::string text, int timeout_ms);
  Outcome Try(PlayWorld& world, int elapsed_ms, std::string* why) override;
  std::string Waiting() const override;

 private:
  WindowRef box_;
  std::string text_;
  bool blocked_ = false;
};

// Moves the pointer to a point, clicks there or drags from it to another,
// through the host's pointer path, a frame for each move and each button.
// The point is on the screen, or from the top left of a window (which has
// to show first), its centre when not given.
class PointerStep final : public PlayStep {
 public:
  enum class Action { kMove, kClick, kDrag };
  struct Point {
    int x = 0, y = 0;
  };
  struct Where {
    std::optional<WindowRef> window;
    std::optional<Point> point;  // none: the window's centre
    Point to;                    // a drag's end, from the same place
  };
  PointerStep(Action action, Where where, int button, int timeout_ms);
  Outcome Try(PlayWorld& world, int elapsed_ms, std::string* why) override;
  std::string Waiting() const override;
  // "click the left button at (10,20) of X".
  static std::string Say(Action action, const Where& where, int button);

 private:
  Action action_;
  Where where_;
  int button_;
  // Screen points of the moves still to make, and the frames' phase.
  Point from_, to_;
  int phase_ = -1;  // -1 until the window showed
  bool blocked_ = false;
};

// Holds once its time has passed: ms of the run's time, or a count of the
// game's frames, each of which steps the scene by a frame's time however
// long a loaded machine took over it.
class SleepStep final : public PlayStep {
 public:
  explicit SleepStep(int ms);
  static std::unique_ptr<SleepStep> Frames(int frames);
  Outcome Try(PlayWorld& world, int elapsed_ms, std::string* why) override;
  std::string Waiting() const override;

 private:
  SleepStep(std::string what, int ms, int frames);

  int ms_;
  int frames_;  // -1: ms_ counts
  int seen_ = 0;
};

}  // namespace headless_host
