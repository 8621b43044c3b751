#pragma once
// The process log as the stand-in programs (kvzk2_game, kvzk2_server,
// kvzk2_qos_server) use it at run time: their own lines and where the
// default sink writes.
#include <string>

namespace corekit {

// A line "[<program>] <text>" in the system category at level, when that
// level is written: the process log file with its time stamp, and the
// console as KOV_LOG_CONSOLE says.
void ProgramLog(const std::string& program, int level, const std::string& text);

// The process log file the default sink writes, "<folder>/<program>.log"
// (the folder KOV_LOG_DIR, else ../logs), opened now; "" when it cannot be
// opened, which the sink has said on standard error.
std::string ProcessLogFile();

// Whether the default console sink and the console lines of os::PrintConsoleLine
// print (on by default; KOV_LOG_CONSOLE=0 in the environment turns them off at start).
void SetConsoleLogging(bool on);

}  // namespace corekit
