#include "os/debug.h"

#include <csignal>
#include <fstream>
#include <string>

namespace os {

bool IsDebuggerPresent() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
  }
  return false;
}

void DebugBreak() {
  // SIGTRAP with nobody to catch it would end the process.
  if (IsDebuggerPresent()) std::raise(SIGTRAP);
}

}  // namespace os
