#pragma once
// The stand-in server's log lines, "[kvzk2_server] <text>", into the
// process log (corekit::ProgramLog).
#include <string>

#include "corekit/component_user_id.h"
#include "corekit/logger.h"

namespace kvzk2_server {

void Log(int level, const std::string& text);

// A user number in decimal; any other id as its kind and value.
std::string IdText(const ComponentUserID& id);

}  // namespace kvzk2_server
