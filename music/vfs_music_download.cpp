/*
 * Runs song downloads as URL tasks on a single VFS download object and passes its reports to the
 * manager's callback. Init has to succeed before DownLoad or CancelTask can do anything, and
 * SetCallBack has to come before the first report. Task ids pass through unchanged both ways.
 */
#include "music/vfs_music_download.h"

#include "core/log/log.h"
#include "music/music_download_callbacks.h"

namespace KOV_CLIENT {
namespace {

constexpr int kPriority = 1024;
constexpr int kSpeedPercent = 100;

void LogNoDownload() { g_Log<LogCat::SystemLog, LogLevel::error>("CVFSMusicDownload downpoint is NULL"); }

}  // namespace

CVFSMusicDownload::~CVFSMusicDownload() {
  if (m_download != nullptr) m_download->Release();
}

bool CVFSMusicDownload::Init() {
  // The download object reports to this one, so it is released in the destructor. A repeated Init
  // keeps the existing object; after a failure it tries again.
  if (m_download == nullptr) m_download = VFS::CreateDownload(this, kPriority, kSpeedPercent);
  return m_download != nullptr;
}

int CVFSMusicDownload::DownLoad(std::uint32_t, const char* http_url, const char*, const char* local_path) {
  if (m_download == nullptr) {
    LogNoDownload();
    return -1;
  }
  g_Log<LogCat::SystemLog, LogLevel::notice>("use vfs DownLoad http: ", http_url != nullptr ? http_url : "");
  std::uint32_t task_id = 0;
  if (!m_download->AddUrlTask(http_url, local_path, &task_id, 0, 0, 3)) {
    g_Log<LogCat::SystemLog, LogLevel::error>(" CVFSMusicDownload::DownLoad  CVFSMusicDownload::DownLoad error");
    return -1;
  }
  return static_cast<int>(task_id);
}

int CVFSMusicDownload::CancelTask(std::uint32_t task_id) {
  if (m_download == nullptr) {
    LogNoDownload();
    return -1;
  }
  m_download->CancelTask(task_id);
  // The 0 below means only that the request was handed on.
  return 0;
}

void CVFSMusicDownload::OnProgress(std::uint32_t task_id, std::uint32_t percent) {
  if (m_callback == nullptr) return LogNoDownload();
  m_callback->OnDownloadProgress(task_id, percent);
}

void CVFSMusicDownload::OnFinished(std::uint32_t task_id, bool ok) {
  if (m_callback == nullptr) return LogNoDownload();
  m_callback->OnDownloadCompleted(task_id, ok ? kMusicDownloadOk : kMusicDownloadFailed);
}

void CVFSMusicDownload::OnReport(std::uint32_t, std::uint32_t) {}

// The error's code and detail go no further; the callback hears of a failure through OnFinished.
void CVFSMusicDownload::OnError(std::uint32_t, int, int) {
  if (m_callback == nullptr) LogNoDownload();
}

}  // namespace KOV_CLIENT
