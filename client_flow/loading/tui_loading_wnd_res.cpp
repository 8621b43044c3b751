/*
 * Builds the start-up loading window's layout: records first, then the native window, then the
 * children and their per-size entries. The steps are virtual and called from Create, so a derived
 * class can replace one or use the empty hooks between them. Images are registered from OnCreated,
 * not from Create.
 */
#include "client_flow/loading/tui_loading_wnd_res.h"

namespace KOV_CLIENT {
namespace {

constexpr UIRect kDesignScreen{0, 1200, 1920, 0};
// Shared by the bar's background and its fill, so that a full fill covers the background exactly.
constexpr UIRect kBarRect{0, 75, 1569, 0};

struct ScreenPosition {
  int width, height, x, y;
};
// Where the tip sits at the common screen sizes.
constexpr ScreenPosition kTipPositions[] = {
    {1600, 1200, 0, 70}, {1280, 1024, 0, 60}, {1024, 768, 0, 45}, {800, 600, 0, 35}};

constexpr const char* kLayoutImages[] = {"Zk2_loading_BK", "loadingtongyuongBar", "loadingtongyongBarBk"};

// A null image leaves the record's resource unset, as the tip text needs.
void FillRecord(TUIWnd& child, const char* name, const char* image, const UIRect& rect) {
  WndData* data = child.GetWndData();
  if (data == nullptr) return;
  child.SetDataName(name);
  if (image != nullptr) child.SetDataResourceID(image);
  data->rect = rect;
}

}  // namespace

TUILoadingWndRes::~TUILoadingWndRes() = default;

// The window's record must be ready before TUIWindow::Create, and the children's records before
// CreateChildren. A failed window returns before any hook or child.
int TUILoadingWndRes::Create(IUIWnd* parent) {
  InitWndData();
  if (TUIWindow::Create(parent) != 0) return -1;
  PreLayout();
  InitChildData();
  CreateChildren();
  InitMultiResolution();
  PostLayoutA();
  PostLayoutB();
  PostLayoutC();
  return 0;
}

void TUILoadingWndRes::OnCreated() {
  TUIWindow::OnCreated();
  // Without a native window nothing is registered.
  if (GetNativeWnd() != nullptr) RegisterLayoutRes();
}

void TUILoadingWndRes::RegisterLayoutRes() {
  HostUI* host = GetHostUI();
  IUIResourceRegistry* registry = host != nullptr ? host->GetUIResourceRegistry() : nullptr;
  if (registry == nullptr) return;
  for (const char* image : kLayoutImages) registry->RegisterImage(image);
}

void TUILoadingWndRes::InitWndData() {
  if (WndData* data = GetWndData()) {
    SetDataName("LoadingWnd");
    data->rect = kDesignScreen;
  }
}

void TUILoadingWndRes::InitChildData() {
  FillRecord(loading_BK, "loading_BK", "Zk2_loading_BK", kDesignScreen);
  FillRecord(Image3, "Image3", "loadingtongyongBarBk", kBarRect);
  FillRecord(Image2, "Image2", "loadingtongyuongBar", kBarRect);
  FillRecord(StaticText0, "StaticText0", nullptr, UIRect{0, 30, 1584, 0});
  if (StaticText0.GetWndData() != nullptr) {
    StaticText0.SetDataFontID("BTjs_PressDown_sk55");
    StaticText0.SetDataCaption("Tips");
  }
}

void TUILoadingWndRes::CreateChildren() {
  loading_BK.CreateChild(this);
  Image3.CreateChild(this);
  Image2.CreateChild(this);
  StaticText0.CreateChild(this);
  StaticText0.SetMRRectNarrow(0, 44, 1599, 0);
  // One entry per listed size; the tip sits lower on smaller screens, from 70 at 1600x1200 down to
  // 35 at 800x600.
  for (const ScreenPosition& at : kTipPositions) StaticText0.SetMRPosition(at.width, at.height, at.x, at.y);
}

void TUILoadingWndRes::InitMultiResolution() {
  SetMRPosition(1280, 720, 0, 0);
  SetMRRect(1440, 900, 0, 900, 1440, 0);
}

}  // namespace KOV_CLIENT
