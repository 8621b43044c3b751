#include "client_flow/loading/tui_cover_windows.h"

#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace KOV_CLIENT {
namespace {

constexpr UIRect kDesignScreen{0, 1200, 1920, 0};

// The statuses the topmost full window may show in, in this order (54, 58,
// 59 and 60 have no name).
constexpr std::int32_t kTopmostStatuses[] = {CUS_InHall,
                                             CUS_MINI_Gamehall,
                                             CUS_Zk2_WaitingRoom,
                                             CUS_Zk2_InGame,
                                             CUS_MarriageTree,
                                             54,
                                             CUS_Zk2_PhotoStudio,
                                             58,
                                             59,
                                             60,
                                             CUS_Zk2_VIDEO_LIVE};

struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kWholeScreenSizes[] = {{1920, 1080}, {1280, 1024}, {1280, 768}, {1280, 720}, {1366, 768}};

void RegisterImage(HostUI* host, const char* name) {
  if (IUIResourceRegistry* registry = host != nullptr ? host->GetUIResourceRegistry() : nullptr)
    registry->RegisterImage(name);
}

}  // namespace

TUILostFocusWndRes::~TUILostFocusWndRes() = default;

int TUILostFocusWndRes::Create(IUIWnd* parent) {
  if (WndData* data = GetWndData()) {
    SetDataName("LostFocusWnd");
    SetDataResourceID("Sys_Black");
    data->rect = kDesignScreen;
  }
  if (TUIWindow::Create(parent) != 0) return -1;
  BeforeCreateChildren();
  if (WndData* data = Image0.GetWndData()) {
    Image0.SetDataName("Image0");
    Image0.SetDataResourceID("loading_tipstis");
    data->rect = UIRect{0, 159, 236, 0};
  }
  Image0.CreateChild(this);
  AfterCreateChildren();
  RegisterImage(GetHostUI(), "loading_tipstis");
  RegisterImage(GetHostUI(), "Sys_Black");
  return 0;
}

TUILostFocusWnd::~TUILostFocusWnd() = default;

int TUILostFocusWnd::Create(IUIWnd* parent) { return TUILostFocusWndRes::Create(parent); }

void TUILostFocusWnd::EmitSerialSignal() { EmitSignal(wnd_signal::kMessageBox, GetInstanceID()); }

TUITopmostFullWindowRes::~TUITopmostFullWindowRes() = default;

int TUITopmostFullWindowRes::Create(IUIWnd* parent) {
  if (WndData* data = GetWndData()) {
    SetDataName("TopmostFullWindow");
    SetDataResourceID("Sys_black");
    data->rect = kDesignScreen;
  }
  if (TUIDialog::Create(parent) != 0) return -1;
  for (const ScreenSize& size : kWholeScreenSizes) SetMRRect(size.width, size.height, 0, size.height, size.width, 0);
  SetMRRectNarrow(0, 1200, 1600, 0);
  RegisterImage(GetHostUI(), "Sys_black");
  return 0;
}

TUITopmostFullWindow::~TUITopmostFullWindow() = default;

int TUITopmostFullWindow::Create(IUIWnd* parent) {
  if (TUITopmostFullWindowRes::Create(parent) != 0) return -1;
  InitCondition();
  return 0;
}

void TUITopmostFullWindow::InitCondition() {
  SetCondWndName("TUIDialog_TopmostFullWindow");
  CondWndInfo* info = GetCondInfo();
  info->type = kCondType;
  info->change = &m_change;
  info->retain = &m_retain;
  for (std::int32_t status : kTopmostStatuses) m_change.AddStatus(status);
}

void TUITopmostFullWindow::ShowAnimated(bool show) {
  I_ConditionedWndMng* manager = GetManager();
  if (manager == nullptr) return;
  if (show) {
    manager->RegisterWnd(this);
  } else {
    manager->UnregisterWnd(this);
  }
}

bool TUITopmostFullWindow::IsCondWndVisible() {
  IUIWnd* native = GetNativeWnd();
  return native != nullptr && native->IsVisible();
}

void TUITopmostFullWindow::ShowCondWnd(bool show) {
  if (show) {
    TUIDialog::ShowAnimated(true);
  } else if (IsCondWndVisible()) {
    TUIDialog::ShowAnimated(false);
  }
}

}  // namespace KOV_CLIENT
