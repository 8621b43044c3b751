#pragma once
// The bytes of the frames of one list of events, copied one after the other
// into chunks that never move, so that an event points at its frame and a
// burst of frames costs a chunk for many of them rather than a buffer each.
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

  // A copy of the size bytes at bytes (null for none), valid until Clear;
  // throws std::bad_alloc. Inline while the chunk being filled has room: a
  // burst's frames come by the ten thousand.
  const std::uint8_t* Add(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0 || size > room_) return AddToNext(bytes, size);
    std::uint8_t* at = fill_;
    std::memcpy(at, bytes, size);
    fill_ += size;
    room_ -= size;
    return at;
  }
  // Forgets every copy, keeping kKeptChunks chunks of the usual size.
  void Clear();
  // The room held, in bytes.
  std::size_t Capacity() const;
  void swap(EventBytes& other) noexcept {
    chunks_.swap(other.chunks_);
    std::swap(current_, other.current_);
    std::swap(fill_, other.fill_);
    std::swap(room_, other.room_);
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
};

}  // namespace corekit::net
