#pragma once
// The scripted player of the headless host: a play is a list of steps read
// from a play file (resources/host/plays/README.md tells the form), which
// kvzk2_game runs alongside the game's frames. Each step either holds, fails
// or keeps waiting, within its time-out; each tells one line when it is
// done, "step N <what>: ok" or "step N <what>: failed: <why>". The module
// never includes this.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KOV_CLIENT {
class IUIMainStandIn;
}  // namespace KOV_CLIENT

namespace headless_host {

class UIControl;

// What a play acts on and watches.
class PlayWorld {
 public:
  // The game's UI status now.
  virtual int UIStatus() = 0;
  // The window manager's controls; null until the module has made its
  // window manager.
  virtual UIControl* UI() = 0;
  // The UI-main module's control; null while there is none.
  virtual KOV_CLIENT::IUIMainStandIn* UIMain() = 0;
  // Runs body as a task of the game's scheduler, the way the frame sends
  // the signals whose handlers wait for the servers; false when no task
  // could be started.
  virtual bool StartTask(std::function<void()> body) = 0;
  // The file of the song the host's music player plays; "" for none.
  virtual std::string PlayingSong() = 0;

 protected:
  ~PlayWorld() = default;
};

// One step of a play (the kinds are the play file's).
class PlayStep {
 public:
  enum class Outcome { kWaiting, kHeld, kFailed };
  PlayStep(std::string what, int timeout_ms) : what_(std::move(what)), timeout_ms_(timeout_ms) {}
  virtual ~PlayStep() = default;
  PlayStep(const PlayStep&) = delete;
  PlayStep& operator=(const PlayStep&) = delete;

  // Tries the step once a frame, elapsed_ms after it became the current
  // one. kFailed with *why said; kWaiting until it holds or fails.
  virtual Outcome Try(PlayWorld& world, int elapsed_ms, std::string* why) = 0;
  // What it still waits for, as a time-out says it.
  virtual std::string Waiting() const = 0;

  const std::string& what() const { return what_; }
  // How long it may wait; negative: as long as the run lasts.
  int timeout_ms() const { return timeout_ms_; }

 private:
  std::string what_;
  int timeout_ms_;
};

// Where a play file is wrong: its line and column (1 the first) and what.
struct PlayProblem {
  int line = 0;
  int column = 0;
  std::string what;
};

using PlaySteps = std::vector<std::unique_ptr<PlayStep>>;

// Reads the play file at path; its steps, or empty with *problem said. A
// file a step names (a recorded round) is read now, relative to the play's
// folder.
PlaySteps LoadPlayFile(const std::string& path, PlayProblem* problem);
// The same for a play's text, its files relative to folder.
PlaySteps ParsePlay(const std::string& text, const std::string& folder, PlayProblem* problem);
// kvzk2_game's --press: one step that presses the button of that caption or
// ID as soon as it shows, however long that takes.
PlaySteps PressPlay(const std::string& control);

// Runs a play, a step at a time, once a frame.
class PlayRunner {
 public:
  enum class State { kRunning, kDone, kFailed };
  // log: each step's line when it is done ("step 1 wait for UI status 74: ok").
  PlayRunner(PlaySteps steps, PlayWorld& world, std::function<void(const std::string&)> log);

  // A frame passed, elapsed_ms after the last: the current step is tried,
  // and when it holds the next one becomes current (tried from the next
  // frame); a step past its time-out fails.
  void Frame(int elapsed_ms);
  // The run ends: a play still running fails at its current step.
  void EndRun();

  State state() const { return state_; }
  // The failed step's "step N <what>: <why>"; "" while none failed.
  const std::string& failure() const { return failure_; }

 private:
  void Fail(const std::string& why);

  PlaySteps steps_;
  PlayWorld& world_;
  std::function<void(const std::string&)> log_;
  std::size_t current_ = 0;
  int elapsed_ms_ = 0;
  State state_;
  std::string failure_;
};

}  // namespace headless_host
