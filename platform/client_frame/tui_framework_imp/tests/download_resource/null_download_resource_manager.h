/*
 * Implements the download manager interface with methods that return at once, keep no state and
 * start no work. A fake built on it needs to override just the calls its test looks at, and the
 * rest keep giving the same negative answers.
 */
#pragma once
// Test support: a download-resource manager that has nothing: every download
// answers kFailed, every list is empty, every query false or 0. Fakes derive
// from it and override what their test scripts.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"

namespace kit_test {

// The class has no fields, so calls can come in any order and a fake brings whatever state it
// needs. The task token is ignored throughout, so a calling task is not suspended here.
class NullDownloadResourceManager : public KOV_CLIENT::IDownloadResourceManager {
 public:
  using State = KOV_CLIENT::a_resource::State;

  State DownloadScene(TaskToken&, const std::string&, std::uint32_t) override { return Failed(); }
  State DownloadWindow(TaskToken&, KOV_CLIENT::IAResourceWnd*) override { return Failed(); }
  State DownloadNamed(TaskToken&, KOV_CLIENT::IAResourceWnd*, const char*, const std::vector<std::string>*,
                      std::uint32_t) override {
    return Failed();
  }
  void CancelSceneDownload(const std::string&) override {}
  void CancelWindowDownload(KOV_CLIENT::IAResourceWnd*) override {}
  std::uint32_t DownloadFiles(TaskToken&, const std::vector<std::string>*) override { return 0; }
  void QueueDownload(const std::vector<std::string>&, KOV_CLIENT::IResoureDownloadNotifier*, bool, std::uint32_t* id,
                     std::uint32_t, std::uint32_t, bool) override {
    // Writes 0 over whatever the caller's variable held, and accepts a null pointer from callers
    // that want no id. The notifier is not called, neither now nor later.
    if (id != nullptr) *id = 0;
  }
  void CancelDownload(std::uint32_t) override {}
  State GetState(const std::string&) override { return Failed(); }
  State GetWindowState(KOV_CLIENT::IAResourceWnd*) override { return Failed(); }
  void ForgetState(const std::string&) override {}
  void CollectResources(const std::string&, std::vector<std::string>*, const char*, const char*) override {}
  void Update(std::uint32_t) override {}
  // A fake whose test connects to signals has to override this, as there is no dispatcher here.
  SignalDispatcher* GetSignalDispatcher() override { return nullptr; }
  std::uint32_t StartTypeDownload(const std::string&, KOV_CLIENT::IResoureDownloadNotifier*,
                                  const std::vector<std::string>&, std::uint32_t) override {
    return 0;
  }
  bool CancelTypeDownload(std::uint32_t) override { return false; }
  bool NeedsUpdate(const std::vector<std::string>&) override { return false; }
  bool IsWindowPending(KOV_CLIENT::IAResourceWnd*) override { return false; }
  bool IsTimeoutEnabled() override { return false; }
  std::uint32_t GetTimeout() override { return 0; }
  void Release() override {}

 protected:
  // Protected, so outside code can neither declare a plain object of this class nor delete one
  // through a pointer to it. Release does nothing, so the lifetime stays with whoever created the
  // fake.
  ~NullDownloadResourceManager() = default;
  static State Failed() { return KOV_CLIENT::a_resource::kFailed; }
};

}  // namespace kit_test
