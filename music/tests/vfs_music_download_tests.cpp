#include "music/vfs_music_download.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "music_download_fixture.h"
#include "vfs/download.h"
#include "vfs/file_fixture.h"
#include "vfs/stand_in.h"

namespace {

using KOV_CLIENT::CVFSMusicDownload;

class VfsMusicDownload : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    VFS::SetUpdatesPerTask(1);
  }
  music_test::Recorder recorder;
  corekit::LogCapture log;
};

TEST_F(VfsMusicDownload, WithoutItsDownloadObjectNothingStartsOrReports) {
  CVFSMusicDownload downloader;
  EXPECT_EQ(downloader.DownLoad(1, "https://127.0.0.1/a.ogg", "", "audio/a.ogg"), -1);
  EXPECT_EQ(downloader.CancelTask(1), -1);
  downloader.OnFinished(1, true);
  downloader.OnProgress(1, 5);
  EXPECT_EQ(log.Texts(), std::vector<std::string>(4, "CVFSMusicDownload downpoint is NULL"));
  EXPECT_TRUE(VFS::DownloadJournal().empty());
}

TEST_F(VfsMusicDownload, AUrlTaskReportsItsEndAsZeroOrMinusOneWhateverTheError) {
  OnServer("songs/7.ogg", std::string(300, 's'));
  CVFSMusicDownload downloader;
  ASSERT_TRUE(downloader.Init());
  downloader.SetCallBack(&recorder);
  const std::string url = VFS::DownloadServerUrl() + "/files/songs/7.ogg";
  const int ok = downloader.DownLoad(7, url.c_str(), "", "../resources/audio/Music/7.ogg");
  const int missing = downloader.DownLoad(8, (VFS::DownloadServerUrl() + "/files/songs/8.ogg").c_str(), "",
                                          "../resources/audio/Music/8.ogg");
  EXPECT_EQ(downloader.DownLoad(9, "http://127.0.0.1/9.ogg", "", "audio/9.ogg"), -1);
  ASSERT_GT(ok, 0);
  ASSERT_GT(missing, 0);
  VFS::Update(0, 0);
  EXPECT_EQ(StoreFile("audio/Music/7.ogg"), std::string(300, 's'));
  std::vector<std::string> ends;
  for (const std::string& report : recorder.reports)
    if (report.rfind("completed", 0) == 0) ends.push_back(report);
  std::vector<std::string> expected{"completed " + std::to_string(ok) + " 0",
                                    "completed " + std::to_string(missing) + " -1"};
  std::sort(ends.begin(), ends.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ends, expected);
  EXPECT_TRUE(log.Contains("use vfs DownLoad http: " + url));
  EXPECT_TRUE(log.Contains(" CVFSMusicDownload::DownLoad  CVFSMusicDownload::DownLoad error"));
  const std::size_t reports = recorder.reports.size();
  downloader.OnError(3, 7, 0);
  downloader.OnReport(3, 1);
  EXPECT_EQ(recorder.reports.size(), reports);
  EXPECT_EQ(VFS::DownloadJournal().front(), "CreateDownload(1024,100)");
}

}  // namespace
