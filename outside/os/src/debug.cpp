#include "os/debug.h"

#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>

#include "os/debug_stand_in.h"
#include "os/module.h"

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

namespace {

constexpr std::size_t kKept = 64;

std::mutex g_mutex;
std::deque<std::string> g_last;

}  // namespace

void OutputDebugString(const char* text) {
  if (text == nullptr) return;
  std::lock_guard lock(g_mutex);
  g_last.emplace_back(text);
  if (g_last.size() > kKept) g_last.pop_front();
  const std::string path = ModuleDirectoryOf(reinterpret_cast<const void*>(&OutputDebugString)) +
                           "/../logs/debug_output.log";
  if (std::FILE* file = std::fopen(path.c_str(), "a")) {
    std::fprintf(file, "%s\n", text);
    std::fclose(file);
  }
}

std::vector<std::string> LastDebugOutputs() {
  std::lock_guard lock(g_mutex);
  return {g_last.begin(), g_last.end()};
}

void ClearDebugOutputs() {
  std::lock_guard lock(g_mutex);
  g_last.clear();
}

}  // namespace os
