/*
 * Works out which files of one configured list are out of date, hands them to the download task
 * and keeps account of their outcome. Initialize collects the names and checks them in batches,
 * filling m_pending; GetDownloadResource moves them to m_in_flight; SetFileProgress and
 * OnFileFinished then update that table by file name. The last file to finish decides the state,
 * and UpdateProgress derives the percentage from m_examined, m_failed and m_in_flight.
 */
#include "backstage_download/single_downloader_ex.h"

#include <algorithm>
#include <string_view>

#include "backstage_download/dance_action_list_generator.h"
#include "core/log/log.h"
#include "core/task/task_sleep.h"
#include "download/file_name_convertor.h"
#include "host/action_tables.h"
#include "host/host_ui.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"
#include "vfs/download.h"

namespace KOV_CLIENT {
namespace {

// The program's texts are GB18030, as the manager hands the scenes over.
constexpr std::string_view kDanceActionList = "角色动作";
constexpr std::string_view kAse = ".ase";

// One convertor for every downloader, its at6 list read on first use.
CGameGraphicFileNameConvertor& AseConvertor() {
  static CGameGraphicFileNameConvertor convertor = [] {
    CGameGraphicFileNameConvertor made;
    made.LoadAt6List();
    return made;
  }();
  return convertor;
}

std::vector<std::string> DanceActionFiles(IUIRootValue* host_root) {
  void* face = nullptr;
  // A nonzero result means failure; face is then cleared so that no stray pointer is used or
  // released below.
  if (host_root != nullptr && host_root->QueryInterface(IActionTableProvider::kInterfaceId, &face) != 0) face = nullptr;
  auto* provider = static_cast<IActionTableProvider*>(face);
  DanceActionListGenerator generator(provider);
  generator.Generate();
  if (provider != nullptr) provider->Release();
  return {generator.output().begin(), generator.output().end()};
}

}  // namespace

SingleDownloaderEx::SingleDownloaderEx(CBackstageDownloadManager* manager, IDownloadResourceManager* source)
    : m_manager(manager), m_source(source) {}

bool SingleDownloaderEx::Initialize(TaskToken& token, const BackstageDownloadListEntry& entry,
                                    IUIRootValue* host_root) {
  if (m_source == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::info>("SingleDownloaderEx::Initialize null");
    return false;
  }
  m_task_id = entry.TaskId;
  m_priority = entry.Priority;
  std::vector<std::string> names;
  // Only the first entry is compared: when it matches, the rest of SceneList is not read.
  if (!entry.SceneList.empty() && entry.SceneList.front() == kDanceActionList) {
    names = DanceActionFiles(host_root);
  } else {
    for (const std::string& scene : entry.SceneList) m_source->CollectResources(scene, &names, "", "");
    CGameGraphicFileNameConvertor& convertor = AseConvertor();
    for (std::string& name : names) {
      // Letter case counts; a bare ".ase" is no action file.
      if (name.size() > kAse.size() && name.ends_with(kAse)) name = convertor.ConvertToPacked(name.c_str());
    }
  }

  m_pending.clear();
  m_examined = 0;
  const std::size_t whole = names.size();
  std::vector<std::string> batch;
  batch.reserve(std::min<std::size_t>(whole, kBatchSize));
  for (std::string& name : names) {
    batch.push_back(std::move(name));
    // A list shorter than kBatchSize is full at whole names, so it also yields once. In a longer
    // list the remainder reaches neither size and is examined after the loop, without a yield.
    if (batch.size() == kBatchSize || batch.size() == whole) {
      ExamineBatch(batch);
      batch.clear();
      Yield(token);
    }
  }
  ExamineBatch(batch);

  if (!entry.SceneList.empty())
    g_Log<LogCat::SystemLog, LogLevel::info>("backstage_downloader correlation : ", entry.SceneList.front(),
                                             "下载器初始化完毕, task id = ", m_task_id);
  // Covers both an empty list and one whose files are all up to date; neither has a file whose
  // finish could set the state later.
  if (m_examined == 0 || m_pending.empty()) {
    m_state = DS_Complete;
    g_Log<LogCat::SystemLog, LogLevel::info>("[BackstageDownload] 没有需要下载的资源 ");
  }
  return true;
}

// Sleeps at least once, so other tasks get a turn between batches, and reads m_frozen again after
// each sleep: a freeze holds the checks until it is lifted.
void SingleDownloaderEx::Yield(TaskToken& token) {
  g_TaskSleep(token, kBatchSleepMs);
  while (m_frozen) g_TaskSleep(token, kFrozenSleepMs);
}

void SingleDownloaderEx::ExamineBatch(std::vector<std::string>& batch) {
  for (std::string& name : batch) {
    ++m_examined;
    if (VFS::FileNeedToUpdate(name.c_str())) m_pending.insert(std::move(name));
  }
}

bool SingleDownloaderEx::GetDownloadResource(std::vector<std::string>* out) {
  if (m_state == DS_Complete) return true;
  g_Log<LogCat::SystemLog, LogLevel::info>("[BackstageDownload] GetDownloadResource , count = ",
                                           static_cast<int>(m_pending.size()), " task_id = ", m_task_id);
  // A file that arrived meanwhile (another download fetched it) is dropped.
  for (const std::string& name : m_pending) {
    if (!VFS::FileNeedToUpdate(name.c_str())) continue;
    if (out != nullptr) out->push_back(name);
    m_in_flight[name] = 0;
    m_state = DS_Downloading;
  }
  m_pending.clear();
  return true;
}

bool SingleDownloaderEx::SetFileProgress(const std::string& name, int percent) {
  const auto found = m_in_flight.find(name);
  if (found == m_in_flight.end()) return false;
  found->second = std::clamp(percent, 0, 100);
  return true;
}

void SingleDownloaderEx::OnFileFinished(const std::string& name, bool ok) {
  const auto found = m_in_flight.find(name);
  if (found == m_in_flight.end()) return;
  if (!ok) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[BackstageDownload] resource download failed, res_name = ", name);
    m_failed.insert(name);
  }
  m_in_flight.erase(found);
  // The state is settled only by the last file: with three in flight and the first failed, it
  // stays as it is until the other two have reported, and the name in m_failed then rules out
  // DS_Complete.
  if (!m_in_flight.empty()) return;
  if (m_failed.empty()) {
    m_state = DS_Complete;
  } else if (m_retry_enabled) {
    m_state = DS_RetryWait;
    m_retry_countdown = m_retry_interval;
  } else {
    m_state = DS_FinishedWithFailures;
  }
}

int SingleDownloaderEx::UpdateProgress() {
  if (m_examined == 0 || m_state == DS_Complete) {
    m_progress = 100;
  } else if (m_state == DS_Idle) {
    m_progress = 0;
  } else {
    // Names that never needed a download count as done.
    long long sum = 0;
    for (const auto& [name, percent] : m_in_flight) sum += percent;
    const long long done = static_cast<long long>(m_examined) - static_cast<long long>(m_failed.size()) -
                           static_cast<long long>(m_in_flight.size());
    // With 10 examined, 1 failed and 2 in flight at 50 and 30, done is 7 and the value (700 + 80)
    // / 10 = 78. The division cannot meet zero, as m_examined == 0 was dealt with above.
    const long long value = (done * 100 + sum) / m_examined;
    // A failed file loses the percentage it had reached, so value can drop; the higher m_progress
    // is then kept and the shown progress does not run backwards.
    m_progress = static_cast<int>(std::min<long long>(std::max<long long>(value, m_progress), 100));
  }
  return m_progress;
}

}  // namespace KOV_CLIENT
