#include "client_flow/loading/tui_loading_wnd.h"

#include <new>

namespace {

KOV_CLIENT::TUILoadingWnd* g_loading_wnd = nullptr;

}  // namespace

namespace KOV_CLIENT {

TUILoadingWnd::TUILoadingWnd() = default;
TUILoadingWnd::~TUILoadingWnd() = default;

int TUILoadingWnd::Create(IUIWnd*) { return -1; }

void TUILoadingWnd::SetProgress(int, int) {}
void TUILoadingWnd::SetTipText(const char*) {}
void TUILoadingWnd::SetFullClient(bool) {}
void TUILoadingWnd::ResetProgress() {}

}  // namespace KOV_CLIENT

KOV_CLIENT::I_LoadingWnd* g_CreateLoadingWnd(KOV_CLIENT::HostUI* window_manager) {
  auto* window = new (std::nothrow) KOV_CLIENT::TUILoadingWnd();
  if (window == nullptr) return nullptr;
  g_loading_wnd = window;
  window->CreateTopLevel(window_manager);
  return window;
}

KOV_CLIENT::TUILoadingWnd* g_GetLoadingWnd() { return g_loading_wnd; }

void g_DestroyLoadingWnd() {
  delete g_loading_wnd;
  g_loading_wnd = nullptr;
}
