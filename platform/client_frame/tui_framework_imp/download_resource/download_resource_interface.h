#pragma once
// The download-resource manager as its users see it, and the resource side
// of a window. Download states per name: 0 ready, 1 downloading (also a name
// never downloaded), 2 failed, 3 cancelled. Everything runs on the frame
// thread; the TaskToken forms must be called from inside a scheduler task.
#include <cstdint>
#include <string>
#include <vector>

#include "corekit/task_scheduler.h"

class SignalDispatcher;

namespace KOV_CLIENT {

class IResoureDownloadNotifier;

namespace a_resource {
constexpr std::uint32_t kReady = 0;
constexpr std::uint32_t kDownloading = 1;
constexpr std::uint32_t kFailed = 2;
constexpr std::uint32_t kCancelled = 3;
}  // namespace a_resource

// A window that names its A-resources and hears about their download.
class IAResourceWnd {
 public:
  // state: 0 running, 1 done, 2 failed.
  virtual void OnAResourceNotify(std::uint32_t state, const char* name) = 0;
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
  virtual std::uint32_t DownloadScene(TaskToken& token, const std::string& scene, std::uint32_t kind) = 0;
  // 2 for a null window; 0 at once for a window without A-resource name.
  virtual std::uint32_t DownloadWindow(TaskToken& token, IAResourceWnd* window) = 0;
  // The given files under name for owner; 2 when either is null.
  virtual std::uint32_t DownloadNamed(TaskToken& token, IAResourceWnd* owner, const char* name,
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

  // 0 for ""; 1 for a name without state.
  virtual std::uint32_t GetState(const std::string& name) = 0;
  virtual std::uint32_t GetWindowState(IAResourceWnd* window) = 0;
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
