#pragma once
// A drop list over a native drop list (kind 7), always a child. Its own
// animation is a TUI_AniDropListUpdate, which also serves the floating list.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIDropList : public TUIWnd {
 public:
  // Frame "NshopCard" (12, 12, 120), tiles (12, 12), selection line (4, 4),
  // offsets 0, scroll resources "NewScrBar" and "NewScrBarBackPic".
  TUIDropList();
  ~TUIDropList() override;
  int CreateTopLevel(HostUI* host_ui) override;
  int CreateChild(TUIWnd* parent) override;
  // The parent is required.
  int Create(IUIWnd* parent) override;

  // The native selection; 0 without a native drop list.
  virtual int GetSelection();
  void AddItem(int value, const char* text, bool flag);
  // Tells the widget observer, then emits.
  void OnSelect(int index);
  // Closing the list clears the current animation; then the shown byte alone.
  void OnListShow(bool shown);
  void OnListEvent();
  void OnTextChange();

 private:
  // Replaces the own animation of a just created native window.
  int WithDropListAnimation(bool had_native, int rc);
};

}  // namespace KOV_CLIENT
