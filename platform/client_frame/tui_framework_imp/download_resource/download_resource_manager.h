#pragma once
// The download-resource manager: fetches the A-resources of windows and
// scenes (their A-list files) before they are shown, one current download at
// a time for a waiting scheduler task, and any number of queued background
// downloads of file lists. It keeps a state per name and tells the stage how
// its downloads stand through its signals (download_state_signals.h). One
// per process, created by the game instance and held by the host UI object.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/signal/signal_dispatcher.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"

namespace VFS {
class AssetsUpdateHelper;
class CTypeDownloader;
}  // namespace VFS

namespace KOV_CLIENT {

class HostUI;
class IDownloadErrorHandler;
class SettingsReader;

class CDownloadResourceManager final : public IDownloadResourceManager, public SignalDispatcher {
 public:
  using FileList = std::vector<std::string>;
  static constexpr const char* kSettingsFile = "../resources/config/client/alist_download.xml";
  static constexpr const char* kTotalAListFile = "../resources/config/client/total_alist.xml";
  static constexpr const char* kAListFolder = "..\\resources\\config\\client\\alist";
  static constexpr std::int64_t kDefaultTimeoutMs = 60000;

  // error_handler (not owned) goes to every asset-update helper; host_ui's
  // settings give "Debug.no_vfs_service" and "Debug.EnableCDownload". Loads
  // the A-list and the time-out settings and makes the type downloader.
  CDownloadResourceManager(IDownloadErrorHandler* error_handler, HostUI* host_ui);
  ~CDownloadResourceManager() override;

  // Outside a task a busy manager answers kFailed at once (there is nothing
  // to wait in), and a started download is not waited for.
  a_resource::State DownloadScene(TaskToken& token, const std::string& scene, std::uint32_t kind) override;
  a_resource::State DownloadWindow(TaskToken& token, IAResourceWnd* window) override;
  a_resource::State DownloadNamed(TaskToken& token, IAResourceWnd* owner, const char* name, const FileList* files,
                                  std::uint32_t kind) override;
  void CancelSceneDownload(const std::string& scene) override;
  void CancelWindowDownload(IAResourceWnd* window) override;
  std::uint32_t DownloadFiles(TaskToken& token, const FileList* files) override;
  void QueueDownload(const FileList& files, IResoureDownloadNotifier* notifier, bool busy, std::uint32_t* id_out,
                     std::uint32_t unused, std::uint32_t kind, bool via_type_downloader) override;
  void CancelDownload(std::uint32_t download_id) override;
  a_resource::State GetState(const std::string& name) override;
  a_resource::State GetWindowState(IAResourceWnd* window) override;
  void ForgetState(const std::string& name) override;
  void CollectResources(const std::string& name, FileList* out, const char* avatar_gender,
                        const char* pet_gender) override;
  void Update(std::uint32_t elapsed_ms) override;
  SignalDispatcher* GetSignalDispatcher() override { return this; }
  std::uint32_t StartTypeDownload(const std::string& name, IResoureDownloadNotifier* notifier, const FileList& files,
                                  std::uint32_t kind) override;
  bool CancelTypeDownload(std::uint32_t download_id) override;
  bool NeedsUpdate(const FileList& files) override;
  bool IsWindowPending(IAResourceWnd* window) override;
  bool IsTimeoutEnabled() override { return m_timeoutEnabled; }
  std::uint32_t GetTimeout() override { return static_cast<std::uint32_t>(m_timeout); }
  void Release() override { delete this; }

  // The A-list: unless the host has "Debug.no_vfs_service" (and it is not
  // true), the total A-list file when the store opens it, else every file
  // of the alist folder in listing order.
  void LoadAList();
  // Each entry's "Name" keys its resources ("Resource" or "resource"),
  // lower-cased; a later entry replaces an earlier one of the same name. A
  // file that does not load is logged and adds nothing; a resource name the
  // store refuses is logged and left out.
  void LoadAListFile(const char* path);
  // "enable" ("true" or "false" in any case) and "time" (whole seconds); a
  // file that does not load changes nothing.
  void LoadDownloadSettings(const char* path);
  // The window's A-list files, then its own RequestAResource files.
  void CollectWindowFiles(IAResourceWnd* window, FileList* out);

  // A record of the same files and notifier, queued or running, takes a new
  // id (written through id_out); false when there is none.
  bool IsFileDownloading(const FileList& files, IResoureDownloadNotifier* notifier, std::uint32_t* id_out);
  // Queues files, unless all are present, with task_id among the tasks the
  // record resumes when it ends; false when nothing needed queuing.
  bool QueueForTask(const FileList& files, std::uint32_t task_id);
  // Starts the queued records, then steps every running one and ends those
  // whose files arrived or failed.
  void UpdateDownloadingResource();

  const std::map<std::string, FileList>& GetAList() const { return m_aList; }
  bool TypeDownloadsEnabled() const { return m_typeDownloadsEnabled; }
  std::int64_t GetTimeoutMs() const { return m_timeout; }
  // Whether a current download exists, and the queued and running records.
  bool HasCurrentDownload() const { return m_current != nullptr; }
  std::size_t QueuedCount() const { return m_queued.size(); }
  std::size_t RunningCount() const { return m_running.size(); }

 private:
  struct CurrentDownload;
  struct AResourceState {
    IAResourceWnd* owner;
    std::string name;
    a_resource::State state;
  };
  struct AResourceRecord;
  using Records = std::vector<std::unique_ptr<AResourceRecord>>;

  SettingsReader* Settings() const;
  std::unique_ptr<VFS::AssetsUpdateHelper> MakeHelper(const FileList& files, std::uint32_t kind) const;
  // What a start step found.
  enum class Started { kWait, kNothingToFetch, kBusy };
  Started StartScene(const std::string& scene, std::uint32_t kind, std::uint32_t task);
  Started StartWindow(IAResourceWnd* window, std::uint32_t task);
  Started StartNamed(IAResourceWnd* owner, const char* name, const FileList& files, std::uint32_t kind,
                     std::uint32_t task);
  // Tries start until it answers other than busy, sleeping a pass between
  // tries, and suspends the task when it must wait.
  template <class Start>
  void RunStart(TaskToken& token, Start start);
  void CancelCurrent(AResourceState* entry);
  void UpdateCurrentDownload(std::uint32_t elapsed_ms);
  void SetState(IAResourceWnd* owner, const std::string& name, a_resource::State state);
  AResourceState* FindState(const std::string& name);
  AResourceState* FindState(IAResourceWnd* owner);
  void AppendEntry(const std::string& key, FileList* out);
  AResourceRecord* FindRecord(std::uint32_t download_id);
  void StartRecord(AResourceRecord& record);
  // One running record's step: progress, or its end (it leaves the running
  // records first).
  void StepRecord(AResourceRecord* record);
  void EndRecord(std::unique_ptr<AResourceRecord> record, std::uint32_t state, std::uint32_t percent);

  IDownloadErrorHandler* m_errorHandler;
  HostUI* m_hostUI;
  std::unique_ptr<CurrentDownload> m_current;
  std::string m_currentScene;
  std::map<std::string, FileList> m_aList;
  std::vector<AResourceState> m_states;
  Records m_queued;
  Records m_running;
  std::uint32_t m_downloadId = 0;
  std::map<std::int32_t, std::string> m_typeDownloadNames;
  std::int64_t m_timeout = kDefaultTimeoutMs;
  bool m_timeoutEnabled = false;
  std::unique_ptr<VFS::CTypeDownloader> m_typeDownloader;
  bool m_typeDownloadsEnabled = true;
};

}  // namespace KOV_CLIENT
