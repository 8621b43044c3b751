#include "platform/client_frame/tui_framework_imp/window_management/dialog_destruct_interface.h"

namespace KOV_CLIENT {
namespace {

// Constant-initialised, so a maker installed by a static initialiser of any
// library is never overwritten.
Dialog_Destruct_Interface* (*g_maker)() = nullptr;

}  // namespace

Dialog_Destruct_Interface* g_GetDialogDestructManager() { return g_maker != nullptr ? g_maker() : nullptr; }

void g_SetDialogDestructMaker(Dialog_Destruct_Interface* (*maker)()) { g_maker = maker; }

}  // namespace KOV_CLIENT
