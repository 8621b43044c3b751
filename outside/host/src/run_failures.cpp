/*
 * Gathers error lines from the log and the host's own texts into one short list behind a mutex.
 */
#include "run_failures.h"

#include <algorithm>

#include "os/codepage.h"

namespace kvzk2_game {

RunFailures& RunFailures::Watch(ILogger& logger) {
  static RunFailures* watch = [&logger] {
    auto* w = new RunFailures;
    logger.AttachSink(LogCat::ClientLog, w);
    logger.AttachSink(LogCat::NetLog, w);
    return w;
  }();
  return *watch;
}

void RunFailures::Add(const std::string& text) {
  std::lock_guard lock(mutex_);
  // Once kKept texts are held, later ones are dropped, so the earliest failures remain.
  if (texts_.size() < kKept && std::find(texts_.begin(), texts_.end(), text) == texts_.end()) texts_.push_back(text);
}

std::vector<std::string> RunFailures::Texts() const {
  std::lock_guard lock(mutex_);
  return texts_;
}

void RunFailures::WriteLine(int, int level, const char* line) {
  // Lower numbers are graver levels, so anything above error is ignored.
  if (level > LogLevel::error || line == nullptr) return;
  std::string text = os::Utf8FromGb18030(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  Add(text);
}

}  // namespace kvzk2_game
