/*
 * Lets a test choose the contents of each resource list and afterwards see which lists were
 * requested, with nothing downloaded. The test fills lists first; CollectResources then logs each
 * request in asked and copies out the match. The other overrides return fixed values and keep no
 * state, so their order does not matter.
 */
#pragma once
// A download-resource manager that only answers resource lists, from a map
// the test fills; every other request is refused.
#include <map>
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"

namespace backstage_test {

class ScriptedResourceLists final : public KOV_CLIENT::IDownloadResourceManager {
 public:
  // Looked up by exact name, case included.
  std::map<std::string, std::vector<std::string>> lists;
  std::vector<std::string> asked;  // list names in order

  void CollectResources(const std::string& name, std::vector<std::string>* out, const char*, const char*) override {
    // Logged before the lookup, so unknown and repeated names appear too.
    asked.push_back(name);
    if (auto found = lists.find(name); found != lists.end())
      out->insert(out->end(), found->second.begin(), found->second.end());
  }

  KOV_CLIENT::a_resource::State DownloadScene(TaskToken&, const std::string&, std::uint32_t) override {
    return Failed();
  }
  KOV_CLIENT::a_resource::State DownloadWindow(TaskToken&, KOV_CLIENT::IAResourceWnd*) override { return Failed(); }
  KOV_CLIENT::a_resource::State DownloadNamed(TaskToken&, KOV_CLIENT::IAResourceWnd*, const char*,
                                              const std::vector<std::string>*, std::uint32_t) override {
    return Failed();
  }
  void CancelSceneDownload(const std::string&) override {}
  void CancelWindowDownload(KOV_CLIENT::IAResourceWnd*) override {}
  std::uint32_t DownloadFiles(TaskToken&, const std::vector<std::string>*) override { return 0; }
  void QueueDownload(const std::vector<std::string>&, KOV_CLIENT::IResoureDownloadNotifier*, bool, std::uint32_t* id,
                     std::uint32_t, std::uint32_t, bool) override {
    // Gives the caller a defined id even though nothing is queued; the notifier is never called,
    // so no completion arrives.
    if (id != nullptr) *id = 0;
  }
  void CancelDownload(std::uint32_t) override {}
  KOV_CLIENT::a_resource::State GetState(const std::string&) override { return Failed(); }
  KOV_CLIENT::a_resource::State GetWindowState(KOV_CLIENT::IAResourceWnd*) override { return Failed(); }
  void ForgetState(const std::string&) override {}
  void Update(std::uint32_t) override {}
  // Code under test that wants signals must cope with null here.
  SignalDispatcher* GetSignalDispatcher() override { return nullptr; }
  std::uint32_t StartTypeDownload(const std::string&, KOV_CLIENT::IResoureDownloadNotifier*,
                                  const std::vector<std::string>&, std::uint32_t) override {
    return 0;
  }
  bool CancelTypeDownload(std::uint32_t) override { return false; }
  // Every file counts as present, so a caller that asks first finds nothing to fetch.
  bool NeedsUpdate(const std::vector<std::string>&) override { return false; }
  bool IsWindowPending(KOV_CLIENT::IAResourceWnd*) override { return false; }
  bool IsTimeoutEnabled() override { return false; }
  std::uint32_t GetTimeout() override { return 0; }
  // Does not delete, so the object may live on the test's stack.
  void Release() override {}

 private:
  static KOV_CLIENT::a_resource::State Failed() { return KOV_CLIENT::a_resource::kFailed; }
};

}  // namespace backstage_test
