/*
 * Passes one error line to the registry's logger, and drops it silently when there is no logger or
 * the level is off.
 */
#include "dom_log.h"

#include "corekit/rumo_registry.h"

namespace com::kov::xml::parse::dom {

void LogError(const std::string& text) {
  ILogger* logger = _GetRumoRegistry()->ObtainLogger();
  if (logger == nullptr || !logger->IsEnabled(LogCat::SystemLog, LogLevel::error)) return;
  const std::string line = "[xmldom] " + text + "\n";
  logger->Write(LogCat::SystemLog, LogLevel::error, 0, 0, line.c_str());
}

}  // namespace com::kov::xml::parse::dom
