/*
 * Keeps a map from type id to helper and gives each helper the same downloader pointer. Tasks
 * start in startAssetUpdate; their reports come back through OnProgress and OnFinished, which pass
 * them to the whole map because no link from task id to type id is kept here. Callers poll the
 * result by type id.
 */
#include "download/type_downloader.h"

#include "core/log/log.h"

namespace VFS {

CTypeDownloader::CTypeDownloader() : m_downloader(CreateDownload(this, 1024, 100)) {}

CTypeDownloader::~CTypeDownloader() {
  // Deleting a helper cancels its tasks on m_downloader, so the helpers have to go while it still
  // exists.
  m_helpers.clear();
  m_downloader->Release();
}

void CTypeDownloader::startAssetUpdate(std::uint32_t type_id, const std::vector<std::string>& names,
                                       std::uint32_t passed_on, KOV_CLIENT::IDownloadErrorHandler* error_handler) {
  g_Log<LogCat::SystemLog, LogLevel::info>("CTypeDownloader::startAssetUpdate[", static_cast<int>(type_id), "]");
  if (m_helpers.contains(type_id)) return;
  auto& helper = m_helpers[type_id];
  helper = std::make_unique<AssetsUpdateHelper>(names, passed_on, error_handler, m_downloader);
  // The helper is already in the map here, so a report made during StartTasks would reach it.
  helper->StartTasks();
}

std::uint32_t CTypeDownloader::GetHelperProgress(std::uint32_t type_id, std::uint32_t* percent) {
  auto it = m_helpers.find(type_id);
  return it != m_helpers.end() ? it->second->GetProgress(percent) : AssetsUpdateHelper::kDone;
}

void CTypeDownloader::RemoveHelper(std::uint32_t type_id) { m_helpers.erase(type_id); }

void CTypeDownloader::OnProgress(std::uint32_t task_id, std::uint32_t percent) {
  for (auto& entry : m_helpers) entry.second->OnProgress(task_id, percent);
}

void CTypeDownloader::OnFinished(std::uint32_t task_id, bool ok) {
  for (auto& entry : m_helpers) entry.second->OnFinished(task_id, ok);
}

void CTypeDownloader::OnReport(std::uint32_t, std::uint32_t) {}

void CTypeDownloader::OnError(std::uint32_t, int, int) {}

}  // namespace VFS
