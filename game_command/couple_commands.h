/*
 * Defines plain data carriers for the couple mode: structs for questions and actions, and the
 * commands that hold them in lists or report choices and results by index. Each type with data of
 * its own has a VariantKeys function, which ties key names to members for the named form, and a
 * defaulted equality. DeclareCoupleCommands describes the same members to reflection, in declared
 * order, which for some types differs from the key order. A new member therefore has to be
 * considered in both places.
 */
#pragma once
// The couple mode's question game and touch game: questions, answers and
// their results, the dice throw, combo hits and the choice of actions.
// Members are named after the keys of their named-field form and declared in
// its order, unless noted.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

// Declared ahead because the reflection macro below names these types before they are defined, and
// it is used outside the namespace with full names.
struct CoupleQuestionData;
struct CoupleTouchQuestionData;
struct CoupleActionData;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::CoupleQuestionData, 4000, 1040);
KOV_REFLECTED_CLASS(KOV_CLIENT::CoupleTouchQuestionData, 4000, 1050);
KOV_REFLECTED_CLASS(KOV_CLIENT::CoupleActionData, 4000, 1060);

namespace KOV_CLIENT {

// A question and its two answers ("a0" and "a1" are a[0] and a[1]).
struct CoupleQuestionData {
  // Compares m_flag too, so two questions that agree in every keyed member are still unequal when
  // their flags differ.
  friend bool operator==(const CoupleQuestionData&, const CoupleQuestionData&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleQuestionData;
    // A pointer to member can't reach a single array element, so a0 and a1 use lambdas. Their
    // auto& parameter and result let one lambda serve const and mutable questions alike, and
    // return the element itself rather than a copy. The keys put type last, although it is
    // declared before a.
    return Keys<C>(Key("text", &C::text),
                   Key(
                       "a0", [](auto& q) -> auto& { return q.a[0]; }),
                   Key(
                       "a1", [](auto& q) -> auto& { return q.a[1]; }),
                   Key("type", &C::type));
  }

  std::string text;
  std::int32_t type = 0;
  std::string a[2];
  // Not in the named form.
  bool m_flag = false;
};

class CoupleQuestionCmd : public GameCommandImpl<CoupleQuestionCmd, GameCommandBase> {
 public:
  // Compares the base part as well as the list, whose order matters: the same questions in another
  // order are unequal.
  bool operator==(const CoupleQuestionCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleQuestionCmd;
    return Keys<C>(Key("question_list", &C::question_list, ListOf("question")));
  }

  std::vector<CoupleQuestionData> question_list;
};

// A player's answer to a couple question.
class CoupleSelectAnswerCmd : public GameCommandImpl<CoupleSelectAnswerCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleSelectAnswerCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleSelectAnswerCmd;
    return Keys<C>(Key("questionIdx", &C::questionIdx), Key("answerIdx", &C::answerIdx));
  }

  // Both indexes start at 0, so one that was never set looks the same as an explicit 0.
  std::int32_t questionIdx = 0;
  std::int32_t answerIdx = 0;
};

// Each player's answer, and whether the partner changes.
class CoupleSelectResultCmd : public GameCommandImpl<CoupleSelectResultCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleSelectResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleSelectResultCmd;
    // The map comes last here but second among the members. MapOf names an entry, its key and its
    // value: player 7 with answer 1 is a pair whose id is 7 and whose answer is 1.
    return Keys<C>(Key("questionIdx", &C::questionIdx), Key("isChangePartner", &C::isChangePartner),
                   Key("answerMap", &C::answerMap, MapOf("pair", Key("id"), Key("answer"))));
  }

  std::int32_t questionIdx = 0;
  // Holds one answer per player, in ascending player id, so the order in which players answered is
  // not kept.
  std::map<PlayerId, std::int32_t> answerMap;
  bool isChangePartner = false;
};

// A touch game question. Unlike CoupleQuestionData, with its fixed two answers, it takes a list of
// any length, including an empty one.
struct CoupleTouchQuestionData {
  friend bool operator==(const CoupleTouchQuestionData&, const CoupleTouchQuestionData&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleTouchQuestionData;
    return Keys<C>(Key("id", &C::id), Key("text", &C::text), Key("m_question_type", &C::m_question_type),
                   Key("answers", &C::answers, ListOf("answer")));
  }

  std::int32_t id = 0;
  std::string text;
  std::vector<std::string> answers;
  // Not in the named form.
  std::int32_t m_value = 0;
  // Has a key in VariantKeys, between text and answers, so the named form includes it, unlike
  // m_value.
  std::int32_t m_question_type = 0;
};

// A list of touch questions with one heart value for the whole list, not one per question. The
// keys put that value before the list, the reverse of the declared order.
class CoupleTouchQuestionCmd : public GameCommandImpl<CoupleTouchQuestionCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleTouchQuestionCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleTouchQuestionCmd;
    return Keys<C>(Key("m_add_heart", &C::m_add_heart), Key("question_list", &C::question_list, ListOf("question")));
  }

  std::vector<CoupleTouchQuestionData> question_list;
  std::int32_t m_add_heart = 0;
};

