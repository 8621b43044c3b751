#pragma once
// AppearanceBuildRecord: the working copy of one player's look that the
// appearance strategies rewrite before an avatar is dressed from it: a whole
// PlayerFullInfo, then the tail of flags and ids that switch the builder's
// steps. EngineBodyPartIndex maps a body-part position to the engine's
// body-part index.
#include <cstdint>
#include <set>

#include "records/player_full_info.h"

namespace KOV_CLIENT {

// Body-part positions of the item table.
constexpr int kBodyPartPositions = 64;
// The positions where suits, seats, night clothes and landing dresses are found.
constexpr int kLastDressPosition = 22;

class AppearanceBuildRecord : public PlayerFullInfo {
 public:
  AppearanceBuildRecord() = default;
  // The player part from a player's record; the tail keeps its values.
  AppearanceBuildRecord& operator=(const PlayerFullInfo& player) {
    PlayerFullInfo::operator=(player);
    return *this;
  }

  // The 64 item ids by position (0: empty), and their companion values.
  long long (&Items())[kBodyPartPositions] { return m_avatar.avatar.body_parts; }
  const long long (&Items() const)[kBodyPartPositions] { return m_avatar.avatar.body_parts; }
  long long (&Companions())[kBodyPartPositions] { return m_avatar.avatar.body_parts_extra; }

  // The tail, with the values a new record holds.
  std::uint8_t m_barcer = 1;
  std::uint8_t m_weapon = 0;
  std::uint8_t m_transfer_effect = 0;
  std::uint8_t m_weapon_finger_action = 0;
  std::uint8_t m_fly_combine_dress = 1;
  std::uint8_t m_combine_dress = 1;
  std::uint8_t m_no_dress_effect = 0;
  std::uint8_t m_cloth_scale = 1;
  // The dresses whose effects stay while the no-dress-effect flag is set.
  std::set<long long> m_excepted_dress_ids;
  // Filled only by callers; the scene-seat strategy dresses it.
  std::uint64_t m_scene_seat_suit_id = 0;
  std::uint8_t m_dress_seat_dressed = 0;
};

// 0 to 8, 55 and 56 give themselves, 10 to 22 the position plus 2, 57 gives
// 25; every other position, inside 0 to 63 or not, gives -1.
// Inline: the builder asks it for every part of every build.
inline std::int32_t EngineBodyPartIndex(std::int32_t position) {
  if ((position >= 0 && position <= 8) || position == 55 || position == 56) return position;
  if (position >= 10 && position <= 22) return position + 2;
  if (position == 57) return 25;
  return -1;
}

}  // namespace KOV_CLIENT
