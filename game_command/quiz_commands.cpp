/*
 * Declares the records of the quiz commands, from the subject to the picked treasure box. Types
 * whose record order differs from their named form, or which have no VariantKeys, list their
 * fields by hand; the others use the keyed helpers.
 */
#include "game_command/quiz_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareQuizCommands() {
  using oxa::reflection::Record;
  CommandRecord<SendSubjectCmd>()
      .Field("index", &SendSubjectCmd::index)
      .Field("type", &SendSubjectCmd::type)
      .Field("beginTime", &SendSubjectCmd::beginTime)
      .Field("point", &SendSubjectCmd::point)
      .Field("surprise_point", &SendSubjectCmd::surprise_point)
      .Creator();
  // QuizQuestionInfo has no VariantKeys of its own, so its fields must be listed here. The list
  // includes m_value, which the named form of SendQuestionCmd leaves out.
  Record<QuizQuestionInfo>("QuizQuestionInfo")
      .Field("id", &QuizQuestionInfo::id)
      .Field("m_question", &QuizQuestionInfo::m_question)
      .Field("answerList", &QuizQuestionInfo::answerList)
      .Field("m_value", &QuizQuestionInfo::m_value)
      .Field("m_surprise", &QuizQuestionInfo::m_surprise)
      .Creator();
  // The question is one nested field here, placed between beginTime and index, whereas the named
  // form spreads its members among the command's own keys.
  CommandRecord<SendQuestionCmd>()
      .Field("beginTime", &SendQuestionCmd::beginTime)
      .Field("m_question_info", &SendQuestionCmd::m_question_info)
      .Field("index", &SendQuestionCmd::index)
      .Creator();
  KeyedCommandRecord<SendAnswerCmd>().Creator();
  KeyedCommandRecord<SendAnswerResultCmd>().Creator();
  KeyedCommandRecord<SendAnswerAllResultCmd>().Creator();
  KeyedCommandRecord<SendAnswerWinnerCmd>().Creator();
  KeyedRecord<TreasureBoxEntry>("TreasureBoxEntry").Creator();
  CommandRecord<SendAnswerTreasureBoxCmd>()
      .Field("showBoxTime", &SendAnswerTreasureBoxCmd::showBoxTime)
      .Field("target", &SendAnswerTreasureBoxCmd::target)
      .Field("boxs", &SendAnswerTreasureBoxCmd::boxs)
      .Creator();
  KeyedCommandRecord<AnswerSelectBoxCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
