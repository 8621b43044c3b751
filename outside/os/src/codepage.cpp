#include "os/codepage.h"

#include <iconv.h>
#include <cerrno>

#include <cstring>
#include <cwchar>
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

// Converts all of in (in_bytes) and returns the output bytes; unconvertible
// input units are replaced and skipped.
std::vector<char> Convert(iconv_t cd, const char* in, size_t in_bytes, size_t unit, const char* replacement,
                          size_t replacement_bytes) {
  std::vector<char> out(in_bytes * 4 + 16);
  char* src = const_cast<char*>(in);
  size_t src_left = in_bytes;
  size_t used = 0;
  while (src_left > 0) {
    char* dst = out.data() + used;
    size_t dst_left = out.size() - used;
    const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    used = out.size() - dst_left;
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ or EINVAL (truncated sequence): replace one input unit.
    if (out.size() - used < replacement_bytes) out.resize(out.size() * 2 + replacement_bytes);
    std::memcpy(out.data() + used, replacement, replacement_bytes);
    used += replacement_bytes;
    const size_t skip = src_left < unit ? src_left : unit;
    src += skip;
    src_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(used);
  return out;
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
  const char q = '?';
  const std::vector<char> out =
      Convert(cd, reinterpret_cast<const char*>(src), chars * sizeof(wchar_t), sizeof(wchar_t), &q, 1);
  const int n = static_cast<int>(out.size());
  if (dst_size == 0) return n;
  if (dst == nullptr || n > dst_size) return 0;
  std::memcpy(dst, out.data(), out.size());
  return n;
}

int MultiByteToWideChar(unsigned code_page, const char* src, int src_len, wchar_t* dst, int dst_size) {
  if (src == nullptr || IconvName(code_page) == nullptr || dst_size < 0) return 0;
  const size_t bytes = src_len < 0 ? std::strlen(src) + 1 : static_cast<size_t>(src_len);
  if (IsAscii(src, bytes)) return CopyAscii(src, bytes, dst, dst_size);
  iconv_t cd = ConverterFor(code_page, true);
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  const wchar_t replacement = 0xFFFD;
  const std::vector<char> out =
      Convert(cd, src, bytes, 1, reinterpret_cast<const char*>(&replacement), sizeof(wchar_t));
  const int n = static_cast<int>(out.size() / sizeof(wchar_t));
  if (dst_size == 0) return n;
  if (dst == nullptr || n > dst_size) return 0;
  std::memcpy(dst, out.data(), out.size());
  return n;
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
