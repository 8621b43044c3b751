#pragma once
// The bytes of the frames of one list of events, copied one after the other
// into chunks that never move, so that an event points at its frame and a
// burst of frames costs a chunk for many of them rather than a buffer each;
// or, for a read of many frames, the reader's own block, taken whole, so
// that its frames are not copied at all.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace corekit::net {

class EventBytes {
 public:
  // The usual chunk, and how many of them Clear keeps for the next list.
  static constexpr std::size_t kChunk = 16 << 10;
  static constexpr std::size_t kKeptChunks = 8;
  // The blocks Clear keeps for the readers' next hand-over.
  static constexpr std::size_t kKeptBlocks = 1;

  // A copy of the size bytes at bytes (null for none), valid until Clear;
  // throws std::bad_alloc. Inline while the chunk being filled has room: a
  // burst's frames come by the ten thousand.
  const std::uint8_t* Add(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0 || size > room_) return AddToNext(bytes, size);
    std::uint8_t* at = fill_;
    std::memcpy(at, bytes, size);
    fill_ += size;
    room_ -= size;
    held_ += size;
    return at;
  }
  // Holds a reader's block, which events point into, until Clear.
  void Adopt(std::vector<std::uint8_t>&& block) {
    held_ += block.size();
    blocks_.push_back(std::move(block));
  }
  // A block an earlier Clear kept, to be filled again; empty when none.
  std::vector<std::uint8_t> TakeSpare();
  // The bytes held for the events: their copies and the blocks taken whole.
  std::size_t Held() const { return held_; }
  // Forgets every copy and block, keeping kKeptChunks chunks of the usual
  // size and kKeptBlocks blocks.
  void Clear();
  // The room held, in bytes.
  std::size_t Capacity() const;
  void swap(EventBytes& other) noexcept {
    chunks_.swap(other.chunks_);
    std::swap(current_, other.current_);
    std::swap(fill_, other.fill_);
    std::swap(room_, other.room_);
    std::swap(held_, other.held_);
    blocks_.swap(other.blocks_);
    spares_.swap(other.spares_);
  }

 private:
  struct Chunk {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity;
  };
  // Add where the chunk being filled has no room: in the next that has.
  const std::uint8_t* AddToNext(const std::uint8_t* bytes, std::size_t size);
  // Makes chunk i the one being filled, from its start.
  void Fill(std::size_t i);

  std::vector<Chunk> chunks_;
  std::size_t current_ = 0;  // the chunk being filled; those before it are full
  // Its free room, while it is one of the chunks.
  std::uint8_t* fill_ = nullptr;
  std::size_t room_ = 0;
  std::size_t held_ = 0;
  std::vector<std::vector<std::uint8_t>> blocks_, spares_;
};

}  // namespace corekit::net
