#pragma once
// The download-resource manager as its users see it, and the resource side
// of a window. Everything runs on the frame thread; the TaskToken forms must
// be called from inside a scheduler task.
#include <cstdint>
#include <string>
#include <vector>

#include "corekit/task_scheduler.h"

class SignalDispatcher;

namespace KOV_CLIENT {

class IResoureDownloadNotifier;

// The manager's codes, each numbering named once.
namespace a_resource {
// A name's download state: GetState and GetWindowState, and what the current
// download forms answer when their wait is over. A name never downloaded
// reads kDownloading.
enum State : std::uint32_t { kReady = 0, kDownloading = 1, kFailed = 2, kCancelled = 3 };
// How the current download stands (the asset-update helper's progress), as
// its window hears it and the resource-list report sends it.
enum Progress : std::uint32_t { kProgressRunning = 0, kProgressDone = 1, kProgressFailed = 2 };
// How a download ended, as the ended signal carries it.
enum Outcome : std::uint32_t { kEndCancelled = 0, kEndDone = 1, kEndFailed = 2 };
}  // namespace a_resource

// A window that names its A-resources and hears about their download.
class IAResourceWnd {
 public:
  virtual void OnAResourceNotify(a_resource::Progress progress, const char* name) = 0;
  // True: the window counts as pending whatever its state.
  virtual bool IsAResourceForced() = 0;
  // The key of the window's state and A-list entry; "" for none.
  virtual std::string GetAResourceName() = 0;
  virtual void OnAResourceProgress(std::uint32_t percent) = 0;
  // True: the quick loading window shows its download (kind 0), else the
  // full one (kind 1).
  virtual bool UseQuickLoading() = 0;
  virtual bool AResourceQueryA() = 0;
  virtual bool SetAResourceFlag(bool flag) = 0;
  virtual bool GetAResourceFlag() = 0;
  // True: showing the window forgets its state.
  virtual bool ResetStateOnShow() = 0;
  // False: a failed download of the window emits no finish signal.
  virtual bool ReportFailure() = 0;
  virtual bool AResourceQueryB() = 0;
  // Appends the window's own resource files to out.
  virtual void RequestAResource(std::vector<std::string>* out) = 0;

 protected:
  ~IAResourceWnd() = default;
};

class IDownloadResourceManager {
 public:
  // The current download forms: one at a time; a task asking while another
  // runs tries again every scheduler pass. Each waits (suspended) until its
  // download has ended or was cancelled and answers the state of its name.
  virtual a_resource::State DownloadScene(TaskToken& token, const std::string& scene, std::uint32_t kind) = 0;
  // kFailed for a null window; kReady at once for a window without
  // A-resource name.
  virtual a_resource::State DownloadWindow(TaskToken& token, IAResourceWnd* window) = 0;
  // The given files under name for owner; kFailed when either is null.
  virtual a_resource::State DownloadNamed(TaskToken& token, IAResourceWnd* owner, const char* name,
                                          const std::vector<std::string>* files, std::uint32_t kind) = 0;
  // Only the current download of that scene, or of that window.
  virtual void CancelSceneDownload(const std::string& scene) = 0;
  virtual void CancelWindowDownload(IAResourceWnd* window) = 0;

  // Queued downloads: any number at once, started by the next Update.
  // Queues files and waits until they arrived; 0.
  virtual std::uint32_t DownloadFiles(TaskToken& token, const std::vector<std::string>* files) = 0;
  // A new download id through id_out (may be null); without busy, the same
  // files with the same notifier already queued or running take the new id
  // instead. busy raises the busy indicator until the download ends.
  virtual void QueueDownload(const std::vector<std::string>& files, IResoureDownloadNotifier* notifier, bool busy,
                             std::uint32_t* id_out, std::uint32_t unused, std::uint32_t kind,
                             bool via_type_downloader) = 0;
  // Ends the queued download without telling its notifier.
  virtual void CancelDownload(std::uint32_t download_id) = 0;

  // kReady for ""; kDownloading for a name without state.
  virtual a_resource::State GetState(const std::string& name) = 0;
  virtual a_resource::State GetWindowState(IAResourceWnd* window) = 0;
  virtual void ForgetState(const std::string& name) = 0;
  // Appends the A-list files of name, then of its gender variants for
  // "male" or "female" ("-m", "-f"; "-m-pet", "-f-pet").
  virtual void CollectResources(const std::string& name, std::vector<std::string>* out, const char* avatar_gender,
                                const char* pet_gender) = 0;
  // Once per frame with the frame's milliseconds: the current download, then
  // the queued ones.
  virtual void Update(std::uint32_t elapsed_ms) = 0;
  // The dispatcher of the manager's signals (download_state_signals.h).
  virtual SignalDispatcher* GetSignalDispatcher() = 0;
  // A queued download through the type downloader, remembered under name;
  // 0 when type downloads are off or every file is present.
  virtual std::uint32_t StartTypeDownload(const std::string& name, IResoureDownloadNotifier* notifier,
                                          const std::vector<std::string>& files, std::uint32_t kind) = 0;
  // False when no type download has that id.
  virtual bool CancelTypeDownload(std::uint32_t download_id) = 0;
  // Whether some of files must be downloaded.
  virtual bool NeedsUpdate(const std::vector<std::string>& files) = 0;
  // Whether the window must be downloaded before it is shown.
  virtual bool IsWindowPending(IAResourceWnd* window) = 0;
  virtual bool IsTimeoutEnabled() = 0;
  // The low 32 bits of the time-out in milliseconds.
  virtual std::uint32_t GetTimeout() = 0;
  virtual void Release() = 0;

 protected:
  ~IDownloadResourceManager() = default;
};

}  // namespace KOV_CLIENT
