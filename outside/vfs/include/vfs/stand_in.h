#pragma once
// Controls of the stand-in store that the real library does not have: where
// the store lies. The module never includes this.
#include <string>

namespace VFS {

// The folder that holds the store's files. Until set, it is the environment
// variable KOV_VFS_ROOT when present, else the "resources" folder beside the
// folder of this library (dist/resources for dist/bin). An empty root restores
// that default.
void SetStoreRoot(const std::string& root);
std::string StoreRoot();

// While set, every Hfread delivers nothing (a medium that fails under the
// reader), so that tests see how readers take a short read.
void SetFailingReads(bool failing);

}  // namespace VFS