// Adds no members and gives CoupleSelectAnswerCmd as the base where the other commands give
// GameCommandBase. A change to that class's members therefore changes this command too.
class CoupleTouchSelectAnswerCmd : public GameCommandImpl<CoupleTouchSelectAnswerCmd, CoupleSelectAnswerCmd> {};

// The outcome of a single answer. Its own members don't say whose answer it was;
// CoupleTouchAllAnswerResultCmd has the outcomes by player.
class CoupleTouchAnswerResultCmd : public GameCommandImpl<CoupleTouchAnswerResultCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleTouchAnswerResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleTouchAnswerResultCmd;
    return Keys<C>(Key("questionIdx", &C::questionIdx), Key("right", &C::right),
                   Key("m_answer_index", &C::m_answer_index), Key("m_is_last", &C::m_is_last));
  }

  std::int32_t questionIdx = 0;
  bool right = false;
  std::int32_t m_answer_index = 0;
  bool m_is_last = false;
};

// Whether each player answered one question right.
class CoupleTouchAllAnswerResultCmd : public GameCommandImpl<CoupleTouchAllAnswerResultCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleTouchAllAnswerResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleTouchAllAnswerResultCmd;
    // The player's key is playerid here but id in CoupleSelectResultCmd, so the names can't be
    // shared between the two maps.
    return Keys<C>(Key("questionIdx", &C::questionIdx),
                   Key("results", &C::results, MapOf("result", Key("playerid"), Key("right"))));
  }

  std::int32_t questionIdx = 0;
  // A missing player is different from one stored as false. Look players up with find, since
  // operator[] would insert a false entry for a missing one.
  std::map<PlayerId, bool> results;
};

// Every player's dice result.
class CoupleTouchDiceResultCmd : public GameCommandImpl<CoupleTouchDiceResultCmd, GameCommandBase> {
 public:
  // Slot 21: the results.
  virtual std::map<PlayerId, std::int32_t>* GetResults() { return &results; }
  // Slot 22: adds a player's result (a player id and a value, three 32-bit
  // words on the wire), unless the player has one already.
  virtual void AddResult(PlayerId player_id, std::int32_t idx) { results.emplace(player_id, idx); }

  bool operator==(const CoupleTouchDiceResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleTouchDiceResultCmd;
    return Keys<C>(Key("results", &C::results, MapOf("result", Key("playerid"), Key("idx"))));
  }

  // AddResult keeps the first value: adding 2 and then 6 for one player leaves 2. GetResults hands
  // out this same map, so a caller can still overwrite an entry through the pointer, which is
  // valid only while the command lives.
  std::map<PlayerId, std::int32_t> results;
};

// Carries no data of its own; the command's kind is the whole message.
class CoupleTouchDiceStartCmd : public GameCommandImpl<CoupleTouchDiceStartCmd, GameCommandBase> {};

class CoupleTouchSpaceComboHitCmd : public GameCommandImpl<CoupleTouchSpaceComboHitCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleTouchSpaceComboHitCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleTouchSpaceComboHitCmd;
    return Keys<C>(Key("combo_count", &C::combo_count));
  }

  std::int32_t combo_count = 0;
};

// Sends the choice as an index alone; the texts and picture of an action are in CoupleActionData.
class CoupleSelectActionCmd : public GameCommandImpl<CoupleSelectActionCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleSelectActionCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleSelectActionCmd;
    return Keys<C>(Key("actionIndex", &C::actionIndex));
  }

  std::int32_t actionIndex = 0;
};

// Repeats the index with a last marker. Success or failure is not among its own members.
class CoupleSelectActionResultCmd : public GameCommandImpl<CoupleSelectActionResultCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleSelectActionResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleSelectActionResultCmd;
    return Keys<C>(Key("actionIndex", &C::actionIndex), Key("m_islast", &C::m_islast));
  }

  std::int32_t actionIndex = 0;
  bool m_islast = false;
};

// An action with the strings for both outcomes, success and failure. All five members are keyed in
// declared order, which lets its record go without a field list; a member added without a key
// would need one.
struct CoupleActionData {
  friend bool operator==(const CoupleActionData&, const CoupleActionData&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleActionData;
    return Keys<C>(Key("m_id", &C::m_id), Key("m_describe", &C::m_describe), Key("m_picture", &C::m_picture),
                   Key("m_success_action", &C::m_success_action), Key("m_fail_action", &C::m_fail_action));
  }

  std::int32_t m_id = 0;
  std::string m_describe;
  std::string m_picture;
  std::string m_success_action;
  std::string m_fail_action;
};

// The actions offered for choice, with their count and hearts.
class CoupleSelectSendActionCmd : public GameCommandImpl<CoupleSelectSendActionCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleSelectSendActionCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleSelectSendActionCmd;
    // Writes the two numbers before the list, while the members and the reflection record start
    // with the list.
    return Keys<C>(Key("m_action_count", &C::m_action_count), Key("m_action_heart", &C::m_action_heart),
                   Key("actionList", &C::actionList, ListOf("action")));
  }

  std::vector<CoupleActionData> actionList;
  // A separate number that does not follow actionList: adding an action to the list leaves it
  // unchanged, so whoever fills the command sets both.
  std::int32_t m_action_count = 0;
  std::int32_t m_action_heart = 0;
};

}  // namespace KOV_CLIENT
