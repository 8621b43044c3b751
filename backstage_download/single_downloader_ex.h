#pragma once
// SingleDownloaderEx: one background download list. Initialisation turns the
// list's resource lists into the files that still need a download (in
// batches, giving the frame back between them); the owning task then takes
// the pending files, reports each finished one and reads the state. The
// progress shown for the list never falls back. Frame thread only.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "corekit/task_scheduler.h"

namespace KOV_CLIENT {

class CBackstageDownloadManager;
class IDownloadResourceManager;
class IUIRootValue;

// One "DownloadList" entry of the background configuration; SceneList holds
// the resource list names already in GB18030.
struct BackstageDownloadListEntry {
  int TaskId = 0;
  int Priority = 0;
  std::vector<std::string> SceneList;
};

enum DownloadState {
  DS_Idle = 0,
  DS_Downloading = 1,
  DS_RetryWait = 2,
  DS_FinishedWithFailures = 3,
  DS_Complete = 4,
};

class SingleDownloaderEx {
 public:
  // Names examined between two yields of the initialisation.
  static constexpr int kBatchSize = 100;
  static constexpr std::uint32_t kBatchSleepMs = 1;
  static constexpr std::uint32_t kFrozenSleepMs = 3000;

  // Neither is owned; source may be null (initialisation then fails).
  SingleDownloaderEx(CBackstageDownloadManager* manager, IDownloadResourceManager* source);
  SingleDownloaderEx(const SingleDownloaderEx&) = delete;
  SingleDownloaderEx& operator=(const SingleDownloaderEx&) = delete;

  // Builds the pending set, sleeping on token after each full batch (and
  // every 3000 ms while frozen); false only without a resource-list source.
  // A list whose first scene is the dance actions' ("角色动作") lists the
  // action files of host_root's action tables and nothing else; the other
  // lists' ".ase" names become their packed names, through one convertor
  // shared by every downloader.
  bool Initialize(TaskToken& token, const BackstageDownloadListEntry& entry, IUIRootValue* host_root);
  // Moves every pending file that still needs a download to out and into
  // flight; true when nothing is left pending.
  bool GetDownloadResource(std::vector<std::string>* out);
  // A handed-out file ended; a name not in flight changes nothing.
  void OnFileFinished(const std::string& name, bool ok);
  // Recomputes the progress (0 to 100); it never falls back.
  int UpdateProgress();

  // The task's progress report for a file in flight; false (nothing
  // changed) for a file that is not.
  bool SetFileProgress(const std::string& name, int percent);
  // Set by the manager while this downloader is being initialised.
  void SetFrozen(bool frozen) { m_frozen = frozen; }

  DownloadState state() const { return m_state; }
  CBackstageDownloadManager* manager() const { return m_manager; }
  int task_id() const { return m_task_id; }
  int priority() const { return m_priority; }
  int examined() const { return m_examined; }
  const std::set<std::string>& pending() const { return m_pending; }
  const std::set<std::string>& failed() const { return m_failed; }

 private:
  // Moves the names that need a download into pending; the batch is emptied after.
  void ExamineBatch(std::vector<std::string>& batch);
  void Yield(TaskToken& token);

  CBackstageDownloadManager* m_manager;
  IDownloadResourceManager* m_source;
  std::set<std::string> m_pending;
  std::map<std::string, int> m_in_flight;  // name to its progress
  std::set<std::string> m_failed;
  DownloadState m_state = DS_Idle;
  int m_task_id = 0;
  int m_priority = 0;
  int m_progress = 0;
  int m_examined = 0;
  // Read from no configuration: failed files stay failed.
  bool m_retry_enabled = false;
  int m_retry_interval = 0;
  int m_retry_countdown = 0;
  bool m_frozen = false;
};

}  // namespace KOV_CLIENT
