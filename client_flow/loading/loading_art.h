#pragma once
// What the loading windows share: the background art by screen size, and
// their progress bars and percentage lines, which reach the host only when
// what they show changes (a frame that shows the same value allocates and
// tells nothing).
#include <climits>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"

namespace KOV_CLIENT {

// "loading_enter_narrow" on a narrow screen, else "loading_enter"; then the
// screen size decides last: 1366x768, 1280x720 and 1920x1080 give
// "loading_enter_1080", 1280x768 "loading_enter_1152". Without a host
// "loading_enter".
const char* g_LoadingBackgroundArt(HostUI* host);

// The fill width of a bar at value percent: the width of back's host
// rectangle (right minus left) times value over 100, truncated.
int g_BarFillWidth(TUIWnd& back, int value);

// A bar fill's visible range 0..width, given again only when width moves.
class BarFill {
 public:
  void Show(TUIImage& fill, int width);

 private:
  int m_width = INT_MIN;
};

// A line prefix + the decimal value + suffix (GB18030, each cut to
// kPieceChars characters), given again only when the value moves. The
// pieces are made wide once: a line that moves every frame converts
// nothing.
class NumberLine {
 public:
  static constexpr int kPieceChars = 24;

  NumberLine(const char* prefix, const char* suffix);
  void Show(TUIStaticText& text, int value);

 private:
  wchar_t m_prefix[kPieceChars + 1] = {};
  wchar_t m_suffix[kPieceChars + 1] = {};
  int m_value = INT_MIN;
};

}  // namespace KOV_CLIENT
