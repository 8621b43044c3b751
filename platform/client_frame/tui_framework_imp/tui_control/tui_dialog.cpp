/*
 * Opens and closes a frame window through the host's dialog calls. Opening is gated by m_hidden,
 * while closing is not; a close emits the stored result and then notifies the destruction manager
 * and the conditioned-window manager, where present. A derived dialog therefore has to set its
 * result after opening, which resets it, and before closing, which reports it.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"

#include "core/assert.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/window_management/conditioned_wnd_interface.h"
#include "platform/client_frame/tui_framework_imp/window_management/dialog_destruct_interface.h"

namespace KOV_CLIENT {
namespace {

// The host's own codes of an opening and a closing dialog.
constexpr int kDialogOpenCode = 20;
constexpr int kDialogCloseCode = 13;
// The result of a dialog closed without a choice.
constexpr std::int32_t kNoChoice = 3;

// TUIDialog has no I_ConditionedWnd base itself; the dynamic_cast finds one only when the object's
// derived class adds it, and other dialogs return early.
void TellConditionedManager(TUIDialog& dialog, bool shown) {
  auto* window = dynamic_cast<I_ConditionedWnd*>(&dialog);
  if (window == nullptr) return;
  if (I_ConditionedWndMng* manager = window->GetManager()) manager->OnWndShowChanged(window, shown);
}

}  // namespace

TUIDialog::~TUIDialog() = default;

int TUIDialog::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) return -1;
  return TUIFrameWnd::Create(parent) == 0 ? 0 : -1;
}

int TUIDialog::CreateTopLevel(HostUI* host_ui) {
  KOV_ASSERT(host_ui != nullptr);
  if (host_ui == nullptr) return -1;
  if (WndData* data = GetWndData()) data->visible = 0;
  const int rc = TUIWnd::CreateTopLevel(host_ui);
  ShowWindow(false);
  return rc;
}

int TUIDialog::CreateChild(TUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr) return -1;
  const int rc = TUIWnd::CreateTopLevel(parent->GetHostUI());
  ShowWindow(false);
  return rc;
}

void TUIDialog::ShowAnimated(bool show) {
  IUIWnd* native = GetNativeWnd();
  if (show) {
    if (!m_hidden) return;
    LogResName("_enter_0");
    // The state is changed before the host is called, so a nested ShowAnimated(true) during
    // opening returns at once.
    m_result = kNoChoice;
    m_hidden = false;
    if (native != nullptr) native->OnDialogOpen(kDialogOpenCode);
    const std::string caption = GetCaption();
    void* opened = nullptr;
    if (HostUI* host = GetHostUI())
      opened = host->OpenDialog(L"", MultiByteToWide(caption.c_str()).wide(), native, 0, m_openFlags[0], m_openFlags[1],
                                m_openFlags[2], m_openFlags[3]);
    KOV_ASSERT(opened != nullptr);
    TellConditionedManager(*this, true);
    return;
  }
  LogResName("_leave_0");
  if (native != nullptr) native->OnDialogClose(kDialogCloseCode);
  if (HostUI* host = GetHostUI()) host->CloseDialog(0, native);
  // m_hidden is still false for an open dialog here, so a handler running during the emit cannot
  // reopen it: ShowAnimated(true) returns early.
  EmitSignal(wnd_signal::kDialogClosed, GetInstanceID(), m_result);
  m_hidden = true;
  if (Dialog_Destruct_Interface* manager = g_GetDialogDestructManager()) manager->OnDialogHidden(this);
  TellConditionedManager(*this, false);
}

}  // namespace KOV_CLIENT
