/*
 * Runs a pop-up menu in a native host window and reports its events as signals. Create hooks the
 * callbacks of the menu as a whole, while AppendMenuItem hooks those of each new item. An item
 * callback receives only the host's item, so the helpers below find the TUIMenu behind it and call
 * the event method with the item's ID.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_menu.h"

#include <new>

#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

// The item's menu window, when it is a live TUIMenu.
TUIMenu* MenuOf(IUIMenuItem* item) {
  // A null item or menu passes through the casts as null. The last cast gives null for a window of
  // another class, and the callback then does nothing.
  IUIMenu* menu = item != nullptr ? item->GetMenu() : nullptr;
  return dynamic_cast<TUIMenu*>(TUIWnd::FromHostWnd(dynamic_cast<IUIWnd*>(menu)));
}

// The event method is a template argument, so each instance is a plain function that needs no
// context pointer. The call through the member pointer is virtual, so a derived menu's override is
// reached.
template <void (TUIMenu::*Event)(int)>
void ItemCallback(IUIMenuItem* item) {
  if (TUIMenu* menu = MenuOf(item)) (menu->*Event)(item->GetItemId());
}

}  // namespace

TUIMenu::TUIMenu() {
  MakeWndData<MenuData>();
  WndData* data = GetWndData();
  if (data == nullptr) return;
  data->flags_b[0] = 1;
  data->size_pair[0] = 8;
  data->size_pair[1] = 8;
  SetDataResourceID("NshopCardDLlist");
}

TUIMenu::~TUIMenu() { DeleteWndData(); }

int TUIMenu::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) return -1;
  if (CreateHostWnd(13, GetWndData(), parent) != 0) return -1;
  if (auto* menu = NativeAs<IUIMenu>()) {
    menu->SetMenuCallbackA(&HostCallback<&TUIMenu::OnMenuEventA>::Call);
    menu->SetMenuCallbackB(&HostCallback<&TUIMenu::OnMenuEventB>::Call);
  }
  return 0;
}

void TUIMenu::OnItemEventA(int item_id) {
  // For item 7 in the menu with ID 3, the first signal carries (7) and the second (3, 7).
  // Listeners that must tell menus apart need the second.
  EmitSignal(wnd_signal::kMenuItemA, item_id);
  EmitSignal(wnd_signal::kMenuItemChosen, GetInstanceID(), item_id);
}

void TUIMenu::OnMenuEventA() { EmitSignal(wnd_signal::kMenuEventA, GetInstanceID()); }

void TUIMenu::OnMenuEventB() { EmitSignal(wnd_signal::kMenuEventB, GetInstanceID(), true); }

void TUIMenu::OnItemEventB(int item_id) { EmitSignal(wnd_signal::kMenuItemB, item_id); }

IUIMenuItem* TUIMenu::AppendMenuItem(int id, const char* text) {
  // The converter is a temporary that lives until the end of this statement, so its wide text is
  // valid for the whole call but must not be kept in a pointer afterwards.
  IUIMenuItem* item = ForwardTo(&IUIMenu::AppendItem, id, MultiByteToWide(text).wide());
  if (item == nullptr) return nullptr;
  item->SetItemCallbackA(&ItemCallback<&TUIMenu::OnItemEventA>);
  item->SetItemCallbackB(&ItemCallback<&TUIMenu::OnItemEventB>);
  return item;
}

void TUIMenu::SetItemFont(int id, const char* t) { ForwardTo(&IUIMenu::SetItemFont, id, MultiByteToWide(t).wide()); }
void TUIMenu::SetItemResource(int id, const char* t) {
  ForwardTo(&IUIMenu::SetItemResource, id, MultiByteToWide(t).wide());
}
void TUIMenu::SetItemIsArrow(int id, bool v) { ForwardTo(&IUIMenu::SetItemIsArrow, id, v); }
void TUIMenu::SetTextAlign(int v) { ForwardTo(&IUIMenu::SetTextAlign, v); }

}  // namespace KOV_CLIENT
