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
  CStreamBase(const CStreamBase&) = delete;
  CStreamBase& operator=(const CStreamBase&) = delete;

  CBasicStreamBuf& Buffer() const { return *buffer_; }

 protected:
  // Streams are used as what they are, never through this base; a writer
  // whose end is a direct, inlined call keeps its state in registers.
  ~CStreamBase() = default;

  CBasicStreamBuf* buffer_;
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
// The length of text up to its first 0 byte.
[[gnu::noinline]] inline std::size_t TextLength(std::string_view text) {
  if (text.size() <= UINT32_MAX) return TextLength(text.data(), static_cast<std::uint32_t>(text.size()));
  const void* zero = std::memchr(text.data(), 0, text.size());
  return zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text.data()) : text.size();
}
// The kinds of value the writer writes itself: one declaration per overload
// of its Write, so that overload resolution here is that of Write.
template <Fixed T>
void Writes(T);
void Writes(bool);
void Writes(const void*);
void Writes(const char*);
void Writes(std::string_view);
void Writes(const CDynamicStreamBuf&);
template <class T>
concept Written = requires(const T& value) {
  Writes(value);
};
}  // namespace stream_detail

// The writer keeps its position and the buffer's block to itself (the block
// moves only through it while it lives, see stream_buf.h) and leaves its
// position in its mark on the buffer, whose Size() counts the bytes written.
// It leaves it once a statement of values (out << a << b << c) ends, not
// after every value: the operators give a Run, which leaves it when the
// statement's temporaries go. A store per value costs as much as the value's
// own bytes.
template <class Endian>
class COStreamGeneric : public Endian, public CStreamBase {
 public:
  class Run;

  explicit COStreamGeneric(CBasicStreamBuf& buffer) : CStreamBase(buffer), mark_(buffer.Attach()) {}
  // Inline, also where an exception ends it: a call that took the writer
  // would keep its state in memory, stored after every value.
  [[gnu::always_inline]] ~COStreamGeneric() {
    Publish();
    buffer_->Detach(mark_);
  }

  std::uint32_t Position() const { return static_cast<std::uint32_t>(position_); }
  // Moves to position; what was written stays used.
  void SetPosition(std::uint32_t position) {
    Publish();
    buffer_->TakeIn(*mark_);
    position_ = mark_->position = mark_->synced = position;
  }

  // The values the writer writes itself (those of Write below, as
  // stream_detail::Written tells), each statement's in one Run.
  template <stream_detail::Written T>
  Run operator<<(const T& value) {
    return Run(*this, value);
  }

  // Writes raw bytes at the position.
  COStreamGeneric& Put(const void* bytes, std::uint32_t length) {
    PutBytes(bytes, length);
    Publish();
    return *this;
  }

  // Where the n bytes at the position go, growing the buffer as every write
  // does; the position moves past them, the caller storing them before the
  // stream is used again.
  std::uint8_t* Claim(std::uint32_t n) {
    std::uint8_t* p = Take(n);
    Publish();
    return p;
  }
  // The same when the n bytes fit in the buffer's block as it is; null, and
  // nothing changed, when they would need it to grow.
  std::uint8_t* ClaimInBlock(std::uint64_t n) {
    if (position_ + n > capacity_) return nullptr;
    return Claim(static_cast<std::uint32_t>(n));
  }

 private:
  void Publish() { mark_->position = static_cast<std::uint32_t>(position_); }

  // The n bytes at the position, which moves past them; the mark is left
  // behind (brought up to date before the block grows).
  std::uint8_t* Take(std::uint32_t n) {
    const std::uint64_t at = position_;
    std::uint8_t* p;
    if (at + n > capacity_ || n == 0) [[unlikely]] {
      p = buffer_->ClaimForWriter(*mark_, static_cast<std::uint32_t>(at), n);
      data_ = buffer_->Data();
      capacity_ = buffer_->Capacity();
    } else {
      p = data_ + at;
    }
    position_ = at + n;
    return p;
  }

