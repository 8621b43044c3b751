#include "net/net_log.h"

#include "logger.h"

namespace corekit::net {

void LogNet(int level, const std::string& text) {
  Logger& logger = TheLogger();
  if (!logger.IsEnabled(LogCat::NetLog, level)) return;
  logger.Write(LogCat::NetLog, level, 0, 0, ("corekit: " + text + "\n").c_str());
}

}  // namespace corekit::net
