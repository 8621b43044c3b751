#pragma once
// The vertical scroll bar over a native scroll bar (kind 10), always a
// child. Its scroll callback becomes wnd_signal::kScroll; the end of any
// animation of the bar is wnd_signal::kScrollAnimation with state 0.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIScrollBar_Adv : public TUIWnd {
 public:
  // Record ScrollBarDataAdv; resource, scroll resource "NewScrBar", scroll
  // background "NewScrBarBackPic".
  TUIScrollBar_Adv();
  ~TUIScrollBar_Adv() override;
  // The parent is required. Registers the scroll and release callbacks, then
  // total 1, page 1 and position 0 (through SetPos).
  int Create(IUIWnd* parent) override;
  // Clears the animation, then wnd_signal::kScrollAnimation (id, 0).
  void OnAnimationEnd(I_UI_Animation_Ani* animation) override;

  // The native bar's operations; nothing (and 0) without the face.
  virtual void SetTotalLength(int length);
  virtual int PassA(int value);
  virtual void SetPageLength(int length);
  virtual void SetPos(int position);
  virtual int GetPos();
  // wnd_signal::kScroll (id, code, position).
  virtual void OnScroll(int code, int position);
  virtual void OnScrollRelease(int, int) {}

  // Layout keys; texts GB18030, handed on wide.
  void SetButtonHeight(int height);
  void SetEndButtonSize(int size);
  void SetUpDownSize(int size);
  void SetFixSize(int size);
  void SetHeadTailSize(int head, int tail);
  void SetVertical(bool vertical);
  void SetScrollAlways(bool always);
  void SetScrollRes(const char* resource);
  void SetScrollBack(const char* resource);

 protected:
  // Create for the bar kinds (10, or the animated bar's 11).
  int CreateBar(int kind, IUIWnd* parent);
};

}  // namespace KOV_CLIENT
