#pragma once
// The download queue for songs picked outside a match: one download at a
// time through the music download manager, in request order, with three
// signals of its own dispatcher for the windows that show them (arguments
// as 32-bit values, in order):
//   6882285 (song id)          a queued song's download starts
//   6882284 (song id, percent) the percent changed since the last signal
//   6882283 (song id, code)    the download ended: 0 success, -1 failure
// It follows a download through the manager's callbacks only while one
// runs; everything happens on the frame thread.
#include <cstdint>
#include <functional>
#include <list>

#include "core/signal/signal_dispatcher.h"
#include "music/music_download_callbacks.h"

namespace KOV_CLIENT {

class IMusicDownaLoadManager;

inline constexpr int kSignalOutMatchSongStarted = 6882285;
inline constexpr int kSignalOutMatchSongProgress = 6882284;
inline constexpr int kSignalOutMatchSongEnded = 6882283;

struct OutMatchSongEntry {
  static constexpr std::int32_t kQueued = 1;
  static constexpr std::int32_t kDownloading = 2;
  static constexpr std::int32_t kFailed = 3;
  std::uint32_t song_id = 0;
  std::uint32_t ogg_id = 0;
  std::int32_t state = kQueued;
};

class IOutMusicDownloadMng {
 public:
  // 0 queued (or a failed song queued again), -2 when queued or downloading.
  virtual int AddSong(std::uint32_t song_id, std::uint32_t ogg_id) = 0;
  // 0 when it was queued (a running download of it is cancelled), else -1.
  virtual int RemoveSong(std::uint32_t song_id) = 0;
  // While paused no download starts and no signal is sent; the reports
  // still arrive. Both answer 0.
  virtual int PauseDownLoad() = 0;
  virtual int ResumeDownLoad() = 0;
  // Removes the entry at position (nothing at the end of the queue).
  virtual void EraseEntry(std::list<OutMatchSongEntry>::iterator position) = 0;
  // The entry's state, 0 when the song is not queued.
  virtual int GetSongState(std::uint32_t song_id) = 0;
  // The per-frame step: starts the next song, sends the signals.
  virtual void Update() = 0;
  virtual SignalDispatcher* GetSignalDispatcher() = 0;
  virtual ~IOutMusicDownloadMng() = default;
};

class COutMatchMusicDownloadMng final : public IOutMusicDownloadMng, public IMusicLevelCallBack {
 public:
  // manager: where downloads go, asked at each use (the hub's, made after
  // the queue); while it answers null nothing starts.
  explicit COutMatchMusicDownloadMng(std::function<IMusicDownaLoadManager*()> manager);
  ~COutMatchMusicDownloadMng() override;

  int AddSong(std::uint32_t song_id, std::uint32_t ogg_id) override;
  int RemoveSong(std::uint32_t song_id) override;
  int PauseDownLoad() override;
  int ResumeDownLoad() override;
  void EraseEntry(std::list<OutMatchSongEntry>::iterator position) override;
  int GetSongState(std::uint32_t song_id) override;
  void Update() override;
  SignalDispatcher* GetSignalDispatcher() override { return &m_dispatcher; }

  // The manager's reports; only the current task's count.
  void OnDownloadFilename(std::uint32_t, const char*) override {}
  void OnDownloadFileSize(std::uint32_t, std::uint32_t) override {}
  void OnDownloadProgress(std::uint32_t task_id, std::uint32_t percent) override;
  int OnDownloadCompleted(std::uint32_t task_id, int code) override;
  void OnLevelFileResult(const char*, int) override {}

  const std::list<OutMatchSongEntry>& Queue() const { return m_queue; }

 private:
  static constexpr std::int32_t kNoTask = -1;
  static constexpr std::int32_t kResultRunning = -2;
  static constexpr std::int32_t kResultFailed = -1;
  static constexpr std::int32_t kResultDone = 0;

  IMusicDownaLoadManager* Manager() const;
  std::list<OutMatchSongEntry>::iterator Find(std::uint32_t song_id);
  void StartNext();
  // Back to idle; the callback face leaves the manager.
  void Reset();

  SignalDispatcher m_dispatcher;
  std::list<OutMatchSongEntry> m_queue;
  std::int32_t m_taskId = kNoTask;
  std::uint32_t m_songId = 0;
  std::int32_t m_progress = 0;
  std::int32_t m_reportedProgress = 0;
  std::int32_t m_result = kResultDone;
  bool m_paused = false;
  std::function<IMusicDownaLoadManager*()> m_manager;
};

}  // namespace KOV_CLIENT
