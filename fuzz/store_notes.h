#pragma once
// What the store stand-in notes of every input's calls: the names it was
// asked to open and the download calls. A target forgets them after each
// input, so that what an input allocated is gone when it ends and the
// fuzzer's leak check has nothing to look for.
#include "vfs/stand_in.h"

namespace KOV_CLIENT::fuzz {

inline void ForgetStoreNotes() {
  VFS::ClearOpenedNames();
  VFS::ResetDownloads();
  VFS::SetUpdatesPerTask(0);  // unpaced, as a process starts
}

}  // namespace KOV_CLIENT::fuzz
