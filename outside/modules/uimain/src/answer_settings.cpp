/*
 * Copies host settings into the shared Answers: three numbers through a table that pairs each name
 * with its field, then one yes-or-no answer for each frame question.
 */
#include "answer_settings.h"

#include <string>

#include "host/host_ui.h"
#include "host/ui_settings.h"
#include "uimain/uimain_stand_in.h"

namespace uimain {

void ReadAnswerSettings(KOV_CLIENT::IEngineObject* engine, Answers& answers) {
  KOV_CLIENT::SettingsReader* settings = engine != nullptr ? engine->GetSettingsReader() : nullptr;
  if (settings == nullptr) return;
  // Section and name are joined by a dot, so ReturnMode is read as the section's text followed by
  // ".ReturnMode".
  auto key = [](const char* name) { return std::string(KOV_CLIENT::kSettingsSection) + "." + name; };
  const struct {
    const char* name;
    int* answer;
  } numbers[] = {{"ReturnMode", &answers.return_mode},
                 {"ActiveStatus", &answers.active_status},
                 {"ChannelMode", &answers.channel_mode}};
  for (const auto& number : numbers) {
    int value = 0;
    // The set_by_control test comes first, so a pinned name is not even read. A failed read keeps
    // the earlier answer.
    if (answers.set_by_control.count(number.name) == 0 && settings->ReadIntByKey(&value, key(number.name).c_str()))
      *number.answer = value;
  }
  for (const char* question : KOV_CLIENT::kFrameQuestions) {
    bool value = false;
    if (answers.set_by_control.count(question) == 0 && settings->ReadBool(&value, key(question).c_str()))
      answers.tests[question] = value;
  }
}

}  // namespace uimain
