#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"

#include <new>

#include "core/text/text_convert.h"

namespace KOV_CLIENT {

TUIStaticText::TUIStaticText() { MakeWndData<StaticTextData>(); }

TUIStaticText::~TUIStaticText() { DeleteWndData(); }

int TUIStaticText::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) return -1;
  return CreateHostWnd(1, GetWndData(), parent);
}

void TUIStaticText::SetText(const char* text) { ForwardTo(&IUIStaticText::SetText, MultiByteToWide(text)); }

void TUIStaticText::SetWideText(const wchar_t* text) { ForwardTo(&IUIStaticText::SetText, text); }

void TUIStaticText::SetTextAlign(int horizontal, int vertical) {
  ForwardTo(&IUIStaticText::SetTextAlign, horizontal, vertical);
}

void TUIStaticText::SetDataPair(int a, int b) {
  if (auto* data = WndDataAs<StaticTextData>()) {
    data->text_values[0] = a;
    data->text_values[1] = b;
  }
}

}  // namespace KOV_CLIENT
