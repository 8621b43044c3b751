#pragma once
// The background downloads' tests: a store and download server of their
// own, a scripted resource-list source, the manual clock, and a scheduler
// task that the test moves pass by pass.
#include <functional>
#include <string>
#include <vector>

#include "backstage_download/single_downloader_ex.h"
#include "backstage_download/tests/scripted_resource_lists.h"
#include "corekit/stand_in.h"
#include "download/tests/download_fixture.h"
#include "os/tick.h"

namespace backstage_test {

class BackstageTest : public download_test::DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    os::UseManualClock(1000);
    // The downloaders' one convertor reads it once per process, whichever
    // test comes first: every test gives the same.
    InStore("config/client/at6_resources_list.xml", "<at6_resources><a>role/model.at6</a></at6_resources>");
  }
  void TearDown() override {
    // A body left sleeping must not outlive the test's objects.
    for (int i = 0; i < 100 && corekit::LiveTaskCount() > 0; ++i) Pass(3000);
    EXPECT_EQ(corekit::LiveTaskCount(), 0);
    os::UseRealClock();
    DownloadTest::TearDown();
  }
  // Files the server has and the store lacks: each needs a download.
  std::vector<std::string> Remote(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      names.push_back(prefix + std::to_string(i) + ".dds");
      OnServer(names.back(), names.back());
    }
    return names;
  }
  void RunInTask(std::function<void(TaskToken&)> body) {
    done_ = false;
    corekit::StartTask([this, body = std::move(body)](TaskToken& token) {
      body(token);
      done_ = true;
    });
  }
  // Moves the clock on, then one scheduler pass.
  static void Pass(std::uint32_t ms) {
    os::AdvanceManualClock(ms);
    corekit::RunTaskPass();
  }
  bool TaskDone() const { return done_; }

  ScriptedResourceLists lists;

 private:
  bool done_ = false;
};

}  // namespace backstage_test
