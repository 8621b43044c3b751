#include "journal.h"

#include <mutex>

#include "spin_lock.h"

namespace VFS {
namespace {

// The latest calls only: a long run must not grow it without end.
constexpr std::size_t kJournalEntries = 4096;

// A ring of slots whose strings keep their room when written over.
struct Journal {
  SpinLock latch;
  std::vector<std::string> slots;
  std::size_t next = 0;   // the slot written next
  std::size_t count = 0;  // entries held, at most kJournalEntries
};

// Never destroyed: downloads may be released by owners that outlive statics.
Journal& TheJournal() {
  static Journal* journal = new Journal;
  return *journal;
}

}  // namespace

void JournalCall(std::initializer_list<std::string_view> pieces) {
  Journal& journal = TheJournal();
  const std::lock_guard lock(journal.latch);
  if (journal.slots.size() < kJournalEntries && journal.next == journal.slots.size()) journal.slots.emplace_back();
  std::string& slot = journal.slots[journal.next];
  slot.clear();
  for (const std::string_view piece : pieces) slot.append(piece);
  journal.next = (journal.next + 1) % kJournalEntries;
  if (journal.count < kJournalEntries) ++journal.count;
}

std::vector<std::string> JournalEntries() {
  Journal& journal = TheJournal();
  const std::lock_guard lock(journal.latch);
  std::vector<std::string> entries;
  entries.reserve(journal.count);
  const std::size_t first = (journal.next + kJournalEntries - journal.count) % kJournalEntries;
  for (std::size_t i = 0; i < journal.count; ++i) entries.push_back(journal.slots[(first + i) % kJournalEntries]);
  return entries;
}

void ClearJournal() {
  Journal& journal = TheJournal();
  const std::lock_guard lock(journal.latch);
  // Filled again from the first slot: a journal cleared now and then never
  // grows past what it held between two clears.
  journal.count = 0;
  journal.next = 0;
}

}  // namespace VFS
