#include "client_flow/create_newrole/tui_wnd_create_newrole.h"

namespace KOV_CLIENT {

TUIwnd_create_newrole::TUIwnd_create_newrole(I_NewRole_Frame_Notifier* notifier, HostUI* window_manager)
    : m_notifier(notifier) {
  SetHostUI(window_manager);
}

}  // namespace KOV_CLIENT
