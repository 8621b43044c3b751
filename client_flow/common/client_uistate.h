#pragma once
// The client UI statuses and the module's accessors of the UI shared state.
// The accessors go through the UI shared-state handle that the game instance
// holds; without one they answer -1 or null.

namespace KOV_CLIENT {

class ITransCenter;
class UIGlobalSharedInterface;

// The client UI statuses; the state machine and the other statuses arrive
// with the client UI stage.
enum ClientUIStatus : int {
  CUS_Null = 0,
};

}  // namespace KOV_CLIENT

// The game instance's handle (not owned here; null while it holds none).
void g_SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface* handle);
KOV_CLIENT::UIGlobalSharedInterface* g_GetUIGlobalShare();

// The current client UI status of the shared state; -1 without a handle.
int g_GetUIStatus();

// The process-wide music hub; null without a handle.
KOV_CLIENT::ITransCenter* g_GetTransCenter();
