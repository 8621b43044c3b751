#pragma once
// Group selection, the beauty-dancer vote and the expressions shown during a
// match. Members are named after the keys of their named-field form and
// declared in its order.
#include <cstdint>
#include <map>
#include <string_view>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

// A player's choice of group.
class SelectGroupCmd : public GameCommandImpl<SelectGroupCmd, GameCommandBase> {
 public:
  bool operator==(const SelectGroupCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SelectGroupCmd;
    return Keys<C>(Key("groupIdx", &C::groupIdx));
  }

  std::int32_t groupIdx = 0;
};

class SelectGroupResultCmd : public GameCommandImpl<SelectGroupResultCmd, GameCommandBase> {
 public:
  bool operator==(const SelectGroupResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SelectGroupResultCmd;
    return Keys<C>(Key("groupIdx", &C::groupIdx), Key("pos", &C::pos));
  }

  std::int32_t groupIdx = 0;
  std::int32_t pos = -1;
};

// A vote for a beauty dancer.
class BeautyDancerVoteCmd : public GameCommandImpl<BeautyDancerVoteCmd, GameCommandBase> {
 public:
  bool IsSpecialCommand() const override { return true; }
  // Slots 21 to 24.
  virtual PlayerId GetSelectTargetId() const { return m_SelectTargetId; }
  virtual std::int32_t GetVote() const { return m_Vote; }
  virtual void SetSelectTargetId(PlayerId target) { m_SelectTargetId = target; }
  virtual void SetVote(std::int32_t vote) { m_Vote = vote; }

  bool operator==(const BeautyDancerVoteCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = BeautyDancerVoteCmd;
    return Keys<C>(Key("m_SelectTargetId", &C::m_SelectTargetId), Key("m_Vote", &C::m_Vote));
  }

  PlayerId m_SelectTargetId;
  std::int32_t m_Vote = 0;
};

// The result's "m_Vote": written as an int, read as a 64-bit number of which
// the low 32 bits are kept.
struct VoteLowWord : variant_form::Form {
  void Write(variant& parent, std::string_view key, std::int32_t vote) const {
    variant_form::Scalar<int>().Write(parent, key, vote);
  }
  bool Read(const variant* node, std::int32_t& vote) const {
    long long wide = vote;
    ParseVariantText<long long>(node, &wide);
    vote = static_cast<std::int32_t>(wide);
    return true;
  }
};

// The vote's result: a player, a vote value, and who voted for whom.
class BeautyDancerVoteResultCmd : public GameCommandImpl<BeautyDancerVoteResultCmd, GameCommandBase> {
 public:
  bool IsSpecialCommand() const override { return true; }
  // Slots 21 and 22.
  virtual PlayerId GetId() const { return m_Id; }
  virtual std::int32_t GetVote() const { return m_Vote; }

  bool operator==(const BeautyDancerVoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = BeautyDancerVoteResultCmd;
    return Keys<C>(Key("m_Id", &C::m_Id), Key("m_Vote", &C::m_Vote, VoteLowWord{}).ZeroWhenMissing(),
                   Key("voteMap", &C::voteMap, MapOf("pair", Key("senderId"), Key("SelectTargetId"))));
  }

  PlayerId m_Id;
  std::int32_t m_Vote = 0;
  // The dancer each voter voted for.
  std::map<PlayerId, PlayerId> voteMap;
};

// An expression shown by a player.
class ExpressionCmd : public GameCommandImpl<ExpressionCmd, GameCommandBase> {
 public:
  bool operator==(const ExpressionCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ExpressionCmd;
    return Keys<C>(Key("m_effect_value", &C::m_effect_value).ZeroWhenMissing(),
                   Key("m_playerIndex", &C::m_playerIndex).ZeroWhenMissing());
  }

  long long m_effect_value = 0;
  std::int32_t m_playerIndex = 0;
};

class ExpressionShowResponseCmd : public GameCommandImpl<ExpressionShowResponseCmd, GameCommandBase> {
 public:
  bool operator==(const ExpressionShowResponseCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ExpressionShowResponseCmd;
    return Keys<C>(Key("m_effect_value", &C::m_effect_value).ZeroWhenMissing(),
                   Key("m_playerIndex", &C::m_playerIndex).ZeroWhenMissing());
  }

  long long m_effect_value = 0;
  std::int32_t m_playerIndex = 0;
};

}  // namespace KOV_CLIENT
