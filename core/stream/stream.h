#pragma once
// The stream writer and reader: little-endian, unpadded values at a position
// in a CBasicStreamBuf. Nothing in a stream says what comes next; writer and
// reader agree on the order. Failures throw stream_error.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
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
// Log "stream out of range in Skip()" / "invalid string" and throw stream_error 1 / 2.
[[noreturn]] void ThrowSkipOutOfRange();
[[noreturn]] void ThrowInvalidString();

// Fixed-width values the writer and reader copy byte for byte.
template <class T>
concept Fixed = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, long double>;

// Non-zero exactly when a byte of the word is 0; its lowest set bit marks the first.
inline std::uint64_t ZeroBytes(std::uint64_t word) {
  return (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
}
inline std::uint32_t ZeroBytes(std::uint32_t word) { return (word - 0x01010101u) & ~word & 0x80808080u; }
template <class Word>
Word Load(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Texts up to this long are tested and copied in words held in registers.
inline constexpr std::uint32_t kShortText = 19;

// Words at 0, 4 and n - 8 of a text of 8 to 20 bytes: together they cover
// every byte.
struct TextWords {
  std::uint64_t head, middle, tail;
  TextWords(const char* text, std::uint32_t n)
      : head(Load<std::uint64_t>(text)),
        middle(n > 11 ? Load<std::uint64_t>(text + 4) : head),
        tail(Load<std::uint64_t>(text + n - 8)) {}
  bool HoldZero() const { return (ZeroBytes(head) | ZeroBytes(middle) | ZeroBytes(tail)) != 0; }
};

// The index of the first 0 byte among the n at text, or n when there is none.
inline std::uint32_t FirstZero(const char* text, std::uint32_t n) {
  const void* zero = std::memchr(text, 0, n);
  return zero != nullptr ? static_cast<std::uint32_t>(static_cast<const char*>(zero) - text) : n;
}

// The same for texts, which are mostly short and hold no 0 byte: up to
// kShortText bytes they are tested a few words at a time in place, the words
// overlapping so that no byte is tested alone; only a text that holds a 0
// byte is searched.
[[gnu::always_inline]] inline std::uint32_t TextLength(const char* text, std::uint32_t n) {
  if (n >= 8 && n <= kShortText) {
    if (!TextWords(text, n).HoldZero()) [[likely]]
      return n;
  } else if (n >= 4 && n < 8) {
    if ((ZeroBytes(Load<std::uint32_t>(text)) | ZeroBytes(Load<std::uint32_t>(text + n - 4))) == 0) [[likely]]
      return n;
  } else if (n < 4) {
    // Up to three bytes: the first, the middle and the last cover them all, in order.
    if (n == 0 || text[0] == '\0') return 0;
    if (text[n / 2] == '\0') return n / 2;
    return text[n - 1] == '\0' ? n - 1 : n;
  }
  return FirstZero(text, n);
}
}  // namespace stream_detail

template <class Endian>
class COStreamGeneric : public Endian, public CStreamBase {
 public:
  explicit COStreamGeneric(CBasicStreamBuf& buffer) : CStreamBase(buffer) {}

  // Every integer and floating value in its own width: 1, 2, 4 or 8 bytes.
  template <stream_detail::Fixed T>
  COStreamGeneric& operator<<(T value) {
    std::uint8_t* p = Claim(sizeof value);
    std::memcpy(p, &value, sizeof value);
    return *this;
  }
  // One byte, 0 or 1.
  COStreamGeneric& operator<<(bool value) {
    *Claim(1) = value ? 1 : 0;
    return *this;
  }
  // A pointer-sized value: all 8 bytes of the address.
  COStreamGeneric& operator<<(const void* pointer) {
    return *this << static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
  }
  // u32 length, the bytes, one 0 byte. A null text is written as the empty one.
  COStreamGeneric& operator<<(const char* text) { return PutText(text, text != nullptr ? std::strlen(text) : 0); }
  COStreamGeneric& operator<<(char* text) { return *this << static_cast<const char*>(text); }
  // Up to its first 0 byte, as a zero-terminated text.
  COStreamGeneric& operator<<(std::string_view text) {
    if (text.size() <= stream_detail::kShortText && PutShortText(text.data(), static_cast<std::uint32_t>(text.size())))
      return *this;
    if (text.size() <= UINT32_MAX)
      return PutText(text.data(), stream_detail::TextLength(text.data(), static_cast<std::uint32_t>(text.size())));
    const void* zero = std::memchr(text.data(), 0, text.size());
    return PutText(text.data(), zero != nullptr ? static_cast<const char*>(zero) - text.data() : text.size());
  }
  COStreamGeneric& operator<<(const std::string& text) { return *this << std::string_view(text); }
  // u32 used size, then the used bytes.
  COStreamGeneric& operator<<(const CDynamicStreamBuf& bytes) {
    *this << bytes.Size();
    return Put(bytes.Data(), bytes.Size());
  }

  // Writes raw bytes at the position.
  COStreamGeneric& Put(const void* bytes, std::uint32_t length) {
    std::uint8_t* p = Claim(length);
    if (length > 0) std::memcpy(p, bytes, length);
    return *this;
  }

 private:
  // The n bytes at the position, which moves past them. The position is
  // stored before the caller's byte stores, which could alias it.
  std::uint8_t* Claim(std::uint32_t n) {
    std::uint8_t* p = buffer_->Claim(position_, n);
    position_ += n;
    return p;
  }
  // A text of up to kShortText bytes, tested for 0 bytes and written with
  // its length and 0 byte in two or three overlapping word stores (stores
  // are what a run of values is bound by); false, and nothing written, when
  // it holds a 0 byte.
  [[gnu::always_inline]] bool PutShortText(const char* text, std::uint32_t n) {
    using stream_detail::Load;
    using stream_detail::ZeroBytes;
    std::uint8_t* p = nullptr;
    if (n >= 8) {
      const stream_detail::TextWords words(text, n);
      if (words.HoldZero()) return false;
      p = Claim(n + 5);
      Store(p, n | words.head << 32);
      if (n > 11) Store(p + 8, words.middle);
      // The text's last 7 bytes and its 0 byte.
      Store(p + n - 3, words.tail >> 8);
    } else if (n >= 4) {
      const auto head = Load<std::uint32_t>(text), tail = Load<std::uint32_t>(text + n - 4);
      if ((ZeroBytes(head) | ZeroBytes(tail)) != 0) return false;
      p = Claim(n + 5);
      Store(p, n | std::uint64_t{head} << 32);
      Store(p + n + 1, tail >> 8);
    } else {
      // Up to three bytes: the first, the middle and the last cover them all.
      std::uint64_t word = n;
      if (n > 0) {
        const auto first = static_cast<std::uint8_t>(text[0]), middle = static_cast<std::uint8_t>(text[n / 2]),
                   last = static_cast<std::uint8_t>(text[n - 1]);
        if (first == 0 || middle == 0 || last == 0) return false;
        word |= (std::uint64_t{first} | std::uint64_t{middle} << (8 * (n / 2)) | std::uint64_t{last} << (8 * (n - 1)))
                << 32;
      }
      // The n + 5 bytes are the low ones of word: its first 4 and its last 4.
      p = Claim(n + 5);
      Store(p, static_cast<std::uint32_t>(word));
      Store(p + n + 1, static_cast<std::uint32_t>(word >> (8 * (n + 1))));
    }
    return true;
  }
  template <class Word>
  static void Store(std::uint8_t* at, Word word) {
    std::memcpy(at, &word, sizeof word);
  }
  // One claim for the length, the bytes and the 0 byte.
  // A text too long for its u32 length throws stream_error 1, writing nothing.
  COStreamGeneric& PutText(const char* text, std::size_t length) {
    if (length > UINT32_MAX - 5) throw stream_error{stream_error::kOutOfRange};
    const auto n = static_cast<std::uint32_t>(length);
    std::uint8_t* p = Claim(n + 5);
    std::memcpy(p, &n, 4);
    if (n > 0) std::memcpy(p + 4, text, n);
    p[4 + n] = 0;
    return *this;
  }
};

template <class Endian>
class CIStreamGeneric : public Endian, public CStreamBase {
 public:
  explicit CIStreamGeneric(CBasicStreamBuf& buffer) : CStreamBase(buffer) {}

  // Bytes between the position and the used size.
  std::uint32_t Remaining() const { return position_ < buffer_->Size() ? buffer_->Size() - position_ : 0; }

  // A value that does not fit the used size throws stream_error 1 (not
  // logged), the position unchanged.
  template <stream_detail::Fixed T>
  CIStreamGeneric& operator>>(T& value) {
    T read;
    std::memcpy(&read, Take(sizeof read), sizeof read);
    value = read;
    return *this;
  }
  // One byte, of which only the lowest bit counts.
  CIStreamGeneric& operator>>(bool& value) {
    value = (*Take(1) & 1) != 0;
    return *this;
  }
  // 8 bytes, all of them kept.
  CIStreamGeneric& operator>>(void*& pointer) {
    std::uint64_t value = 0;
    *this >> value;
    pointer = reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
    return *this;
  }
  // Up to the text's first 0 byte.
  CIStreamGeneric& operator>>(std::string& text) {
    std::string_view view;
    *this >> view;
    text.assign(view);
    return *this;
  }
  // The same without a copy: the text inside the buffer, valid while the
  // buffer lives and does not grow.
  CIStreamGeneric& operator>>(std::string_view& text) {
    std::uint32_t n = 0;
    const char* p = ReadText(n);
    text = std::string_view(p, stream_detail::TextLength(p, n));
    return *this;
  }
  // u32 n, then n bytes, which replace the content of bytes. A length past the
  // used size throws (as Skip does) before bytes changes.
  CIStreamGeneric& operator>>(CDynamicStreamBuf& bytes) {
    std::uint32_t n = 0;
    *this >> n;
    const std::uint8_t* p = Skip(n);
    bytes.Clear();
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
  void ReadCString(const char*& text) {
    std::uint32_t n = 0;
    text = ReadText(n);
  }

 private:
  // The n bytes at the position, which moves past them, or stream_error 1.
  const std::uint8_t* Take(std::uint32_t n) {
    // One compare: the sum cannot wrap in 64 bits.
    const std::uint32_t at = position_;
    if (std::uint64_t{at} + n > buffer_->Size()) [[unlikely]]
      CBasicStreamBuf::ThrowOutOfRange();
    position_ = at + n;
    return buffer_->Data() + at;
  }
  // ReadCString, also giving the text's length before its 0 byte (the text
  // may hold an earlier one).
  const char* ReadText(std::uint32_t& n) {
    *this >> n;
    const std::uint32_t used = buffer_->Size();
    if (used - position_ <= n) [[unlikely]] {
      // Past the text's bytes when only its 0 byte is missing, as two skips leave it.
      if (used - position_ == n) position_ += n;
      stream_detail::ThrowSkipOutOfRange();
    }
    const char* p = reinterpret_cast<const char*>(buffer_->Data()) + position_;
    position_ += n + 1;
    if (p[n] != '\0') [[unlikely]]
      stream_detail::ThrowInvalidString();
    return p;
  }
};

using COStream = COStreamGeneric<CStreamDefaultEndian>;
using CIStream = CIStreamGeneric<CStreamDefaultEndian>;

template <class Endian>
const std::uint8_t* CIStreamGeneric<Endian>::Skip(std::uint32_t n) {
  const std::uint8_t* p = buffer_->At(position_, n);
  if (p == nullptr) stream_detail::ThrowSkipOutOfRange();
  position_ += n;
  return p;
}
