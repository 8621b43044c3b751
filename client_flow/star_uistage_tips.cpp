// The stage's error tips, shown in its connection-close box.
#include "client_flow/error_tips.h"
#include "client_flow/star_uistage.h"
#include "core/log/log.h"
#include "core/signal/slot.h"
#include "core/text/text_convert.h"
#include "host/host_ui.h"
#include "music/trans_center.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"

namespace KOV_CLIENT {
namespace {

constexpr int kErrorBoxMessage = 1125;

// The host setting that completes tip 122; empty when not set.
std::string ServicePhone(HostUI* window_manager) {
  // The pointer stays null when there is no settings reader or the read does not set it, and both
  // cases end in an empty string.
  const wchar_t* phone = nullptr;
  if (SettingsReader* settings = g_SettingsOf(window_manager)) settings->ReadString(&phone, L"ServicePhone", L"UI");
  if (phone == nullptr) return {};
  const WideToMultiByte text(phone);
  // A std::string cannot be built from a null pointer, so a conversion without a result is turned
  // into empty text first.
  return text.multibyte() != nullptr ? text.multibyte() : "";
}

}  // namespace

TUIMiniGame_ConnectionCloseMessageBox* UIStgage::GetConnCloseMsgBox() {
  // The box is built on the first call and reused later, so its closing signal is connected just
  // once per box.
  if (m_conn_close_msgbox != nullptr) return m_conn_close_msgbox;
  m_conn_close_msgbox = new TUIMiniGame_ConnectionCloseMessageBox;
  m_conn_close_msgbox->CreateTopLevel(m_wndManager);
  m_conn_close_msgbox->SetLayer(TUIWnd::kMessageBoxLayer);
  m_conn_close_msgbox->GetCondInfo()->type = -1;
  CSlot<wnd_signal::kDialogClosed, UIStgage>::Connect(*m_conn_close_msgbox, this, &UIStgage::ConnectionClosedNotify);
  return m_conn_close_msgbox;
}

void UIStgage::GameErrorTip(int type) {
  ITransCenter* hub = g_GetTransCenter();
  if (CRQosManger* qos = hub != nullptr ? hub->EnsureQosManager() : nullptr) qos->SetIntValue(qos::kExitCode, type);
  g_Log<LogCat::SystemLog, LogLevel::error>("TUIWindow_Frame::GameErrorTip type=", type);
  if (IEngineObject* engine = Engine()) engine->PostMessage(kErrorBoxMessage, 0, 0);
  // The setting is read for the parental hold tip alone, and other tips get an empty string. The
  // local string must live until ErrorTipText has used its c_str().
  const std::string phone = type == error_tip::kParentalHold ? ServicePhone(m_wndManager) : std::string();
  const std::string text = ErrorTipText(type, phone.c_str());
  TUIMiniGame_ConnectionCloseMessageBox* box = GetConnCloseMsgBox();
  // The flags are set before the box is shown, so they are in place whenever its closing signal
  // reaches ConnectionClosedNotify. Other types leave the download flag as it was.
  if (type == error_tip::kDownloadFailed) m_download_failed_flag = true;
  if (IsSuspensionTip(type)) {
    m_exit_after_notify = true;
    box->ShowControl(true);
  }
  m_conn_closed_notify_flag = true;
  box->SetMessage(text.c_str(), 0, true);
  box->ShowAnimated(true);
}

}  // namespace KOV_CLIENT
