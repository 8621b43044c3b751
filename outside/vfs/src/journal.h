#pragma once
// The download journal of the control header (DownloadJournal): the calls of
// the downloads and of the name convertor, in order, the latest 4096. The
// store may call the convertor from any thread, so it is locked. An entry is
// given in pieces and copied into a kept slot, so that journalling a call
// costs no allocation once the slots have grown to their entries' lengths.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace VFS {

void JournalCall(std::initializer_list<std::string_view> pieces);
inline void JournalCall(std::string_view entry) { JournalCall({entry}); }
std::vector<std::string> JournalEntries();
void ClearJournal();

}  // namespace VFS
