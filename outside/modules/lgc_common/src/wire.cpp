/*
 * Implements the growing buffer and the paired Writer and Reader over it. Reads go through
 * Reader::Raw or the record's own Read; Raw checks the bounds before the position moves.
 */
#include "wire.h"

#include <new>

#include "module_base/login_calls.h"
#include "records/serializable.h"

namespace lgc {

void Bytes::Grow(std::uint32_t total) {
  if (total <= capacity_) return;
  // Counted in 64 bits so that doubling cannot wrap. From an empty buffer, a total of 100 gives
  // 64, then 128.
  std::uint64_t capacity = capacity_ < 64 ? 64 : capacity_;
  while (capacity < total) capacity *= 2;
  if (capacity > 0x80000000u) throw std::bad_alloc();
  // Kept apart from data_, because a failed realloc leaves the old block valid and still owned.
  auto* grown = static_cast<std::uint8_t*>(std::realloc(data_, capacity));
  if (grown == nullptr) throw std::bad_alloc();
  data_ = grown;
  capacity_ = static_cast<std::uint32_t>(capacity);
}

void Bytes::Free() {
  std::free(data_);
  data_ = nullptr;
  capacity_ = used_ = 0;
}

void Bytes::Append(const void* bytes, std::uint32_t length) {
  // Also lets Writer::Text pass a null pointer with length 0, which must not reach memcpy.
  if (length == 0) return;
  if (length > UINT32_MAX - used_) throw std::bad_alloc();
  Grow(used_ + length);
  std::memcpy(data_ + used_, bytes, length);
  used_ += length;
}

void Bytes::Assign(const std::uint8_t* bytes, std::uint32_t length) {
  Clear();
  Append(bytes, length);
}

Writer& Writer::Text(const char* text) {
  const std::size_t n = text != nullptr ? std::strlen(text) : 0;
  const auto length = static_cast<std::uint32_t>(n < login_call::kMaxText ? n : login_call::kMaxText);
  U32(length).Raw(text, length);
  return U8(0);
}

Writer& Writer::Record(const ISerializable& record) {
  COStream out(out_);
  out.SetPosition(out_.Size());
  record.Write(out);
  return *this;
}

const std::uint8_t* Reader::Raw(std::uint32_t length) {
  // The result points into the stream's buffer and is good only until that buffer grows or is
  // freed.
  const std::uint8_t* p = in_.Buffer().At(in_.Position(), length);
  if (p == nullptr) throw WireError{"answer too short"};
  in_.SetPosition(in_.Position() + length);
  return p;
}

std::string Reader::Text() {
  const std::uint32_t length = U32();
  if (length > login_call::kMaxText) throw WireError{"text too long"};
  // The limit check above keeps length + 1 from wrapping.
  const std::uint8_t* p = Raw(length + 1);
  if (p[length] != 0) throw WireError{"text not terminated"};
  const auto* text = reinterpret_cast<const char*>(p);
  // Stops at an inner 0, though the position has passed the whole text.
  return std::string(text, strnlen(text, length));
}

ComponentUserID Reader::Id() {
  const std::uint32_t word = U32();
  const std::int64_t value = I64();
  return ComponentUserID(static_cast<std::uint16_t>(word & 0xFFFF), static_cast<std::uint16_t>(word >> 16), value);
}

std::uint32_t Reader::Count() {
  const std::uint32_t count = U32();
  // Stops a false count before a loop starts: 11 entries cannot fit in 10 remaining bytes.
  if (count > login_call::kMaxCount || count > in_.Remaining()) throw WireError{"count too large"};
  return count;
}

void Reader::Record(ISerializable& record) { record.Read(in_); }

}  // namespace lgc
