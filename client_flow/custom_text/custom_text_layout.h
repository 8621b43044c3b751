#pragma once
// The layout records the two custom-text windows share: a 256 by 256 window
// at the origin and its text control, in the kit's record fields (mode
// values, alignment, layout values, offsets: their meaning is the host's).
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT::custom_text_layout {

inline void FillWindow(TUIWnd& window, const char* name) {
  WndData* data = window.GetWndData();
  if (data == nullptr) return;
  window.SetDataName(name);
  data->group[2] = 0;
  data->group[3] = 0;
  data->rect = UIRect{0, 256, 256, 0};
  data->value_b = 0;
  data->value_c = 2;
  data->mode = 8;
  data->size_pair[0] = data->size_pair[1] = 16;
}

inline void FillControl(TUIWnd& control, const char* name, const char* font, const UIRect& rect) {
  WndData* data = control.GetWndData();
  if (data == nullptr) return;
  control.SetDataName(name);
  control.SetDataFontID(font);
  data->group[2] = 0;
  data->group[3] = 0;
  data->rect = rect;
  data->value_c = 2;
  data->values_b[0] = data->values_b[1] = 3;
  data->mode = 8;
  data->size_pair[0] = data->size_pair[1] = 16;
}

}  // namespace KOV_CLIENT::custom_text_layout
