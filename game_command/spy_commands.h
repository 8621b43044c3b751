#pragma once
// The spy mode: a host player's texts, the description picked for showing,
// added scores, prank effects and their results, the segment and conditions,
// and the votes. Members are named after the keys of their named-field
// form, declared in the order given.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

struct SpyPrankEffectInfo;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::SpyPrankEffectInfo, 4000, 1110);

namespace KOV_CLIENT {

class SpySyncWordsCmd : public GameCommandImpl<SpySyncWordsCmd, GameCommandBase> {
 public:
  bool operator==(const SpySyncWordsCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpySyncWordsCmd;
    return Keys<C>(Key("m_hostPlayerId", &C::m_hostPlayerId), Key("m_syncType", &C::m_syncType),
                   Key("strVec", &C::strVec, ListOf("text")));
  }

  PlayerId m_hostPlayerId;
  std::int32_t m_syncType = 0;
  std::vector<std::string> strVec;
};

class SpySelectShowDescCmd : public GameCommandImpl<SpySelectShowDescCmd, GameCommandBase> {
 public:
  bool operator==(const SpySelectShowDescCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpySelectShowDescCmd;
    return Keys<C>(Key("m_selectIndex", &C::m_selectIndex));
  }

  std::int32_t m_selectIndex = 0;
};

class SpySyncAddScoreCmd : public GameCommandImpl<SpySyncAddScoreCmd, GameCommandBase> {
 public:
  bool operator==(const SpySyncAddScoreCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpySyncAddScoreCmd;
    return Keys<C>(Key("m_hostPlayerId", &C::m_hostPlayerId), Key("m_addScore", &C::m_addScore),
                   Key("m_totalScore", &C::m_totalScore));
  }

  PlayerId m_hostPlayerId;
  std::int32_t m_addScore = 0;
  std::int32_t m_totalScore = 0;
};

// The prank effect a sending player picks for a host player.
class SpySelectPrankEffCmd : public GameCommandImpl<SpySelectPrankEffCmd, GameCommandBase> {
 public:
  bool operator==(const SpySelectPrankEffCmd&) const = default;

  // The sending player is read in place: missing, it stays.
  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpySelectPrankEffCmd;
    return Keys<C>(Key("m_hostPlayerId", &C::m_hostPlayerId), Key("m_sendPlayerId", &C::m_sendPlayerId).InPlace(),
                   Key("m_effType", &C::m_effType));
  }

  PlayerId m_hostPlayerId;
  PlayerId m_sendPlayerId;
  std::int32_t m_effType = 0;
};

// A player's prank effect; a new one holds -1, false and two empty texts.
struct SpyPrankEffectInfo {
  friend bool operator==(const SpyPrankEffectInfo&, const SpyPrankEffectInfo&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpyPrankEffectInfo;
    return Keys<C>(Key("m_peff_type", &C::m_peff_type), Key("m_pIsNew", &C::m_pIsNew),
                   Key("m_eff_info", &C::m_eff_info), Key("m_eff_param", &C::m_eff_param));
  }

  std::int32_t m_peff_type = -1;
  bool m_pIsNew = false;
  std::string m_eff_info;
  std::string m_eff_param;
};

class SpySelectPrankResultCmd : public GameCommandImpl<SpySelectPrankResultCmd, GameCommandBase> {
 public:
  bool operator==(const SpySelectPrankResultCmd&) const = default;

  // A pair without its "value" enters nothing.
  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpySelectPrankResultCmd;
    return Keys<C>(
        Key("m_pID_effType_Map", &C::m_pID_effType_Map, MapOf("pair", Key("playerId"), Key("value").Required())));
  }

  std::map<PlayerId, SpyPrankEffectInfo> m_pID_effType_Map;
};

class SpySyncConditionCmd : public GameCommandImpl<SpySyncConditionCmd, GameCommandBase> {
 public:
  bool operator==(const SpySyncConditionCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpySyncConditionCmd;
    return Keys<C>(Key("m_currentSegment", &C::m_currentSegment),
                   Key("m_currentDetectiveConditionIndex", &C::m_currentDetectiveConditionIndex),
                   Key("m_currentThiefConditionIndex", &C::m_currentThiefConditionIndex),
                   Key("m_currentDetectiveConditionTimes", &C::m_currentDetectiveConditionTimes),
                   Key("m_currentThiefConditionTimes", &C::m_currentThiefConditionTimes));
  }

  std::int32_t m_currentSegment = 0;
  std::int32_t m_currentDetectiveConditionIndex = 0;
  std::int32_t m_currentThiefConditionIndex = 0;
  std::int32_t m_currentDetectiveConditionTimes = 0;
  std::int32_t m_currentThiefConditionTimes = 0;
};

// The result of a vote that names several players.
class SpyVoteMultiResultCmd : public GameCommandImpl<SpyVoteMultiResultCmd, GameCommandBase> {
 public:
  bool operator==(const SpyVoteMultiResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpyVoteMultiResultCmd;
    return Keys<C>(Key("voteIdx", &C::voteIdx), Key("voteType", &C::voteType), Key("ids", &C::ids, ListOf("id")));
  }

  std::int32_t voteIdx = 0;
  std::int32_t voteType = 0;
  std::vector<long long> ids;
};

// One player's count in a vote.
class SpyVoteCountCmd : public GameCommandImpl<SpyVoteCountCmd, GameCommandBase> {
 public:
  bool operator==(const SpyVoteCountCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpyVoteCountCmd;
    return Keys<C>(Key("id", &C::id), Key("voteIdx", &C::voteIdx), Key("voteType", &C::voteType),
                   Key("count", &C::count));
  }

  std::int32_t voteIdx = -1;
  std::int32_t voteType = -1;
  PlayerId id;
  std::int32_t count = 0;
};

class SpyVotePlayersCmd : public GameCommandImpl<SpyVotePlayersCmd, GameCommandBase> {
 public:
  bool operator==(const SpyVotePlayersCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SpyVotePlayersCmd;
    return Keys<C>(Key("voteIdx", &C::voteIdx), Key("voteType", &C::voteType),
                   Key("voteRight", &C::voteRight, ListOf("id")), Key("beenVote", &C::beenVote, ListOf("id")));
  }

  std::int32_t voteIdx = -1;
  std::int32_t voteType = -1;
  std::vector<long long> voteRight;
  std::vector<long long> beenVote;
};

}  // namespace KOV_CLIENT
