#include "os/debug.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

#include "kept_texts.h"
#include "os/codepage.h"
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

// Never destroyed: back threads may still write while the statics go at exit.
KeptTexts& g_last = *new KeptTexts;
// One line at a time into the file.
std::mutex g_file;

}  // namespace

void OutputDebugString(const char* text) {
  if (text == nullptr) return;
  g_last.Add(text);
  const std::string path =
      ModuleDirectoryOf(reinterpret_cast<const void*>(&OutputDebugString)) + "/../logs/debug_output.log";
  std::lock_guard lock(g_file);
  if (std::FILE* file = std::fopen(path.c_str(), "a")) {
    std::fprintf(file, "%s\n", Utf8FromGb18030(text).c_str());
    std::fclose(file);
  }
}

std::vector<std::string> LastDebugOutputs() { return g_last.Last(); }

void ClearDebugOutputs() { g_last.Clear(); }

}  // namespace os
