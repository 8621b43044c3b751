/*
 * Feeds one VFS download from a chain of downloaders, one priority at a time. Start puts the
 * cursor on the highest priority and adds that downloader's files; each accepted file is kept in
 * m_in_flight under the id the download gave it, and reports are matched to file names through
 * that table. CheckCurrentDownloader has to be called repeatedly, as no report moves the cursor
 * on.
 */
#include "backstage_download/backstage_download_task.h"

#include <algorithm>

#include "backstage_download/single_downloader_ex.h"
#include "core/log/log.h"
#include "host/ui_settings.h"

namespace KOV_CLIENT {
namespace {

// Out of range gives otherwise, not the nearest bound: a speed of 150 becomes 60 and not 100, a
// priority of 11 becomes 0.
int ClampOr(int value, int low, int high, int otherwise) { return value >= low && value <= high ? value : otherwise; }

}  // namespace

// m_cursor takes end() of m_downloaders, so the map must stay declared before it in the class.
CBackstageDownloadTask::CBackstageDownloadTask(CBackstageDownloadManager* manager, IDownloadErrorHandler* errors,
                                               int task_id, int priority, int speed_percent)
    : m_manager(manager),
      m_download(VFS::CreateDownload(this, ClampOr(priority, 0, 10, 0), ClampOr(speed_percent, 0, 100, 60))),
      m_errors(errors),
      m_task_id(task_id),
      m_cursor(m_downloaders.end()) {}

CBackstageDownloadTask::~CBackstageDownloadTask() {
  if (m_download == nullptr) return;
  for (const auto& [id, name] : m_in_flight) m_download->CancelTask(id);
  m_download->Release();
}

void CBackstageDownloadTask::AddDownloader(SingleDownloaderEx* downloader) {
  if (downloader == nullptr) return;
  // Inserting leaves m_cursor valid, but a priority higher than the one now running is never
  // reached: the cursor only moves down.
  auto [slot, added] = m_downloaders.try_emplace(downloader->priority());
  if (!added)
    g_Log<LogCat::SystemLog, LogLevel::error>(
        "[BackstageDownload] priority repeated........................................................ ");
  slot->second.push_back(downloader);
}

// Before the first Start the cursor also equals end(); without m_cursor_set a task that never ran
// would count as finished.
bool CBackstageDownloadTask::CursorPassed() const {
  return m_downloaders.empty() || (m_cursor_set && m_cursor == m_downloaders.end());
}

SingleDownloaderEx* CBackstageDownloadTask::CurrentDownloader() const {
  if (!m_cursor_set || m_cursor == m_downloaders.end() || m_cursor->second.empty()) return nullptr;
  return m_cursor->second.front();
}

bool CBackstageDownloadTask::IsFinished() const { return CursorPassed() && m_in_flight.empty(); }

void CBackstageDownloadTask::Start() {
  if (m_downloaders.empty() || m_download == nullptr || m_state == kRunning) return;
  if (m_state == kIdle) {
    m_cursor = m_downloaders.begin();
    m_cursor_set = true;
    StartDownloader(CurrentDownloader());
  } else {
    ResumeFiles();
  }
  m_state = kRunning;
}

void CBackstageDownloadTask::StartDownloader(SingleDownloaderEx* downloader) {
  if (downloader == nullptr) return;
  std::vector<std::string> names;
  downloader->GetDownloadResource(&names);
  for (const std::string& name : names) AddFile(name);
  g_Log<LogCat::SystemLog, LogLevel::info>("backstage_downloader correlation : ", "task id = ", downloader->task_id());
}

// A file the download refuses stays out of the table, so that the task can
// still finish.
void CBackstageDownloadTask::AddFile(const std::string& name) {
  std::uint32_t id = 0;
  if (m_download->AddTask(name.c_str(), &id, 0, 0, 3)) m_in_flight[id] = name;
}

void CBackstageDownloadTask::CheckCurrentDownloader() {
  if (m_state != kRunning) return;
  SingleDownloaderEx* current = CurrentDownloader();
  if (current == nullptr) return;
  // A downloader in DS_RetryWait is in neither state, so it holds back the lower priorities.
  if (current->state() != DS_FinishedWithFailures && current->state() != DS_Complete) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("[BackstageDownload] CurrentDownloader DS_Finished");
  if (!m_downloaders.empty() && !CursorPassed()) ++m_cursor;
  StartDownloader(CurrentDownloader());
}

void CBackstageDownloadTask::Stop() {
  if (m_state != kRunning) return;
  for (const auto& [id, name] : m_in_flight)
    if (id != 0) m_download->CancelTask(id);
  m_state = kStopped;
}

void CBackstageDownloadTask::ResumeFiles() {
  // The names are taken out first because AddFile inserts into the same table, and a new id may
  // equal an old one.
  std::vector<std::string> names;
  names.reserve(m_in_flight.size());
  for (auto& [id, name] : m_in_flight) names.push_back(std::move(name));
  m_in_flight.clear();
  for (const std::string& name : names) AddFile(name);
}

void CBackstageDownloadTask::OnProgress(std::uint32_t task_id, std::uint32_t percent) {
  const auto found = m_in_flight.find(task_id);
  if (found == m_in_flight.end()) return;
  // Limited while still unsigned: 4000000000 cast to int first would turn negative and end up as 0
  // instead of 100.
  if (SingleDownloaderEx* current = CurrentDownloader())
    current->SetFileProgress(found->second, static_cast<int>(std::min<std::uint32_t>(percent, 100)));
}

void CBackstageDownloadTask::OnFinished(std::uint32_t task_id, bool ok) {
  const auto found = m_in_flight.find(task_id);
  if (found == m_in_flight.end()) return;
  // Moved out before the erase, which destroys the string in the table.
  const std::string name = std::move(found->second);
  m_in_flight.erase(found);
  if (SingleDownloaderEx* current = CurrentDownloader()) current->OnFileFinished(name, ok);
}

void CBackstageDownloadTask::OnError(std::uint32_t, int code, int) {
  if (code == 7 && m_errors != nullptr) m_errors->OnDownloadError();
}

}  // namespace KOV_CLIENT
