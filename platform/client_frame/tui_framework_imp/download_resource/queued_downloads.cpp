// The download-resource manager's queued downloads: file lists fetched in
// the background, each by an asset-update helper of its own or through the
// shared type downloader, reported to their notifiers.
#include <algorithm>

#include "core/log/log.h"
#include "core/task/task.h"
#include "download/resource_download_notifier.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_records.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_manager.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_state_signals.h"
#include "vfs/download.h"

namespace KOV_CLIENT {
namespace {

// Stops at the first file that needs fetching; an empty list needs nothing.
bool AnyNeedsUpdate(const std::vector<std::string>& files) {
  return std::any_of(files.begin(), files.end(),
                     [](const std::string& file) { return VFS::FileNeedToUpdate(file.c_str()); });
}

void ResumeWaiters(const std::vector<std::uint32_t>& tasks) {
  for (const std::uint32_t task : tasks) g_ResumeTask(task);
}

}  // namespace

// Nothing is fetched yet: the record waits in m_queued until UpdateDownloadingResource starts it.
void CDownloadResourceManager::QueueDownload(const FileList& files, IResoureDownloadNotifier* notifier, bool busy,
                                             std::uint32_t* id_out, std::uint32_t, std::uint32_t kind,
                                             bool via_type_downloader) {
  // A busy request skips the duplicate check and gets a record of its own. Its signal is paired
  // with one off signal from EndRecord or CancelDownload, so two busy downloads give two ons and
  // two offs.
  if (busy) {
    download_state::EmitBusy(*this, true);
  } else if (IsFileDownloading(files, notifier, id_out)) {
    // The existing record serves this request under its new id, and keeps the kind and route it
    // was queued with.
    return;
  }
  auto record = std::make_unique<AResourceRecord>();
  record->files = files;
  record->notifier = notifier;
  // Ids start at 1, which leaves 0 for StartTypeDownload to mean that nothing was started.
  record->download_id = ++m_downloadId;
  record->busy = busy;
  record->kind = kind;
  record->via_type_downloader = via_type_downloader;
  if (id_out != nullptr) *id_out = record->download_id;
  for (const std::string& file : files)
    if (file.find("gameround\\touch") != std::string::npos) g_LogInfo2f("歌曲音符资源 : ", file.c_str());
  m_queued.push_back(std::move(record));
}

// Files are compared in order, so a, b does not match b, a. The notifier has to be the same
// object, or null in both.
bool CDownloadResourceManager::IsFileDownloading(const FileList& files, IResoureDownloadNotifier* notifier,
                                                 std::uint32_t* id_out) {
  const auto same = [&](const std::unique_ptr<AResourceRecord>& record) {
    return record->files == files && record->notifier == notifier;
  };
  AResourceRecord* found = nullptr;
  if (auto it = std::find_if(m_queued.begin(), m_queued.end(), same); it != m_queued.end()) {
    found = it->get();
    g_LogInfo2c("CDownloadResourceManager::IsFileDownloading 1 old_download_id =", found->download_id);
  } else if (auto run = std::find_if(m_running.begin(), m_running.end(), same); run != m_running.end()) {
    found = run->get();
    g_LogInfo2c("CDownloadResourceManager::IsFileDownloading 2 old_download_id=", found->download_id);
  }
  if (found == nullptr) return false;
  // The old id stops working. If the record had 5 and the counter stands at 7, it becomes 8, and
  // CancelDownload(5) finds nothing.
  found->download_id = ++m_downloadId;
  if (id_out != nullptr) *id_out = found->download_id;
  return true;
}

// The helper is made just for this question and dropped; no task of it is started.
bool CDownloadResourceManager::NeedsUpdate(const FileList& files) { return MakeHelper(files, 0)->HasPendingFiles(); }

// Returns 0 whether files were fetched, failed, were cancelled or needed nothing.
std::uint32_t CDownloadResourceManager::DownloadFiles(TaskToken& token, const FileList* files) {
  if (files != nullptr && QueueForTask(*files, g_GetCurrentTaskId())) g_SuspendCurrentTask(token);
  return 0;
}

bool CDownloadResourceManager::QueueForTask(const FileList& files, std::uint32_t task_id) {
  if (!NeedsUpdate(files)) return false;
  std::uint32_t download_id = 0;
  // With a null notifier, tasks asking for the same list share one record, which is why it keeps a
  // list of waiting tasks. download_id comes back as the shared record's new id, so FindRecord
  // below still finds it.
  QueueDownload(FileList(files), nullptr, false, &download_id, 0, 2, false);
  if (AResourceRecord* record = FindRecord(download_id); record != nullptr && task_id != 0)
    record->waiting_tasks.push_back(task_id);
  return true;
}

// Returns 0 when type downloads are switched off or the files are already up to date; the notifier
// is not called then.
std::uint32_t CDownloadResourceManager::StartTypeDownload(const std::string& name, IResoureDownloadNotifier* notifier,
                                                          const FileList& files, std::uint32_t kind) {
  if (!m_typeDownloadsEnabled || !NeedsUpdate(files)) return 0;
  std::uint32_t download_id = 0;
  QueueDownload(files, notifier, false, &download_id, 0, kind, true);
  m_typeDownloadNames[static_cast<std::int32_t>(download_id)] = name;
  return download_id;
}

// The name map decides what may be cancelled here: an id that came from QueueDownload directly, or
// whose download has ended, gives false.
bool CDownloadResourceManager::CancelTypeDownload(std::uint32_t download_id) {
  auto it = m_typeDownloadNames.find(static_cast<std::int32_t>(download_id));
  if (it == m_typeDownloadNames.end()) return false;
  CancelDownload(download_id);
  m_typeDownloadNames.erase(static_cast<std::int32_t>(download_id));
  return true;
}

// The queue or running list still owns the record; the pointer is good until the download ends or
// is cancelled.
CDownloadResourceManager::AResourceRecord* CDownloadResourceManager::FindRecord(std::uint32_t download_id) {
  for (Records* records : {&m_queued, &m_running})
    for (const auto& record : *records)
      if (record->download_id == download_id) return record.get();
  return nullptr;
}

// An id that neither list holds is ignored. The notifier is not told of a cancel.
void CDownloadResourceManager::CancelDownload(std::uint32_t download_id) {
  const auto carries = [download_id](const std::unique_ptr<AResourceRecord>& r) {
    return r->download_id == download_id;
  };
  std::unique_ptr<AResourceRecord> removed;
  if (auto it = std::find_if(m_queued.begin(), m_queued.end(), carries); it != m_queued.end()) {
    g_LogInfo2c("CDownloadResourceManager::CancelDownload 1 download_id=", download_id);
    // Taken out of the list before the busy signal, so a listener sees the lists without it.
    removed = std::move(*it);
    m_queued.erase(it);
    if (removed->busy) download_state::EmitBusy(*this, false);
  } else if (auto run = std::find_if(m_running.begin(), m_running.end(), carries); run != m_running.end()) {
    g_LogInfo2c("CDownloadResourceManager::CancelDownload 2 download_id=", download_id);
    removed = std::move(*run);
    m_running.erase(run);
    if (removed->busy) download_state::EmitBusy(*this, false);
    if (removed->helper != nullptr) removed->helper->CancelAllTasks();
    // A type-downloader helper left behind would download on for nobody.
    if (removed->type_downloader != nullptr) removed->type_downloader->RemoveHelper(removed->helper_id);
  }
  // Tasks suspended in DownloadFiles have to be woken here too, as the record will not reach
  // EndRecord.
  if (removed != nullptr) ResumeWaiters(removed->waiting_tasks);
}

void CDownloadResourceManager::StartRecord(AResourceRecord& record) {
  if (record.via_type_downloader) {
    // Set even if nothing needs updating, because StepRecord passes over a record with neither a
    // helper nor a type downloader.
    record.type_downloader = m_typeDownloader.get();
    // Fixed now, since IsFileDownloading may change download_id later while the type downloader
    // still knows the helper by this number.
    record.helper_id = record.download_id;
    if (AnyNeedsUpdate(record.files)) {
      g_Log<LogCat::SystemLog, LogLevel::info>("download mgr start c update[", record.download_id, "]");
      m_typeDownloader->startAssetUpdate(record.helper_id, record.files, record.kind, m_errorHandler);
    }
    return;
  }
  // Unlike the foreground downloads, the record's kind reaches the helper.
  record.helper = MakeHelper(record.files, record.kind);
  if (record.helper->HasPendingFiles()) record.helper->StartTasks();
}

void CDownloadResourceManager::UpdateDownloadingResource() {
  // The queue is emptied first, so whatever a notifier queues during this pass starts on the next
  // Update.
  Records started = std::move(m_queued);
  m_queued.clear();
  for (auto& record : started) {
    StartRecord(*record);
    m_running.push_back(std::move(record));
  }
  if (m_running.empty()) return;
  // Notifiers may queue, cancel or re-identify records while they are told:
  // each record of this pass is stepped only while it still runs.
  std::vector<AResourceRecord*> pass;
  // A pointer here may outlast its record, so it is compared with m_running before it is used.
  // Nothing joins m_running during the walk, so a new record at a reused address cannot be
  // mistaken for the old one.
  for (const auto& record : m_running) pass.push_back(record.get());
  for (AResourceRecord* record : pass) {
    const bool running = std::any_of(m_running.begin(), m_running.end(),
                                     [record](const std::unique_ptr<AResourceRecord>& r) { return r.get() == record; });
    if (running) StepRecord(record);
  }
}

void CDownloadResourceManager::StepRecord(AResourceRecord* record) {
  if (record->helper == nullptr && record->type_downloader == nullptr) return;
  std::uint32_t percent = 0;
  const std::uint32_t state = record->via_type_downloader
                                  ? record->type_downloader->GetHelperProgress(record->helper_id, &percent)
                                  : record->helper->GetProgress(&percent);
  if (state == VFS::AssetsUpdateHelper::kRunning) {
    // Nothing touches the record after this call, because the notifier may cancel it and so
    // destroy it.
    if (record->notifier != nullptr) record->notifier->OnDownloadProgress(record->download_id, percent);
    return;
  }
  auto it = std::find_if(m_running.begin(), m_running.end(),
                         [record](const std::unique_ptr<AResourceRecord>& r) { return r.get() == record; });
  // Out of m_running before anyone is told: a notifier that cancels this id finds nothing, and the
  // record lives until EndRecord returns.
  std::unique_ptr<AResourceRecord> ended = std::move(*it);
  m_running.erase(it);
  EndRecord(std::move(ended), state, percent);
}

void CDownloadResourceManager::EndRecord(std::unique_ptr<AResourceRecord> record, std::uint32_t state,
                                         std::uint32_t percent) {
  // Any end other than kDone counts as a failure for the notifier.
  const bool done = state == VFS::AssetsUpdateHelper::kDone;
  if (record->notifier != nullptr) {
    // The notifier hears the last percentage, then the outcome, and both come before the waiting
    // tasks are resumed.
    record->notifier->OnDownloadProgress(record->download_id, percent);
    record->notifier->OnResourceDownloaded(record->download_id, done);
  }
  m_typeDownloadNames.erase(static_cast<std::int32_t>(record->download_id));
  ResumeWaiters(record->waiting_tasks);
  record->waiting_tasks.clear();
  if (record->busy) download_state::EmitBusy(*this, false);
  if (!done && record->helper == nullptr)
    g_LogError1("CDownloadResourceManager::UpdateDownloadingResource update_helper null ");
  // Uses helper_id, not download_id, which may have changed since the start.
  if (record->type_downloader != nullptr) record->type_downloader->RemoveHelper(record->helper_id);
}

}  // namespace KOV_CLIENT
