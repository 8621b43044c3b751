#pragma once
// Byte buffers under the stream writer and reader. The used size is a
// high-water mark of written bytes: reads are bounded by it, never by the
// capacity, and it only grows.
#include <cstdint>
#include <cstring>

// Where a writer live on a buffer stands (stream.h). The writer leaves its
// position here once a statement of values ends, not after every value; the
// buffer counts the bytes before position as used once it differs from
// synced, where the buffer last took the writer's bytes in. The mark lies in
// the buffer, not in the writer, so that nothing else can reach a writer
// that is a local: its state stays in registers through its values.
struct StreamWriterMark {
  std::uint32_t position = 0;
  std::uint32_t synced = 0;
  StreamWriterMark* next = nullptr;
};

// What every use of a writer or reader goes through (making it, asking the
// size, ending it) lies in the headers: modules that see the system through
// its headers alone (the logic fixtures) make streams over buffers of their
// own and hand them on without linking it.

// Thrown by value by the stream layer.
struct stream_error {
  static constexpr int kOutOfRange = 1;        // a read or skip would pass the used size
  static constexpr int kInvalidString = 2;     // the byte after a string's text is not 0
  static constexpr int kBorrowedOverflow = 3;  // a write would grow a borrowed buffer
  static constexpr int kLiveWriter = 4;        // the block would move under a live writer
  int code;
};

// While a writer is live on a buffer, the writer holds on to the buffer's
// block: the block moves (grows, is freed or taken over) only for a write of
// that writer, and only while no other writer is live on it. A growth
// otherwise logs "stream buffer grown under a live writer" and throws
// stream_error 4, changing nothing.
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
    return Holds(std::uint64_t{offset} + length) ? data_ + offset : nullptr;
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
  // The used size, the bytes of the live writers included.
  std::uint32_t Size() const {
    std::uint32_t used = used_;
    for (const StreamWriterMark* w = writers_; w != nullptr; w = w->next)
      if (w->position != w->synced && w->position > used) used = w->position;
    return used;
  }
  // The used size without the bytes live writers have not yet left (cheap,
  // and never more than Size()).
  std::uint32_t SizeTakenIn() const { return used_; }
  // Whether the used size reaches end. The live writers are asked out of
  // line, only when the size they last took in does not: a loop over them
  // inline would have every store of a reader's caller look as though it
  // could change the buffer.
  bool Holds(std::uint64_t end) const { return end <= used_ || HoldsWithWriters(end); }

  // The writers' side. A new writer's mark, at position 0, until Detach,
  // which takes its bytes in. The first live writer's mark lies in the
  // buffer; that of a writer made while another is live comes from the heap.
  StreamWriterMark* Attach() {
    StreamWriterMark* mark = first_mark_used_ ? new StreamWriterMark : &first_mark_;
    if (mark == &first_mark_) first_mark_used_ = true;
    *mark = {0, 0, writers_};
    writers_ = mark;
    return mark;
  }
  void Detach(StreamWriterMark* mark) {
    TakeIn(*mark);
    for (StreamWriterMark** link = &writers_; *link != nullptr; link = &(*link)->next) {
      if (*link == mark) {
        *link = mark->next;
        break;
      }
    }
    if (mark == &first_mark_) {
      first_mark_used_ = false;
    } else {
      delete mark;
    }
  }
  // Counts mark's bytes in the used size now.
  void TakeIn(StreamWriterMark& mark) {
    if (mark.position != mark.synced && mark.position > used_) used_ = mark.position;
    mark.synced = mark.position;
  }
  // A writer's claim of n bytes at offset, mark's bytes ending there, that
  // the block must grow for, or of none: as Claim, and mark stands past them.
  std::uint8_t* ClaimForWriter(StreamWriterMark& mark, std::uint32_t offset, std::uint32_t n);

  // Throws stream_error 1, logging nothing.
  [[noreturn]] static void ThrowOutOfRange();

 protected:
  std::uint8_t* ClaimGrowing(std::uint32_t offset, std::uint32_t length);
  // The used size becomes 0, the writers' bytes so far forgotten with it.
  void ForgetBytes() {
    used_ = 0;
    for (StreamWriterMark* w = writers_; w != nullptr; w = w->next) w->synced = w->position;
  }
  // Whether the block may move now: no writer is live, or the one live
  // writer is growing it. Else logs and throws stream_error 4.
  void MayMoveBlock() const {
    if (writers_ != nullptr && (writers_ != growing_for_ || writers_->next != nullptr)) RefuseBlockMove();
  }
  bool HasWriters() const { return writers_ != nullptr; }

  CBasicStreamBuf() = default;
  CBasicStreamBuf(const CBasicStreamBuf&) = delete;
  CBasicStreamBuf& operator=(const CBasicStreamBuf&) = delete;

  std::uint8_t* data_ = nullptr;
  std::uint32_t capacity_ = 0;
  std::uint32_t used_ = 0;

 private:
  [[gnu::noinline]] bool HoldsWithWriters(std::uint64_t end) const { return end <= Size(); }
  [[noreturn]] static void RefuseBlockMove();

  bool first_mark_used_ = false;
  StreamWriterMark* writers_ = nullptr;
  const StreamWriterMark* growing_for_ = nullptr;  // during a writer's growth
  StreamWriterMark first_mark_;
};

// A growing buffer that owns its block. Capacities are powers of two.
class CDynamicStreamBuf : public CBasicStreamBuf {
 public:
  // The capacity is the smallest power of two at least initial_capacity.
  explicit CDynamicStreamBuf(std::uint32_t initial_capacity = 128);
  // Same capacity, bytes and used size as other.
  CDynamicStreamBuf(const CDynamicStreamBuf& other);
  // Takes other's block over, unless a writer is live on other (or on this
  // buffer, for the assignment) or other does not own it: then the bytes are
  // copied (a failing growth ends the process, as moves cannot throw).
  CDynamicStreamBuf(CDynamicStreamBuf&& other) noexcept;
  // Holds exactly other's used bytes afterwards; the capacity never shrinks.
  CDynamicStreamBuf& operator=(const CDynamicStreamBuf& other);
  // NOLINTNEXTLINE(bugprone-exception-escape): as the move above
  CDynamicStreamBuf& operator=(CDynamicStreamBuf&& other) noexcept;
  ~CDynamicStreamBuf() override;

  // Equal when their used bytes are; capacities do not count.
  friend bool operator==(const CDynamicStreamBuf& a, const CDynamicStreamBuf& b) {
    return a.Size() == b.Size() && (a.Size() == 0 || std::memcmp(a.Data(), b.Data(), a.Size()) == 0);
  }

  // Doubles the capacity until it holds total, keeping the used bytes.
  void Grow(std::uint32_t total) override;
  // With a writer live, records the assertion "no live writer" and only
  // forgets the bytes.
  void Free() override;
  // Forgets the bytes, those of live writers too; the block stays.
  void Clear() { ForgetBytes(); }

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
