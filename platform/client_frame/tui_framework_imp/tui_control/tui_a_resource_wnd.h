#pragma once
// The window base between TUIWnd and the top-level windows: a window that
// names its A-resources (GetAResourceName), which the download-resource
// manager fetches before the window is shown, and hears how their download
// goes. Hiding or destroying the window cancels its download when that is
// the manager's current one; showing it forgets its state. Without a manager
// (the host UI object answers none) nothing of this reaches one.
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIAResourceWnd : public TUIWnd, public IAResourceWnd {
 public:
  TUIAResourceWnd() = default;
  ~TUIAResourceWnd() override;

  // Hiding cancels the window's current download; showing forgets its state
  // when ResetStateOnShow says so. Then as TUIWnd.
  void ShowWindow(bool show) override;
  // "male" or "female" to have the A-list's gender entries of the window's
  // name collected too; "" here.
  virtual std::string GetAvatarGender() { return {}; }
  virtual std::string GetPetGender() { return {}; }
  // The client UI state's preparation task, before it waits for the
  // window's resources and runs the window's task body.
  virtual void OnPreEnterTask(TaskToken&) {}

  void OnAResourceNotify(a_resource::Progress, const char*) override {}
  bool IsAResourceForced() override { return false; }
  // "": no A-resources; a derived window that has them answers its name.
  std::string GetAResourceName() override { return {}; }
  void OnAResourceProgress(std::uint32_t) override {}
  bool UseQuickLoading() override { return true; }
  bool AResourceQueryA() override { return true; }
  bool SetAResourceFlag(bool flag) override { return m_aResourceFlag = flag; }
  bool GetAResourceFlag() override { return m_aResourceFlag; }
  bool ResetStateOnShow() override { return true; }
  bool ReportFailure() override { return true; }
  bool AResourceQueryB() override { return true; }
  // The manager's files of the name and its gender entries.
  void RequestAResource(std::vector<std::string>* out) override;

 private:
  IDownloadResourceManager* Manager();

  bool m_aResourceFlag = false;
};

}  // namespace KOV_CLIENT
