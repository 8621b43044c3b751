#pragma once
// The quiz inside a match: a subject is announced, questions are put,
// players answer, answers are judged, standings and winners are shown, and
// treasure boxes are handed out and picked. Members are named after the keys
// of their named-field form, declared in the order given.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

struct QuizQuestionInfo;
struct TreasureBoxEntry;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::QuizQuestionInfo, 4000, 1090);
KOV_REFLECTED_CLASS(KOV_CLIENT::TreasureBoxEntry, 4000, 1100);

namespace KOV_CLIENT {

class SendSubjectCmd : public GameCommandImpl<SendSubjectCmd, GameCommandBase> {
 public:
  bool operator==(const SendSubjectCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SendSubjectCmd;
    return Keys<C>(Key("beginTime", &C::beginTime), Key("type", &C::type), Key("index", &C::index),
                   Key("point", &C::point), Key("surprise_point", &C::surprise_point));
  }

  std::int32_t index = 0;
  std::int32_t type = 0;
  std::int32_t beginTime = 0;
  std::int32_t point = 0;
  std::int32_t surprise_point = 0;
};

// One question, copied as a unit.
struct QuizQuestionInfo {
  friend bool operator==(const QuizQuestionInfo&, const QuizQuestionInfo&) = default;

  std::int32_t id = -1;
  std::string m_question;
  std::vector<std::string> answerList;
  // Not in the named form; copied with the question.
  std::int32_t m_value = 0;
  bool m_surprise = false;
};

class SendQuestionCmd : public GameCommandImpl<SendQuestionCmd, GameCommandBase> {
 public:
  bool operator==(const SendQuestionCmd&) const = default;

  // The question's keys stand among the command's own; without
  // "answerList" the read answers false.
  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SendQuestionCmd;
    return Keys<C>(Key("beginTime", &C::beginTime), Key("index", &C::index),
                   Key(
                       "id", [](auto& c) -> auto& { return c.m_question_info.id; }),
                   Key(
                       "m_question", [](auto& c) -> auto& { return c.m_question_info.m_question; }),
                   Key(
                       "m_surprise", [](auto& c) -> auto& { return c.m_question_info.m_surprise; }),
                   Key(
                       "answerList", [](auto& c) -> auto& { return c.m_question_info.answerList; }, ListOf("answer"))
                       .Required());
  }

  std::int32_t beginTime = 0;
  // Its members are keys of the command's own named form.
  QuizQuestionInfo m_question_info;
  std::int32_t index = 0;
};

// A player's answer.
class SendAnswerCmd : public GameCommandImpl<SendAnswerCmd, GameCommandBase> {
 public:
  bool operator==(const SendAnswerCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SendAnswerCmd;
    return Keys<C>(Key("questionIdx", &C::questionIdx), Key("answerIdx", &C::answerIdx));
  }

  std::int32_t questionIdx = 0;
  std::int32_t answerIdx = 0;
};

// The judgement of one answer.
class SendAnswerResultCmd : public GameCommandImpl<SendAnswerResultCmd, GameCommandBase> {
 public:
  bool operator==(const SendAnswerResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SendAnswerResultCmd;
    return Keys<C>(Key("questionIdx", &C::questionIdx), Key("right", &C::right), Key("adjscore", &C::adjscore),
                   Key("teamadjscore", &C::teamadjscore), Key("answerPlayer", &C::answerPlayer));
  }

  std::int32_t questionIdx = 0;
  bool right = false;
  std::int32_t adjscore = 0;
  std::int32_t teamadjscore = 0;
  PlayerId answerPlayer;
};

// The standings after a question: per player, per team.
class SendAnswerAllResultCmd : public GameCommandImpl<SendAnswerAllResultCmd, GameCommandBase> {
 public:
  bool operator==(const SendAnswerAllResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SendAnswerAllResultCmd;
    return Keys<C>(Key("questionIdx", &C::questionIdx), Key("showResultTime", &C::showResultTime),
                   Key("scoreMap", &C::scoreMap, MapOf("pair", Key("id"), Key("score"))),
                   Key("teamScoreMap", &C::teamScoreMap, MapOf("pair", Key("index"), Key("score"))));
  }

  std::int32_t questionIdx = 0;
  std::int32_t showResultTime = 0;
  std::map<PlayerId, std::int32_t> scoreMap;
  std::map<std::int32_t, std::int32_t> teamScoreMap;
};

class SendAnswerWinnerCmd : public GameCommandImpl<SendAnswerWinnerCmd, GameCommandBase> {
 public:
  bool operator==(const SendAnswerWinnerCmd&) const = default;

  // A winner whose leaf is no text is -1.
  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SendAnswerWinnerCmd;
    return Keys<C>(Key("showWinnerTime", &C::showWinnerTime), Key("winners", &C::winners, ListOf("id", Auto{}, -1)));
  }

  std::int32_t showWinnerTime = 0;
  std::vector<std::int32_t> winners;
};

// A box handed out. Type 3 and id -1 are those of a box the named form
// builds without them.
struct TreasureBoxEntry {
  friend bool operator==(const TreasureBoxEntry&, const TreasureBoxEntry&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = TreasureBoxEntry;
    return Keys<C>(Key("type", &C::type), Key("id", &C::id), Key("count", &C::count));
  }

  std::int32_t type = 3;
  long long id = -1;
  std::int32_t count = 0;
};

class SendAnswerTreasureBoxCmd : public GameCommandImpl<SendAnswerTreasureBoxCmd, GameCommandBase> {
 public:
  bool operator==(const SendAnswerTreasureBoxCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SendAnswerTreasureBoxCmd;
    return Keys<C>(Key("target", &C::target), Key("showBoxTime", &C::showBoxTime),
                   Key("boxs", &C::boxs, ListOf("box")));
  }

  std::int32_t showBoxTime = 0;
  PlayerId target;
  std::vector<TreasureBoxEntry> boxs;
};

// The box a player picks.
class AnswerSelectBoxCmd : public GameCommandImpl<AnswerSelectBoxCmd, GameCommandBase> {
 public:
  bool IsNeedToNet() const override { return false; }

  bool operator==(const AnswerSelectBoxCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = AnswerSelectBoxCmd;
    return Keys<C>(Key("boxIdx", &C::boxIdx));
  }

  std::int32_t boxIdx = 0;
};

}  // namespace KOV_CLIENT
