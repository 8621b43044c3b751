#pragma once
// A store and a download server of the test's own, the host's download-error
// handler and the VFS journal's entries by kind.
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "vfs/download.h"
#include "vfs/file_fixture.h"
#include "vfs/stand_in.h"

namespace download_test {

class DownloadTest : public FileFixture {
 protected:
  DownloadTest() {
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    errors = headless_host::ControlOf(wm)->DownloadErrorHandler();
  }
  void TearDown() override {
    EXPECT_EQ(VFS::LiveDownloads(), 0);
    FileFixture::TearDown();
  }
  // The VFS journal's entries that begin with prefix.
  static std::vector<std::string> Calls(const std::string& prefix) {
    std::vector<std::string> calls;
    for (const std::string& entry : VFS::DownloadJournal())
      if (entry.rfind(prefix, 0) == 0) calls.push_back(entry);
    return calls;
  }
  static void Updates(int n) {
    for (int i = 0; i < n; ++i) VFS::Update(0, 0);
  }
  int ErrorCalls() { return static_cast<int>(host.journal().With("download_errors.OnDownloadError").size()); }

  headless_host::Host host;
  KOV_CLIENT::HostUI* wm = nullptr;
  KOV_CLIENT::IDownloadErrorHandler* errors = nullptr;
};

}  // namespace download_test
