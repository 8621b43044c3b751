/*
 * Runs configured background downloads and pauses them while the player is in a match. Init reads
 * the configuration into tasks and downloaders: a downloader covers one download type and its
 * scenes, and a task runs the downloaders attached to it. StartDownload, StopDownload and the
 * freeze on UI status drive the tasks, and Update drops the finished ones. When the last task is
 * gone, the shop downloader gets its turn. The manager owns tasks and downloaders, while tasks
 * only borrow downloaders, which stay behind to answer progress queries.
 */
#include "backstage_download/backstage_download_manager.h"

#include <string>
#include <utility>

#include "core/log/log.h"
#include "core/variant/variant_getters.h"
#include "host/host_ui.h"
#include "host/resource_name_table.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"
#include "xml/config/utf8_gb18030_converter.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kCorrelation = "backstage_downloader correlation : ";
// Used for a task that a download list names but the task section does not define.
constexpr int kDefaultTaskPriority = 0;
constexpr int kDefaultTaskSpeed = 60;

template <class... V>
void Info(const V&... values) {
  g_Log<LogCat::SystemLog, LogLevel::info>(values...);
}
template <class... V>
void Error(const V&... values) {
  g_Log<LogCat::SystemLog, LogLevel::error>(values...);
}

// The states during which downloads are frozen; see OnUIStatusChanged.
bool IsMatchState(int status) {
  return status == CUS_Zk2_InGame || status == CUS_Zk2_VIDEO_LIVE || status == CUS_Zk2_Peekaboo;
}

// A present integer is taken as the text reader leaves it ("abc" gives 0).
bool ReadInt(const variant* entry, const char* name, int* value) {
  const variant* child = entry->ChildByName(name);
  if (child == nullptr) return false;
  (void)ParseVariantText<int>(child, value);
  return true;
}

struct ModeType {
  int mode;
  int type;
};
// Mode to download type, with each mode listed once. Mode 0 is a real entry, so 0 cannot serve as
// a "no mode" value.
constexpr ModeType kModeTypes[] = {
    {71, 51}, {70, 52}, {0, 53},  {3, 54},  {1, 55},  {2, 56},  {68, 57}, {69, 58}, {67, 59}, {64, 60},
    {73, 61}, {74, 62}, {78, 63}, {79, 64}, {80, 65}, {86, 66}, {89, 67}, {92, 68}, {96, 69},
};

}  // namespace

// Mode 3 gives 54; an unlisted mode gives -1.
int ModeToDownloadType(int mode) {
  for (const ModeType& entry : kModeTypes)
    if (entry.mode == mode) return entry.type;
  return -1;
}

CBackstageDownloadManager::CBackstageDownloadManager(IDownloadResourceManager* source, IEngineObject* engine,
                                                     IWellknown* logic, IUIRootValue* host_root)
    : m_source(source), m_engine(engine), m_logic(logic), m_host_root(host_root) {}

// The tasks cancel their files before the downloaders they borrow go.
CBackstageDownloadManager::~CBackstageDownloadManager() {
  m_tasks.clear();
  m_downloaders.clear();
  m_shop.reset();
}

// While enabled is false nothing is loaded, and status changes and the shop downloader stay off
// too. If the configuration does not load, m_initialised stays false, so StartDownload just
// records the request and Update does nothing.
void CBackstageDownloadManager::Init(TaskToken& token, bool enabled) {
  if (!enabled) return;
  m_enabled = true;
  Info(kCorrelation, "开始初始化");
  if (!LoadConfig(token)) return;
  EnsureShopDownloader();
  // Must be set before the replay below, or StartDownload would only mark the request as pending
  // again.
  m_initialised = true;
  Info(kCorrelation, "初始化成功");
  if (m_start_pending) {
    m_start_pending = false;
    StartDownload();
  }
}

bool CBackstageDownloadManager::LoadConfig(TaskToken& token) {
  variant* root = nullptr;
  if (!load_xml_file(root, kConfigFile)) return false;
  const std::unique_ptr<variant> tree(root);
  return LoadConfigTree(token, tree.get());
}

