#include "server_log.h"

#include "corekit/rumo_registry.h"

namespace kvzk2_server {

void Log(int level, const std::string& text) {
  IRumoRegistry* registry = _GetRumoRegistry();
  ILogger* logger = registry != nullptr ? registry->ObtainLogger() : nullptr;
  if (logger == nullptr || !logger->IsEnabled(LogCat::SystemLog, level)) return;
  logger->Write(LogCat::SystemLog, level, 0, 0, ("[kvzk2_server] " + text + "\n").c_str());
}

std::string IdText(const ComponentUserID& id) {
  if (id.IsNumeric()) return std::to_string(id.value);
  return "kind " + std::to_string(id.kind) + " value " + std::to_string(id.value);
}

}  // namespace kvzk2_server
