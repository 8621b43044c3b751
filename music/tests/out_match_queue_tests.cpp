/*
 * Steps COutMatchMusicDownloadMng through its queue by calling Update by hand, with a fake manager
 * in place of real downloads. AddSong puts a song in, an Update registers the queue as a callback
 * and starts the download, and the test then plays the manager's part by reporting progress or
 * completion. The outcome is read from three places: the calls the manager received, the bytes of
 * the signals sent, and GetSongState. The queue works on one song at a time, so what follows a
 * finished song needs a further Update.
 */
#include "music/out_match_music_download_mng.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/signal/signal_dispatcher.h"
#include "core/stream/stream_buf.h"
#include "music/music_download_interface.h"

namespace {

using KOV_CLIENT::COutMatchMusicDownloadMng;
using KOV_CLIENT::IMusicLevelCallBack;
using KOV_CLIENT::OutMatchSongEntry;

// The manager as the queue uses it: the calls it was given as text, task
// ids handed out from 7 on (or the next value set).
class FakeManager final : public KOV_CLIENT::IMusicDownaLoadManager {
 public:
  void RegisterCallBack(IMusicLevelCallBack* callback) override {
    calls.push_back("Register");
    registered.push_back(callback);
  }
  void UnregisterCallBack(IMusicLevelCallBack* callback) override {
    calls.push_back("Unregister");
    // Removes every equal pointer, so an empty list after a song shows that nothing of the queue
    // is left registered.
    std::erase(registered, callback);
  }
  void SetDownloadSpeed(std::uint32_t) override {}
  void SetExtraFolder(const char*) override {}
  int DownLoadOgg(std::uint32_t tag, std::uint32_t ogg_id) override {
    // A set next_task is used for one call and does not use up next_id. After a forced -1, the
    // following download therefore still gets 7.
    const int id = next_task == 0 ? next_id++ : next_task;
    next_task = 0;
    calls.push_back("DownLoadOgg(" + std::to_string(tag) + "," + std::to_string(ogg_id) + ")=" + std::to_string(id));
    return id;
  }
  // The overrides that give a fixed answer without recording exist to satisfy the interface; a
  // call to one of them would not appear in calls.
  bool SaveLevelFile(const char*, const CDynamicStreamBuf&, std::string*) override { return false; }
  bool SaveLevelXml(const char*, const CDynamicStreamBuf&, std::string*) override { return false; }
  bool SaveLevelZip(const char*, const CDynamicStreamBuf&, std::string*) override { return false; }
  bool GetLevelFile(std::uint32_t, int, const char*, CDynamicStreamBuf&, std::string*) override { return false; }
  int PauseTask(std::uint32_t task) override { return Call("PauseTask", task); }
  int ResumeTask(std::uint32_t task) override { return Call("ResumeTask", task); }
  int CancelTask(std::uint32_t task) override { return Call("CancelTask", task); }
  int SetP2PSpeed(std::uint32_t, std::uint32_t) override { return 0; }
  void SetOption(int) override {}
  void VerifyLevelFileMd5ToMatchRes(const char*, const char*, const CDynamicStreamBuf&) override {}
  void OnDownloadFileSize(std::uint32_t, std::uint32_t) override {}
  void OnDownloadProgress(std::uint32_t, std::uint32_t) override {}
  int OnDownloadCompleted(std::uint32_t, int) override { return 0; }
  bool Init(KOV_CLIENT::IHostMusicPlayer*) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  bool GetOggFilePath(int, const char*, std::string*) override { return false; }
  bool GetLevelFilePath(std::uint32_t, const char*, std::string*) override { return false; }
  void CreateDownloader() override {}
  bool IsRunningEnvZero() override { return true; }

  // What a download reports reaches every callback registered, as the
  // manager broadcasts it.
  void Progress(std::uint32_t task, std::uint32_t percent) {
    // Loops over a copy, since a callback may unregister during its own report and erasing from
    // the live vector would invalidate the loop.
    for (IMusicLevelCallBack* callback : std::vector(registered)) callback->OnDownloadProgress(task, percent);
  }
  void Completed(std::uint32_t task, int code) {
    for (IMusicLevelCallBack* callback : std::vector(registered)) callback->OnDownloadCompleted(task, code);
  }

  std::vector<std::string> calls;
  std::vector<IMusicLevelCallBack*> registered;
  int next_id = 7;
  int next_task = 0;  // when set, the next DownLoadOgg's answer

