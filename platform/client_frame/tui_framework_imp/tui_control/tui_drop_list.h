#pragma once
// A drop list over a native drop list (kind 7), always a child. Its own
// animation is a TUI_AniDropListUpdate, which also serves the floating list.
#include <string>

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
  // The item at that position becomes the current one; nothing without a
  // native drop list.
  void SetCurSel(int index);
  // The current item's text in GB18030; "" without one.
  std::string GetCurText();
  // Tells the widget observer, then emits.
  void OnSelect(int index);
  // Closing the list clears the current animation; then the shown byte alone.
  void OnListShow(bool shown);
  void OnListEvent();
  void OnTextChange();

  // Layout keys; the cursor and the scroll bar's resources GB18030, handed
  // on wide, the frame resource as it is.
  void SetCaretHeight(int height);
  void SetCaretWidth(int width);
  void SetCursorUir(const char* resource);
  void SetFrameS(int a, int b, int c);
  void SetFrameRes(const char* resource);
  void SetListTile(int a, int b);
  void SetSelLineT(int a, int b);
  void SetFLOffsetX(int offset);
  void SetFLOffsetW(int offset);
  // (a, b, c, d): the X offset (a, b, c), then the Y offset (a, b, d).
  void SetMRTextOffset(int a, int b, int c, int d);
  // The drop list's own scroll bar, asked for on every call.
  void SetScrollAlways(bool always);
  void SetScrollBack(const char* resource);
  void SetEndButtonSize(int size);
  void SetFixSize(int size);
  void SetHeadTailSize(int head, int tail);
  void SetScrollRes(const char* resource);
  void SetUpDownSize(int size);

 private:
  // Replaces the own animation of a just created native window.
  int WithDropListAnimation(bool had_native, int rc);
  // The operation of the native drop list's scroll bar with values; nothing
  // without the drop list or its bar.
  template <class R, class... P, class... A>
  void ForwardToBar(R (I_ScrollBar_Adv::*operation)(P...), A... values);
};

}  // namespace KOV_CLIENT
