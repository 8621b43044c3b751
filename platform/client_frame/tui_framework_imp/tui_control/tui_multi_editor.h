#pragma once
// The multi-line editor over a native editor (kind 25). Its callbacks become
// window signals; gaining and losing the focus tells the cloud bridge first.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIScrollBar_Adv;

class TUIMultiEditor : public TUIWnd {
 public:
  TUIMultiEditor();
  ~TUIMultiEditor() override;
  // Registers the editor's callbacks, then tells the observer of the widget.
  int Create(IUIWnd* parent) override;
  // The bridge's focus command, then the base behaviour.
  void OnSetFocus() override;
  // The bridge's unfocus command, then the base behaviour.
  void OnKillFocus() override;

  virtual void OnEditEventC();

  // The native callbacks.
  void OnEditEventF();
  void OnEditEventA();
  void OnEditEventB();
  void OnEditEventD();
  void OnEditEventE();
  // The text converted to GB18030; a null text emits nothing.
  void OnTextA(const wchar_t* text);
  void OnTextB(const wchar_t* text);

  // Layout keys; the cursor resource is GB18030, handed on wide.
  void SetMaxInputLen(int length);
  void SetMaxLine(int lines);
  void SetSingleLineMode(bool single);
  void SetCursorResource(const char* resource);
  void SetMarginLeft(int margin);
  void SetMarginRight(int margin);
  void SetMarginTop(int margin);
  void SetCursorHeight(int height);
  void SetMRCursorHeight(int screen_width, int screen_height, int height);
  void SetSpaceBetweenLine(int space);
  void SetMRSpaceBetweenLine(int screen_width, int screen_height, int space);
  void SetSpaceToBottom(int space);
  void SetMRSpaceToBottom(int screen_width, int screen_height, int space);
  // Layout key "BindScrollBar_ME": a created bar's native scroll bar; any
  // other bar binds nothing.
  void BindScrollBar(TUIScrollBar_Adv* bar);
};

}  // namespace KOV_CLIENT