 private:
  // Answers 0 for pausing, resuming and cancelling alike; just the name and the task id are kept.
  int Call(const char* name, std::uint32_t task) {
    calls.push_back(std::string(name) + "(" + std::to_string(task) + ")");
    return 0;
  }
};

// Every signal of the three as "<id>:<argument bytes in hex>".
class SignalLog final : public ISignalObserver {
 public:
  // The log is held by reference, so the vector must stay alive for as long as signals can arrive.
  SignalLog(int signal, std::vector<std::string>& log) : signal_(signal), log_(log) {}
  void OnSignal(CIStream& arguments) override {
    std::string text = std::to_string(signal_) + ":";
    // Reads until nothing remains instead of a fixed number of values, so an extra or missing
    // argument changes the text.
    while (arguments.Remaining() > 0) {
      std::uint8_t byte = 0;
      arguments >> byte;
      // Two hex digits and the closing zero.
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", byte);
      text += hex;
    }
    log_.push_back(text);
  }
  // The observer deletes itself, so it must be created with new and nobody else may delete it.
  void Release() override { delete this; }

 private:
  int signal_;
  std::vector<std::string>& log_;
};

// The manager is declared before the queue and so outlives it. The queue gets it through a
// function rather than a pointer, which lets another test hand out null.
class OutMatchQueue : public testing::Test {
 protected:
  OutMatchQueue() {
    // OnSignal is not told which signal fired, so each signal gets an observer of its own that
    // knows its number.
    for (int signal : {KOV_CLIENT::kSignalOutMatchSongStarted, KOV_CLIENT::kSignalOutMatchSongProgress,
                       KOV_CLIENT::kSignalOutMatchSongEnded})
      queue.GetSignalDispatcher()->Connect(signal, new SignalLog(signal, signals));
  }
  FakeManager manager;
  COutMatchMusicDownloadMng queue{[this] { return &manager; }};
  std::vector<std::string> signals;
};

TEST_F(OutMatchQueue, ASongStartsProgressesAndEndsWithItsThreeSignalsByteForByte) {
  EXPECT_EQ(queue.AddSong(1001, 55), 0);
  EXPECT_EQ(queue.GetSongState(1001), OutMatchSongEntry::kQueued);
  queue.Update();
  EXPECT_EQ(queue.GetSongState(1001), OutMatchSongEntry::kDownloading);
  manager.Progress(7, 40);
  queue.Update();
  manager.Completed(7, 0);
  queue.Update();
  // Song 1001 is e9 03 00 00; 40 is 28; -1 would be ff ff ff ff.
  EXPECT_EQ(signals,
            (std::vector<std::string>{"6882285:e9030000", "6882284:e903000028000000", "6882283:e903000000000000"}));
  // Registering comes before the download is started, so a report cannot arrive before the queue
  // listens for it.
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"Register", "DownLoadOgg(1001,55)=7", "Unregister"}));
  EXPECT_TRUE(manager.registered.empty());
  // A succeeded song leaves the queue.
  EXPECT_EQ(queue.GetSongState(1001), 0);
}

// AddSong refuses with -2 while an entry is queued or downloading, but takes a failed one again
// and sets it back to queued. The second attempt is a new download, so its task id is 8 and not 7.
TEST_F(OutMatchQueue, AFailedSongStaysFailedAndCanBeQueuedAgainButNotTwice) {
  queue.AddSong(1001, 55);
  EXPECT_EQ(queue.AddSong(1001, 55), -2);  // queued
  queue.Update();
  EXPECT_EQ(queue.AddSong(1001, 55), -2);  // downloading
  manager.Completed(7, -1);
  queue.Update();
  EXPECT_EQ(signals.back(), "6882283:e9030000ffffffff");
  EXPECT_EQ(queue.GetSongState(1001), OutMatchSongEntry::kFailed);
  EXPECT_EQ(queue.AddSong(1001, 55), 0);
  EXPECT_EQ(queue.GetSongState(1001), OutMatchSongEntry::kQueued);
  queue.Update();
  EXPECT_EQ(manager.calls.back(), "DownLoadOgg(1001,55)=8");
}

