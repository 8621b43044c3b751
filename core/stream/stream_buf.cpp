#include "core/stream/stream_buf.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <utility>

#include "core/assert.h"
#include "core/log/log.h"

namespace {

std::uint32_t PowerOfTwoAtLeast(std::uint32_t from, std::uint32_t total) {
  std::uint64_t capacity = from == 0 ? 1 : from;
  while (capacity < total) capacity *= 2;
  if (capacity > 0x80000000u) throw std::bad_alloc();
  return static_cast<std::uint32_t>(capacity);
}

}  // namespace

std::uint8_t* CBasicStreamBuf::ClaimForWriter(StreamWriterMark& mark, std::uint32_t offset, std::uint32_t n) {
  // The bytes written before offset are used: a growth keeps them.
  mark.position = offset;
  growing_for_ = &mark;
  std::uint8_t* p = nullptr;
  try {
    p = Claim(offset, n);
  } catch (...) {
    growing_for_ = nullptr;
    throw;
  }
  growing_for_ = nullptr;
  mark.position = mark.synced = offset + n;
  return p;
}

void CBasicStreamBuf::RefuseBlockMove() {
  g_Log<LogCat::SystemLog, LogLevel::critical>("stream buffer grown under a live writer");
  throw stream_error{stream_error::kLiveWriter};
}

void CBasicStreamBuf::ThrowOutOfRange() { throw stream_error{stream_error::kOutOfRange}; }

std::uint32_t CBasicStreamBuf::Reserve(std::uint32_t total) {
  if (total > capacity_) Grow(total);
  if (total > used_) used_ = total;
  return total;
}

std::uint8_t* CBasicStreamBuf::ClaimGrowing(std::uint32_t offset, std::uint32_t length) {
  if (length > UINT32_MAX - offset) throw stream_error{stream_error::kOutOfRange};
  Reserve(offset + length);
  return data_ + offset;
}

CDynamicStreamBuf::CDynamicStreamBuf(std::uint32_t initial_capacity) {
  capacity_ = PowerOfTwoAtLeast(1, initial_capacity);
  data_ = static_cast<std::uint8_t*>(std::malloc(capacity_));
  if (data_ == nullptr) throw std::bad_alloc();
}

CDynamicStreamBuf::CDynamicStreamBuf(std::uint8_t* block, std::uint32_t capacity) : owns_block_(false) {
  data_ = block;
  capacity_ = capacity;
}

CDynamicStreamBuf::CDynamicStreamBuf(const CDynamicStreamBuf& other) : CDynamicStreamBuf(other.capacity_) {
  Write(other.data_, 0, other.Size());
}

CDynamicStreamBuf::CDynamicStreamBuf(CDynamicStreamBuf&& other) noexcept {
  used_ = other.Size();
  if (!other.owns_block_ || other.HasWriters()) {
    capacity_ = other.capacity_;
    data_ = static_cast<std::uint8_t*>(std::malloc(capacity_));
    if (data_ == nullptr && capacity_ > 0) std::terminate();
    if (used_ > 0) std::memcpy(data_, other.data_, used_);
    other.ForgetBytes();
    return;
  }
  other.ForgetBytes();
  data_ = std::exchange(other.data_, nullptr);
  capacity_ = std::exchange(other.capacity_, 0);
}

CDynamicStreamBuf& CDynamicStreamBuf::operator=(const CDynamicStreamBuf& other) {
  if (this == &other) return *this;
  Clear();
  Write(other.data_, 0, other.Size());
  return *this;
}

// NOLINTNEXTLINE(bugprone-exception-escape): a failing growth ends the process (the header says so)
CDynamicStreamBuf& CDynamicStreamBuf::operator=(CDynamicStreamBuf&& other) noexcept {
  if (this == &other) return *this;
  if (!other.owns_block_ || !owns_block_ || other.HasWriters() || HasWriters()) {
    *this = static_cast<const CDynamicStreamBuf&>(other);
    other.ForgetBytes();
    return *this;
  }
  std::free(data_);
  used_ = other.Size();
  other.ForgetBytes();
  data_ = std::exchange(other.data_, nullptr);
  capacity_ = std::exchange(other.capacity_, 0);
  return *this;
}

CDynamicStreamBuf::~CDynamicStreamBuf() {
  if (owns_block_) std::free(data_);
}

void CDynamicStreamBuf::Grow(std::uint32_t total) {
  if (total <= capacity_) return;
  MayMoveBlock();
  const std::uint32_t capacity = PowerOfTwoAtLeast(capacity_, total);
  auto* block = static_cast<std::uint8_t*>(std::malloc(capacity));
  if (block == nullptr) throw std::bad_alloc();
  if (const std::uint32_t used = Size(); used > 0) std::memcpy(block, data_, used);
  if (owns_block_) std::free(data_);
  data_ = block;
  capacity_ = capacity;
  owns_block_ = true;
}

void CDynamicStreamBuf::Free() {
  if (HasWriters()) {
    KOV_ASSERT(0 && "no live writer");
    ForgetBytes();
    return;
  }
  if (owns_block_) std::free(data_);
  data_ = nullptr;
  capacity_ = 0;
  ForgetBytes();
  owns_block_ = true;
}

CBorrowedStreamBuf::CBorrowedStreamBuf(const void* data, std::uint32_t length) {
  data_ = static_cast<std::uint8_t*>(const_cast<void*>(data));
  capacity_ = length;
  used_ = length;
}

void CBorrowedStreamBuf::Grow(std::uint32_t) {
  g_Log<LogCat::SystemLog, LogLevel::critical>("borrowed buffer overflow");
  throw stream_error{stream_error::kBorrowedOverflow};
}

void CBorrowedStreamBuf::Free() { KOV_ASSERT(0 && "borrowed, no free"); }
