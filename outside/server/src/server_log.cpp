/*
 * Hands log lines to corekit::ProgramLog under the program's name and words ids for them.
 */
#include "server_log.h"

#include "corekit/stand_in.h"

namespace kvzk2_server {

void Log(int level, const std::string& text) { corekit::ProgramLog("kvzk2_server", level, text); }

std::string IdText(const ComponentUserID& id) {
  if (id.IsNumeric()) return std::to_string(id.value);
  return "kind " + std::to_string(id.kind) + " value " + std::to_string(id.value);
}

}  // namespace kvzk2_server
