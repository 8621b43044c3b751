#pragma once
// Assist equipment: a request to use an item (or a skill) on a target
// player, its use, its rejection, and the answers to a request and to a use.
// Members are named after the keys of their named-field form, declared in
// the order given.
#include <cstdint>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

// A request to use an item or skill on a target ("CMD_AssistEquipUseRequest").
class AssistEquipRequestCmd : public GameCommandImpl<AssistEquipRequestCmd, GameCommandBase> {
 public:
  bool operator==(const AssistEquipRequestCmd&) const = default;

  PlayerId TargetId;
  long long EquipItemId = 0;
  bool IsSkill = false;
};

// The use of an item or skill.
class AssistEquipUseCmd : public GameCommandImpl<AssistEquipUseCmd, GameCommandBase> {
 public:
  bool operator==(const AssistEquipUseCmd&) const = default;

  long long EquipItemId = 0;
  bool CanUse = false;
  PlayerId TargetId;
  std::int32_t RandomNumber = 0;
  std::int32_t ItemStartBar = -1;
  std::int32_t EquipDuration = 0;
  std::int32_t CDTime = 0;
  bool IsSkill = true;
};

class AssistEquipRequestRejectCmd : public GameCommandImpl<AssistEquipRequestRejectCmd, GameCommandBase> {
 public:
  bool operator==(const AssistEquipRequestRejectCmd&) const = default;

  PlayerId targetId;
  long long itemId = 0;
  std::int32_t type = 0;
};

class AnswerAssistEquipRequestCmd : public GameCommandImpl<AnswerAssistEquipRequestCmd, AssistEquipRequestCmd> {
 public:
  bool operator==(const AnswerAssistEquipRequestCmd&) const = default;

  std::int32_t questionIdx = 0;
};

class AnswerAssistEquipUseCmd : public GameCommandImpl<AnswerAssistEquipUseCmd, AssistEquipUseCmd> {
 public:
  bool operator==(const AnswerAssistEquipUseCmd&) const = default;

  std::int32_t questionIdx = 0;
  std::int32_t result = 0;
};

}  // namespace KOV_CLIENT
