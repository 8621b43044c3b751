#pragma once
// A static text that shows a 64-bit number and can roll from it to another
// over time; the roll is its per-frame update.
#include <cstdint>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"

namespace KOV_CLIENT {

class TUINumberText : public TUIStaticText {
 public:
  // Layout key "Number". While a roll runs only its target moves; otherwise
  // the number is shown, all 64 bits of it.
  void SetNumber(long long number);
  // Rolls from the current number to target over duration_ms; a duration
  // of 0 or less shows the target at the next update.
  void StartRoll(std::int64_t target, int duration_ms);
  // The roll step: the value reached after frame_ms more, shown by its low
  // 32 bits; the target once the duration has passed, which ends the roll.
  void UpdateLoadingEffectPos(int frame_ms) override;

  std::int64_t GetCurrent() const { return m_current; }
  std::int64_t GetTarget() const { return m_target; }
  bool IsRolling() const { return m_rolling; }
  // What the text shows.
  const char* GetShown() const { return m_text; }

 private:
  void Show(long long value);

  std::int64_t m_current = 0;
  std::int64_t m_target = 0;
  int m_duration = 0;
  int m_elapsed = 0;
  bool m_rolling = false;
  char m_text[64] = {};
};

}  // namespace KOV_CLIENT
