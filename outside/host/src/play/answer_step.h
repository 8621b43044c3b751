#pragma once
// The step that sets what the UI-main module answers the stage from now on
// (uimain/uimain_stand_in.h): its return mode, active status or channel
// mode, or one of its frame's questions, by the setting's name.
#include <memory>
#include <string>

#include "host/headless_play.h"

namespace headless_host {

// The step for that answer, or null with *why said for a name that is none
// or a value not of its kind (a question's is 0 or 1).
std::unique_ptr<PlayStep> MakeAnswerStep(const std::string& name, long long value, int timeout_ms, std::string* why);

}  // namespace headless_host
