#include "core/text/shared_name.h"

#include <atomic>
#include <bit>
#include <limits>
#include <mutex>

#include "core/container/text_hash.h"

namespace KOV_CLIENT {
namespace {

// Open addressing over twice as many slots as texts, so that every probe
// meets an empty slot. A slot is written once, from null to its text, so a
// reader that finds a text may use it at once, and one that finds none asks
// again under the lock before adding.
class KeptNames {
 public:
  const std::string* Find(std::string_view text) {
    // Two loads: a kept name has the eight bytes at either end.
    const std::size_t hash = HashTextEnds(text, 0);
    if (const std::string* found = Probe(text, hash)) return found;
    const std::lock_guard<std::mutex> lock(m_adding);
    if (const std::string* found = Probe(text, hash)) return found;
    if (m_count == kMostSharedNames) return nullptr;
    std::size_t at = Start(hash);
    while (m_slots[at].load(std::memory_order_relaxed) != nullptr) at = (at + 1) & kMask;
    const auto* kept = new std::string(text);
    m_slots[at].store(kept, std::memory_order_release);
    ++m_count;
    return kept;
  }

 private:
  static constexpr std::size_t kSlots = 2 * kMostSharedNames;
  static constexpr std::size_t kMask = kSlots - 1;
  static_assert((kSlots & kMask) == 0);

 public:
  // The slot a text's probe starts at: the hash's top bits, which its last
  // multiply mixes from both ends; its low bits hold little more than a few
  // first bytes, so names alike but for their last bytes would all start in
  // one or two slots and each probe would walk them all.
  static std::size_t Start(std::size_t hash) {
    return hash >> (std::numeric_limits<std::size_t>::digits - std::countr_zero(kSlots));
  }

 private:
  const std::string* Probe(std::string_view text, std::size_t hash) const {
    for (std::size_t at = Start(hash);; at = (at + 1) & kMask) {
      const std::string* kept = m_slots[at].load(std::memory_order_acquire);
      if (kept == nullptr || *kept == text) return kept;
    }
  }

  std::atomic<const std::string*> m_slots[kSlots] = {};
  std::mutex m_adding;
  std::size_t m_count = 0;
};

// Never destroyed: records in other statics may outlive any destructor run
// at exit, and their names with them.
KeptNames& TheKeptNames() {
  static KeptNames* const names = new KeptNames();
  return *names;
}

}  // namespace

std::size_t KeptNameSlot(std::string_view text) { return KeptNames::Start(HashTextEnds(text, 0)); }

const std::string* KeptName(std::string_view text) {
  if (text.size() <= SharedName::kHeldInPlace || text.size() > kLongestSharedName) return nullptr;
  return TheKeptNames().Find(text);
}

void SharedName::Keep(std::string_view text) {
  if (const std::string* kept = KeptName(text)) {
    text_ = kept;
  } else {
    own_.assign(text);
  }
}

}  // namespace KOV_CLIENT
