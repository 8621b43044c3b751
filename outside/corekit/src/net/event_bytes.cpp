#include "net/event_bytes.h"

#include <algorithm>

namespace corekit::net {

void EventBytes::Fill(std::size_t i) {
  current_ = i;
  fill_ = i < chunks_.size() ? chunks_[i].bytes.get() : nullptr;
  room_ = i < chunks_.size() ? chunks_[i].capacity : 0;
}

const std::uint8_t* EventBytes::AddToNext(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return nullptr;
  for (; current_ < chunks_.size(); Fill(current_ + 1)) {
    Chunk& chunk = chunks_[current_];
    // An empty chunk too small for a long frame is made to hold it: nothing
    // points into it yet.
    if (fill_ == chunk.bytes.get() && chunk.capacity < size) {
      chunk.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
      chunk.capacity = size;
      Fill(current_);
    }
    if (size <= room_) return Add(bytes, size);
  }
  const std::size_t capacity = std::max(kChunk, size);
  chunks_.push_back(Chunk{std::make_unique_for_overwrite<std::uint8_t[]>(capacity), capacity});
  Fill(chunks_.size() - 1);
  return Add(bytes, size);
}

std::vector<std::uint8_t> EventBytes::TakeSpare() {
  if (spares_.empty()) return {};
  std::vector<std::uint8_t> block = std::move(spares_.back());
  spares_.pop_back();
  return block;
}

void EventBytes::Clear() {
  for (std::vector<std::uint8_t>& block : blocks_)
    if (spares_.size() < kKeptBlocks) spares_.push_back(std::move(block));
  blocks_.clear();
  held_ = 0;
  std::size_t kept = 0;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (kept < kKeptChunks && it->capacity <= kChunk) {
      ++kept;
      ++it;
    } else {
      it = chunks_.erase(it);
    }
  }
  Fill(0);
}

std::size_t EventBytes::Capacity() const {
  std::size_t bytes = 0;
  for (const Chunk& chunk : chunks_) bytes += chunk.capacity;
  for (const auto* blocks : {&blocks_, &spares_})
    for (const std::vector<std::uint8_t>& block : *blocks) bytes += block.capacity();
  return bytes;
}

}  // namespace corekit::net
