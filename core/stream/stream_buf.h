#pragma once
// Byte buffers under the stream writer and reader. The used size is a
// high-water mark of written bytes: reads are bounded by it, never by the
// capacity, and it only grows.
#include <cstdint>
#include <cstring>

// Thrown by value by the stream layer.
struct stream_error {
  static constexpr int kOutOfRange = 1;        // a read or skip would pass the used size
  static constexpr int kInvalidString = 2;     // the byte after a string's text is not 0
  static constexpr int kBorrowedOverflow = 3;  // a write would grow a borrowed buffer
  int code;
};

class CBasicStreamBuf {
 public:
  virtual ~CBasicStreamBuf() = default;
  // Makes room for at least total bytes.
  virtual void Grow(std::uint32_t total) = 0;
  // Gives the block back.
  virtual void Free() = 0;

  // data + offset, or null unless offset, length and their sum all lie
  // within the used size (summed in 64 bits, where nothing wraps).
  const std::uint8_t* At(std::uint32_t offset, std::uint32_t length) const {
    if (std::uint64_t{offset} + length > used_) return nullptr;
    return data_ + offset;
  }
  // Copies length bytes at offset out; stream_error 1 (not logged) when they
  // do not lie within the used size.
  std::uint32_t Read(void* destination, std::uint32_t offset, std::uint32_t length) const {
    const std::uint8_t* p = At(offset, length);
    if (p == nullptr) ThrowOutOfRange();
    if (length > 0) std::memcpy(destination, p, length);
    return length;
  }
  // Grows when total exceeds the capacity, then raises the used size to total.
  std::uint32_t Reserve(std::uint32_t total);
  // Makes room for length bytes at offset (growing as Write does), raises the
  // used size to their end and returns where they go; the caller writes them
  // before the buffer is used again. Nothing changes when it throws.
  std::uint8_t* Claim(std::uint32_t offset, std::uint32_t length) {
    // The common case, a range within the block, stays inline; the state is
    // read once, as the caller's byte stores could alias it.
    const std::uint64_t end = std::uint64_t{offset} + length;
    if (end <= capacity_) [[likely]] {
      if (end > used_) used_ = static_cast<std::uint32_t>(end);
      return data_ + offset;
    }
    return ClaimGrowing(offset, length);
  }
  // Writes at offset; below the used size bytes are overwritten.
  std::uint32_t Write(const void* source, std::uint32_t offset, std::uint32_t length) {
    std::uint8_t* destination = Claim(offset, length);
    if (length > 0) std::memcpy(destination, source, length);
    return length;
  }

  std::uint8_t* Data() { return data_; }
  const std::uint8_t* Data() const { return data_; }
  std::uint32_t Capacity() const { return capacity_; }
  std::uint32_t Size() const { return used_; }

  // Throws stream_error 1, logging nothing.
  [[noreturn]] static void ThrowOutOfRange();

 protected:
  std::uint8_t* ClaimGrowing(std::uint32_t offset, std::uint32_t length);

  CBasicStreamBuf() = default;
  CBasicStreamBuf(const CBasicStreamBuf&) = delete;
  CBasicStreamBuf& operator=(const CBasicStreamBuf&) = delete;

  std::uint8_t* data_ = nullptr;
  std::uint32_t capacity_ = 0;
  std::uint32_t used_ = 0;
};

// A growing buffer that owns its block. Capacities are powers of two.
class CDynamicStreamBuf : public CBasicStreamBuf {
 public:
  // The capacity is the smallest power of two at least initial_capacity.
  explicit CDynamicStreamBuf(std::uint32_t initial_capacity = 128);
  // Same capacity, bytes and used size as other.
  CDynamicStreamBuf(const CDynamicStreamBuf& other);
  CDynamicStreamBuf(CDynamicStreamBuf&& other) noexcept;
  // Holds exactly other's used bytes afterwards; the capacity never shrinks.
  CDynamicStreamBuf& operator=(const CDynamicStreamBuf& other);
  CDynamicStreamBuf& operator=(CDynamicStreamBuf&& other) noexcept;
  ~CDynamicStreamBuf() override;

  // Equal when their used bytes are; capacities do not count.
  friend bool operator==(const CDynamicStreamBuf& a, const CDynamicStreamBuf& b) {
    return a.Size() == b.Size() && (a.Size() == 0 || std::memcmp(a.Data(), b.Data(), a.Size()) == 0);
  }

  // Doubles the capacity until it holds total, keeping the used bytes.
  void Grow(std::uint32_t total) override;
  void Free() override;
  // Forgets the bytes; the block stays.
  void Clear() { used_ = 0; }

 protected:
  // Starts in block, which the caller keeps alive and this buffer never
  // frees; the first growth moves the bytes to the heap.
  CDynamicStreamBuf(std::uint8_t* block, std::uint32_t capacity);

 private:
  bool owns_block_ = true;
};

// A growing buffer whose first N bytes live inside it, so that messages that
// fit never touch the heap. It stays where it was made: no copy, no move.
template <std::uint32_t N>
class CInlineStreamBuf final : public CDynamicStreamBuf {
  static_assert(N > 0 && (N & (N - 1)) == 0, "capacities are powers of two");

 public:
  CInlineStreamBuf() : CDynamicStreamBuf(block_, N) {}
  CInlineStreamBuf(const CInlineStreamBuf&) = delete;
  CInlineStreamBuf& operator=(const CInlineStreamBuf&) = delete;
  // Holds exactly other's used bytes afterwards.
  CInlineStreamBuf& operator=(const CBasicStreamBuf& other) {
    if (this != &other) {
      Clear();
      Write(other.Data(), 0, other.Size());
    }
    return *this;
  }

 private:
  std::uint8_t block_[N];
};

// Wraps bytes somebody else owns (a received packet); never grows or frees
// them. Writes within the length go into those bytes.
class CBorrowedStreamBuf : public CBasicStreamBuf {
 public:
  CBorrowedStreamBuf(const void* data, std::uint32_t length);
  // Logs "borrowed buffer overflow" and throws stream_error 3.
  void Grow(std::uint32_t total) override;
  // Records the assertion "0 && \"borrowed, no free\"" and frees nothing.
  void Free() override;
};
