#include "net/event_bytes.h"

#include <algorithm>

namespace corekit::net {

const std::uint8_t* EventBytes::Add(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return nullptr;
  for (; current_ < chunks_.size(); ++current_) {
    std::vector<std::uint8_t>& chunk = chunks_[current_];
    // An empty chunk too small for a long frame is made to hold it: nothing
    // points into it yet.
    if (chunk.empty() && chunk.capacity() < size) chunk.reserve(size);
    if (chunk.capacity() - chunk.size() >= size) {
      const std::size_t at = chunk.size();
      chunk.insert(chunk.end(), bytes, bytes + size);  // within the capacity: the chunk stays where it is
      return chunk.data() + at;
    }
  }
  std::vector<std::uint8_t>& chunk = chunks_.emplace_back();
  chunk.reserve(std::max(kChunk, size));
  chunk.assign(bytes, bytes + size);
  return chunk.data();
}

void EventBytes::Clear() {
  std::size_t kept = 0;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    it->clear();
    if (kept < kKeptChunks && it->capacity() <= kChunk) {
      ++kept;
      ++it;
    } else {
      it = chunks_.erase(it);
    }
  }
  current_ = 0;
}

std::size_t EventBytes::Capacity() const {
  std::size_t bytes = 0;
  for (const std::vector<std::uint8_t>& chunk : chunks_) bytes += chunk.capacity();
  return bytes;
}

}  // namespace corekit::net
