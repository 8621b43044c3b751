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

int g_SetUIStatus(int status) { return g_ui_global_share != nullptr ? g_ui_global_share->SetUIStatus(status) : -1; }

std::uint32_t g_GetUIShareValue(const char* key) {
  return g_ui_global_share != nullptr ? g_ui_global_share->GetValue(key) : 0;
}

std::uint64_t* g_FindUIShareValue(const char* key) {
  return g_ui_global_share != nullptr ? g_ui_global_share->FindValue(key) : nullptr;
}

void g_EraseUIShareValue(const char* key) {
  if (g_ui_global_share != nullptr) g_ui_global_share->EraseValue(key);
}
