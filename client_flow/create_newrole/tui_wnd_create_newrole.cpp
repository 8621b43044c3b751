#include "client_flow/create_newrole/tui_wnd_create_newrole.h"

#include <cstdint>

#include "uimain/frame_signals.h"

namespace KOV_CLIENT {

TUIwnd_create_newrole::TUIwnd_create_newrole(I_NewRole_Frame_Notifier* notifier, HostUI* window_manager)
    : m_notifier(notifier) {
  SetHostUI(window_manager);
}

void TUIwnd_create_newrole::TaskMain(TaskToken&) {
  EmitSignal(state_signal::kFrameSwitch, std::uint32_t{0}, static_cast<std::uint32_t>(CUS_Zk2_NewRole));
}

}  // namespace KOV_CLIENT
