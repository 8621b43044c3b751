#include "os/codepage.h"

#include <iconv.h>
#include <cerrno>

#include <array>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <vector>

namespace os {
namespace {

const char* IconvName(unsigned code_page) {
  switch (code_page) {
    case kCodePageGb18030: return "GB18030";
    case kCodePageUtf8: return "UTF-8";
    default: return nullptr;
  }
}

// One converter per thread, direction and code page: opening one costs far
// more than a short conversion.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

iconv_t ConverterFor(unsigned code_page, bool to_wide) {
  thread_local Converter gb_to_wide("WCHAR_T", "GB18030"), wide_to_gb("GB18030", "WCHAR_T");
  thread_local Converter utf8_to_wide("WCHAR_T", "UTF-8"), wide_to_utf8("UTF-8", "WCHAR_T");
  Converter* c = nullptr;
  if (code_page == kCodePageGb18030) c = to_wide ? &gb_to_wide : &wide_to_gb;
  if (code_page == kCodePageUtf8) c = to_wide ? &utf8_to_wide : &wide_to_utf8;
  if (c == nullptr || !c->ok()) return reinterpret_cast<iconv_t>(-1);
  iconv(c->get(), nullptr, nullptr, nullptr, nullptr);  // reset shift state
  return c->get();
}

// What Convert returns when the output does not fit the destination.
constexpr size_t kTooSmall = static_cast<size_t>(-1);

// Converts all of in (in_bytes); unconvertible input units are replaced and
// skipped. Returns the size of the output: written to out when out is
// given (kTooSmall when out_size cannot hold it), else only counted,
// through a small buffer of its own (a measure allocates nothing).
size_t Pass(iconv_t cd, const char* in, size_t in_bytes, size_t unit, const char* replacement, size_t replacement_bytes,
            char* out, size_t out_size) {
  char scratch[512];
  const bool counting = out == nullptr;
  char* const base = counting ? scratch : out;
  const size_t capacity = counting ? sizeof scratch : out_size;
  size_t counted = 0;  // counting: output already gone through the scratch buffer
  size_t used = 0;     // of base
  // Room for more: the scratch buffer starts over; a destination is too small.
  const auto make_room = [&] {
    if (!counting) return false;
    counted += used;
    used = 0;
    return true;
  };
  char* src = const_cast<char*>(in);
  size_t src_left = in_bytes;
  while (src_left > 0) {
    char* dst = base + used;
    size_t dst_left = capacity - used;
    const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    used = capacity - dst_left;
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      if (!make_room()) return kTooSmall;
      continue;
    }
    // EILSEQ or EINVAL (truncated sequence): replace one input unit.
    if (capacity - used < replacement_bytes && !make_room()) return kTooSmall;
    std::memcpy(base + used, replacement, replacement_bytes);
    used += replacement_bytes;
    const size_t skip = src_left < unit ? src_left : unit;
    src += skip;
    src_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return counted + used;
}

// Pass, but a destination too small for the output is left as it was: a
// fixed-size text that would not hold it keeps its old, terminated value.
// most: the largest output in_bytes can give; a destination that holds
// that much is written at once, a smaller one after a measure.
size_t Convert(iconv_t cd, const char* in, size_t in_bytes, size_t unit, const char* replacement,
               size_t replacement_bytes, char* out, size_t out_size, size_t most) {
  if (out != nullptr && out_size < most) {
    const size_t n = Pass(cd, in, in_bytes, unit, replacement, replacement_bytes, nullptr, 0);
    if (n > out_size) return kTooSmall;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return Pass(cd, in, in_bytes, unit, replacement, replacement_bytes, out, out_size);
}

// Plain ASCII is the same in both code pages and in wide text: such text
// is copied unit by unit without a converter.
template <class From>
bool IsAscii(const From* text, size_t units) {
  for (size_t i = 0; i < units; ++i)
    if (static_cast<unsigned long>(text[i]) >= 0x80) return false;
  return true;
}

template <class To, class From>
int CopyAscii(const From* src, size_t units, To* dst, int dst_size) {
  const int n = static_cast<int>(units);
  if (dst_size == 0) return n;
  if (dst == nullptr || n > dst_size) return 0;
  for (size_t i = 0; i < units; ++i) dst[i] = static_cast<To>(src[i]);
  return n;
}

// GB18030's two-byte codes: lead 0x81 to 0xFE, trail 0x40 to 0x7E or 0x80
// to 0xFE.
constexpr unsigned kTrails = 0xFF - 0x40;  // 0x7F's slot stays unused
constexpr std::size_t kTwoByteCodes = (0xFE - 0x81 + 1) * kTrails;

bool IsLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// Converts in (units of From) through iconv in as few calls as its
// refusals allow, and gives take(first, count, output) each run of units
// it accepted; a refused unit is passed over.
template <class From, class Take>
void IconvRuns(const char* to, const char* from, const std::vector<From>& in, Take&& take) {
  Converter converter(to, from);
  if (!converter.ok()) return;
  std::vector<char> out(in.size() * 4 + 4);
  std::size_t first = 0;
  while (first < in.size()) {
    char* src = const_cast<char*>(reinterpret_cast<const char*>(in.data() + first));
    size_t src_left = (in.size() - first) * sizeof(From);
    char* dst = out.data();
    size_t dst_left = out.size();
    const size_t r = iconv(converter.get(), &src, &src_left, &dst, &dst_left);
    const std::size_t done = in.size() - first - src_left / sizeof(From);
    take(first, done, std::string_view(out.data(), out.size() - dst_left));
    first += done;
    if (r != static_cast<size_t>(-1)) break;
    if (errno != EILSEQ) return;
    ++first;
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
  }
}

// The two-byte codes in both directions, filled from iconv's answers once
// (all codes in one pass each way), so that the Chinese text of a layout
// or a log line is converted by look-up instead of four passes through
// iconv. A 0 is what the tables do not hold: such text goes to iconv.
class TwoByteCodes {
 public:
  TwoByteCodes() {
    BuildDecode();
    BuildEncode();
  }
  // The wide character of the code (lead, trail), or 0.
  wchar_t Decode(unsigned char lead, unsigned char trail) const {
    return decode_[(lead - 0x81u) * kTrails + (trail - 0x40u)];
  }
  // The code of c as lead << 8 | trail, or 0 when c has no two-byte code.
  std::uint16_t Encode(wchar_t c) const {
    return static_cast<std::uint32_t>(c) <= 0xFFFF ? encode_[static_cast<std::uint32_t>(c)] : 0;
  }

 private:
  void BuildDecode() {
    // Each code's two bytes as they lie in memory, and its place in the
    // table.
    std::vector<std::array<char, 2>> codes;
    std::vector<std::uint32_t> places;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (!IsTrail(static_cast<unsigned char>(trail))) continue;
        codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
        places.push_back((lead - 0x81u) * kTrails + (trail - 0x40u));
      }
    }
    decode_.assign(kTwoByteCodes, 0);
    IconvRuns("WCHAR_T", "GB18030", codes, [&](std::size_t first, std::size_t count, std::string_view out) {
      if (out.size() != count * sizeof(wchar_t)) return;
      for (std::size_t i = 0; i < count; ++i) {
        wchar_t c;
        std::memcpy(&c, out.data() + i * sizeof(wchar_t), sizeof c);
        const auto u = static_cast<std::uint32_t>(c);
        if (u >= 0x80 && u <= 0xFFFF) decode_[places[first + i]] = static_cast<std::uint16_t>(u);
      }
    });
  }
  // The inverse of the decoding: iconv writes a character read from a
  // two-byte code as that code. A character two codes read as is left to
  // iconv.
  void BuildEncode() {
    encode_.assign(0x10000, 0);
    std::vector<bool> twice(0x10000);
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (!IsTrail(static_cast<unsigned char>(trail))) continue;
        const std::uint16_t c = decode_[(lead - 0x81u) * kTrails + (trail - 0x40u)];
        if (c == 0) continue;
        if (encode_[c] != 0) twice[c] = true;
        encode_[c] = static_cast<std::uint16_t>(lead << 8 | trail);
      }
    }
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
      if (twice[c]) encode_[c] = 0;
    }
  }

  std::vector<std::uint16_t> decode_;
  std::vector<std::uint16_t> encode_;
};

