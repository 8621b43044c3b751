#pragma once
// CBackstageDownloadManager: the background downloads of configured
// resource sets while the player is outside a match. Init (run as a
// scheduler task; it yields inside the downloaders' initialisation) reads
// "../resources/config/client/backstage_download/backstage_download.xml",
// makes one task per configured task id and one downloader per download
// list, and hangs each downloader on its task. The UI stage then starts,
// stops, ticks it and reports the UI states to it: a match state freezes the
// downloads, leaving it resumes them. Downloaders live as long as the
// manager, so that the progress and readiness of a type stay answerable
// after its task has gone. Frame thread only; nothing is locked.
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "backstage_download/backstage_download_task.h"
#include "backstage_download/shop_resource_downloader.h"
#include "backstage_download/single_downloader_ex.h"
#include "corekit/task_scheduler.h"

class IWellknown;
class variant;

namespace KOV_CLIENT {

class IDownloadResourceManager;
class IEngineObject;
class IUIRootValue;

// The downloader type of a game mode id, -1 for a mode without one.
int ModeToDownloadType(int mode);

class CBackstageDownloadManager {
 public:
  static constexpr const char* kConfigFile = "../resources/config/client/backstage_download/backstage_download.xml";
  // Downloader types the UI stage reads: the frame window's progress and
  // the base set of every game mode.
  static constexpr int kProgressType = 20;
  static constexpr int kBaseModeType = 50;
  // Entries past these are skipped, each with an error line.
  static constexpr int kMaxTasks = 64;
  static constexpr int kMaxLists = 256;

  // Nothing is read yet; none is owned. engine gives each task its error
  // handler; logic is the player's logic component (the shop's items);
  // host_root the dance actions' tables and the shop's resource names.
  CBackstageDownloadManager(IDownloadResourceManager* source, IEngineObject* engine, IWellknown* logic,
                            IUIRootValue* host_root);
  ~CBackstageDownloadManager();
  CBackstageDownloadManager(const CBackstageDownloadManager&) = delete;
  CBackstageDownloadManager& operator=(const CBackstageDownloadManager&) = delete;

  // The initialisation, inside a scheduler task; nothing when !enabled (the
  // manager then stays uninitialised and every later call is harmless). A
  // start asked for meanwhile runs right after it succeeds.
  void Init(TaskToken& token, bool enabled);
  // The file's configuration; false when it cannot be read or lacks one of
  // its three parts.
  bool LoadConfig(TaskToken& token);
  // The same from a tree read elsewhere (null: false); the tree stays the
  // caller's.
  bool LoadConfigTree(TaskToken& token, const variant* root);

  void StartDownload();
  void StopDownload();
  bool IsDownloadStarted() const { return m_started; }
  // Per frame: drops finished tasks and steps the others; frame_value is
  // not used.
  void Update(std::uint32_t frame_value);
  // A new ClientUIStatus: entering a match freezes, leaving one resumes.
  void OnUIStatusChanged(int status);
  // Freezing stops the downloads (and holds the initialisation's file
  // checks); resuming starts them (pending while initialising).
  void SetFrozen(bool frozen);

  // 0 to 100; 0 before a start or for a type without downloader.
  std::uint32_t GetDownloaderProgress(int type);
  bool IsTypeReady(int type);
  // base_ready: type 50 is ready; ready then holds the modes of modes whose
  // own type is ready (cleared first).
  void CollectReadyModes(const std::set<int>& modes, bool* base_ready, std::set<int>* ready);

  bool IsInitialised() const { return m_initialised; }
  bool IsFrozen() const { return m_frozen; }
  bool IsStartPending() const { return m_start_pending; }
  bool RetryEnabled() const { return m_retry_enabled; }
  int RetryInterval() const { return m_retry_interval; }
  const std::map<int, std::unique_ptr<CBackstageDownloadTask>>& tasks() const { return m_tasks; }
  const std::map<int, std::unique_ptr<SingleDownloaderEx>>& downloaders() const { return m_downloaders; }
  // Null until the player's item data gives a shop list.
  CShopResourceDownloader* shop() const { return m_shop.get(); }

 private:
  bool ReadDownloadPara(const variant* root);
  bool ReadDownloadTasks(const variant* root);
  bool ReadDownloadLists(TaskToken& token, const variant* root);
  bool CreateTask(int id, int priority, int speed);
  bool CreateDownloader(TaskToken& token, int type, const BackstageDownloadListEntry& entry);
  bool AttachDownloader(SingleDownloaderEx* downloader);
  // Once enabled, the shop downloader is made and started as soon as the
  // item player gives its shop list; until then each call tries again.
  void EnsureShopDownloader();

  IDownloadResourceManager* m_source;
  IEngineObject* m_engine;
  IWellknown* m_logic;
  IUIRootValue* m_host_root;
  std::unique_ptr<CShopResourceDownloader> m_shop;
  std::map<int, std::unique_ptr<CBackstageDownloadTask>> m_tasks;
  std::map<int, std::unique_ptr<SingleDownloaderEx>> m_downloaders;
  int m_status = 0;
  bool m_enabled = false;
  bool m_retry_enabled = false;
  int m_retry_interval = 0;
  bool m_frozen = false;
  bool m_started = false;
  bool m_initialised = false;
  bool m_start_pending = false;
  // Only while CreateDownloader runs: the freeze reaches its checks.
  SingleDownloaderEx* m_initialising = nullptr;
};

}  // namespace KOV_CLIENT
