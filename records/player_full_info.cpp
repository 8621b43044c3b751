#include "records/player_full_info.h"

#include "core/log/log.h"

namespace {

// The bit position of a position type's day-and-night field, -1 for none.
int DayAndNightBit(std::int32_t pos_type) {
  switch (pos_type) {
    case 2: return 2;
    case 3: return 4;
    case 9: return 0;
    default: return -1;
  }
}

}  // namespace

std::int32_t PlayerFullInfo::GetDayAndNightType(std::int32_t pos_type) const {
  const int bit = DayAndNightBit(pos_type);
  return bit < 0 ? 0 : static_cast<std::int32_t>((m_day_and_type >> bit) & 3u);
}

void PlayerFullInfo::SetDayAndNightType(std::int32_t pos_type, std::int32_t value) {
  const int bit = DayAndNightBit(pos_type);
  if (bit < 0) return;
  // A value wider than its field would spill into the next position's.
  m_day_and_type = (m_day_and_type & ~(3u << bit)) | ((static_cast<std::uint32_t>(value) & 3u) << bit);
  g_Log<LogCat::SystemLog, LogLevel::info>("[SetDayAndNightType] m_day_and_type = ", m_day_and_type, " pos_type=", bit,
                                           " day_night_type=", value);
}