// Filled at the first conversion that needs them; never destroyed, as
// conversions may run while statics are destroyed.
const TwoByteCodes& Codes() {
  static const TwoByteCodes* codes = new TwoByteCodes;
  return *codes;
}

// What a direct conversion answers when the text needs iconv.
constexpr int kAskIconv = -1;

// out as WideCharToMultiByte answers it, for text of ASCII and two-byte
// codes only.
int WideToGb18030(const wchar_t* src, size_t chars, char* dst, int dst_size) {
  const TwoByteCodes& codes = Codes();
  size_t length = 0;
  for (size_t i = 0; i < chars; ++i) {
    if (static_cast<std::uint32_t>(src[i]) < 0x80) {
      ++length;
    } else if (codes.Encode(src[i]) != 0) {
      length += 2;
    } else {
      return kAskIconv;
    }
  }
  if (dst_size == 0) return static_cast<int>(length);
  if (length > static_cast<size_t>(dst_size)) return 0;
  for (size_t i = 0; i < chars; ++i) {
    if (static_cast<std::uint32_t>(src[i]) < 0x80) {
      *dst++ = static_cast<char>(src[i]);
    } else {
      const std::uint16_t code = codes.Encode(src[i]);
      *dst++ = static_cast<char>(code >> 8);
      *dst++ = static_cast<char>(code & 0xFF);
    }
  }
  return static_cast<int>(length);
}

