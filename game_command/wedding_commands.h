#pragma once
// The wedding ceremony's buttons, the guests' replies and the declaration,
// and the conditions of the Chinese Valentine's event. Members are named
// after the keys of their named-field form and declared in its order.
#include <cstdint>
#include <list>
#include <string>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

struct ChineseValentineCondition;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::ChineseValentineCondition, 4000, 1070);

namespace KOV_CLIENT {

// A button pressed during the ceremony.
class CWeddingButtonCmd : public GameCommandImpl<CWeddingButtonCmd, GameCommandBase> {
 public:
  bool operator==(const CWeddingButtonCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CWeddingButtonCmd;
    return Keys<C>(Key("KeyType", &C::KeyType));
  }

  std::int32_t KeyType = 0;
};

// A guest's reply.
class CWeddingGuestReplyCmd : public GameCommandImpl<CWeddingGuestReplyCmd, GameCommandBase> {
 public:
  bool operator==(const CWeddingGuestReplyCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CWeddingGuestReplyCmd;
    return Keys<C>(Key("KeyType", &C::KeyType));
  }

  std::int32_t KeyType = 0;
};

// The declaration chosen.
class CWeddingDeclarationCmd : public GameCommandImpl<CWeddingDeclarationCmd, GameCommandBase> {
 public:
  bool operator==(const CWeddingDeclarationCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CWeddingDeclarationCmd;
    return Keys<C>(Key("KeyType", &C::KeyType));
  }

  std::int32_t KeyType = 0;
};

// One condition. Type -1 is that of a condition the named form builds
// without one.
struct ChineseValentineCondition {
  friend bool operator==(const ChineseValentineCondition&, const ChineseValentineCondition&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ChineseValentineCondition;
    return Keys<C>(Key("type", &C::type), Key("param1", &C::param1), Key("param2", &C::param2),
                   Key("param3", &C::param3), Key("probability", &C::probability),
                   Key("actual_prob1", &C::actual_prob1), Key("actual_prob2", &C::actual_prob2), Key("desc", &C::desc));
  }

  std::int32_t type = -1;
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  std::int32_t param3 = 0;
  std::int32_t probability = 0;
  std::int32_t actual_prob1 = 0;
  std::int32_t actual_prob2 = 0;
  std::string desc;
};

// The conditions, in insertion order.
class ChineseValentineConditionCmd : public GameCommandImpl<ChineseValentineConditionCmd, GameCommandBase> {
 public:
  bool operator==(const ChineseValentineConditionCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ChineseValentineConditionCmd;
    return Keys<C>(Key("ChineseValentineConditionData", &C::ChineseValentineConditionData, ListOf("oneConditionData")));
  }

  std::list<ChineseValentineCondition> ChineseValentineConditionData;
};

}  // namespace KOV_CLIENT
