/*
 * Turns one log line into a flag: the logger calls WriteLine, which wakes whoever sleeps in
 * WaitForOpen.
 */
#include "reporter_watch.h"

#include <cstring>

namespace kvzk2_game {

ReporterWatch& ReporterWatch::Watch(ILogger& logger) {
  static ReporterWatch* watch = [&logger] {
    auto* w = new ReporterWatch;
    logger.AttachSink(LogCat::SystemLog, w);
    return w;
  }();
  return *watch;
}

bool ReporterWatch::WaitForOpen(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  // The flag stays set, so a wait begun after the line came returns at once.
  return changed_.wait_for(lock, wait, [this] { return opened_; });
}

void ReporterWatch::WriteLine(int, int, const char* line) {
  static constexpr char kOpenEnded[] = "CRQosManger::Init end ";
  if (line == nullptr || std::strncmp(line, kOpenEnded, sizeof kOpenEnded - 1) != 0) return;
  std::lock_guard lock(mutex_);
  opened_ = true;
  changed_.notify_all();
}

}  // namespace kvzk2_game
