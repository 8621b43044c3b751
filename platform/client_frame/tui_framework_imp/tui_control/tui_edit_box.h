#pragma once
// The single-line edit box over a native edit box (kind 2), always a child.
// Its callbacks become window signals after the widget observer hears of
// them; gaining and losing the focus tells the cloud bridge first. A box of
// the host's password input type never hands its text to the observer.
#include <string>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIEditBox : public TUIWnd {
 public:
  // Record EditBoxData (edit parameter 120); resource "star_chatLine"; the
  // style block's value_d 2 and size pair (5, 5).
  TUIEditBox();
  ~TUIEditBox() override;
  // The parent is required. The record's edit callback leads to OnEditEvent;
  // the native callbacks to OnTextChanged, OnEditEventA and OnEditEventB;
  // then PrepareInput.
  int Create(IUIWnd* parent) override;
  // The bridge's focus command, then wnd_signal::kEditSetFocus in place of
  // the base signal.
  void OnSetFocus() override;
  // The bridge's unfocus command, then the base behaviour.
  void OnKillFocus() override;

  virtual int EditOpA(int value);
  virtual int EditOpB(int value);
  virtual int EditOpC(int value);
  virtual int EditOpD(int value);
  // The observer's OnEditEvent, then wnd_signal::kEditEvent.
  virtual void OnEditEvent();
  // The observer's OnEditText with the text ("" for a password box), then
  // wnd_signal::kEditTextChanged.
  virtual void OnTextChanged();
  virtual void OnEditEventA();
  virtual void OnEditEventB();

  // The box's text, GB18030; "" without a native box.
  std::string GetText() override;
  // Layout key "Text_EB".
  void SetText(const char* text);
  // Layout keys; texts GB18030, handed on wide except the cursor resource.
  void SetHelpText(const char* text);
  void SetMaxInputLen(int length);
  void SetTextStartX(int x);
  void SetCursorResource(const char* resource);
  // Kept: a box of IUIEditBox::kPasswordInputType holds a secret.
  void SetInputType(int type);
  void SetCaretWidth(int width);
  void SetCaretHeight(int height);
  // (a, b, c) as the X offset, then (a, b, d) as the Y offset.
  void SetMRTextOffset(int a, int b, int c, int d);

  bool IsPassword() const { return m_inputType == IUIEditBox::kPasswordInputType; }

 private:
  int m_inputType = 0;
};

}  // namespace KOV_CLIENT
