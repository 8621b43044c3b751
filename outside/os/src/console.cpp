/*
 * Prints log lines to standard output and reads raw bytes from standard input. PrintConsoleLine
 * hands its text to g_last first, so keeping a line doesn't depend on the output switch. Only
 * while that process-wide switch is on is the text converted from GB18030 to UTF-8, stamped with
 * local time and written.
 */
#include "os/console.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "kept_texts.h"
#include "os/codepage.h"
#include "os/console_stand_in.h"

namespace os {
namespace {

std::atomic<bool>& ConsoleOutput() {
  // The environment is read once, at first use: only exactly "0" starts with output off, and later
  // changes go through SetConsoleOutput.
  static std::atomic<bool> on{[] {
    const char* setting = std::getenv("KOV_LOG_CONSOLE");
    return setting == nullptr || std::strcmp(setting, "0") != 0;
  }()};
  return on;
}

// Never destroyed: back threads may still write while the statics go at exit.
KeptTexts& g_last = *new KeptTexts;

}  // namespace

ConsoleHandle GetStdInputHandle() { return STDIN_FILENO; }

std::uint32_t ReadConsoleBytes(ConsoleHandle handle, void* buffer, std::uint32_t size) {
  ssize_t n;
  do {
    n = ::read(static_cast<int>(handle), buffer, size);
  } while (n < 0 && errno == EINTR);
  // End of input and a failed read both give 0.
  return n > 0 ? static_cast<std::uint32_t>(n) : 0;
}

void PrintConsoleLine(const char* text) {
  if (text == nullptr) text = "";
  g_last.Add(text);
  if (!ConsoleOutputOn()) return;
  // Built whole and written by one fputs, so lines of several threads don't mix.
  const std::string line = LineTimeStamp() + Utf8FromGb18030(text) + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

bool ConsoleOutputOn() { return ConsoleOutput().load(std::memory_order_relaxed); }

void SetConsoleOutput(bool on) { ConsoleOutput().store(on, std::memory_order_relaxed); }

std::vector<std::string> LastConsoleLines() { return g_last.Last(); }

void ClearConsoleLines() { g_last.Clear(); }

std::string LineTimeStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  // The part below a second: 1700000000123 ms gives 123.
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  // Room for any int fields, so that nothing is ever cut.
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

}  // namespace os
