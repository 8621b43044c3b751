#pragma once
// The bytes of the frames of one list of events, copied one after the other
// into chunks that never move, so that an event points at its frame and a
// burst of frames costs a chunk for many of them rather than a buffer each.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace corekit::net {

class EventBytes {
 public:
  // The usual chunk, and how many of them Clear keeps for the next list.
  static constexpr std::size_t kChunk = 16 << 10;
  static constexpr std::size_t kKeptChunks = 8;

  // A copy of the size bytes at bytes (null for none), valid until Clear;
  // throws std::bad_alloc.
  const std::uint8_t* Add(const std::uint8_t* bytes, std::size_t size);
  // Forgets every copy, keeping kKeptChunks chunks of the usual size.
  void Clear();
  // The room held, in bytes.
  std::size_t Capacity() const;
  void swap(EventBytes& other) noexcept {
    chunks_.swap(other.chunks_);
    std::swap(current_, other.current_);
  }

 private:
  std::vector<std::vector<std::uint8_t>> chunks_;
  std::size_t current_ = 0;  // the chunk being filled; those before it are full
};

}  // namespace corekit::net
