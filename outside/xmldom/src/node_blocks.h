#pragma once
#include <cstddef>

namespace com::kov::xml::parse::dom {

// The blocks documents lay their node objects out in. A thread keeps the
// largest block it gave back (up to 4 MiB) for its next document, so that
// parsing one file after another reuses warm memory instead of pages the C
// library gave back to the system and takes again.

// A block of at least bytes (its size in got), aligned for any node object.
void* TakeNodeBlock(std::size_t bytes, std::size_t& got);
// Gives back a block TakeNodeBlock handed out, of that size; null is ignored.
void GiveBackNodeBlock(void* block, std::size_t bytes);

}  // namespace com::kov::xml::parse::dom
