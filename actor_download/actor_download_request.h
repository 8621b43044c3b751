#pragma once
// One request of an actor download helper: the files of one kind (a
// body-part position or a special kind) for one item, and the VFS tasks
// that fetch those of them the store lacks. The helper owns its requests;
// the downloader is the helper's. Frame thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vfs/download.h"

namespace KOV_CLIENT {

struct ActorDownloadTaskState {
  std::uint8_t done = 0;
  std::uint32_t total = 100;
  std::uint32_t progress = 0;
};

class ActorDownloadRequest {
 public:
  ActorDownloadRequest(VFS::IDownLoad* downloader, std::uint32_t order, std::uint32_t kind, std::int64_t id,
                       std::vector<std::string> files);

  // One task per missing file in list order (order value as the fourth
  // argument); a refused one is left out. Present files get none.
  void StartTasks();
  // Every running task cancelled, the states forgotten, started cleared;
  // the request stays.
  void CancelTasks();
  // Whether any file is still missing (VFS::FileNeedToUpdate).
  bool AnyFileMissing() const;
  // The task's end, when it is one of this request's: its state is done at
  // its total and it leaves the running tasks; a failed one marks the
  // request failed. False for another request's task.
  bool TaskEnded(std::uint32_t task, bool ok);
  // The task's state, or null when it is not this request's.
  ActorDownloadTaskState* StateOf(std::uint32_t task);
  // Sums over the task states.
  std::uint32_t TotalSum() const;
  std::uint32_t ProgressSum() const;

  std::uint32_t kind() const { return m_kind; }
  std::int64_t id() const { return m_id; }
  std::uint32_t order() const { return m_order; }
  const std::vector<std::string>& files() const { return m_files; }
  const std::vector<std::uint32_t>& running() const { return m_running; }
  // By task id, ascending.
  const std::vector<std::pair<std::uint32_t, ActorDownloadTaskState>>& states() const { return m_states; }
  bool started() const { return m_started != 0; }
  void setStarted(bool started) { m_started = started ? 1 : 0; }
  bool failed() const { return m_failed; }

 private:
  VFS::IDownLoad* m_downloader;  // the helper's
  std::uint32_t m_order;
  std::uint32_t m_kind;
  std::int64_t m_id;
  std::vector<std::uint32_t> m_running;
  std::vector<std::string> m_files;
  std::uint8_t m_started = 0;
  // A sorted array: every progress report sums them all twice.
  std::vector<std::pair<std::uint32_t, ActorDownloadTaskState>> m_states;
  bool m_failed = false;  // a task ended without its file
};

}  // namespace KOV_CLIENT
