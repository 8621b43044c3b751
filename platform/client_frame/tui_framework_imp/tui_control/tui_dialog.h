#pragma once
// A dialog: a frame window that is always created top-level and hidden, and
// is opened and closed through the host's dialog operations with
// ShowAnimated. Every close reports the result in wnd_signal::kDialogClosed
// (id, result), hands the dialog to the deferred-destruction manager, and,
// for a dialog that is also a conditioned window, tells the conditioned-window
// manager. ShowWindow leaves the hidden flag alone.
#include <cstdint>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

class TUIDialog : public TUIFrameWnd {
 public:
  TUIDialog() = default;
  ~TUIDialog() override;

  // 0 when the frame window was created, else -1 (also when it exists).
  int Create(IUIWnd* parent) override;
  // Top-level on host_ui (which must be set), not visible at creation, then
  // hidden; the answer of TUIWnd::CreateTopLevel.
  int CreateTopLevel(HostUI* host_ui) override;
  // Top-level on the parent's host UI object (parent must be set): the
  // dialog joins no parent and has no native parent. Then hidden.
  int CreateChild(TUIWnd* parent) override;
  // Opening does nothing unless hidden; it sets the result to 3. Closing
  // runs on every call, also on a closed dialog.
  virtual void ShowAnimated(bool show);

  // True until opened and again once closed.
  bool IsHidden() const { return m_hidden; }
  // What the close signal reports: 0 before the first opening, 3 while open
  // unless a derived dialog chose another.
  std::int32_t GetResult() const { return m_result; }

 protected:
  // A derived dialog that closes itself with a choice sets it first.
  void SetResult(std::int32_t result) { m_result = result; }

 private:
  // Handed to HostUI::OpenDialog in this order.
  std::uint8_t m_openFlags[4] = {0, 1, 0, 0};
  bool m_hidden = true;
  std::int32_t m_result = 0;
};

}  // namespace KOV_CLIENT
