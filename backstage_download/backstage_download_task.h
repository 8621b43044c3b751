#pragma once
// CBackstageDownloadTask: one channel of the background downloads. It owns
// one VFS download made with its priority and speed share, runs the
// downloaders hung on it one after another from the highest list priority
// down (only the first downloader of a priority ever runs), and routes the
// download's reports to the downloader that handed the file out. Frame
// thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vfs/download.h"

namespace KOV_CLIENT {

class CBackstageDownloadManager;
class IDownloadErrorHandler;
class SingleDownloaderEx;

class CBackstageDownloadTask final : public VFS::IDownloadNotifier {
 public:
  enum State { kIdle = 0, kRunning = 1, kStopped = 2 };

  // The download is made with priority 0 unless 0 to 10, speed 60 unless 0
  // to 100. errors (may be null) hears the download's code 7.
  CBackstageDownloadTask(CBackstageDownloadManager* manager, IDownloadErrorHandler* errors, int task_id, int priority,
                         int speed_percent);
  // Cancels what is in flight and releases the download; the downloaders
  // stay the manager's.
  ~CBackstageDownloadTask();
  CBackstageDownloadTask(const CBackstageDownloadTask&) = delete;
  CBackstageDownloadTask& operator=(const CBackstageDownloadTask&) = delete;

  // Under the downloader's list priority, after those already there (a
  // repeated priority is logged at error level: the later one never runs).
  void AddDownloader(SingleDownloaderEx* downloader);
  // Idle: starts the highest priority's downloader; stopped: adds the
  // unfinished files again under new ids.
  void Start();
  // Cancels the files in flight; their names are kept for the next Start.
  void Stop();
  // Once the current downloader has finished, moves to the next lower
  // priority and starts its downloader: one step per call.
  void CheckCurrentDownloader();
  SingleDownloaderEx* CurrentDownloader() const;
  // Past the lowest priority with nothing in flight (at once without
  // downloaders): the manager then destroys the task.
  bool IsFinished() const;

  CBackstageDownloadManager* manager() const { return m_manager; }
  int task_id() const { return m_task_id; }
  State state() const { return m_state; }
  const std::map<std::uint32_t, std::string>& in_flight() const { return m_in_flight; }

  void OnProgress(std::uint32_t task_id, std::uint32_t percent) override;
  void OnFinished(std::uint32_t task_id, bool ok) override;
  void OnReport(std::uint32_t, std::uint32_t) override {}
  void OnError(std::uint32_t task_id, int code, int detail) override;

 private:
  using Priorities = std::map<int, std::vector<SingleDownloaderEx*>, std::greater<int>>;

  void StartDownloader(SingleDownloaderEx* downloader);
  void ResumeFiles();
  void AddFile(const std::string& name);
  bool CursorPassed() const;

  CBackstageDownloadManager* m_manager;
  VFS::IDownLoad* m_download;
  IDownloadErrorHandler* m_errors;
  Priorities m_downloaders;  // highest priority first
  std::map<std::uint32_t, std::string> m_in_flight;
  int m_task_id;
  State m_state = kIdle;
  // Before the highest priority until the first Start.
  bool m_cursor_set = false;
  Priorities::iterator m_cursor;
};

}  // namespace KOV_CLIENT
