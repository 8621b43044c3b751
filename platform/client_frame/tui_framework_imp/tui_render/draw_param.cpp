/*
 * Appending a window already listed changes nothing, so it keeps its first place in the drawing
 * order.
 */
#include "platform/client_frame/tui_framework_imp/tui_render/draw_param.h"

#include <algorithm>

#include "core/assert.h"

namespace KOV_CLIENT {

void TUIDrawParam::AddWindow(TUIWnd* window) {
  KOV_ASSERT(window != nullptr);
  if (window == nullptr || std::find(windows.begin(), windows.end(), window) != windows.end()) return;
  windows.push_back(window);
}

}  // namespace KOV_CLIENT
