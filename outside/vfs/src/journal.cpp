#include "journal.h"

#include <deque>
#include <mutex>

namespace VFS {
namespace {

// The latest calls only: a long run must not grow it without end.
constexpr std::size_t kJournalEntries = 4096;

struct Journal {
  std::mutex mutex;
  std::deque<std::string> entries;
};

// Never destroyed: downloads may be released by owners that outlive statics.
Journal& TheJournal() {
  static Journal* journal = new Journal;
  return *journal;
}

}  // namespace

void JournalCall(std::string entry) {
  Journal& journal = TheJournal();
  const std::lock_guard lock(journal.mutex);
  if (journal.entries.size() == kJournalEntries) journal.entries.pop_front();
  journal.entries.push_back(std::move(entry));
}

std::vector<std::string> JournalEntries() {
  Journal& journal = TheJournal();
  const std::lock_guard lock(journal.mutex);
  return {journal.entries.begin(), journal.entries.end()};
}

void ClearJournal() {
  Journal& journal = TheJournal();
  const std::lock_guard lock(journal.mutex);
  journal.entries.clear();
}

}  // namespace VFS
