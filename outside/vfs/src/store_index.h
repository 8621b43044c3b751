#pragma once
// Which regular files the store holds, as the download side asks
// (FileNeedToUpdate) for every name of a list: a folder of the store is read
// once, when a name in it is first asked about, and the stand-in's own
// writes into the store keep what was read true. A change made to the
// store's folder behind the stand-in is seen after RescanStore or a new
// root (vfs/stand_in.h).
#include <string>
#include <string_view>

namespace VFS {

// Whether the store's file at relative (StoreRelativePath's form) is a
// regular file, links followed.
bool StoreHolds(std::string_view relative);

// StoreHolds for a store name as a caller gives it (StoreRelativePath's
// input); false for a refused name.
bool StoreHoldsName(const char* name);

// The stand-in made (exists) or removed the file at path, a path below
// StoreRoot() as the writes name it; other paths are passed over.
void NoteStorePath(const std::string& path, bool exists);

// Every folder is read again when next asked about.
void ForgetStoreIndex();

}  // namespace VFS
