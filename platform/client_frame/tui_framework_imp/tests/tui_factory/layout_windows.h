#pragma once
// Deleting the windows layouts made, for tests, fuzz targets and
// benchmarks: the factory leaves them to the window tree they join, whose
// windows let their children go, and dialogs join none (they are top
// level).
#include <vector>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace kit_test {

// Deletes the windows below window, deepest first; the windows a scrolling
// container embeds go with their container.
inline void DeleteChildWindows(KOV_CLIENT::TUIWnd& window) {
  const std::vector<KOV_CLIENT::TUIWnd*> children = window.GetChildren();
  auto* container = dynamic_cast<KOV_CLIENT::TUIScrollBarContainerDD*>(&window);
  for (KOV_CLIENT::TUIWnd* child : children) {
    DeleteChildWindows(*child);
    const bool embedded =
        container != nullptr && (child == &container->ListWindow() || child == &container->ScissorWindow());
    if (!embedded) delete child;
  }
}

// Deletes the windows below parent, then every other top-level window of
// parent's host UI object with its tree (the dialogs a layout made): for
// callers whose only window of their own on that host is parent.
inline void DeleteLayoutWindows(KOV_CLIENT::TUIWnd& parent) {
  DeleteChildWindows(parent);
  std::vector<KOV_CLIENT::TUIWnd*> top_level;
  for (const auto& [native, window] : *KOV_CLIENT::TUIWnd::GetHostWndMap())
    if (window != &parent && window->GetParent() == nullptr && window->GetHostUI() == parent.GetHostUI())
      top_level.push_back(window);
  for (KOV_CLIENT::TUIWnd* window : top_level) {
    DeleteChildWindows(*window);
    delete window;
  }
}

}  // namespace kit_test
