#include "client_flow/loading/loading_art.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "core/text/text_convert.h"

namespace KOV_CLIENT {

const char* g_LoadingBackgroundArt(HostUI* host) {
  if (host == nullptr) return "loading_enter";
  const char* art = host->IsNarrowScreen() ? "loading_enter_narrow" : "loading_enter";
  const int width = host->GetScreenWidth();
  const int height = host->GetScreenHeight();
  if ((width == 1366 && height == 768) || (width == 1280 && height == 720) || (width == 1920 && height == 1080))
    return "loading_enter_1080";
  if (width == 1280 && height == 768) return "loading_enter_1152";
  return art;
}

int g_BarFillWidth(TUIWnd& back, int value) {
  UIRect rect{};
  back.CopyArea(&rect);
  // Widened so that no value the caller passes can overflow; every product
  // a 32-bit computation holds comes out the same.
  const std::int64_t fill = (static_cast<std::int64_t>(rect.right) - rect.left) * value / 100;
  return static_cast<int>(fill);
}

void BarFill::Show(TUIImage& fill, int width) {
  if (width == m_width) return;
  m_width = width;
  fill.SetVisibleRange(0, width);
}

namespace {

template <std::size_t N>
void WidePiece(wchar_t (&piece)[N], const char* gb18030) {
  MultiByteToWide wide(gb18030);
  if (wide.wide() != nullptr) std::wcsncpy(piece, wide.wide(), N - 1);
}

wchar_t* Append(wchar_t* at, const wchar_t* piece) {
  while (*piece != 0) *at++ = *piece++;
  return at;
}

}  // namespace

NumberLine::NumberLine(const char* prefix, const char* suffix) {
  WidePiece(m_prefix, prefix);
  WidePiece(m_suffix, suffix);
}

void NumberLine::Show(TUIStaticText& text, int value) {
  if (value == m_value) return;
  m_value = value;
  // Both pieces, the sign and ten digits, the zero.
  wchar_t line[2 * kPieceChars + 12];
  wchar_t* at = Append(line, m_prefix);
  char digits[12];
  const char* digits_end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (const char* c = digits; c != digits_end; ++c) *at++ = static_cast<wchar_t>(*c);
  at = Append(at, m_suffix);
  *at = 0;
  text.SetWideText(line);
}

}  // namespace KOV_CLIENT
