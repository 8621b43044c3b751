/*
 * Runs the single foreground download and keeps the last known state per resource name. A Download
 * call goes through RunStart, which retries a start step while m_current is taken and then
 * suspends the calling task. Update polls the helper, stores the final state, resumes the task and
 * drops the record. The woken call reads its answer back from m_states, so the state has to be
 * written before the task is resumed. Cancelling follows the same order without waiting for the
 * helper to finish.
 */
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_manager.h"

#include <algorithm>
#include <limits>

#include "core/log/log.h"
#include "core/task/task.h"
#include "core/task/task_sleep.h"
#include "host/host_ui.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_records.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_state_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "qos/qos_keys.h"
#include "vfs/download.h"

namespace KOV_CLIENT {
namespace {

// The helper's progress is what a window hears.
static_assert(a_resource::kProgressRunning == VFS::AssetsUpdateHelper::kRunning &&
              a_resource::kProgressDone == VFS::AssetsUpdateHelper::kDone &&
              a_resource::kProgressFailed == VFS::AssetsUpdateHelper::kFailed);

}  // namespace

// Settings() reads m_hostUI, so the initialiser list has to set it before the body runs. With no
// settings reader, m_typeDownloadsEnabled keeps its default of true.
CDownloadResourceManager::CDownloadResourceManager(IDownloadErrorHandler* error_handler, HostUI* host_ui)
    : m_errorHandler(error_handler), m_hostUI(host_ui) {
  LoadAList();
  LoadDownloadSettings(kSettingsFile);
  m_typeDownloader = std::make_unique<VFS::CTypeDownloader>();
  if (SettingsReader* settings = Settings()) settings->ReadBool(&m_typeDownloadsEnabled, "Debug.EnableCDownload");
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
CDownloadResourceManager::~CDownloadResourceManager() = default;

SettingsReader* CDownloadResourceManager::Settings() const { return g_SettingsOf(m_hostUI); }

// The caller owns the helper and calls StartTasks itself; NeedsUpdate makes one just to ask about
// pending files.
std::unique_ptr<VFS::AssetsUpdateHelper> CDownloadResourceManager::MakeHelper(const FileList& files,
                                                                              std::uint32_t kind) const {
  return std::make_unique<VFS::AssetsUpdateHelper>(files, kind, m_errorHandler, nullptr);
}

// States.

CDownloadResourceManager::AResourceState* CDownloadResourceManager::FindState(const std::string& name) {
  // The pointer goes into the m_states vector, so it holds only until the next SetState or
  // ForgetState.
  auto it = std::find_if(m_states.begin(), m_states.end(), [&](const AResourceState& s) { return s.name == name; });
  return it != m_states.end() ? &*it : nullptr;
}

// A window can own entries under several names; the one added first is returned.
CDownloadResourceManager::AResourceState* CDownloadResourceManager::FindState(IAResourceWnd* owner) {
  auto it = std::find_if(m_states.begin(), m_states.end(), [&](const AResourceState& s) { return s.owner == owner; });
  return it != m_states.end() ? &*it : nullptr;
}

// Names are unique in m_states: a second download of a name takes over the entry, owner included.
void CDownloadResourceManager::SetState(IAResourceWnd* owner, const std::string& name, a_resource::State state) {
  if (AResourceState* entry = FindState(name)) {
    entry->owner = owner;
    entry->state = state;
  } else {
    m_states.push_back({owner, name, state});
  }
}

// An empty name has nothing to fetch and is ready. An unknown name reads as downloading, not
// ready, so IsWindowPending holds back a window whose download has not begun.
a_resource::State CDownloadResourceManager::GetState(const std::string& name) {
  if (name.empty()) return a_resource::kReady;
  const AResourceState* entry = FindState(name);
  return entry != nullptr ? entry->state : a_resource::kDownloading;
}

a_resource::State CDownloadResourceManager::GetWindowState(IAResourceWnd* window) {
  return GetState(window != nullptr ? window->GetAResourceName() : std::string());
}

// Afterwards GetState answers kDownloading for the name again. A download in progress goes on, and
// its end copes with the missing entry.
void CDownloadResourceManager::ForgetState(const std::string& name) {
  auto it = std::find_if(m_states.begin(), m_states.end(), [&](const AResourceState& s) { return s.name == name; });
  if (it != m_states.end()) m_states.erase(it);
}

// A forced window stays pending even when its state is kReady.
bool CDownloadResourceManager::IsWindowPending(IAResourceWnd* window) {
  if (window == nullptr) return false;
  if (window->IsAResourceForced()) return true;
  return GetWindowState(window) != a_resource::kReady;
}

// Starting the current download.

CDownloadResourceManager::Started CDownloadResourceManager::StartScene(const std::string& scene, std::uint32_t kind,
                                                                       std::uint32_t task) {
  // Busy is answered before anything is changed, so RunStart can repeat the call freely.
  if (m_current != nullptr) return Started::kBusy;
  m_currentScene = scene;
  // The null owner marks a scene's download; CancelSceneDownload relies on it.
  auto record = std::make_unique<CurrentDownload>(CurrentDownload{nullptr, kind, scene, nullptr, task});
  FileList files;
  CollectResources(scene, &files, "", "");
  // The helper gets kind 0 here and in the other two start steps; the record's own kind goes out
  // with the signals.
  record->helper = MakeHelper(files, 0);
  m_current = std::move(record);
  // "mini_game" names the mini-game client, not a file: its caller always
  // waits, for the next Update at least.
  const bool fetching = std::any_of(files.begin(), files.end(), [](const std::string& file) {
    return VFS::FileNeedToUpdate(file.c_str()) || file == "mini_game";
  });
  // The helper starts if either check finds work, but fetching alone decides whether the caller
  // waits and which state is stored.
  if (m_current->helper->HasPendingFiles() || fetching) m_current->helper->StartTasks();
  // RunStart does not suspend on kNothingToFetch, so the id is cleared to keep Update from
  // resuming a task that is not waiting here.
  if (!fetching) m_current->waiting_task = 0;
  // The record stays current even with nothing to fetch, so other starts are answered kBusy until
  // an Update sees it end or it is cancelled.
  SetState(nullptr, scene, fetching ? a_resource::kDownloading : a_resource::kReady);
  if (!fetching) return Started::kNothingToFetch;
  download_state::EmitStarted(*this, kind, scene);
  return Started::kWait;
}

CDownloadResourceManager::Started CDownloadResourceManager::StartWindow(IAResourceWnd* window, std::uint32_t task) {
  if (m_current != nullptr) return Started::kBusy;
  const std::string name = window->GetAResourceName();
  // Quick loading gives kind 0, any other window kind 1; listeners get it with the signals.
  const std::uint32_t kind = window->UseQuickLoading() ? 0 : 1;
  auto record = std::make_unique<CurrentDownload>(CurrentDownload{window, kind, name, nullptr, task});
  FileList files;
  CollectWindowFiles(window, &files);
  record->helper = MakeHelper(files, 0);
  m_current = std::move(record);
  // Asked once, before StartTasks, so that the stored state, the signal and the answer agree.
  const bool pending = m_current->helper->HasPendingFiles();
  if (pending) {
    m_current->helper->StartTasks();
  } else {
    g_LogInfo1("A类资源不需要下载，直接返回成功");
    // The window hears 100 at once, and hears again from the next Update, because the record is
    // still current.
    window->OnAResourceProgress(100);
    m_current->waiting_task = 0;
  }
  SetState(window, name, pending ? a_resource::kDownloading : a_resource::kReady);
  if (!pending) return Started::kNothingToFetch;
  download_state::EmitStarted(*this, kind, name);
  return Started::kWait;
}

CDownloadResourceManager::Started CDownloadResourceManager::StartNamed(IAResourceWnd* owner, const char* name,
                                                                       const FileList& files, std::uint32_t kind,
                                                                       std::uint32_t task) {
  if (m_current != nullptr) return Started::kBusy;
  // Built aside and made current only if files are pending. Otherwise it is dropped, leaving
  // m_current free, m_states untouched and no signal sent.
  auto record = std::make_unique<CurrentDownload>(CurrentDownload{owner, kind, name, nullptr, task});
  g_LogInfo2f("开始下载场景 ", name);
  record->helper = MakeHelper(files, 0);
  if (!record->helper->HasPendingFiles()) return Started::kNothingToFetch;
  m_current = std::move(record);
  m_current->helper->StartTasks();
  SetState(owner, name, a_resource::kDownloading);
  download_state::EmitStarted(*this, kind, name);
  return Started::kWait;
}

// The start step puts the task id into the record before the suspension, which is how Update or a
// cancel finds whom to resume. Answers of busy, busy, wait mean three calls, two sleeps and one
// suspension. With task id 0 start is called once.
template <class Start>
void CDownloadResourceManager::RunStart(TaskToken& token, Start start) {
  const std::uint32_t task = g_GetCurrentTaskId();
  Started result = start(task);
  // Outside a task the sleep would return at once: it could only spin.
  while (result == Started::kBusy && task != 0) {
    g_TaskSleep(token, 0);
    result = start(task);
  }
  if (result == Started::kWait && task != 0) g_SuspendCurrentTask(token);
}

a_resource::State CDownloadResourceManager::DownloadScene(TaskToken& token, const std::string& scene,
                                                          std::uint32_t kind) {
  g_LogInfo2f("开始下载场景 ", scene.c_str());
  // RunStart returns nothing, so the lambda passes out the last answer. It can still be busy
  // afterwards only outside a task.
  bool busy = false;
  RunStart(token, [&](std::uint32_t task) {
    const Started result = StartScene(scene, kind, task);
    busy = result == Started::kBusy;
    return result;
  });
  // Read after the wait, so it gives what Update or a cancel stored, such as kFailed or
  // kCancelled. Outside a task, a fetch just begun still reads kDownloading.
  return busy ? a_resource::kFailed : GetState(scene);
}

a_resource::State CDownloadResourceManager::DownloadWindow(TaskToken& token, IAResourceWnd* window) {
  if (window == nullptr) return a_resource::kFailed;
  // Kept: the window may be destroyed while the task waits.
  const std::string name = window->GetAResourceName();
  // A window that names no A-resource needs no download and does not wait for the current one.
  if (name.empty()) return a_resource::kReady;
  g_LogInfo2f("开始下载场景 ", name.c_str());
  bool busy = false;
  RunStart(token, [&](std::uint32_t task) {
    const Started result = StartWindow(window, task);
    busy = result == Started::kBusy;
    return result;
  });
  return busy ? a_resource::kFailed : GetState(name);
}

a_resource::State CDownloadResourceManager::DownloadNamed(TaskToken& token, IAResourceWnd* owner, const char* name,
                                                          const FileList* files, std::uint32_t kind) {
  if (name == nullptr || owner == nullptr) return a_resource::kFailed;
  // A null list becomes an empty one. The copy keeps the files steady across the sleeps, but name
  // is not copied and must stay valid until the call returns.
  const FileList copy = files != nullptr ? *files : FileList();
  bool busy = false;
  RunStart(token, [&](std::uint32_t task) {
    const Started result = StartNamed(owner, name, copy, kind, task);
    busy = result == Started::kBusy;
    return result;
  });
  if (busy) return a_resource::kFailed;
  // GetState would report a missing entry as downloading. Here it means StartNamed found nothing
  // to fetch, hence ready.
  const AResourceState* entry = FindState(std::string(name));
  return entry != nullptr ? entry->state : a_resource::kReady;
}

// Cancelling.

void CDownloadResourceManager::CancelSceneDownload(const std::string& scene) {
  // Only a scene's own download: a window's that started after the scene's
  // ended is not the scene's to cancel.
  if (m_current == nullptr || m_current->owner != nullptr || m_currentScene != scene) return;
  CancelCurrent(FindState(scene));
}

// The window is only compared by address, not called.
void CDownloadResourceManager::CancelWindowDownload(IAResourceWnd* window) {
  if (window == nullptr || m_current == nullptr || m_current->owner != window) return;
  CancelCurrent(FindState(window));
}

// Both callers have checked that m_current exists; entry may be null if the state was forgotten.
void CDownloadResourceManager::CancelCurrent(AResourceState* entry) {
  if (entry != nullptr) entry->state = a_resource::kCancelled;
  // Moved out before the signal, so a listener that starts another download finds the place free.
  // The task is resumed last and finds kCancelled already stored.
  std::unique_ptr<CurrentDownload> record = std::move(m_current);
  download_state::EmitEnded(*this, record->name, a_resource::kEndCancelled, record->kind);
  if (record->waiting_task != 0) g_ResumeTask(record->waiting_task);
}

// The per-frame step.

void CDownloadResourceManager::Update(std::uint32_t elapsed_ms) {
  UpdateCurrentDownload(elapsed_ms);
  UpdateDownloadingResource();
}

void CDownloadResourceManager::UpdateCurrentDownload(std::uint32_t elapsed_ms) {
  if (m_current == nullptr) return;
  std::uint32_t percent = 0;
  std::uint32_t state = m_current->helper->GetProgress(&percent);
  int first = 0;
  std::uint32_t second = 0;
  m_current->helper->GetCounts(&first, &second);
  // Copied because m_current is reset before the signals and owner calls below use them.
  const std::string name = m_current->name;
  const std::uint32_t kind = m_current->kind;
  IAResourceWnd* const owner = m_current->owner;

  if (state == VFS::AssetsUpdateHelper::kRunning) {
    // Added in 64 bits and capped, so the counter cannot wrap: 2147483640 plus 16 is stored as
    // 2147483647.
    const std::int64_t elapsed = static_cast<std::int64_t>(m_current->elapsed) + elapsed_ms;
    m_current->elapsed =
        static_cast<std::int32_t>(std::min<std::int64_t>(elapsed, std::numeric_limits<std::int32_t>::max()));
    // Only time spent running counts. With the default 60000 and 16 ms steps, the 3750th running
    // step times out. The failure is set in the local state, so the block below ends the download
    // like one the helper reported.
    if (m_timeoutEnabled && static_cast<std::int64_t>(m_current->elapsed) >= m_timeout) {
      g_Log<LogCat::SystemLog, LogLevel::error>("alist [", name, "] loading time out", "\n");
      state = VFS::AssetsUpdateHelper::kFailed;
    }
  }
  if (state == VFS::AssetsUpdateHelper::kDone || state == VFS::AssetsUpdateHelper::kFailed) {
    const std::int32_t elapsed = m_current->elapsed;
    g_Log<LogCat::SystemLog, LogLevel::info>("a_download scene[", name, "] status[", state, "] cost[", elapsed, "]");
    // A download that ended before any time was counted sends no QoS figures. The values go out
    // before the report signal.
    if (elapsed > 0) {
      download_state::EmitQosValue(*this, qos::kAlistElapsed, static_cast<std::uint32_t>(elapsed));
      download_state::EmitQosValue(*this, qos::kAlistStatus, state);
      download_state::EmitQosText(*this, qos::kAlistName, name);
      download_state::EmitQosReport(*this, qos::kAlistDownloadReport);
    }
    // The entry is updated before the task is resumed, since the waiting call reads it. It is
    // looked up by owner only when the record has no name.
    AResourceState* entry = !name.empty() ? FindState(name) : FindState(owner);
    if (entry != nullptr)
      entry->state = state == VFS::AssetsUpdateHelper::kDone ? a_resource::kReady : a_resource::kFailed;
    if (m_current->waiting_task != 0) g_ResumeTask(m_current->waiting_task);
    g_LogInfo1("clear download task and helper");
    // From here on only the copies are used, so a listener or the owner may start the next
    // download at once.
    m_current.reset();
  }
  // Progress also goes out on the final step, ahead of the ended signal.
  download_state::EmitProgress(*this, percent, kind);
  // Counters are sent only when the second exceeds 1: 3 and 8 go out, 0 and 1 do not.
  if (second > 1) download_state::EmitCounters(*this, static_cast<std::uint32_t>(first), second);
  if (owner != nullptr) {
    owner->OnAResourceProgress(percent);
    // The cast holds because the static_assert above ties the two sets of values together.
    owner->OnAResourceNotify(static_cast<a_resource::Progress>(state), name.c_str());
  }
  // A failure is announced unless the owner's ReportFailure declines; a download without an owner
  // has nobody to decline.
  if (state == VFS::AssetsUpdateHelper::kDone) {
    download_state::EmitEnded(*this, name, a_resource::kEndDone, kind);
  } else if (state == VFS::AssetsUpdateHelper::kFailed && (owner == nullptr || owner->ReportFailure())) {
    download_state::EmitEnded(*this, name, a_resource::kEndFailed, kind);
  }
}

}  // namespace KOV_CLIENT
