#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

#include <new>

namespace KOV_CLIENT {

TUIWindow::TUIWindow() {
  MakeWndData<WndData>();
  if (WndData* data = GetWndData()) {
    data->size_pair[0] = 35;
    data->size_pair[1] = 35;
  }
}

TUIWindow::~TUIWindow() { DeleteWndData(); }

int TUIWindow::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) return -1;
  const int rc = CreateHostWnd(16, GetWndData(), parent);
  if (IUIWidgetObserver* observer = Observer()) observer->RegisterWidget(this, "TUIWindow");
  return rc;
}

TUIFrameWnd::TUIFrameWnd() {
  MakeWndData<WndData>();
  if (WndData* data = GetWndData()) {
    data->group[0] = 3;
    data->group[1] = 3;
    data->group[2] = 0;
    data->group[3] = 0;
    data->rect = UIRect{0, 1200, 1920, 0};
    SetDataResourceID("star_ui_newback");
  }
}

TUIFrameWnd::~TUIFrameWnd() { DeleteWndData(); }

int TUIFrameWnd::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) return -1;
  if (IUIWidgetObserver* observer = Observer()) observer->RegisterWidget(this, "TUIFrameWnd");
  return CreateHostWnd(16, GetWndData(), parent);
}

}  // namespace KOV_CLIENT
