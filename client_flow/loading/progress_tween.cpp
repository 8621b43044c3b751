#include "client_flow/loading/progress_tween.h"

namespace KOV_CLIENT {

void ProgressTween::Start(float from_value, float to_value) {
  from = from_value;
  to = to_value;
  elapsed = 0;
  duration = kDurationMs;
  const float difference = to_value - from_value;
  rate = static_cast<double>(difference) / 1000.0;
}

float ProgressTween::Current() const {
  if (!IsRunning()) return to;
  return static_cast<float>(static_cast<double>(from) + static_cast<double>(elapsed) * rate);
}

}  // namespace KOV_CLIENT
