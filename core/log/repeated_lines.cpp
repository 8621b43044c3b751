/*
 * Keeps one entry per pair of sender and kind, holding the tick of its last written line and the
 * count since; the table is pruned only when a new pair meets a full one.
 */
#include "core/log/repeated_lines.h"

#include "os/tick.h"

namespace {

constexpr std::uint32_t kPeriodMs = 1000;
constexpr std::size_t kMaxSenders = 256;

}  // namespace

bool CRepeatedLines::Due(const ComponentUserID& from, int kind, std::uint32_t* more) {
  const std::uint32_t now = os::GetTickCount();
  std::pair<ComponentUserID, int> key{from, kind};
  auto it = entries_.find(key);
  if (it == entries_.end() && entries_.size() >= kMaxSenders) {
    std::erase_if(entries_, [&](const auto& e) { return now - e.second.written >= kPeriodMs; });
    // Still as many loud ones: the others share one count.
    if (entries_.size() >= kMaxSenders) key.first = ComponentUserID(ComponentUserID::kKindNone, 0, 0);
    // Looked up again because the shared key may already have an entry for this kind.
    it = entries_.find(key);
  }
  if (it == entries_.end()) {
    entries_.emplace(key, Entry{now, 0});
    *more = 0;
    return true;
  }
  Entry& entry = it->second;
  if (now - entry.written < kPeriodMs) {
    ++entry.more;
    return false;
  }
  *more = entry.more;
  entry = Entry{now, 0};
  return true;
}