bool CBackstageDownloadManager::LoadConfigTree(TaskToken& token, const variant* root) {
  if (root == nullptr) return false;
  // The order matters: lists attach to tasks by id. Read first, a list would create a default
  // task, and the configured task of that id would then be refused as a duplicate. The first
  // section that fails also stops the later ones.
  return ReadDownloadPara(root) && ReadDownloadTasks(root) && ReadDownloadLists(token, root);
}

bool CBackstageDownloadManager::ReadDownloadPara(const variant* root) {
  const variant* para = root->ChildByName("DownloadPara");
  if (para == nullptr) return false;
  const variant* retry = para->ChildByName("EnableRetry");
  // Switched off before the check, so a missing or unreadable value leaves retry disabled.
  m_retry_enabled = false;
  if (retry == nullptr) return false;
  bool flag = false;
  if (ParseVariantText<bool>(retry, &flag) == 0) m_retry_enabled = flag;
  const variant* interval = para->ChildByName("RetryInterval");
  // The interval falls back to 60, yet the missing element still fails the whole load, so no tasks
  // are read.
  if (interval == nullptr) {
    m_retry_interval = 60;
    return false;
  }
  (void)ParseVariantText<int>(interval, &m_retry_interval);
  return true;
}

bool CBackstageDownloadManager::ReadDownloadTasks(const variant* root) {
  const variant* tasks = root->ChildByName("DownloadTask");
  if (tasks == nullptr) return false;
  for (unsigned i = 0; i < tasks->Count(); ++i) {
    const variant* entry = tasks->ChildAt(static_cast<int>(i));
    if (entry == nullptr) continue;
    // The limit applies to the position in the file, so entries skipped for missing fields use up
    // places as well.
    if (static_cast<int>(i) >= kMaxTasks) {
      Error("[BackstageDownload] download task skipped, more than ", kMaxTasks,
            " tasks! index = ", static_cast<int>(i));
      continue;
    }
    int id = 0;
    int priority = 0;
    int speed = 100;
    // A missing field drops just this entry. The section still counts as read, so one bad entry
    // does not stop initialisation.
    if (!ReadInt(entry, "TaskId", &id)) {
      Error("[BackstageDownload] task id load failed!");
      continue;
    }
    if (!ReadInt(entry, "TaskPriority", &priority)) {
      Error("[BackstageDownload] TaskPriority load failed!, id = ", id);
      continue;
    }
    if (!ReadInt(entry, "SpeedPercent", &speed)) {
      Error("[BackstageDownload] SpeedPercent load failed!, id = ", id);
      continue;
    }
    CreateTask(id, priority, speed);
  }
  return true;
}

// The first definition of an id wins; a later one is refused and its priority and speed are
// ignored.
bool CBackstageDownloadManager::CreateTask(int id, int priority, int speed) {
  if (m_tasks.contains(id)) {
    Info("[BackstageDownload] download task already exists! task id = ", id);
    return false;
  }
  IDownloadErrorHandler* errors = m_engine != nullptr ? m_engine->GetTaskErrorHandler() : nullptr;
  m_tasks.emplace(id, std::make_unique<CBackstageDownloadTask>(this, errors, id, priority, speed));
  Info("[BackstageDownload] download task created, task id = ", id, ", priority = ", priority,
       ", speed_percent = ", speed);
  return true;
}

