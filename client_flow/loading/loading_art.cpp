#include "client_flow/loading/loading_art.h"

#include <cstdint>

#include "core/log/log.h"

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

void NumberLine::Show(TUIStaticText& text, const char* prefix, int value, const char* suffix) {
  if (value == m_value) return;
  m_value = value;
  char line[64];
  g_SafeSprintf(line, sizeof line, "%s%d%s", prefix, value, suffix);
  text.SetText(line);
}

}  // namespace KOV_CLIENT
