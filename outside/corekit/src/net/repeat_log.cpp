#include "net/repeat_log.h"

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

void RepeatLog::Forget(std::uint32_t source) {
  for (auto it = entries_.lower_bound({source, std::string()}); it != entries_.end() && it->first.first == source;) {
    Entry& entry = it->second;
    if (entry.more > 0) LogNet(entry.level, entry.text + " (" + std::to_string(entry.more) + " more)");
    it = entries_.erase(it);
  }
}

}  // namespace corekit::net
