#pragma once
// Group selection, the beauty-dancer vote and the expressions shown during a
// match. Members are named after the keys of their named-field form and
// declared in its order.
#include <cstdint>
#include <map>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

// A player's choice of group.
class SelectGroupCmd : public GameCommandImpl<SelectGroupCmd, GameCommandBase> {
 public:
  bool operator==(const SelectGroupCmd&) const = default;

  std::int32_t groupIdx = 0;
};

class SelectGroupResultCmd : public GameCommandImpl<SelectGroupResultCmd, GameCommandBase> {
 public:
  bool operator==(const SelectGroupResultCmd&) const = default;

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

  PlayerId m_SelectTargetId;
  std::int32_t m_Vote = 0;
};

// The vote's result: a player, a vote value, and who voted for whom.
class BeautyDancerVoteResultCmd : public GameCommandImpl<BeautyDancerVoteResultCmd, GameCommandBase> {
 public:
  bool IsSpecialCommand() const override { return true; }
  // Slots 21 and 22.
  virtual PlayerId GetId() const { return m_Id; }
  virtual std::int32_t GetVote() const { return m_Vote; }

  bool operator==(const BeautyDancerVoteResultCmd&) const = default;

  PlayerId m_Id;
  std::int32_t m_Vote = 0;
  // The dancer each voter voted for.
  std::map<PlayerId, PlayerId> voteMap;
};

// An expression shown by a player.
class ExpressionCmd : public GameCommandImpl<ExpressionCmd, GameCommandBase> {
 public:
  bool operator==(const ExpressionCmd&) const = default;

  long long m_effect_value = 0;
  std::int32_t m_playerIndex = 0;
};

class ExpressionShowResponseCmd : public GameCommandImpl<ExpressionShowResponseCmd, GameCommandBase> {
 public:
  bool operator==(const ExpressionShowResponseCmd&) const = default;

  long long m_effect_value = 0;
  std::int32_t m_playerIndex = 0;
};

}  // namespace KOV_CLIENT
