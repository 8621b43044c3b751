#pragma once
#include <memory_resource>

namespace com::kov::xml::parse::dom {

// Where documents' arenas take their blocks. Each thread keeps the blocks
// it gave back (up to 4 MiB, the newest first) for its next documents, so
// that parsing one file after another reuses warm memory instead of pages
// the C library gave back to the system and takes again. A block may go
// back on another thread than the one that took it.
std::pmr::memory_resource& NodeBlocks();

}  // namespace com::kov::xml::parse::dom
