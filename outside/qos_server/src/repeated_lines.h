#pragma once
// Lines that repeat. Of one kind from one sender (a key naming both) the
// first is written; those of the next second are only counted, and the next
// one written after that, or the flush once its second has passed, says how
// many were left out. A sender of 10 000 bad datagrams thus writes a line a
// second, not 10 000. At most 1024 keys are remembered: the quiet ones are
// forgotten first, and beyond them the loud ones share one count. A line is
// whatever the caller writes (Line), the latest of a key kept for the flush.
// One thread only.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace qos_server {

template <class Line>
class RepeatedLines {
 public:
  using Clock = std::chrono::steady_clock;

  // Whether line, of key, is due at now; when it is, *more is the number of
  // its lines left out since the last one written.
  bool Due(const std::string& key, const Line& line, Clock::time_point now, std::uint32_t* more) {
    auto it = entries_.find(key);
    if (it == entries_.end() && entries_.size() >= kMaxKeys) {
      std::erase_if(entries_, [&](const auto& e) { return e.second.more == 0 && now - e.second.written >= kPeriod; });
      it = entries_.find(entries_.size() >= kMaxKeys ? Others() : key);
    }
    if (it == entries_.end()) {
      entries_.emplace(entries_.size() >= kMaxKeys ? Others() : key, Entry{now, 0, line});
      *more = 0;
      return true;
    }
    Entry& entry = it->second;
    entry.line = line;
    if (now - entry.written < kPeriod) {
      ++entry.more;
      return false;
    }
    *more = entry.more;
    entry.written = now;
    entry.more = 0;
    return true;
  }
  // For every key with lines left out whose second has passed: write(its
  // latest line, their number), and the key's count starts again.
  template <class Write>
  void FlushDue(Clock::time_point now, Write&& write) {
    for (auto& kept : entries_) {
      Entry& entry = kept.second;
      if (entry.more == 0 || now - entry.written < kPeriod) continue;
      write(entry.line, entry.more);
      entry.written = now;
      entry.more = 0;
    }
  }

 private:
  static constexpr auto kPeriod = std::chrono::seconds(1);
  static constexpr std::size_t kMaxKeys = 1024;
  static const std::string& Others() {
    static const std::string others = "(others)";
    return others;
  }
  struct Entry {
    Clock::time_point written;
    std::uint32_t more = 0;
    Line line;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace qos_server
