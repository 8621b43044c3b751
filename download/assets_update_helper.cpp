/*
 * Checks a list of names against the store, queues a download task for each missing one and folds
 * the tasks' results into one state. The constructor fills the pending list, StartTasks turns it
 * into task records, and the notifier methods update those records by task id. GetProgress then
 * works out the overall state from the records. Call StartTasks before GetProgress: without
 * records the latter stores kDone, and StartTasks acts only in kNotStarted.
 */
#include "download/assets_update_helper.h"

#include <algorithm>

#include "core/log/log.h"
#include "host/ui_settings.h"

namespace VFS {

AssetsUpdateHelper::AssetsUpdateHelper(const std::vector<std::string>& names, std::uint32_t,
                                       KOV_CLIENT::IDownloadErrorHandler* error_handler, IDownLoad* shared)
    : m_downloader(shared != nullptr ? shared : CreateDownload(this, 1024, 100)),
      m_names(names),
      m_errorHandler(error_handler),
      m_sharedDownloader(shared != nullptr) {
  // Done before the store is asked, so the check, the tasks and the log all use one spelling:
  // "ui/a.dds" becomes "ui\a.dds". A name listed twice is pending twice.
  for (std::string& name : m_names) std::replace(name.begin(), name.end(), '/', '\\');
  for (const std::string& name : m_names)
    if (!name.empty() && FileNeedToUpdate(name.c_str())) m_pending.push_back(name);
  m_state = m_pending.empty() ? kDone : kNotStarted;
}

AssetsUpdateHelper::~AssetsUpdateHelper() {
  CancelAllTasks();
  // The tasks are cancelled first, while the downloader is still there to take the calls.
  if (!m_sharedDownloader) m_downloader->Release();
}

void AssetsUpdateHelper::StartTasks() {
  if (m_state != kNotStarted) return;
  for (const std::string& name : m_pending) {
    std::uint32_t task_id = 0;
    const bool queued = m_downloader->AddTask(name.c_str(), &task_id, 0, 0, 3);
    if (name.find("gameround\\touch") != std::string::npos)
      g_Log<LogCat::SystemLog, LogLevel::info>("for gameround\\touch : ", name);
    if (queued) {
      m_tasks.push_back({name, task_id});
    } else {
      g_Log<LogCat::SystemLog, LogLevel::error>("启动下载任务失败 ", name);
    }
  }
  m_state = kRunning;
}

std::uint32_t AssetsUpdateHelper::GetProgress(std::uint32_t* percent) {
  std::uint32_t sum = 0;
  std::size_t running = 0;
  bool failed = false;
  for (const AssetTask& task : m_tasks) {
    sum += task.progress;
    if (task.state == kRunning) ++running;
    if (task.state == kFailed) failed = true;
  }
  std::uint32_t average = 0;
  // Tasks at 50 and 100 give 150 / 200, so 75 percent.
  if (sum != 0 && !m_tasks.empty())
    average = static_cast<std::uint32_t>(static_cast<float>(sum) / static_cast<float>(m_tasks.size() * 100) * 100.0f);
  if (running > 0) {
    m_state = kRunning;
  } else if (failed) {
    // A failure shows only once nothing runs, and the average then stays below 100 if the failed
    // task stopped short.
    m_state = kFailed;
  } else {
    m_state = kDone;
    average = 100;
  }
  if (percent != nullptr) *percent = average;
  return m_state;
}

void AssetsUpdateHelper::GetCounts(int* first, std::uint32_t* second) const {
  if (first != nullptr) *first = m_count1;
  if (second != nullptr) *second = m_count2;
}

void AssetsUpdateHelper::CancelAllTasks() {
  for (const AssetTask& task : m_tasks) m_downloader->CancelTask(task.task_id);
}

AssetsUpdateHelper::AssetTask* AssetsUpdateHelper::FindTask(std::uint32_t task_id) {
  auto it =
      std::find_if(m_tasks.begin(), m_tasks.end(), [task_id](const AssetTask& t) { return t.task_id == task_id; });
  // Points into m_tasks, so it is good only until the vector grows; null for an id without a
  // record.
  return it != m_tasks.end() ? &*it : nullptr;
}

void AssetsUpdateHelper::OnProgress(std::uint32_t task_id, std::uint32_t percent) {
  if (AssetTask* task = FindTask(task_id)) task->progress = percent;
}

void AssetsUpdateHelper::OnFinished(std::uint32_t task_id, bool ok) {
  AssetTask* task = FindTask(task_id);
  if (task == nullptr) return;
  if (ok) {
    task->progress = 100;
    task->state = kDone;
    return;
  }
  task->state = kFailed;
  g_Log<LogCat::SystemLog, LogLevel::info>("download failed[", task->name, "]");
  // If another task still runs, the state is left alone. Should that one succeed, the next
  // GetProgress still answers kFailed from this record.
  if (std::none_of(m_tasks.begin(), m_tasks.end(), [](const AssetTask& t) { return t.state == kRunning; }))
    m_state = kFailed;
}

void AssetsUpdateHelper::OnReport(std::uint32_t, std::uint32_t) {}

void AssetsUpdateHelper::OnError(std::uint32_t task_id, int code, int detail) {
  AssetTask* task = FindTask(task_id);
  if (task == nullptr) return;
  // An error only annotates the record; the task counts as running until OnFinished.
  task->error_code = code;
  task->error_detail = detail;
  if (code == 7 && m_errorHandler != nullptr) m_errorHandler->OnDownloadError();
  g_Log<LogCat::SystemLog, LogLevel::info>("download error with task_id[", task_id, "] error code[", code,
                                           "]detail_error[", detail, "] filename[", task->name, "]");
}

void AssetsUpdateHelper::OnCounts(int, int first, std::uint32_t second) {
  m_count1 = first;
  m_count2 = second;
}

}  // namespace VFS
