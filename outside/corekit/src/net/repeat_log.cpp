/*
 * Thins out repeating log lines: an entry per source and kind holds the time and text of the last
 * line written and the number held back since. Due chooses between writing and counting, Write
 * starts the count over, and FlushDue and Forget report what is still held back. One process-wide
 * instance, used under a mutex, does the same for lines grouped by the shape of their text.
 */
#include "net/repeat_log.h"

#include <mutex>

#include "net/net_log.h"
#include "os/tick.h"

namespace corekit::net {
namespace {

constexpr std::uint32_t kPeriodMs = 1000;

}  // namespace

RepeatLog::Entry* RepeatLog::Due(std::uint32_t source, const char* kind) {
  const std::uint32_t now = os::GetTickCount();
  auto [it, added] = entries_.try_emplace({source, kind});
  if (added) {
    it->second.written = now;
    return &it->second;
  }
  Entry& entry = it->second;
  // Unsigned subtraction stays right when the tick count wraps: written at 4294967290 and asked at
  // 1000 gives 1006 ms, so the line is due.
  if (now - entry.written >= kPeriodMs) return &entry;
  ++entry.more;
  return nullptr;
}

void RepeatLog::Write(Entry& entry, std::string text, int level) {
  entry.written = os::GetTickCount();
  entry.level = level;
  entry.text = text;
  if (entry.more > 0) text += " (" + std::to_string(entry.more) + " more)";
  entry.more = 0;
  LogNet(level, text);
}

void RepeatLog::FlushDue() {
  const std::uint32_t now = os::GetTickCount();
  for (auto& [key, entry] : entries_) {
    if (entry.more == 0 || now - entry.written < kPeriodMs) continue;
    LogNet(entry.level, entry.text + " (" + std::to_string(entry.more) + " more)");
    entry.more = 0;
    entry.written = now;
  }
}

namespace {

std::mutex g_bounded_mutex;
RepeatLog& BoundedLines() {
  static auto* lines = new RepeatLog;  // lines may come while the statics go
  return *lines;
}

// The first digit of a run becomes # and the rest of the run is dropped: "port 80" and "port
// 51234" both give "port #".
std::string Shape(const std::string& text) {
  std::string shape;
  shape.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (!digit) {
      shape += text[i];
    } else if (i == 0 || text[i - 1] < '0' || text[i - 1] > '9') {
      shape += '#';
    }
  }
  return shape;
}

}  // namespace

void LogBounded(int level, const std::string& text) {
  const std::string kind = Shape(text);
  std::lock_guard lock(g_bounded_mutex);
  BoundedLines().Warn(
      0, kind.c_str(), [&] { return text; }, level);
}

void FlushBoundedLines() {
  std::lock_guard lock(g_bounded_mutex);
  BoundedLines().FlushDue();
}

void RepeatLog::Forget(std::uint32_t source) {
  // The map orders by source first, so a source's entries lie side by side and the walk ends at
  // the next source.
  for (auto it = entries_.lower_bound({source, std::string()}); it != entries_.end() && it->first.first == source;) {
    Entry& entry = it->second;
    if (entry.more > 0) LogNet(entry.level, entry.text + " (" + std::to_string(entry.more) + " more)");
    it = entries_.erase(it);
  }
}

}  // namespace corekit::net
