#pragma once
// A frame as it goes on the wire: its length, the packet, its digest. Held
// by the send queue and the re-send list at once; its buffer goes back to a
// pool of the process when the last holder lets go, so that a warm process
// sends without allocating; each thread keeps a few small ones of its own
// first. Holders may let go on any thread.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace corekit::net {

class WireFrame {
 public:
  WireFrame() = default;
  // A frame of size bytes (their values unset); throws std::bad_alloc.
  static WireFrame Make(std::size_t size);

  WireFrame(const WireFrame& other) : buffer_(other.buffer_) {
    if (buffer_ != nullptr) buffer_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  WireFrame(WireFrame&& other) noexcept : buffer_(other.buffer_) { other.buffer_ = nullptr; }
  WireFrame& operator=(WireFrame other) noexcept {
    Buffer* held = buffer_;
    buffer_ = other.buffer_;
    other.buffer_ = held;
    return *this;
  }
  // Most frames that go are moved-from ones: those cost no call.
  ~WireFrame() {
    if (buffer_ != nullptr) Reset();
  }

  // A second holder of a frame that this thread made and nobody else holds
  // yet (the send queue's beside the re-send list's): no other thread can
  // count it at the same time, so counting it needs no locked instruction,
  // which would wait for the stores of the frame's bytes to drain.
  WireFrame Twin() const {
    buffer_->refs.store(buffer_->refs.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return WireFrame(buffer_);
  }

  explicit operator bool() const { return buffer_ != nullptr; }
  std::uint8_t* data() const { return buffer_->bytes; }
  std::size_t size() const { return buffer_->size; }
  void Reset();

  // Buffers waiting in the pool and kept by this thread (the tests' view of them).
  static std::size_t Pooled();

  struct ThreadCacheOwner;

 private:
  struct Buffer {
    std::atomic<int> refs;
    std::uint32_t size;
    std::uint32_t size_class;  // kClasses for a buffer the pool does not keep
    Buffer* next_free;
    alignas(8) std::uint8_t bytes[1];
  };
  explicit WireFrame(Buffer* buffer) : buffer_(buffer) {}
  // Whether the holder letting go was the last. A last holder is told by a
  // load: nobody else can count the buffer any more, and the locked
  // decrement would wait for a cache line the other holder's thread had.
  static bool LetGo(Buffer* buffer) {
    return buffer->refs.load(std::memory_order_acquire) == 1 ||
           buffer->refs.fetch_sub(1, std::memory_order_acq_rel) == 1;
  }
  // A frame of size class c from the pool, else new.
  static WireFrame MakeElsewhere(std::size_t size, std::uint32_t c);
  static void Give(Buffer* buffer);
  // Every buffer of the list linked through next_free.
  static void GiveAll(Buffer* buffers);

  Buffer* buffer_ = nullptr;

 public:
  // Lets go of many frames at once: the buffers whose last holder it let go
  // of go back to the pool together, under one lock, when it goes.
  class Releases {
   public:
    Releases() = default;
    Releases(const Releases&) = delete;
    Releases& operator=(const Releases&) = delete;
    ~Releases();
    // Empties frame. Inline: an acknowledgement adds a run of frames.
    void Add(WireFrame& frame) {
      Buffer* buffer = frame.buffer_;
      frame.buffer_ = nullptr;
      if (buffer == nullptr || !LetGo(buffer)) return;
      buffer->next_free = buffers_;
      buffers_ = buffer;
    }

   private:
    Buffer* buffers_ = nullptr;  // linked through next_free
  };
};

}  // namespace corekit::net
