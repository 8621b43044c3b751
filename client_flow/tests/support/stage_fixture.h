#pragma once
// Test support: a stage on the headless host with the UI shared state (and
// so the music hub's QoS manager) in place, on the manual clock, and named
// objects of its own: a full client running elsewhere on the machine would
// otherwise end a role-creation stage's process at its first update.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client_flow/star_uistage.h"
#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "music/trans_center.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"

namespace stage_test {

class StageFixture : public testing::Test {
 protected:
  void SetUp() override {
    named_ = std::filesystem::temp_directory_path() / ("stage_named_" + std::to_string(::getpid()));
    ::setenv("KOV_NAMED_OBJECTS", named_.c_str(), 1);
    os::UseManualClock(5000);
    host_.GetWndManagerFactory()->CreateWndManager(&ui_, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    share_ = GetUIGlobalSharedInterface();
    g_SetUIGlobalShare(share_);
    qos_ = g_GetTransCenter()->EnsureQosManager();
    qos_->SetIntValue(qos::kExitCode, 0);
    qos_->SetIntValue(qos::kLoginStep, 0);
  }
  void TearDown() override {
    corekit::RunTaskPass();
    stage_.reset();
    g_SetUIGlobalShare(nullptr);
    share_->Release();
    os::UseRealClock();
    ::unsetenv("KOV_NAMED_OBJECTS");
    std::error_code ignored;
    std::filesystem::remove_all(named_, ignored);
  }
  void MakeStage(IComponentClient* queue = nullptr) {
    stage_ = std::make_unique<KOV_CLIENT::UIStgage>(0, ui_, nullptr, queue, true);
  }
  int JournalCount(const std::string& entry) {
    int n = 0;
    for (const std::string& line : host_.journal().Entries()) n += line == entry ? 1 : 0;
    return n;
  }
  // The control of that ID in window's tree (null when there is none).
  static KOV_CLIENT::TUIWnd* Find(KOV_CLIENT::TUIWnd& window, const std::string& id) {
    if (window.GetName() == id) return &window;
    for (KOV_CLIENT::TUIWnd* child : window.GetChildren())
      if (KOV_CLIENT::TUIWnd* found = Find(*child, id)) return found;
    return nullptr;
  }

  std::filesystem::path named_;
  headless_host::Host host_;
  KOV_CLIENT::HostUI* ui_ = nullptr;
  KOV_CLIENT::UIGlobalSharedInterface* share_ = nullptr;
  CRQosManger* qos_ = nullptr;
  std::unique_ptr<KOV_CLIENT::UIStgage> stage_;
};

}  // namespace stage_test
