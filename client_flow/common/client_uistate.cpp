#include "client_flow/common/client_uistate.h"

#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"

namespace {

KOV_CLIENT::UIGlobalSharedInterface* g_ui_global_share = nullptr;

}  // namespace

void g_SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface* handle) { g_ui_global_share = handle; }

KOV_CLIENT::UIGlobalSharedInterface* g_GetUIGlobalShare() { return g_ui_global_share; }

int g_GetUIStatus() { return g_ui_global_share != nullptr ? g_ui_global_share->GetUIStatus() : -1; }

KOV_CLIENT::ITransCenter* g_GetTransCenter() {
  return g_ui_global_share != nullptr ? g_ui_global_share->GetTransCenter() : nullptr;
}
