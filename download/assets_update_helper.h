#pragma once
// One list of resource names fetched through the VFS library: which of them
// the store lacks, one download task per missing name, their progress and
// failures. Used on the frame thread only; the library reports from its
// Update.
#include <cstdint>
#include <string>
#include <vector>

#include "vfs/download.h"

namespace KOV_CLIENT {
class IDownloadErrorHandler;
}

namespace VFS {

class AssetsUpdateHelper : public IDownloadMiniGameNotifier {
 public:
  // The progress answers, also the helper's state; kNotStarted only before
  // StartTasks.
  static constexpr std::uint32_t kRunning = 0;
  static constexpr std::uint32_t kDone = 1;
  static constexpr std::uint32_t kFailed = 2;
  static constexpr std::uint32_t kNotStarted = 3;

  // Keeps the names with each '/' turned into '\'; pending are the non-empty
  // ones the store must fetch (FileNeedToUpdate). Without shared it makes
  // and later releases a downloader of its own (priority 1024, speed 100).
  // error_handler (not owned, may be null) hears of every error code 7.
  AssetsUpdateHelper(const std::vector<std::string>& names, std::uint32_t unused,
                     KOV_CLIENT::IDownloadErrorHandler* error_handler, IDownLoad* shared);
  // Cancels every task, then releases an own downloader.
  virtual ~AssetsUpdateHelper();
  AssetsUpdateHelper(const AssetsUpdateHelper&) = delete;
  AssetsUpdateHelper& operator=(const AssetsUpdateHelper&) = delete;

  bool HasPendingFiles() const { return !m_pending.empty(); }
  // Only before the first start: one task per pending name (a refused one is
  // logged and not waited for), then running.
  void StartTasks();
  // kRunning while a task runs, else kFailed when one failed, else kDone
  // with 100 percent (also without tasks). The percent otherwise: the
  // tasks' average, truncated. The answer becomes the state.
  std::uint32_t GetProgress(std::uint32_t* percent);
  // The counters of the library's last count report; both 1 until one came.
  void GetCounts(int* first, std::uint32_t* second) const;
  // Cancels every started task; their records stay.
  void CancelAllTasks();

  void OnProgress(std::uint32_t task_id, std::uint32_t percent) override;
  void OnFinished(std::uint32_t task_id, bool ok) override;
  void OnReport(std::uint32_t task_id, std::uint32_t value) override;
  void OnError(std::uint32_t task_id, int code, int detail) override;
  void OnCounts(int unused, int first, std::uint32_t second) override;

 private:
  struct AssetTask {
    std::string name;
    std::uint32_t task_id;
    std::uint32_t progress = 0;
    int error_code = 0;
    int error_detail = 0;
    std::uint32_t state = kRunning;
  };
  AssetTask* FindTask(std::uint32_t task_id);

  IDownLoad* m_downloader;
  std::vector<std::string> m_names;
  std::vector<std::string> m_pending;
  std::vector<AssetTask> m_tasks;
  std::uint32_t m_state;
  KOV_CLIENT::IDownloadErrorHandler* m_errorHandler;
  bool m_sharedDownloader;
  int m_count1 = 1;
  std::uint32_t m_count2 = 1;
};

}  // namespace VFS