bool CBackstageDownloadManager::ReadDownloadLists(TaskToken& token, const variant* root) {
  const variant* lists = root->ChildByName("DownloadList");
  if (lists == nullptr) return false;
  for (unsigned i = 0; i < lists->Count(); ++i) {
    const variant* entry = lists->ChildAt(static_cast<int>(i));
    if (entry == nullptr) continue;
    if (static_cast<int>(i) >= kMaxLists) {
      Error("[BackstageDownload] download list skipped, more than ", kMaxLists,
            " lists! index = ", static_cast<int>(i));
      continue;
    }
    int type = 0;
    if (!ReadInt(entry, "Type", &type)) {
      Error("[BackstageDownload] load type failed!");
      continue;
    }
    BackstageDownloadListEntry list;
    if (!ReadInt(entry, "TaskId", &list.TaskId)) {
      Error("[BackstageDownload] load TaskID failed! Type = ", type);
      continue;
    }
    if (!ReadInt(entry, "Priority", &list.Priority)) {
      Error("[BackstageDownload] load Priority failed! Type = ", type);
      continue;
    }
    const variant* scenes = entry->ChildByName("SceneList");
    if (scenes == nullptr) {
      Error("[BackstageDownload] load SceneList failed! Type = ", type);
      continue;
    }
    for (unsigned s = 0; s < scenes->Count(); ++s) {
      std::string name;
      // A scene whose text cannot be read is left out, while one that fails the conversion is kept
      // as an empty name.
      if (converter_helper<std::string>::FromVariant(scenes->ChildAt(static_cast<int>(s)), &name) != 0) continue;
      const Utf8Gb18030Converter converted(name.c_str(), true);
      list.SceneList.emplace_back(converted.gb18030() != nullptr ? converted.gb18030() : "");
    }
    m_initialising = nullptr;
    if (!CreateDownloader(token, type, list)) Error("[BackstageDownload] CreateDownloader failed! Type");
  }
  return true;
}

// Returns true once the downloader is attached to a task. A second list of the same type is
// refused, so the first one stands.
bool CBackstageDownloadManager::CreateDownloader(TaskToken& token, int type, const BackstageDownloadListEntry& entry) {
  if (m_downloaders.contains(type)) {
    Info("[BackstageDownload] downloader already exists! downloader_type = ", type);
    return false;
  }
  auto downloader = std::make_unique<SingleDownloaderEx>(this, m_source);
  // Set only while Initialize runs, so that SetFrozen can reach a downloader that no task holds
  // yet.
  m_initialising = downloader.get();
  // Its outcome does not matter: a list that failed still answers progress.
  (void)downloader->Initialize(token, entry, m_host_root);
  m_initialising = nullptr;
  // Taken before the move, which leaves the unique_ptr empty; the map owns the object from then
  // on.
  SingleDownloaderEx* held = downloader.get();
  m_downloaders.emplace(type, std::move(downloader));
  Info("[BackstageDownload] downloader created, downloader_type = ", type, ", task id = ", entry.TaskId);
  return AttachDownloader(held);
}

// Finds the downloader's task by id, or creates one with priority 0 and speed 60 when the
// configuration has none.
bool CBackstageDownloadManager::AttachDownloader(SingleDownloaderEx* downloader) {
  if (auto found = m_tasks.find(downloader->task_id()); found != m_tasks.end()) {
    found->second->AddDownloader(downloader);
    return true;
  }
  CreateTask(downloader->task_id(), kDefaultTaskPriority, kDefaultTaskSpeed);
  const auto made = m_tasks.find(downloader->task_id());
  if (made == m_tasks.end()) return false;
  Info("[BackstageDownload] download task 不存在! 请检查配置! 创建默认下载器供使用!");
  made->second->AddDownloader(downloader);
  return true;
}

// A request before initialisation is remembered and replayed by Init. While frozen, or when
// already started, the call does nothing; leaving the match calls it again through SetFrozen.
void CBackstageDownloadManager::StartDownload() {
  if (!m_initialised) {
    Info(kCorrelation, "初始化过程中收到下载请求");
    m_start_pending = true;
    return;
  }
  if (m_frozen || m_started) return;
  EnsureShopDownloader();
  for (const auto& [id, task] : m_tasks) {
    task->Start();
    Info(kCorrelation, "开始后台下载 task id = ", id);
  }
  m_started = true;
  Info("[BackstageDownload] StartDownload");
}

void CBackstageDownloadManager::StopDownload() {
  for (const auto& [id, task] : m_tasks) task->Stop();
  if (m_shop != nullptr) m_shop->Stop();
  // Without this reset the next StartDownload would return at its m_started check and nothing
  // would resume.
  m_started = false;
  Info("[BackstageDownload] StopDownload");
}

