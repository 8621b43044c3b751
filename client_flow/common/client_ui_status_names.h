#pragma once
// The texts and predicates of the client UI statuses that the stage logs
// and decides by. UIStgage::GetStatusName and its siblings answer these.
#include <string>

#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace KOV_CLIENT {

// The status's own name ("CUS_MINI_Login"); "UnknownState" for a value
// without one, negative ones included. A constant text.
const char* ClientUIStatusName(int status);
// The class of the window shown in the status ("TUIWindow_WaitingRoom"),
// else the status name for the statuses the switch logs by name, else the
// status as a decimal number ("74").
std::string ClientUIStatusWindowName(int status);
// The waiting room and the rooms that share its state.
bool IsRoomClientUIStatus(int status);
// Whether the return from a round may go back to the status (not to the
// initial status nor the role choice).
bool CanReturnToClientUIStatus(int status);
// Whether entering the status is told to the login component.
bool IsClientUIStatusReportedToLogin(int status);

}  // namespace KOV_CLIENT
