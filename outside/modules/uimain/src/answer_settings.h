#pragma once
// The answers the module takes from the host's settings when the stage gives
// it the engine (uimain/uimain_stand_in.h names them).
#include "journal.h"

namespace KOV_CLIENT {
class IEngineObject;
}  // namespace KOV_CLIENT

namespace uimain {

// Each setting present becomes its answer, unless the control set that
// answer; nothing without an engine or its settings reader.
void ReadAnswerSettings(KOV_CLIENT::IEngineObject* engine, Answers& answers);

}  // namespace uimain