// Entering a match freezes and leaving it resumes; a change between two states outside a match
// does nothing. A repeat of the same match state freezes again, since the first branch needs a
// different status.
void CBackstageDownloadManager::OnUIStatusChanged(int status) {
  if (!m_enabled) return;
  const int previous = m_status;
  m_status = status;
  // Kept as configured: one match state straight to another also resumes.
  if (IsMatchState(previous) && status != previous) {
    SetFrozen(false);
  } else if (IsMatchState(status)) {
    SetFrozen(true);
  }
}

void CBackstageDownloadManager::SetFrozen(bool frozen) {
  Info(kCorrelation, frozen ? "进对局冻结下载" : "出对局恢复下载");
  // During loading the downloader being initialised is in no task yet, so StopDownload would miss
  // it and it is told directly.
  if (!m_initialised && m_initialising != nullptr) m_initialising->SetFrozen(frozen);
  // Must come before StartDownload, which returns at once while m_frozen is still true.
  m_frozen = frozen;
  if (frozen) {
    StopDownload();
  } else {
    StartDownload();
  }
}

void CBackstageDownloadManager::Update(std::uint32_t) {
  if (!m_initialised || m_frozen) return;
  for (auto it = m_tasks.begin(); it != m_tasks.end();) {
    if (it->second->IsFinished()) {
      // erase returns the next valid iterator. Only the task goes: its downloaders stay in
      // m_downloaders and keep answering IsTypeReady.
      it = m_tasks.erase(it);
    } else {
      it->second->CheckCurrentDownloader();
      ++it;
    }
    // The shop's turn comes once every configured download has run.
    if (m_tasks.empty() && m_shop != nullptr) {
      // Reached in the update that erases the last task; later updates find the map empty and skip
      // the loop, so Begin is not repeated from here.
      m_shop->Begin();
      break;
    }
  }
  if (m_shop != nullptr) m_shop->Update();
}

// Called from Init and again from StartDownload, because the item service or its shop list may not
// be available the first time. Once the downloader exists, further calls do nothing.
void CBackstageDownloadManager::EnsureShopDownloader() {
  if (!m_enabled || m_shop != nullptr) return;
  InterfacePtr<IZkItemPlayer> items(m_logic);
  if (!items || items->GetShopItemList() == nullptr) return;
  items.Reset();
  void* names = nullptr;
  if (m_host_root == nullptr || m_host_root->QueryInterface(IResourceNameTable::kInterfaceId, &names) != 0)
    names = nullptr;
  m_shop = std::make_unique<CShopResourceDownloader>(m_logic, static_cast<IResourceNameTable*>(names), m_engine);
  (void)m_shop->Start();
}

// 0 can mean not started, stopped or an unknown type, as well as no progress yet.
std::uint32_t CBackstageDownloadManager::GetDownloaderProgress(int type) {
  if (!m_started) return 0;
  const auto found = m_downloaders.find(type);
  if (found == m_downloaders.end()) return 0;
  return static_cast<std::uint32_t>(found->second->UpdateProgress());
}

bool CBackstageDownloadManager::IsTypeReady(int type) {
  const auto found = m_downloaders.find(type);
  if (found == m_downloaders.end()) return false;
  // A state other than idle decides by itself. An idle downloader is judged by its progress, which
  // reads 0 while downloads are stopped, so it then counts as not ready.
  if (found->second->state() != DS_Idle) return found->second->state() == DS_Complete;
  return GetDownloaderProgress(type) == 100;
}

// Either output may be null. No mode is ready without the base type, and ready is cleared first,
// so old entries do not survive. With the base complete, mode 71 is added when type 51 is ready.
void CBackstageDownloadManager::CollectReadyModes(const std::set<int>& modes, bool* base_ready, std::set<int>* ready) {
  const bool base = IsTypeReady(kBaseModeType);
  if (base_ready != nullptr) *base_ready = base;
  if (ready == nullptr) return;
  ready->clear();
  if (!base) return;
  for (int mode : modes)
    if (IsTypeReady(ModeToDownloadType(mode))) ready->insert(mode);
}

}  // namespace KOV_CLIENT
