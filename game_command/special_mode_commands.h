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

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = FightModePowerSyncCmd;
    return Keys<C>(Key("DetBarIndex", &C::DetBarIndex), Key("PlayerId0", &C::PlayerId0), Key("Power0", &C::Power0),
                   Key("PlayerId1", &C::PlayerId1), Key("Power1", &C::Power1), Key("Dance0", &C::Dance0),
                   Key("Dance1", &C::Dance1), Key("DanceType", &C::DanceType));
  }

  std::int32_t DetBarIndex = -1;
  PlayerId PlayerId0;
  std::int32_t Power0 = 0;
  PlayerId PlayerId1;
  std::int32_t Power1 = 0;
  std::int32_t Dance0 = 0;
  std::int32_t Dance1 = 0;
  std::int32_t DanceType = 0;
};

class IngameSpecialiseCmd;

// The payload of IngameSpecialiseCmd as two texts. Writing: "spaceCountStr"
// lists the positions of the zero bytes, each in decimal followed by a
// blank, then one zero character; "m_data" is the payload with its zero
// bytes as 1 and one zero character more. Reading: the positions are the
// integers read from "spaceCountStr" up to the first that fails; "m_data"'s
// bytes are written at the start of the payload (its zero character
// included, so a round trip adds a byte), and one walk over the payload
// sets to 0 each position the list gives while they come in order.
struct SpecialisePayload {
  void Write(variant& node, const IngameSpecialiseCmd& command) const;
  bool Read(const variant& node, IngameSpecialiseCmd& command) const;
};

// Data of one game mode inside a match: its two flags answer IsNeedToNet and
// IsNeedToLocal, and its payload's layout belongs to the mode.
class IngameSpecialiseCmd : public GameCommandImpl<IngameSpecialiseCmd, GameCommandBase> {
 public:
  bool IsNeedToNet() const override { return m_isNeedToNet; }
  bool IsNeedToLocal() const override { return m_isNeedToLocal; }

  bool operator==(const IngameSpecialiseCmd&) const = default;

  // The payload is "spaceCountStr" and "m_data" (SpecialisePayload).
  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = IngameSpecialiseCmd;
    return Keys<C>(Key("m_inGameMode", &C::m_inGameMode), Key("m_dataType", &C::m_dataType),
                   Key("m_isNeedToNet", &C::m_isNeedToNet), Key("m_isNeedToLocal", &C::m_isNeedToLocal),
                   SpecialisePayload{});
  }

  std::int32_t m_inGameMode = 0;
  std::int32_t m_dataType = 0;
  bool m_isNeedToNet = true;
  bool m_isNeedToLocal = true;
  CDynamicStreamBuf m_data{128};
};

// A task of the fun-music mode, as the named form builds one without keys.
struct FunMusicTaskEntry {
  friend bool operator==(const FunMusicTaskEntry&, const FunMusicTaskEntry&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = FunMusicTaskEntry;
    return Keys<C>(Key("type", &C::type), Key("param1", &C::param1), Key("param2", &C::param2),
                   Key("param3", &C::param3), Key("param4", &C::param4), Key("param5", &C::param5),
                   Key("desc", &C::desc));
  }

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

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = FunMusicTaskInfoCmd;
    return Keys<C>(Key("FunMusicTaskData", &C::FunMusicTaskData, ListOf("oneTaskData")));
  }

  std::list<FunMusicTaskEntry> FunMusicTaskData;
};

// The rank level and the win and same points of the three rounds.
class GlobalArenaRoundPointCmd : public GameCommandImpl<GlobalArenaRoundPointCmd, GameCommandBase> {
 public:
  bool operator==(const GlobalArenaRoundPointCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = GlobalArenaRoundPointCmd;
    return Keys<C>(Key("m_rank_level", &C::m_rank_level), Key("m_round_one_win_point", &C::m_round_one_win_point),
                   Key("m_round_two_win_point", &C::m_round_two_win_point),
                   Key("m_round_three_win_point", &C::m_round_three_win_point),
                   Key("m_round_one_same_point", &C::m_round_one_same_point),
                   Key("m_round_two_same_point", &C::m_round_two_same_point),
                   Key("m_round_three_same_point", &C::m_round_three_same_point));
  }

  std::int32_t m_rank_level = 0;
  std::int32_t m_round_one_win_point = 0;
  std::int32_t m_round_two_win_point = 0;
  std::int32_t m_round_three_win_point = 0;
  std::int32_t m_round_one_same_point = 0;
  std::int32_t m_round_two_same_point = 0;
  std::int32_t m_round_three_same_point = 0;
};

}  // namespace KOV_CLIENT
