#pragma once
// The start-up loading window the host shows while the game comes up. The
// game instance hands the host g_CreateLoadingWnd when the window manager is
// created; the host then drives the window through I_LoadingWnd. So far the
// window has no layout: its host window, progress bar, tips and background
// art arrive with the window kit, and its operations change nothing yet.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

// Called by the host, by position.
class I_LoadingWnd {
 public:
  virtual void SetProgress(int value, int kind) = 0;
  virtual void SetTipText(const char* text) = 0;
  // The window's native window; null while it has none.
  virtual IUIWnd* GetHostWnd() = 0;
  virtual void SetFullClient(bool full) = 0;
  // Changes nothing that the window shows or reports.
  virtual void SetMark() = 0;
  virtual void ResetProgress() = 0;

 protected:
  ~I_LoadingWnd() = default;
};

class TUILoadingWnd final : public TUIWnd, public I_LoadingWnd {
 public:
  TUILoadingWnd();
  ~TUILoadingWnd() override;

  // -1: no host window can be created yet.
  int Create(IUIWnd* parent) override;

  void SetProgress(int value, int kind) override;
  void SetTipText(const char* text) override;
  IUIWnd* GetHostWnd() override { return GetNativeWnd(); }
  void SetFullClient(bool full) override;
  void SetMark() override {}
  void ResetProgress() override;
};

}  // namespace KOV_CLIENT

// The creation function handed to the host: makes the window, keeps it as the
// process-wide loading window, creates it top-level on window_manager and
// returns its I_LoadingWnd (null when it cannot be allocated).
KOV_CLIENT::I_LoadingWnd* g_CreateLoadingWnd(KOV_CLIENT::HostUI* window_manager);
// The process-wide loading window, or null.
KOV_CLIENT::TUILoadingWnd* g_GetLoadingWnd();
// Deletes the process-wide loading window, if any, and clears the pointer.
void g_DestroyLoadingWnd();
