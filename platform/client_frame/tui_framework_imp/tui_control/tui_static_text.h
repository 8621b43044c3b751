#pragma once
// A text over a native static text (kind 1).
#include <string>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIStaticText : public TUIWnd {
 public:
  TUIStaticText();
  ~TUIStaticText() override;
  int Create(IUIWnd* parent) override;

  // Layout key "Text": GB18030, shown wide.
  void SetText(const char* text);
  void SetTextString(const std::string& text) { SetText(text.c_str()); }
  // A text already wide, as the host takes it: nothing to convert.
  void SetWideText(const wchar_t* text);
  // Layout key "TextAlign_ST": both alignments to the native text.
  void SetTextAlign(int horizontal, int vertical);
  // Before creation: the record's two static-text values.
  void SetDataPair(int a, int b);
};

}  // namespace KOV_CLIENT