// The wide text of text of ASCII and two-byte codes, written to dst (or
// only counted when dst_size is 0).
int Gb18030ToWide(const char* src, size_t bytes, wchar_t* dst, int dst_size) {
  const TwoByteCodes& codes = Codes();
  size_t length = 0;
  for (size_t i = 0; i < bytes; ++length) {
    const auto b = static_cast<unsigned char>(src[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (!IsLead(b) || i + 1 >= bytes || !IsTrail(static_cast<unsigned char>(src[i + 1])) ||
        codes.Decode(b, static_cast<unsigned char>(src[i + 1])) == 0)
      return kAskIconv;
    i += 2;
  }
  if (dst_size == 0) return static_cast<int>(length);
  if (length > static_cast<size_t>(dst_size)) return 0;
  for (size_t i = 0; i < bytes;) {
    const auto b = static_cast<unsigned char>(src[i]);
    if (b < 0x80) {
      *dst++ = b;
      ++i;
    } else {
      *dst++ = codes.Decode(b, static_cast<unsigned char>(src[i + 1]));
      i += 2;
    }
  }
  return static_cast<int>(length);
}

// The same for well-formed UTF-8 (no overlong forms, surrogates or
// characters past U+10FFFF); anything else is iconv's to replace.
int Utf8ToWide(const char* src, size_t bytes, wchar_t* dst, int dst_size) {
  size_t length = 0;
  const auto next = [&](size_t& i, std::uint32_t& c) {
    const auto b = static_cast<unsigned char>(src[i]);
    const size_t extra = b < 0x80                 ? 0
                         : b >= 0xC2 && b <= 0xDF ? 1
                         : b >= 0xE0 && b <= 0xEF ? 2
                         : b >= 0xF0 && b <= 0xF4 ? 3
                                                  : 4;
    if (extra == 4 || i + extra >= bytes) return false;
    c = extra == 0 ? b : b & (0x3Fu >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(src[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = c << 6 | (t & 0x3Fu);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
  };
  for (size_t i = 0; i < bytes; ++length) {
    std::uint32_t c = 0;
    if (!next(i, c)) return kAskIconv;
  }
  if (dst_size == 0) return static_cast<int>(length);
  if (length > static_cast<size_t>(dst_size)) return 0;
  for (size_t i = 0; i < bytes;) {
    std::uint32_t c = 0;
    next(i, c);
    *dst++ = static_cast<wchar_t>(c);
  }
  return static_cast<int>(length);
}

}  // namespace

int WideCharToMultiByte(unsigned code_page, const wchar_t* src, int src_len, char* dst, int dst_size) {
  if (src == nullptr || IconvName(code_page) == nullptr || dst_size < 0) return 0;
  const size_t chars = src_len < 0 ? std::wcslen(src) + 1 : static_cast<size_t>(src_len);
  if (IsAscii(src, chars)) return CopyAscii(src, chars, dst, dst_size);
  if (dst_size > 0 && dst == nullptr) return 0;
  if (code_page == kCodePageGb18030) {
    if (const int n = WideToGb18030(src, chars, dst, dst_size); n != kAskIconv) return n;
  }
  iconv_t cd = ConverterFor(code_page, false);
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  if (dst_size > 0 && dst == nullptr) return 0;
  const char q = '?';
  // A wide character gives at most four bytes.
  const size_t n = Convert(cd, reinterpret_cast<const char*>(src), chars * sizeof(wchar_t), sizeof(wchar_t), &q, 1,
                           dst_size == 0 ? nullptr : dst, static_cast<size_t>(dst_size), chars * 4);
  return n == kTooSmall ? 0 : static_cast<int>(n);
}

int MultiByteToWideChar(unsigned code_page, const char* src, int src_len, wchar_t* dst, int dst_size) {
  if (src == nullptr || IconvName(code_page) == nullptr || dst_size < 0) return 0;
  const size_t bytes = src_len < 0 ? std::strlen(src) + 1 : static_cast<size_t>(src_len);
  if (IsAscii(src, bytes)) return CopyAscii(src, bytes, dst, dst_size);
  if (dst_size > 0 && dst == nullptr) return 0;
  const int direct =
      code_page == kCodePageGb18030 ? Gb18030ToWide(src, bytes, dst, dst_size) : Utf8ToWide(src, bytes, dst, dst_size);
  if (direct != kAskIconv) return direct;
  iconv_t cd = ConverterFor(code_page, true);
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  if (dst_size > 0 && dst == nullptr) return 0;
  const wchar_t replacement = 0xFFFD;
  // A byte gives at most one wide character.
  const size_t n = Convert(cd, src, bytes, 1, reinterpret_cast<const char*>(&replacement), sizeof(wchar_t),
                           dst_size == 0 ? nullptr : reinterpret_cast<char*>(dst),
                           static_cast<size_t>(dst_size) * sizeof(wchar_t), bytes * sizeof(wchar_t));
  return n == kTooSmall ? 0 : static_cast<int>(n / sizeof(wchar_t));
}

std::string Utf8FromGb18030(std::string_view text) {
  if (IsAscii(text.data(), text.size())) return std::string(text);
  const int wide_length = MultiByteToWideChar(kCodePageGb18030, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(wide_length), L'\0');
  MultiByteToWideChar(kCodePageGb18030, text.data(), static_cast<int>(text.size()), wide.data(), wide_length);
  const int length = WideCharToMultiByte(kCodePageUtf8, wide.data(), wide_length, nullptr, 0);
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(kCodePageUtf8, wide.data(), wide_length, out.data(), length);
  return out;
}

}  // namespace os
