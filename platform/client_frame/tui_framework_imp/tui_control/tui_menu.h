#pragma once
// A pop-up menu over a native menu (kind 13), whose items are appended by id
// and text; choosing an item emits wnd_signal::kMenuItemA and then
// wnd_signal::kMenuItemChosen.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIMenu : public TUIWnd {
 public:
  // Record MenuData; resource "NshopCardDLlist", the style block's
  // flags_b[0] set and size pair (8, 8).
  TUIMenu();
  ~TUIMenu() override;
  int Create(IUIWnd* parent) override;

  // kMenuItemA (item id), then kMenuItemChosen (id, item id).
  virtual void OnItemEventA(int item_id);
  virtual void OnMenuEventA();
  virtual void OnMenuEventB();
  virtual void OnItemEventB(int item_id);

  // The host's new item (null: none, and nothing registered), its callbacks
  // leading to OnItemEventA and OnItemEventB.
  IUIMenuItem* AppendMenuItem(int id, const char* text);
  // Layout key "AppendItem": the same, without the item.
  void AppendItem(int id, const char* text) { AppendMenuItem(id, text); }
  // Layout keys; texts GB18030, handed on wide.
  void SetItemFont(int id, const char* font);
  void SetItemResource(int id, const char* resource);
  void SetItemIsArrow(int id, bool arrow);
  void SetTextAlign(int align);
};

}  // namespace KOV_CLIENT
