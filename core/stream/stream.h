#pragma once
// The stream writer and reader: little-endian, unpadded values at a position
// in a CBasicStreamBuf. Nothing in a stream says what comes next; writer and
// reader agree on the order. Failures throw stream_error.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/stream/stream_buf.h"

// Values lie in the stream as they lie in memory on the (little-endian) host.
struct CStreamDefaultEndian {};

class CStreamBase {
 public:
  explicit CStreamBase(CBasicStreamBuf& buffer) : buffer_(&buffer) {}
  virtual ~CStreamBase() = default;

  CBasicStreamBuf& Buffer() const { return *buffer_; }
  std::uint32_t Position() const { return position_; }
  void SetPosition(std::uint32_t position) { position_ = position; }

 protected:
  CBasicStreamBuf* buffer_;
  std::uint32_t position_ = 0;
};

namespace stream_detail {
// Fixed-width values the writer and reader copy byte for byte.
template <class T>
concept Fixed = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, long double>;
}  // namespace stream_detail

template <class Endian>
class COStreamGeneric : public Endian, public CStreamBase {
 public:
  explicit COStreamGeneric(CBasicStreamBuf& buffer) : CStreamBase(buffer) {}

  // Every integer and floating value in its own width: 1, 2, 4 or 8 bytes.
  template <stream_detail::Fixed T>
  COStreamGeneric& operator<<(T value) {
    return Put(&value, sizeof value);
  }
  // One byte, 0 or 1.
  COStreamGeneric& operator<<(bool value) {
    const std::uint8_t byte = value ? 1 : 0;
    return Put(&byte, 1);
  }
  // A pointer-sized value: all 8 bytes of the address.
  COStreamGeneric& operator<<(const void* pointer) {
    const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
    return Put(&value, sizeof value);
  }
  // u32 length, the bytes, one 0 byte. A null text is written as the empty one.
  COStreamGeneric& operator<<(const char* text) { return PutText(text, text != nullptr ? std::strlen(text) : 0); }
  COStreamGeneric& operator<<(char* text) { return *this << static_cast<const char*>(text); }
  // Up to its first 0 byte, as a zero-terminated text.
  COStreamGeneric& operator<<(const std::string& text) { return *this << text.c_str(); }
  // u32 used size, then the used bytes.
  COStreamGeneric& operator<<(const CDynamicStreamBuf& bytes) {
    *this << bytes.Size();
    return Put(bytes.Data(), bytes.Size());
  }

  // Writes raw bytes at the position.
  COStreamGeneric& Put(const void* bytes, std::uint32_t length) {
    position_ += buffer_->Write(bytes, position_, length);
    return *this;
  }

 private:
  COStreamGeneric& PutText(const char* text, std::size_t length) {
    const auto n = static_cast<std::uint32_t>(length);
    *this << n;
    Put(text, n);
    const char zero = 0;
    return Put(&zero, 1);
  }
};

template <class Endian>
class CIStreamGeneric : public Endian, public CStreamBase {
 public:
  explicit CIStreamGeneric(CBasicStreamBuf& buffer) : CStreamBase(buffer) {}

  // Bytes between the position and the used size.
  std::uint32_t Remaining() const {
    return position_ < buffer_->Size() ? buffer_->Size() - position_ : 0;
  }

  template <stream_detail::Fixed T>
  CIStreamGeneric& operator>>(T& value) {
    position_ += buffer_->Read(&value, position_, sizeof value);
    return *this;
  }
  // One byte, of which only the lowest bit counts.
  CIStreamGeneric& operator>>(bool& value) {
    std::uint8_t byte = 0;
    position_ += buffer_->Read(&byte, position_, 1);
    value = (byte & 1) != 0;
    return *this;
  }
  // 8 bytes, all of them kept.
  CIStreamGeneric& operator>>(void*& pointer) {
    std::uint64_t value = 0;
    position_ += buffer_->Read(&value, position_, sizeof value);
    pointer = reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
    return *this;
  }
  // Up to the text's first 0 byte.
  CIStreamGeneric& operator>>(std::string& text) {
    const char* p = nullptr;
    ReadCString(p);
    text.assign(p);
    return *this;
  }
  // The n bytes of a byte buffer, written at offset 0 of bytes; its used size
  // becomes the larger of its old one and n.
  CIStreamGeneric& operator>>(CDynamicStreamBuf& bytes) {
    std::uint32_t n = 0;
    *this >> n;
    const std::uint8_t* p = Skip(n);
    bytes.Write(p, 0, n);
    return *this;
  }

  // The n bytes at the position, which moves past them. When fewer remain:
  // logs "stream out of range in Skip()" and throws stream_error 1, the
  // position unchanged.
  const std::uint8_t* Skip(std::uint32_t n);

  // A text inside the buffer (no copy), valid while the buffer lives and does
  // not grow. A length past the end throws stream_error 1; a byte after the
  // text that is not 0 logs "invalid string" and throws stream_error 2.
  void ReadCString(const char*& text);
};

using COStream = COStreamGeneric<CStreamDefaultEndian>;
using CIStream = CIStreamGeneric<CStreamDefaultEndian>;

namespace stream_detail {
void LogSkipOutOfRange();
void LogInvalidString();
}  // namespace stream_detail

template <class Endian>
const std::uint8_t* CIStreamGeneric<Endian>::Skip(std::uint32_t n) {
  const std::uint8_t* p = buffer_->At(position_, n);
  if (p == nullptr) {
    stream_detail::LogSkipOutOfRange();
    throw stream_error{stream_error::kOutOfRange};
  }
  position_ += n;
  return p;
}

template <class Endian>
void CIStreamGeneric<Endian>::ReadCString(const char*& text) {
  std::uint32_t n = 0;
  *this >> n;
  const char* p = reinterpret_cast<const char*>(Skip(n));
  Skip(1);
  if (p[n] != '\0') {
    stream_detail::LogInvalidString();
    throw stream_error{stream_error::kInvalidString};
  }
  text = p;
}
