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

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = AssistEquipRequestCmd;
    return Keys<C>(Key("EquipItemId", &C::EquipItemId), Key("TargetId", &C::TargetId).WhenPresent(),
                   Key("IsSkill", &C::IsSkill));
  }

  PlayerId TargetId;
  long long EquipItemId = 0;
  bool IsSkill = false;
};

// The use of an item or skill.
class AssistEquipUseCmd : public GameCommandImpl<AssistEquipUseCmd, GameCommandBase> {
 public:
  bool operator==(const AssistEquipUseCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = AssistEquipUseCmd;
    return Keys<C>(Key("EquipItemId", &C::EquipItemId), Key("CanUse", &C::CanUse), Key("TargetId", &C::TargetId),
                   Key("RandomNumber", &C::RandomNumber), Key("ItemStartBar", &C::ItemStartBar),
                   Key("EquipDuration", &C::EquipDuration), Key("IsSkill", &C::IsSkill), Key("CDTime", &C::CDTime));
  }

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

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = AssistEquipRequestRejectCmd;
    return Keys<C>(Key("targetId", &C::targetId), Key("itemId", &C::itemId).ZeroWhenMissing(), Key("type", &C::type));
  }

  PlayerId targetId;
  long long itemId = 0;
  std::int32_t type = 0;
};

class AnswerAssistEquipRequestCmd : public GameCommandImpl<AnswerAssistEquipRequestCmd, AssistEquipRequestCmd> {
 public:
  bool operator==(const AnswerAssistEquipRequestCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = AnswerAssistEquipRequestCmd;
    return Keys<C>(Key("questionIdx", &C::questionIdx));
  }

  std::int32_t questionIdx = 0;
};

class AnswerAssistEquipUseCmd : public GameCommandImpl<AnswerAssistEquipUseCmd, AssistEquipUseCmd> {
 public:
  bool operator==(const AnswerAssistEquipUseCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = AnswerAssistEquipUseCmd;
    return Keys<C>(Key("questionIdx", &C::questionIdx), Key("result", &C::result));
  }

  std::int32_t questionIdx = 0;
  std::int32_t result = 0;
};

}  // namespace KOV_CLIENT
