/*
 * Writes an error line to the registry's logger, or drops it when there is none or that level is
 * off.
 */
#include "vfs_log.h"

#include "corekit/rumo_registry.h"

namespace VFS {

void LogError(const std::string& text) {
  ILogger* logger = _GetRumoRegistry()->ObtainLogger();
  if (logger == nullptr || !logger->IsEnabled(LogCat::SystemLog, LogLevel::error)) return;
  const std::string line = "[vfs] " + text + "\n";
  logger->Write(LogCat::SystemLog, LogLevel::error, 0, 0, line.c_str());
}

}  // namespace VFS