  // Every integer and floating value in its own width: 1, 2, 4 or 8 bytes.
  template <stream_detail::Fixed T>
  [[gnu::always_inline]] void Write(T value) {
    std::memcpy(Take(sizeof value), &value, sizeof value);
  }
  // One byte, 0 or 1.
  [[gnu::always_inline]] void Write(bool value) { *Take(1) = value ? 1 : 0; }
  // A pointer-sized value: all 8 bytes of the address.
  void Write(const void* pointer) { Write(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
  // u32 length, the bytes, one 0 byte. A null text is written as the empty one.
  void Write(const char* text) { PutText(text, text != nullptr ? std::strlen(text) : 0); }
  // Up to its first 0 byte, as a zero-terminated text. Short texts are
  // written inline, the rest out of line.
  [[gnu::always_inline]] void Write(std::string_view text) {
    if (text.size() <= stream_detail::kShortText && PutShortText(text.data(), static_cast<std::uint32_t>(text.size())))
      return;
    // Its length is found out of line, taking no this, which would let the
    // stores of a run reach the writer.
    PutText(text.data(), stream_detail::TextLength(text));
  }
  // u32 used size, then the used bytes.
  void Write(const CDynamicStreamBuf& bytes) {
    const std::uint32_t n = bytes.Size();
    Write(n);
    PutBytes(bytes.Data(), n);
  }
  void PutBytes(const void* bytes, std::uint32_t length) {
    std::uint8_t* p = Take(length);
    if (length > 0) std::memcpy(p, bytes, length);
  }

  // A text of up to kShortText bytes, tested for 0 bytes and written with
  // its length and 0 byte in two or three overlapping word stores (stores
  // are what a run of values is bound by); false, and nothing written, when
  // it holds a 0 byte.
  [[gnu::always_inline]] bool PutShortText(const char* text, std::uint32_t n) {
    using stream_detail::Load;
    using stream_detail::ZeroBytes;
    // The words are scalars (not a struct), which the compiler keeps in
    // registers; a word spilled narrow and reloaded wide stalls the store.
    std::uint8_t* p = nullptr;
    if (n >= 8) {
      const std::uint64_t head = Load<std::uint64_t>(text), tail = Load<std::uint64_t>(text + n - 8);
      const std::uint64_t middle = n > 11 ? Load<std::uint64_t>(text + 4) : head;
      if ((ZeroBytes(head) | ZeroBytes(middle) | ZeroBytes(tail)) != 0) return false;
      p = Take(n + 5);
      Store(p, n | head << 32);
      if (n > 11) Store(p + 8, middle);
      // The text's last 7 bytes and its 0 byte.
      Store(p + n - 3, tail >> 8);
    } else if (n >= 4) {
      const std::uint64_t head = Load<std::uint32_t>(text), tail = Load<std::uint32_t>(text + n - 4);
      if ((ZeroBytes(head | tail << 32)) != 0) return false;
      p = Take(n + 5);
      Store(p, n | head << 32);
      Store(p + n + 1, static_cast<std::uint32_t>(tail >> 8));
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
      p = Take(n + 5);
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
  void PutText(const char* text, std::size_t length) {
    if (length > UINT32_MAX - 5) throw stream_error{stream_error::kOutOfRange};
    const auto n = static_cast<std::uint32_t>(length);
    std::uint8_t* p = Take(n + 5);
    std::memcpy(p, &n, 4);
    if (n > 0) std::memcpy(p + 4, text, n);
    p[4 + n] = 0;
  }

  StreamWriterMark* mark_;
  // Position and capacity are full words, so that a value's bytes are
  // addressed off the block with no widening between values.
  std::uint64_t position_ = 0;
  std::uint8_t* data_ = buffer_->Data();  // the block, as of the writer's last growth
  std::uint64_t capacity_ = buffer_->Capacity();
};

// The values of one statement: each written at once, the writer's mark left
// when the statement ends (also when one of them throws). A value of a type
// of the system goes to its own operator<< of the writer.
template <class Endian>
class COStreamGeneric<Endian>::Run {
 public:
  template <class T>
  Run(COStreamGeneric& out, const T& value) : out_(&out) {
    *this << value;
  }
  Run(Run&& other) noexcept : out_(other.out_) { other.out_ = nullptr; }
  Run& operator=(Run&&) = delete;
  ~Run() {
    if (out_ != nullptr) out_->Publish();
  }

  template <class T>
  [[gnu::always_inline]] Run& operator<<(const T& value) {
    if constexpr (stream_detail::Written<T>) {
      out_->Write(value);
    } else {
      *out_ << value;
    }
    return *this;
  }

 private:
  COStreamGeneric* out_;
};

namespace stream_detail {
// The kinds of value the reader reads itself, as Writes is for the writer.
template <Fixed T>
void Reads(T&);
void Reads(bool&);
void Reads(void*&);
void Reads(std::string&);
void Reads(std::string_view&);
void Reads(CDynamicStreamBuf&);
template <class T>
concept Read = requires(T& value) {
  Reads(value);
};
// The buffer's used size, its live writers' bytes included; out of line, as
// a reader asks it only when what it took in falls short.
[[gnu::noinline]] inline std::uint32_t SizeOf(const CBasicStreamBuf& buffer) { return buffer.Size(); }
}  // namespace stream_detail

// The reader keeps its position, the buffer's block and the used size as of
// the start of each statement of values (in >> a >> b >> c) to itself, so
// that they stay in registers through the statement's stores: the operators
// give a Run, which takes them in from the buffer first. Between statements
// the buffer may change in any way (grow, be written, cleared).
template <class Endian>
class CIStreamGeneric : public Endian, public CStreamBase {
 public:
  class Run;

  explicit CIStreamGeneric(CBasicStreamBuf& buffer) : CStreamBase(buffer) {}

  std::uint32_t Position() const { return static_cast<std::uint32_t>(position_); }
  void SetPosition(std::uint32_t position) { position_ = position; }

  // Bytes between the position and the used size.
  std::uint32_t Remaining() const {
    const std::uint32_t size = buffer_->Size();
    return position_ < size ? size - static_cast<std::uint32_t>(position_) : 0;
  }

  // The values the reader reads itself (those of Read below, as
  // stream_detail::Read tells), each statement's in one Run.
  template <stream_detail::Read T>
  Run operator>>(T& value) {
    return Run(*this, value);
  }

  // The n bytes at the position, which moves past them. When fewer remain:
  // logs "stream out of range in Skip()" and throws stream_error 1, the
  // position unchanged.
  const std::uint8_t* Skip(std::uint32_t n);

  // A text inside the buffer (no copy), valid while the buffer lives and does
  // not grow. A length past the end throws stream_error 1; a byte after the
  // text that is not 0 logs "invalid string" and throws stream_error 2.
  void ReadCString(const char*& text) {
    TakeIn();
    std::uint32_t n = 0;
    text = ReadText(n);
  }

 private:
  // The buffer as it stands now.
  void TakeIn() {
    data_ = buffer_->Data();
    limit_ = buffer_->SizeTakenIn();
  }

  // A value that does not fit the used size throws stream_error 1 (not
  // logged), the position unchanged.
  template <stream_detail::Fixed T>
  [[gnu::always_inline]] void Read(T& value) {
    T read;
    std::memcpy(&read, Take(sizeof read), sizeof read);
    value = read;
  }
  // One byte, of which only the lowest bit counts.
  [[gnu::always_inline]] void Read(bool& value) { value = (*Take(1) & 1) != 0; }
  // 8 bytes, all of them kept.
  void Read(void*& pointer) {
    std::uint64_t value = 0;
    Read(value);
    pointer = reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
  }
  // Up to the text's first 0 byte. Inline like the rest: a call that took
  // the reader would have its state reloaded after every store.
  [[gnu::always_inline]] void Read(std::string& text) {
    std::string_view view;
    Read(view);
    text.assign(view);
  }
  // The same without a copy: the text inside the buffer, valid while the
  // buffer lives and does not grow.
  [[gnu::always_inline]] void Read(std::string_view& text) {
    std::uint32_t n = 0;
    const char* p = ReadText(n);
    text = std::string_view(p, stream_detail::TextLength(p, n));
  }
  // u32 n, then n bytes, which replace the content of bytes. A length past the
  // used size throws (as Skip does) before bytes changes.
  void Read(CDynamicStreamBuf& bytes) {
    std::uint32_t n = 0;
    Read(n);
    const std::uint8_t* p = Skip(n);
    bytes.Clear();
    bytes.Write(p, 0, n);
    TakeIn();  // bytes may be the buffer itself
  }

  // The n bytes at the position, which moves past them, or stream_error 1.
  [[gnu::always_inline]] const std::uint8_t* Take(std::uint32_t n) {
    // The sum cannot wrap in 64 bits.
    const std::uint64_t at = position_;
    const std::uint64_t end = at + n;
    if (end > limit_) [[unlikely]] {
      limit_ = stream_detail::SizeOf(*buffer_);
      if (end > limit_) CBasicStreamBuf::ThrowOutOfRange();
    }
    position_ = end;
    return data_ + at;
  }
  // ReadCString, also giving the text's length before its 0 byte (the text
  // may hold an earlier one).
  [[gnu::always_inline]] const char* ReadText(std::uint32_t& n) {
    Read(n);
    const std::uint64_t zero_at = position_ + n;
    if (zero_at + 1 > limit_) [[unlikely]] {
      limit_ = stream_detail::SizeOf(*buffer_);
      if (zero_at + 1 > limit_) {
        // Past the text's bytes when only its 0 byte is missing, as two skips leave it.
        if (zero_at <= limit_) position_ += n;
        stream_detail::ThrowSkipOutOfRange();
      }
    }
    const char* p = reinterpret_cast<const char*>(data_) + position_;
    position_ += n + 1;
    if (p[n] != '\0') [[unlikely]]
      stream_detail::ThrowInvalidString();
    return p;
  }

  // Full words, as the writer's: a value is addressed off the block with no
  // widening between values.
  std::uint64_t position_ = 0;
  const std::uint8_t* data_ = nullptr;  // the block, as of the statement's start
  std::uint64_t limit_ = 0;             // the used size the reader knows of
};

// The values of one statement, read in turn after the reader took the buffer
// in. A value of a type of the system goes to its own operator>> of the
// reader, after which the buffer is taken in again (that operator may change
// it).
template <class Endian>
class CIStreamGeneric<Endian>::Run {
 public:
  template <class T>
  Run(CIStreamGeneric& in, T& value) : in_(&in) {
    in.TakeIn();
    *this >> value;
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  template <class T>
  [[gnu::always_inline]] Run& operator>>(T& value) {
    if constexpr (stream_detail::Read<T>) {
      in_->Read(value);
    } else {
      *in_ >> value;
      in_->TakeIn();
    }
    return *this;
  }
  // The reader, for a caller that hands it on (return in >> a;).
  operator CIStreamGeneric&() const { return *in_; }

 private:
  CIStreamGeneric* in_;
};

using COStream = COStreamGeneric<CStreamDefaultEndian>;
using CIStream = CIStreamGeneric<CStreamDefaultEndian>;

template <class Endian>
const std::uint8_t* CIStreamGeneric<Endian>::Skip(std::uint32_t n) {
  const std::uint8_t* p = buffer_->At(static_cast<std::uint32_t>(position_), n);
  if (p == nullptr) stream_detail::ThrowSkipOutOfRange();
  position_ += n;
  return p;
}
