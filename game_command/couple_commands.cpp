/*
 * Describes the couple mode's structs and commands to the reflection library, with one record
 * chain per type. Types whose VariantKeys list every member in declared order use the Keyed calls
 * and name no fields here. Where the keys skip a member or run in another order, the fields are
 * listed by hand in declared order.
 */
#include "game_command/couple_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareCoupleCommands() {
  using oxa::reflection::Record;
  // The array a is one field here, while the named form splits it into a0 and a1. m_flag has no
  // key, so this list is its only description.
  Record<CoupleQuestionData>("CoupleQuestionData")
      .Field("text", &CoupleQuestionData::text)
      .Field("type", &CoupleQuestionData::type)
      .Field("a", &CoupleQuestionData::a)
      .Field("m_flag", &CoupleQuestionData::m_flag)
      .Creator();
  KeyedCommandRecord<CoupleQuestionCmd>().Creator();
  KeyedCommandRecord<CoupleSelectAnswerCmd>().Creator();
  CommandRecord<CoupleSelectResultCmd>()
      .Field("questionIdx", &CoupleSelectResultCmd::questionIdx)
      .Field("answerMap", &CoupleSelectResultCmd::answerMap)
      .Field("isChangePartner", &CoupleSelectResultCmd::isChangePartner)
      .Creator();
  // Listed by hand because m_value has no key and m_question_type comes before answers in the
  // keys.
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
  // Names no fields because the class adds none to those of CoupleSelectAnswerCmd, recorded above.
  CommandRecord<CoupleTouchSelectAnswerCmd>().Creator();
  KeyedCommandRecord<CoupleTouchAnswerResultCmd>().Creator();
  KeyedCommandRecord<CoupleTouchAllAnswerResultCmd>().Creator();
  KeyedCommandRecord<CoupleTouchDiceResultCmd>().Creator();
  CommandRecord<CoupleTouchDiceStartCmd>().Creator();
  KeyedCommandRecord<CoupleTouchSpaceComboHitCmd>().Creator();
  KeyedCommandRecord<CoupleSelectActionCmd>().Creator();
  KeyedCommandRecord<CoupleSelectActionResultCmd>().Creator();
  KeyedRecord<CoupleActionData>("CoupleActionData").Creator();
  CommandRecord<CoupleSelectSendActionCmd>()
      .Field("actionList", &CoupleSelectSendActionCmd::actionList)
      .Field("m_action_count", &CoupleSelectSendActionCmd::m_action_count)
      .Field("m_action_heart", &CoupleSelectSendActionCmd::m_action_heart)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
