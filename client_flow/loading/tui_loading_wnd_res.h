#pragma once
// The layout class of the start-up loading window: "LoadingWnd" over the
// whole design screen with its background art, the bar's background and
// fill, and the tip text, all built in code.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

class TUILoadingWndRes : public TUIWindow {
 public:
  TUILoadingWndRes() = default;
  ~TUILoadingWndRes() override;

  // InitWndData, the window (-1 when it could not be created), then the
  // hooks, InitChildData, CreateChildren, InitMultiResolution; 0.
  int Create(IUIWnd* parent) override;
  // After the create: RegisterLayoutRes.
  void OnCreated() override;
  // The layout's three images handed to the host's UI resource registry.
  virtual void RegisterLayoutRes();

  // PreLayout runs before the children's records, the other three after
  // the window's own entries.
  virtual void PreLayout() {}
  virtual void PostLayoutA() {}
  virtual void PostLayoutB() {}
  virtual void PostLayoutC() {}
  // The children's records, before they are created.
  virtual void InitChildData();
  virtual void ReservedLayout() {}
  // Each child under the window, then its narrow-screen rectangle and
  // per-resolution positions.
  virtual void CreateChildren();
  // The window's own per-resolution entries.
  virtual void InitMultiResolution();
  // The window's own record.
  virtual void InitWndData();

 protected:
  TUIWindow loading_BK;       // background art
  TUIImage Image3;            // the bar's background: its width is the bar's
  TUIImage Image2;            // the bar's fill
  TUIStaticText StaticText0;  // the tip
};

}  // namespace KOV_CLIENT
