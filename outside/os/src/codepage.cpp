#include "os/codepage.h"

#include <iconv.h>
#include <cerrno>

#include <cstring>
#include <cwchar>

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

}  // namespace

int WideCharToMultiByte(unsigned code_page, const wchar_t* src, int src_len, char* dst, int dst_size) {
  if (src == nullptr || IconvName(code_page) == nullptr || dst_size < 0) return 0;
  const size_t chars = src_len < 0 ? std::wcslen(src) + 1 : static_cast<size_t>(src_len);
  if (IsAscii(src, chars)) return CopyAscii(src, chars, dst, dst_size);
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
