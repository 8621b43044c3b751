#pragma once
// The download-resource manager over a headless host, a store and a
// download server of the test's own, on the manual clock: a frame is the
// store's Update, the manager's Update and a scheduler pass. Resource windows
// that record what the manager tells them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_manager.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_state_signals.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_a_resource_wnd.h"
#include "vfs/download.h"
#include "vfs/file_fixture.h"
#include "vfs/stand_in.h"

namespace download_test {

using FileList = std::vector<std::string>;

// A resource window of kind 16 whose answers tests set, and which keeps what
// it was told: "progress <percent>", "notify <progress> <name>" (running, done, failed).
class ResWnd : public KOV_CLIENT::TUIAResourceWnd {
 public:
  explicit ResWnd(std::string resource_name = "") : name(std::move(resource_name)) {
    SetWndData(std::make_unique<KOV_CLIENT::WndData>());
  }
  ~ResWnd() override { DeleteWndData(); }
  int Create(KOV_CLIENT::IUIWnd* parent) override {
    if (GetNativeWnd() != nullptr) return -1;
    return CreateHostWnd(16, GetWndData(), parent);
  }
  std::string GetAResourceName() override { return name; }
  bool IsAResourceForced() override { return forced; }
  bool UseQuickLoading() override { return quick; }
  bool ReportFailure() override { return report_failure; }
  std::string GetAvatarGender() override { return avatar_gender; }
  std::string GetPetGender() override { return pet_gender; }
  void OnAResourceProgress(std::uint32_t percent) override { told.push_back("progress " + std::to_string(percent)); }
  void OnAResourceNotify(KOV_CLIENT::a_resource::Progress progress, const char* resource) override {
    static const char* const kNames[] = {"running", "done", "failed"};
    told.push_back(std::string("notify ") + (progress < 3 ? kNames[progress] : "?") + " " + resource);
  }

  std::string name;
  bool forced = false;
  bool quick = true;
  bool report_failure = true;
  std::string avatar_gender, pet_gender;
  std::vector<std::string> told;
};

class ManagerTest : public FileFixture {
 protected:
  static constexpr const char* kAListFolder = "config/client/alist/";

  void SetUp() override {
    FileFixture::SetUp();
    os::UseManualClock(100000);
    host.options().Set("Debug.no_vfs_service", "0");
    KOV_CLIENT::HostUI* wm = nullptr;
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    ui = wm;
    errors = host.GetAssetUpdateContext(ui);
  }
  void TearDown() override {
    // Waiting tasks go before the manager that would resume them.
    if (manager != nullptr && manager->HasCurrentDownload()) manager->Update(0);
    manager.reset();
    for (int i = 0; i < 4 && corekit::LiveTaskCount() > 0; ++i) corekit::RunTaskPass();
    EXPECT_EQ(corekit::LiveTaskCount(), 0);
    EXPECT_EQ(VFS::LiveDownloads(), 0);
    os::UseRealClock();
    FileFixture::TearDown();
  }

  // The manager, handed to the host UI object, with the signals watched.
  KOV_CLIENT::CDownloadResourceManager& Make() {
    manager = std::make_unique<KOV_CLIENT::CDownloadResourceManager>(errors, ui);
    ui->SetAResourceManager(manager.get());
    for (int signal :
         {download_state::kEnded, download_state::kStarted, download_state::kProgress, download_state::kBusy,
          download_state::kCounters, download_state::kQosValue, download_state::kQosText, download_state::kQosReport})
      signals.Watch(*manager, signal);
    return *manager;
  }
  // An A-list file of the alist folder.
  void AList(const std::string& file, const std::string& entries) const {
    InStore(kAListFolder + file, "<alist>" + entries + "</alist>");
  }
  static std::string Entry(const std::string& name, const FileList& resources) {
    std::string xml = "<item><Name>" + name + "</Name>";
    for (const std::string& resource : resources) xml += "<Resource>" + resource + "</Resource>";
    return xml + "</item>";
  }
  // One frame of the client.
  void Frame(std::uint32_t ms = 16) {
    os::AdvanceManualClock(ms);
    VFS::Update(0, 0);
    manager->Update(ms);
    corekit::RunTaskPass();
  }
  void Frames(int n, std::uint32_t ms = 16) {
    for (int i = 0; i < n; ++i) Frame(ms);
  }
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd& window) {
    return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
  }
  // The signal ids in emission order.
  std::vector<int> SignalIds() const {
    std::vector<int> ids;
    for (const auto& e : signals.emissions()) ids.push_back(e.signal);
    return ids;
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  KOV_CLIENT::IDownloadErrorHandler* errors = nullptr;
  std::unique_ptr<KOV_CLIENT::CDownloadResourceManager> manager;
  kit_test::SignalLog signals{host.journal()};
};

}  // namespace download_test
