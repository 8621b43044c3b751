#pragma once
// The download journal of the control header (DownloadJournal): the calls of
// the downloads and of the name convertor, in order, the latest 4096. The
// store may call the convertor from any thread, so it is locked.
#include <string>
#include <vector>

namespace VFS {

void JournalCall(std::string entry);
std::vector<std::string> JournalEntries();
void ClearJournal();

}  // namespace VFS
