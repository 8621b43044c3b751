#include "game_command/couple_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareCoupleCommands() {
  using oxa::reflection::Record;
  Record<CoupleQuestionData>("CoupleQuestionData")
      .Field("text", &CoupleQuestionData::text)
      .Field("type", &CoupleQuestionData::type)
      .Field("a", &CoupleQuestionData::a)
      .Field("m_flag", &CoupleQuestionData::m_flag)
      .Creator();
  CommandRecord<CoupleQuestionCmd>().Field("question_list", &CoupleQuestionCmd::question_list).Creator();
  CommandRecord<CoupleSelectAnswerCmd>()
      .Field("questionIdx", &CoupleSelectAnswerCmd::questionIdx)
      .Field("answerIdx", &CoupleSelectAnswerCmd::answerIdx)
      .Creator();
  CommandRecord<CoupleSelectResultCmd>()
      .Field("questionIdx", &CoupleSelectResultCmd::questionIdx)
      .Field("answerMap", &CoupleSelectResultCmd::answerMap)
      .Field("isChangePartner", &CoupleSelectResultCmd::isChangePartner)
      .Creator();
  Record<CoupleTouchQuestionData>("CoupleTouchQuestionData")
      .Field("id", &CoupleTouchQuestionData::id)
      .Field("text", &CoupleTouchQuestionData::text)
      .Field("answers", &CoupleTouchQuestionData::answers)
      .Field("m_value", &CoupleTouchQuestionData::m_value)
      .Field("m_question_type", &CoupleTouchQuestionData::m_question_type)
      .Creator();
  CommandRecord<CoupleTouchQuestionCmd>()
      .Field("question_list", &CoupleTouchQuestionCmd::question_list)
      .Field("m_add_heart", &CoupleTouchQuestionCmd::m_add_heart)
      .Creator();
  CommandRecord<CoupleTouchSelectAnswerCmd>().Creator();
  CommandRecord<CoupleTouchAnswerResultCmd>()
      .Field("questionIdx", &CoupleTouchAnswerResultCmd::questionIdx)
      .Field("right", &CoupleTouchAnswerResultCmd::right)
      .Field("m_answer_index", &CoupleTouchAnswerResultCmd::m_answer_index)
      .Field("m_is_last", &CoupleTouchAnswerResultCmd::m_is_last)
      .Creator();
  CommandRecord<CoupleTouchAllAnswerResultCmd>()
      .Field("questionIdx", &CoupleTouchAllAnswerResultCmd::questionIdx)
      .Field("results", &CoupleTouchAllAnswerResultCmd::results)
      .Creator();
  CommandRecord<CoupleTouchDiceResultCmd>().Field("results", &CoupleTouchDiceResultCmd::results).Creator();
  CommandRecord<CoupleTouchDiceStartCmd>().Creator();
  CommandRecord<CoupleTouchSpaceComboHitCmd>()
      .Field("combo_count", &CoupleTouchSpaceComboHitCmd::combo_count)
      .Creator();
  CommandRecord<CoupleSelectActionCmd>().Field("actionIndex", &CoupleSelectActionCmd::actionIndex).Creator();
  CommandRecord<CoupleSelectActionResultCmd>()
      .Field("actionIndex", &CoupleSelectActionResultCmd::actionIndex)
      .Field("m_islast", &CoupleSelectActionResultCmd::m_islast)
      .Creator();
  Record<CoupleActionData>("CoupleActionData")
      .Field("m_id", &CoupleActionData::m_id)
      .Field("m_describe", &CoupleActionData::m_describe)
      .Field("m_picture", &CoupleActionData::m_picture)
      .Field("m_success_action", &CoupleActionData::m_success_action)
      .Field("m_fail_action", &CoupleActionData::m_fail_action)
      .Creator();
  CommandRecord<CoupleSelectSendActionCmd>()
      .Field("actionList", &CoupleSelectSendActionCmd::actionList)
      .Field("m_action_count", &CoupleSelectSendActionCmd::m_action_count)
      .Field("m_action_heart", &CoupleSelectSendActionCmd::m_action_heart)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
