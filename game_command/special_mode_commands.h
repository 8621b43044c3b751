#pragma once
// Commands of single game modes: the fight mode's power sync, the carrier of
// mode-specific data, the fun-music mode's tasks and the global arena's
// round points. Members are named after the keys of their named-field form,
// declared in the order given.
#include <cstdint>
#include <list>
#include <string>

#include "core/stream/stream_buf.h"
#include "game_command/game_command.h"

namespace KOV_CLIENT {

struct FunMusicTaskEntry;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::FunMusicTaskEntry, 4000, 1120);

namespace KOV_CLIENT {

// The powers of two players at a bar, with their dance values and type.
class FightModePowerSyncCmd : public GameCommandImpl<FightModePowerSyncCmd, GameCommandBase> {
 public:
  bool operator==(const FightModePowerSyncCmd&) const = default;

  std::int32_t DetBarIndex = -1;
  PlayerId PlayerId0;
  std::int32_t Power0 = 0;
  PlayerId PlayerId1;
  std::int32_t Power1 = 0;
  std::int32_t Dance0 = 0;
  std::int32_t Dance1 = 0;
  std::int32_t DanceType = 0;
};

// Data of one game mode inside a match: its two flags answer IsNeedToNet and
// IsNeedToLocal, and its payload's layout belongs to the mode.
class IngameSpecialiseCmd : public GameCommandImpl<IngameSpecialiseCmd, GameCommandBase> {
 public:
  bool IsNeedToNet() const override { return m_isNeedToNet; }
  bool IsNeedToLocal() const override { return m_isNeedToLocal; }

  bool operator==(const IngameSpecialiseCmd&) const = default;

  std::int32_t m_inGameMode = 0;
  std::int32_t m_dataType = 0;
  bool m_isNeedToNet = true;
  bool m_isNeedToLocal = true;
  CDynamicStreamBuf m_data{128};
};

// A task of the fun-music mode, as the named form builds one without keys.
struct FunMusicTaskEntry {
  friend bool operator==(const FunMusicTaskEntry&, const FunMusicTaskEntry&) = default;

  std::int32_t type = -1;
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  std::int32_t param3 = 0;
  std::int32_t param4 = -3;
  std::string param5;
  std::string desc;
};

class FunMusicTaskInfoCmd : public GameCommandImpl<FunMusicTaskInfoCmd, GameCommandBase> {
 public:
  bool operator==(const FunMusicTaskInfoCmd&) const = default;

  std::list<FunMusicTaskEntry> FunMusicTaskData;
};

// The rank level and the win and same points of the three rounds.
class GlobalArenaRoundPointCmd : public GameCommandImpl<GlobalArenaRoundPointCmd, GameCommandBase> {
 public:
  bool operator==(const GlobalArenaRoundPointCmd&) const = default;

  std::int32_t m_rank_level = 0;
  std::int32_t m_round_one_win_point = 0;
  std::int32_t m_round_two_win_point = 0;
  std::int32_t m_round_three_win_point = 0;
  std::int32_t m_round_one_same_point = 0;
  std::int32_t m_round_two_same_point = 0;
  std::int32_t m_round_three_same_point = 0;
};

}  // namespace KOV_CLIENT
