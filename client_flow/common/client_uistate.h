#pragma once
// The client UI statuses and the module's accessors of the UI shared state.
// The accessors go through the UI shared-state handle that the game instance
// holds; without one they answer -1, 0 or null and change nothing.
#include <cstdint>

#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace KOV_CLIENT {

class ITransCenter;
class UIGlobalSharedInterface;

}  // namespace KOV_CLIENT

// The game instance's handle (not owned here; null while it holds none).
void g_SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface* handle);
KOV_CLIENT::UIGlobalSharedInterface* g_GetUIGlobalShare();

// The current client UI status of the shared state; -1 without a handle.
int g_GetUIStatus();
// Stores status and answers the previous one; -1 without a handle.
int g_SetUIStatus(int status);

// The process-wide music hub; null without a handle.
KOV_CLIENT::ITransCenter* g_GetTransCenter();

// The first 32-bit word of the value under key; 0 without one or a handle.
std::uint32_t g_GetUIShareValue(const char* key);
// The value under key, valid until the key is erased; null without one or a
// handle.
std::uint64_t* g_FindUIShareValue(const char* key);
void g_EraseUIShareValue(const char* key);
