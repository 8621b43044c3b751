/*
 * Each constructor measures the result, takes room for it and fills it, except that pure ASCII
 * going to wide text is widened directly. The direction set at construction tells the one
 * destructor which side was produced.
 */
#include "core/text/text_convert.h"

#include <cstddef>

#include "os/codepage.h"

namespace {
unsigned CodePage(bool utf8) { return utf8 ? os::kCodePageUtf8 : os::kCodePageGb18030; }
}  // namespace

WideToMultiByte::WideToMultiByte(const wchar_t* wide, bool utf8) : WideToMultiByte(kWideToMultiByte, nullptr, wide) {
  if (wide == nullptr) return;
  const int size = os::WideCharToMultiByte(CodePage(utf8), wide, -1, nullptr, 0);
  // A size of 0 still gets one zeroed element, so a failed conversion leaves an empty text, not
  // null.
  multibyte_ = Room<char>(size);
  if (size > 0) os::WideCharToMultiByte(CodePage(utf8), wide, -1, multibyte_, size);
}

MultiByteToWide::MultiByteToWide(const char* multibyte, bool utf8)
    : WideToMultiByte(kMultiByteToWide, multibyte, nullptr) {
  if (multibyte == nullptr) return;
  // ASCII reads the same in both code pages: widened in one pass, without
  // asking the code page for the size first.
  std::size_t length = 0;
  unsigned bits = 0;
  for (; multibyte[length] != 0; ++length) bits |= static_cast<unsigned char>(multibyte[length]);
  if (bits < 0x80) {
    // Room zero-fills, so the extra element is already the terminator.
    wide_ = Room<wchar_t>(static_cast<int>(length + 1));
    for (std::size_t i = 0; i < length; ++i) wide_[i] = static_cast<wchar_t>(multibyte[i]);
    return;
  }
  const int size = os::MultiByteToWideChar(CodePage(utf8), multibyte, -1, nullptr, 0);
  wide_ = Room<wchar_t>(size);
  if (size > 0) os::MultiByteToWideChar(CodePage(utf8), multibyte, -1, wide_, size);
}

WideToMultiByte::~WideToMultiByte() {
  // The other side is the caller's pointer with its const cast away and must not be freed.
  if (direction_ == kWideToMultiByte) {
    if (!Inline(multibyte_)) delete[] multibyte_;
    multibyte_ = nullptr;
  } else {
    if (!Inline(wide_)) delete[] wide_;
    wide_ = nullptr;
  }
}
