#pragma once
// The start-up loading window the host shows while the game comes up. The
// game instance hands the host g_CreateLoadingWnd when the window manager is
// created; the host then drives the window through I_LoadingWnd: progress of
// two kinds, tip texts and whether this is the full client. The window shows
// the total as a bar, picks its background art by screen size and by whether
// the account has a role, and tells the host each new total as a JSON
// command.
#include <cstdint>

#include "client_flow/loading/tui_loading_wnd_res.h"

namespace KOV_CLIENT {

// Called by the host, by position.
class I_LoadingWnd {
 public:
  // Kind 0 or 1; any other kind is ignored.
  virtual void SetProgress(int value, int kind) = 0;
  // Null: the no-download hint, unless "Debug.no_vfs_service" holds.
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

class TUILoadingWnd final : public TUILoadingWndRes, public I_LoadingWnd {
 public:
  // The progress command's stage.
  static constexpr std::int32_t kProgressStage = 3;

  TUILoadingWnd();
  ~TUILoadingWnd() override;

  // The layout (-1 when it fails), then layer 1 and z-level 0, the tip
  // hidden, the art chosen, Refresh, the bar's two images; 0.
  int Create(IUIWnd* parent) override;
  // Showing chooses the art again first.
  void ShowWindow(bool show) override;
  // As the kit refreshes, then the art chosen again.
  void Refresh() override;

  // Each kind's value times its scale (float, truncated) replaces the kind's
  // progress only when greater; then UpdateProgress with both kinds' sum.
  void SetProgress(int value, int kind) override;
  // A text shows the tip with it; see I_LoadingWnd for null.
  void SetTipText(const char* text) override;
  IUIWnd* GetHostWnd() override { return GetNativeWnd(); }
  // The mini client shares the bar 70 (kind 0) to 30 (kind 1); the full
  // client keeps 1.0 and 0.0, so that only kind 0 counts.
  void SetFullClient(bool full) override;
  bool IsFullClient() const { return m_fullClient; }
  void SetMark() override {}
  // Both progresses back to 0; the scales and the bar stay.
  void ResetProgress() override;

  // The background art: narrow screen, else by "kvgame_no_char" (non-zero:
  // no role), then replaced by the size rule for 1366x768, 1280x720,
  // 1920x1080 and 1280x768.
  void SetResByResolution();
  // The fill of total percent of the bar, then the progress command (event
  // 102, stage 3, percent total) to the engine object, when there is one.
  void UpdateProgress(int total);

  // The generated window class's operations.
  virtual void HookA(int) {}
  virtual void HookB(int) {}
  virtual void HookC(int) {}
  virtual void HookD(int) {}
  virtual void RunHooksAB(int value) {
    HookA(value);
    HookB(value);
  }
  virtual bool AnswersFalse() { return false; }
  // Emits the generated windows' own signal (wnd_signal::kMessageBox) with
  // the window's serial number.
  virtual void EmitSerialSignal();
  virtual void HookE() {}

 private:
  float m_scale0 = 1.0f;
  std::int32_t m_progress0 = 0;
  float m_scale1 = 0.0f;
  std::int32_t m_progress1 = 0;
  bool m_fullClient = false;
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
