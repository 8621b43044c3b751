#include "platform/client_frame/tui_framework_imp/tui_control/tui_number_text.h"

#include <cstdio>
#include <limits>

namespace KOV_CLIENT {
namespace {

// value truncated to 64 bits, saturating at the ends of the range.
std::int64_t Truncate64(double value) {
  if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace

void TUINumberText::Show(long long value) {
  // The sign and the digits as printf gives them: the smallest value keeps
  // its digits, where negating it first would overflow.
  std::snprintf(m_text, sizeof m_text, "%lld", value);
  SetText(m_text);
}

void TUINumberText::SetNumber(long long number) {
  if (m_rolling) {
    m_target = number;
    return;
  }
  m_current = number;
  Show(number);
}

void TUINumberText::StartRoll(std::int64_t target, int duration_ms) {
  m_target = target;
  m_duration = duration_ms;
  m_elapsed = 0;
  m_rolling = true;
}

void TUINumberText::UpdateLoadingEffectPos(int frame_ms) {
  if (!m_rolling) return;
  m_elapsed += frame_ms;
  std::int32_t shown;
  if (m_elapsed >= m_duration) {
    m_rolling = false;
    m_current = m_target;
    shown = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_target));
  } else {
    const float part = static_cast<float>(m_elapsed) / static_cast<float>(m_duration);
    const double span = static_cast<double>(m_target) - static_cast<double>(m_current);
    const std::int64_t reached = Truncate64(part * span + static_cast<double>(m_current));
    shown = static_cast<std::int32_t>(static_cast<std::uint32_t>(reached));
  }
  Show(shown);
}

}  // namespace KOV_CLIENT
