#pragma once
// A music download manager over a store, a download server and a module
// folder of the test's own: songs lie on the server under songs/, the hub's
// song address points there, the clock is manual, the named markers lie in
// a folder of the test's own, and tasks end at their first Update.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/stream/stream_buf.h"
#include "corekit/stand_in.h"
#include "music/music_download_callbacks.h"
#include "music/music_download_manager.h"
#include "music/trans_center.h"
#include "os/tick.h"
#include "vfs/download.h"
#include "vfs/file_fixture.h"
#include "vfs/stand_in.h"

namespace music_test {

// Every report as text: "name 7 t.ogg", "size 7 100", "progress 7 50",
// "completed 7 0", "level 900001.xml 0".
class Recorder : public KOV_CLIENT::IMusicLevelCallBack {
 public:
  virtual ~Recorder() = default;
  void OnDownloadFilename(std::uint32_t task, const char* name) override {
    Add("name " + std::to_string(task) + " " + name);
  }
  void OnDownloadFileSize(std::uint32_t task, std::uint32_t size) override {
    Add("size " + std::to_string(task) + " " + std::to_string(size));
  }
  void OnDownloadProgress(std::uint32_t task, std::uint32_t value) override {
    Add("progress " + std::to_string(task) + " " + std::to_string(value));
  }
  int OnDownloadCompleted(std::uint32_t task, int code) override {
    Add("completed " + std::to_string(task) + " " + std::to_string(code));
    return 0;
  }
  void OnLevelFileResult(const char* level, int code) override {
    Add("level " + std::string(level) + " " + std::to_string(code));
  }
  virtual void Add(std::string report) { reports.push_back(std::move(report)); }
  std::vector<std::string> reports;
};

inline CDynamicStreamBuf Bytes(const std::string& text) {
  CDynamicStreamBuf buffer;
  buffer.Write(text.data(), 0, static_cast<std::uint32_t>(text.size()));
  return buffer;
}

class MusicDownloadTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    base_ = std::filesystem::current_path().parent_path();
    std::filesystem::create_directories(base_ / "named");
    std::filesystem::permissions(base_ / "named", std::filesystem::perms::owner_all);
    ::setenv("KOV_NAMED_OBJECTS", (base_ / "named").c_str(), 1);
    os::UseManualClock(100000);
    VFS::SetUpdatesPerTask(1);
    hub = KOV_CLIENT::CTransCenter::Instance();
    hub->SetSongInfoHttpUrl((VFS::DownloadServerUrl() + "/files/songs/").c_str());
    hub->SetHttpSpeed(0);
    hub->SetRunningEnvZero(true);
    std::filesystem::create_directories(base_ / "module");
    manager.GetSongFileManager().SetModuleFolder((base_ / "module").string());
    manager.Init(nullptr);
  }
  void TearDown() override {
    manager.Shutdown();
    os::UseRealClock();
    ::unsetenv("KOV_NAMED_OBJECTS");
    FileFixture::TearDown();
  }
  std::string Song(const std::string& name) const { return (base_ / "resources" / "audio" / "Music" / name).string(); }

  std::filesystem::path base_;
  KOV_CLIENT::CTransCenter* hub = nullptr;
  KOV_CLIENT::MusicDownloadManager manager;
  corekit::LogCapture log;
};

}  // namespace music_test
