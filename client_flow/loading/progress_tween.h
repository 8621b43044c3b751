#pragma once
// The loading bars' animation: a linear run of a progress value from one
// percentage to another over one second. The all-zero record does not run.

namespace KOV_CLIENT {

struct ProgressTween {
  static constexpr int kDurationMs = 1000;

  // Runs from `from` to `to`: the difference in 32-bit float, the rate per
  // millisecond in 64-bit float.
  void Start(float from_value, float to_value);
  // Running: from + elapsed * rate (computed in double, given as float);
  // afterwards `to`.
  float Current() const;
  // A frame's milliseconds, before the value of that frame is read.
  void Advance(int milliseconds) { elapsed += milliseconds; }
  // Ends the run where it stands: Current answers `to` from now on.
  void Stop() { elapsed = duration; }
  bool IsRunning() const { return elapsed < duration; }

  float from = 0;
  float to = 0;
  int elapsed = 0;
  int duration = 0;
  double rate = 0;
};

}  // namespace KOV_CLIENT
