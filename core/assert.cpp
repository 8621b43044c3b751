/*
 * Writes a failed assertion to the console and the log file, optionally followed by a debug break.
 */
#include "core/assert.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "os/console.h"
#include "os/debug.h"

int g_WriteAssertFailure(const char* file, int line, const char* expression) {
  std::FILE* log = std::fopen("../logs/assert.log", "a");
  // The -1 keeps a failed open from returning 0, which a successful close returns.
  if (log == nullptr) return errno != 0 ? errno : -1;
  // Building a std::string from a null pointer is undefined.
  const char* f = file != nullptr ? file : "";
  const char* e = expression != nullptr ? expression : "";
  os::PrintConsoleLine(
      ("AssertFailed: " + std::string(f) + ", line: " + std::to_string(line) + "\nexpression: " + e).c_str());
  std::fprintf(log, "AssertFailed: %s, line: %d\nexpression: %s\n", f, line, e);
  return std::fclose(log);
}

void g_WriteAssertFailureAndBreak(const char* file, int line, const char* expression) {
  g_WriteAssertFailure(file, line, expression);
  os::DebugBreak();
}
