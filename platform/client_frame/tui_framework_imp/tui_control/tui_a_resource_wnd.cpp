/*
 * Keeps the download manager in step with a window's life: hiding and destruction cancel, showing
 * may forget state, and requests collect files under the window's resource name.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_a_resource_wnd.h"

namespace KOV_CLIENT {

TUIAResourceWnd::~TUIAResourceWnd() {
  if (IDownloadResourceManager* manager = Manager()) manager->CancelWindowDownload(this);
}

IDownloadResourceManager* TUIAResourceWnd::Manager() {
  return GetHostUI() != nullptr ? GetHostUI()->GetAResourceManager() : nullptr;
}

void TUIAResourceWnd::ShowWindow(bool show) {
  if (IDownloadResourceManager* manager = Manager()) {
    if (!show) {
      manager->CancelWindowDownload(this);
    } else if (ResetStateOnShow()) {
      manager->ForgetState(GetAResourceName());
    }
  }
  // The base call runs with or without a manager, and after it has been told.
  TUIWnd::ShowWindow(show);
}

void TUIAResourceWnd::RequestAResource(std::vector<std::string>* out) {
  IDownloadResourceManager* manager = Manager();
  const std::string name = GetAResourceName();
  // Without a manager or a name, out is left untouched.
  if (manager == nullptr || name.empty()) return;
  manager->CollectResources(name, out, GetAvatarGender().c_str(), GetPetGender().c_str());
}

}  // namespace KOV_CLIENT