TEST_F(OutMatchQueue, AStartThatFailsMarksTheSongFailedAndLetsTheNextOneGo) {
  queue.AddSong(1001, 55);
  queue.AddSong(1002, 56);
  // Makes the next DownLoadOgg answer -1, which the queue treats as a failed start.
  manager.next_task = -1;
  queue.Update();
  // One Update sends both the start and the end signal for 1001, the latter with -1. The exact
  // list also shows that 1002 was not started in the same Update.
  EXPECT_EQ(signals, (std::vector<std::string>{"6882285:e9030000", "6882283:e9030000ffffffff"}));
  EXPECT_EQ(queue.GetSongState(1001), OutMatchSongEntry::kFailed);
  EXPECT_TRUE(manager.registered.empty());
  queue.Update();
  EXPECT_EQ(manager.calls.back(), "DownLoadOgg(1002,56)=7");
  EXPECT_EQ(queue.GetSongState(1002), OutMatchSongEntry::kDownloading);
}

TEST_F(OutMatchQueue, RemovingTheCurrentSongCancelsItsTaskAndTheNextOneStarts) {
  queue.AddSong(1001, 55);
  queue.AddSong(1002, 56);
  queue.Update();
  EXPECT_EQ(queue.RemoveSong(1001), 0);
  // The first call already took the entry out; -1 is the answer for a song that is not queued.
  EXPECT_EQ(queue.RemoveSong(1001), -1);
  EXPECT_EQ(queue.GetSongState(1001), 0);
  queue.Update();
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"Register", "DownLoadOgg(1001,55)=7", "CancelTask(7)",
                                                     "Unregister", "Register", "DownLoadOgg(1002,56)=8"}));
  // A late report of the cancelled task changes nothing.
  manager.Completed(7, 0);
  queue.Update();
  EXPECT_EQ(queue.GetSongState(1002), OutMatchSongEntry::kDownloading);
}

TEST_F(OutMatchQueue, EqualPercentsSendOneSignalAndAStaleCompletionIsIgnored) {
  queue.AddSong(1001, 55);
  queue.Update();
  // Five reports lead to two progress signals, 0a for 10 and 14 for 20, because a percent equal to
  // the last one sent is skipped.
  for (std::uint32_t percent : {10u, 10u, 10u, 20u, 20u}) {
    manager.Progress(7, percent);
    queue.Update();
  }
  // Task 99 was never handed out. Accepting its completion would end song 1001 while task 7 is
  // still running.
  manager.Progress(99, 70);  // another task's
  manager.Completed(99, 0);
  queue.Update();
  EXPECT_EQ(signals,
            (std::vector<std::string>{"6882285:e9030000", "6882284:e90300000a000000", "6882284:e903000014000000"}));
  EXPECT_EQ(queue.GetSongState(1001), OutMatchSongEntry::kDownloading);
}

TEST_F(OutMatchQueue, PauseHoldsTheReportUntilResumeAndStartsNothing) {
  queue.AddSong(1001, 55);
  queue.AddSong(1002, 56);
  queue.Update();
  EXPECT_EQ(queue.PauseDownLoad(), 0);
  manager.Progress(7, 100);
  manager.Completed(7, 0);
  queue.Update();
  // A second Update while paused neither ends 1001 nor moves on to 1002, although the completion
  // is already in.
  queue.Update();
  EXPECT_EQ(signals, (std::vector<std::string>{"6882285:e9030000"}));
  EXPECT_EQ(queue.ResumeDownLoad(), 0);
  queue.Update();
  EXPECT_EQ(signals.back(), "6882283:e903000000000000");
  // The list ends at Unregister: the Update that ends 1001 does not start 1002, which takes the
  // next one.
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"Register", "DownLoadOgg(1001,55)=7", "PauseTask(7)",
                                                     "ResumeTask(7)", "Unregister"}));
  queue.Update();
  EXPECT_EQ(queue.GetSongState(1002), OutMatchSongEntry::kDownloading);
}

// A missing manager is not a failure: the song stays queued over several Updates instead of being
// marked failed, and pausing or resuming with no task running answers 0.
TEST_F(OutMatchQueue, WithoutAManagerNothingStarts) {
  COutMatchMusicDownloadMng lonely([]() -> KOV_CLIENT::IMusicDownaLoadManager* { return nullptr; });
  EXPECT_EQ(lonely.AddSong(1001, 55), 0);
  lonely.Update();
  EXPECT_EQ(lonely.GetSongState(1001), OutMatchSongEntry::kQueued);
  EXPECT_EQ(lonely.PauseDownLoad(), 0);
  EXPECT_EQ(lonely.ResumeDownLoad(), 0);
  lonely.Update();
  EXPECT_EQ(lonely.GetSongState(1001), OutMatchSongEntry::kQueued);
}

}  // namespace
