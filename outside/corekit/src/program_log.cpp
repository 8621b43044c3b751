#include "corekit/program_log.h"

#include "logger.h"
#include "os/console.h"

namespace corekit {

void ProgramLog(const std::string& program, int level, const std::string& text) {
  Logger& logger = TheLogger();
  if (!logger.IsEnabled(LogCat::SystemLog, level)) return;
  logger.Write(LogCat::SystemLog, level, 0, 0, ("[" + program + "] " + text + "\n").c_str());
}

std::string ProcessLogFile() { return TheLogger().DefaultSink().OpenFile(); }

void SetConsoleLogging(bool on) {
  TheLogger().DefaultSink().SetConsole(on);
  os::SetConsoleOutput(on);
}

}  // namespace corekit
