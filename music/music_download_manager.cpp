/*
 * Starts song downloads and follows each one in m_tasks until OnDownloadCompleted takes its row
 * out, while level files are looked up, checked and written through m_store. DownLoadOgg hands the
 * transfer to m_downloader and files a row under the returned task id; the downloader then reports
 * name, size, progress and completion back here, and each report is passed on to the registered
 * callbacks. The current level's name and digest, set by GetLevelFile, are what
 * VerifyLevelFileMd5ToMatchRes later compares with the server's. Init must run before a download
 * can start, since it makes the downloader.
 */
#include "music/music_download_manager.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/log/log.h"
#include "core/stream/stream_buf.h"
#include "music/md5_digest.h"
#include "music/song_url.h"
#include "music/trans_center.h"
#include "music/vfs_music_download.h"
#include "os/tick.h"

namespace KOV_CLIENT {
namespace {

// Used by DownLoadOgg when the hub gives no positive speed. It is 4000 * 1024, in the same unit
// SetDownloadSpeed passes to the downloader.
constexpr int kDefaultSpeed = 4096000;

template <class... V>
void Info(const V&... values) {
  g_Log<LogCat::SystemLog, LogLevel::info>(values...);
}
template <class... V>
void Error(const V&... values) {
  g_Log<LogCat::SystemLog, LogLevel::error>(values...);
}

// The part of a name before its first '.'.
std::string BaseOf(const char* name) {
  // Null becomes an empty name. "12.a.zip" gives "12"; a name without a '.' comes back whole,
  // because find returns npos and substr then takes everything.
  const std::string text = name != nullptr ? name : "";
  return text.substr(0, text.find('.'));
}

}  // namespace

MusicDownloadManager::MusicDownloadManager() = default;

// Defined here and not in the header, where CMusicDownloadBase is only declared: unique_ptr needs
// the complete type to delete it.
MusicDownloadManager::~MusicDownloadManager() = default;

std::vector<IMusicLevelCallBack*> MusicDownloadManager::Callbacks() const {
  std::lock_guard lock(m_lock);
  return m_callbacks;
}

// A snapshot: rows added or removed later do not show in it, and the caller can walk it without
// the lock.
std::map<std::uint32_t, MusicDownloadTask> MusicDownloadManager::Tasks() const {
  std::lock_guard lock(m_lock);
  return m_tasks;
}

// The pointer is kept, not owned, so the callback must unregister before it dies. One registered
// twice is told twice, and needs two UnregisterCallBack calls, as each removes a single entry.
void MusicDownloadManager::RegisterCallBack(IMusicLevelCallBack* callback) {
  if (callback == nullptr) return;
  std::lock_guard lock(m_lock);
  m_callbacks.push_back(callback);
}

void MusicDownloadManager::UnregisterCallBack(IMusicLevelCallBack* callback) {
  std::lock_guard lock(m_lock);
  auto it = std::find(m_callbacks.begin(), m_callbacks.end(), callback);
  if (it != m_callbacks.end()) m_callbacks.erase(it);
}

// Has no effect before Init. The value holds until the next DownLoadOgg, which sets the speed
// again from the hub.
void MusicDownloadManager::SetDownloadSpeed(std::uint32_t kb_per_second) {
  if (m_downloader) m_downloader->SetSpeed(static_cast<int>(kb_per_second * 1024));
}

void MusicDownloadManager::SetExtraFolder(const char* folder) {
  if (m_downloader) m_downloader->SetExtraFolder(folder);
}

// Returns the downloader's task id, or -1 when there is no https address or no downloader. The id
// is the key for every later report and for pause, resume and cancel.
int MusicDownloadManager::DownLoadOgg(std::uint32_t tag, std::uint32_t ogg_id) {
  ITransCenter* hub = CTransCenter::Instance();
  const std::string number = std::to_string(static_cast<std::int32_t>(ogg_id));
  const std::string http_url = std::string(hub->GetSongInfoHttpUrl()) + number + ".ogg";
  const std::string p2p_url = std::string(hub->GetSongInfoP2PUrl()) + number + ".tpt";
  const std::string local_path = std::string(hub->GetOggFolder()) + number + ".ogg";
  // Only https leaves the module. The P2P address is handed on only as
  // https too, else empty: no downloader made here uses it.
  std::string https_url, https_p2p;
  if (!MakeHttpsSongUrl(http_url.c_str(), &https_url)) {
    Error("MusicDownloadManager::DownLoadOgg no https address for ogg: ", ogg_id);
    return -1;
  }
  // An empty P2P address is normal and passes without a log line. One that cannot be made https is
  // logged, and the download still goes on over the http address.
  if (*hub->GetSongInfoP2PUrl() != '\0' && !MakeHttpsSongUrl(p2p_url.c_str(), &https_p2p))
    Error("MusicDownloadManager::DownLoadOgg the P2P address is no https address, ogg: ", ogg_id);
  if (!m_downloader) {
    Error("MusicDownloadManager::DownLoadOgg no downloader, ogg: ", ogg_id);
    return -1;
  }
  const int speed = hub->GetHttpSpeed() > 0 ? hub->GetHttpSpeed() : kDefaultSpeed;
  m_downloader->SetSpeed(speed);
  const int task_id = m_downloader->DownLoad(ogg_id, https_url.c_str(), https_p2p.c_str(), local_path.c_str());
  g_Log<LogCat::SystemLog, LogLevel::notice>("DownLoadOgg  id: ", ogg_id, " taskid: ", task_id);
  // 0 and -1 are no task: nothing to follow.
  if (task_id != 0 && task_id != -1) {
    MusicDownloadTask task;
    task.task_id = static_cast<std::uint32_t>(task_id);
    task.tag = tag;
    task.ogg_id = ogg_id;
    // The 180-second limit in OnDownloadProgress counts from here, pauses included.
    task.start_time = os::Time64();
    std::lock_guard lock(m_lock);
    m_tasks.emplace(task.task_id, task);
  }
  return task_id;
}

bool MusicDownloadManager::SaveLevelFile(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) {
  return m_store.SaveLevelFile(file_name, buffer, path);
}

// The extension given is replaced: "12.dat" is stored as "12.xml". SaveLevelZip does the same with
// ".zip".
bool MusicDownloadManager::SaveLevelXml(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) {
  return m_store.SaveLevelFile((BaseOf(file_name) + ".xml").c_str(), buffer, path);
}

bool MusicDownloadManager::SaveLevelZip(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) {
  return m_store.SaveLevelFile((BaseOf(file_name) + ".zip").c_str(), buffer, path);
}

// A level that is found becomes the current one, which VerifyLevelFileMd5ToMatchRes relies on. A
// failed lookup leaves the former current level in place.
bool MusicDownloadManager::GetLevelFile(std::uint32_t song_id, int, const char* level_file_name,
                                        CDynamicStreamBuf& buffer, std::string* digest) {
  std::string text;
  const bool found = m_store.GetLevelFile(song_id, level_file_name, buffer, &text);
  if (found) {
    std::lock_guard lock(m_lock);
    m_currentLevelName = level_file_name;
    m_currentLevelDigest = text;
  }
  if (digest != nullptr) *digest = text;
  return found;
}

int MusicDownloadManager::PauseTask(std::uint32_t task_id) { return m_downloader ? m_downloader->Pause(task_id) : -1; }

int MusicDownloadManager::ResumeTask(std::uint32_t task_id) {
  return m_downloader ? m_downloader->Resume(task_id) : -1;
}

// Leaves m_tasks alone: a row goes only in OnDownloadCompleted, which itself ends by calling this.
int MusicDownloadManager::CancelTask(std::uint32_t task_id) {
  return m_downloader ? m_downloader->CancelTask(task_id) : -1;
}

// Reports code under the current level's name. The name is copied out first, so that a callback
// may look up another level without changing the text the remaining callbacks get.
void MusicDownloadManager::LevelResult(int code) {
  std::string level;
  {
    std::lock_guard lock(m_lock);
    level = m_currentLevelName;
  }
  for (IMusicLevelCallBack* callback : Callbacks())
    if (callback != nullptr) callback->OnLevelFileResult(level.c_str(), code);
}

// Call GetLevelFile for the level first. Each path ends in exactly one LevelResult, and the buffer
// is stored only if its MD5 equals the server's.
void MusicDownloadManager::VerifyLevelFileMd5ToMatchRes(const char* level_name, const char* server_md5,
                                                        const CDynamicStreamBuf& buffer) {
  const std::string level = level_name != nullptr ? level_name : "";
  const std::string md5 = server_md5 != nullptr ? server_md5 : "";
  std::string current_name, current_digest;
  {
    std::lock_guard lock(m_lock);
    current_name = m_currentLevelName;
    current_digest = m_currentLevelDigest;
  }
  // The digest held belongs to the current level alone, so comparing it for another level would
  // mean nothing.
  if (level != current_name) {
    Error("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes level_name error: ", level.c_str());
    return LevelResult(kLevelFileOtherLevel);
  }
  if (md5.empty()) {
    Error("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes server md5 为空");
    return LevelResult(kLevelFileNoDigest);
  }
  // The stored file already matches the server, so the buffer is neither hashed nor written.
  if (md5 == current_digest) {
    Info("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes same level:", level.c_str());
    return LevelResult(kLevelFileCurrent);
  }
  // A level is used only when it is the one the server describes.
  Md5Digest digest;
  digest.Compute(buffer.Data(), buffer.Size());
  // A comparison of text, so server_md5 must use the same letter case as ToHex.
  if (digest.ToHex() != md5) {
    Error("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes md5 mismatch level:", level.c_str(),
          " server: ", md5.c_str(), " buffer: ", digest.ToHex().c_str());
    return LevelResult(kLevelFileNotSaved);
  }
  std::string path;
  if (!m_store.SaveLevelFile((BaseOf(level.c_str()) + ".zip").c_str(), buffer, &path)) {
    Error("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes save failed level:", level.c_str());
    return LevelResult(kLevelFileNotSaved);
  }
  {
    // Set only after the save succeeded. A second call with the same digest then ends at the
    // comparison above, without another write.
    std::lock_guard lock(m_lock);
    m_currentLevelDigest = md5;
  }
  Info("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes save success level:", level.c_str());
  LevelResult(kLevelFileCurrent);
}

// The name is relayed even for a task not in the table, unlike a size, which OnDownloadFileSize
// drops.
void MusicDownloadManager::OnDownloadFilename(std::uint32_t task_id, const char* file_name) {
  const char* name = file_name != nullptr ? file_name : "";
  Info("MusicDownloadManager::OnDownloadFileSize taskid:", task_id, " bstrFilename: ", name);
  bool known = false;
  {
    std::lock_guard lock(m_lock);
    if (auto it = m_tasks.find(task_id); it != m_tasks.end()) {
      it->second.file_name = name;
      known = true;
    }
  }
  if (!known) Error("OnDownloadFilename can not find dwtaskid: ", task_id);
  for (IMusicLevelCallBack* callback : Callbacks())
    if (callback != nullptr) callback->OnDownloadFilename(task_id, name);
}

void MusicDownloadManager::OnDownloadFileSize(std::uint32_t task_id, std::uint32_t size) {
  {
    std::lock_guard lock(m_lock);
    auto it = m_tasks.find(task_id);
    if (it == m_tasks.end()) return;
    // OnDownloadProgress divides by this; until it is known, or if it is 0, the percentage
    // computed there is 0.
    it->second.total_size = size;
  }
  Info("MusicDownloadManager::OnDownloadFileSize taskid:", task_id, " size: ", size);
  for (IMusicLevelCallBack* callback : Callbacks())
    if (callback != nullptr) callback->OnDownloadFileSize(task_id, size);
  Info("MusicDownloadManager::OnDownloadFileSize over taskid:", task_id, " size: ", size);
}

void MusicDownloadManager::OnDownloadProgress(std::uint32_t task_id, std::uint32_t value) {
  std::uint32_t percent = value;
  std::int64_t start = 0;
  std::uint32_t tag = 0;
  {
    std::lock_guard lock(m_lock);
    auto it = m_tasks.find(task_id);
    if (it == m_tasks.end()) {
      // Runs with the lock still held, which the recursive mutex allows. With no row to find, the
      // call only logs and cancels the transfer; no callback is told.
      OnDownloadCompleted(task_id, kMusicDownloadUnknownTask);
      return;
    }
    MusicDownloadTask& task = it->second;
    // In this environment value is a byte count: 3,000,000 of 12,000,000 becomes 25. Otherwise
    // value goes to the callbacks as it came.
    if (CTransCenter::Instance()->IsRunningEnvZero()) {
      task.received = value;
      // In 64 bits: a byte count times 100 passes 2^32 past about 42.9 MB.
      percent = task.total_size > 0 ? static_cast<std::uint32_t>(std::uint64_t{value} * 100 / task.total_size) : 0;
    }
    start = task.start_time;
    tag = task.tag;
  }
  for (IMusicLevelCallBack* callback : Callbacks())
    if (callback != nullptr) callback->OnDownloadProgress(task_id, percent);
  // Exactly 180 seconds still passes; 181 ends the task. If a callback has already completed the
  // task, the row is gone and the second completion only logs and cancels.
  if (os::Time64() - start > kTimeoutSeconds) {
    Error("MusicDownloadManager down ogg time out : ", tag);
    OnDownloadCompleted(task_id, kMusicDownloadTimedOut);
  }
}

// Ends a task whatever the code, and returns what CancelTask returns. A success is turned into
// kMusicDownloadFailed when the song's file fails the size check.
int MusicDownloadManager::OnDownloadCompleted(std::uint32_t task_id, int code) {
  g_Log<LogCat::SystemLog, LogLevel::notice>("MusicDownloadManager::OnDownloadCompleted taskid:", task_id,
                                             " nCode: ", code);
  std::unique_lock lock(m_lock);
  auto it = m_tasks.find(task_id);
  if (it == m_tasks.end()) {
    lock.unlock();
    Error("OnDownloadCompleted can not find dwtaskid: ", task_id);
  } else {
    // Copied and erased before anyone is told, so a repeated completion finds no row and callbacks
    // hear of the end once. The lock is released before the file check and the callbacks, which
    // may take time.
    const MusicDownloadTask task = it->second;
    m_tasks.erase(it);
    lock.unlock();
    if (code == kMusicDownloadOk && !ProceeCompleteTask(task)) code = kMusicDownloadFailed;
    for (IMusicLevelCallBack* callback : Callbacks())
      if (callback != nullptr) callback->OnDownloadCompleted(task_id, code);
  }
  return CancelTask(task_id);
}

bool MusicDownloadManager::ProceeCompleteTask(const MusicDownloadTask& task) {
  if (task.kind != 0) return true;
  const std::string path = std::string(CTransCenter::Instance()->GetOggFolder()) + std::to_string(task.ogg_id) + ".ogg";
  // A file of 100 bytes passes; one of 99 is deleted, so that it is not left behind as a finished
  // song.
  if (CSongFileManager::GetFileSize(path.c_str()) >= kMinimumSongBytes) return true;
  std::error_code ignored;
  // The error_code form does not throw on a file system error; the task counts as failed whether
  // or not the file could be removed.
  std::filesystem::remove(path, ignored);
  Error("ProceeCompleteTask GetFileSize  ERROR :", path.c_str());
  return false;
}

// The store comes first: CreateDownloader reads the cache and target folders from it.
bool MusicDownloadManager::Init(IHostMusicPlayer*) {
  m_store.Init();
  CreateDownloader();
  return true;
}

void MusicDownloadManager::Shutdown() {
  m_store.Shutdown();
  // Walks a copy, so a completion reported during a cancel can erase its row without breaking the
  // loop.
  for (const auto& [task_id, task] : Tasks()) CancelTask(task_id);
}

void MusicDownloadManager::Update() { m_store.Update(); }

bool MusicDownloadManager::GetOggFilePath(int, const char* file_name, std::string* path) {
  return m_store.GetOggFilePath(file_name, path);
}

bool MusicDownloadManager::GetLevelFilePath(std::uint32_t song_id, const char* level_file_name, std::string* path) {
  return m_store.GetLevelFilePath(song_id, level_file_name, path);
}

// The downloader is set up in full before it replaces the former one, which is destroyed by the
// assignment. It holds a plain pointer to this manager, which owns it.
void MusicDownloadManager::CreateDownloader() {
  auto downloader = std::make_unique<CVFSMusicDownload>();
  downloader->Init();
  downloader->SetCallBack(this);
  downloader->SetCacheFolder(m_store.GetCacheFolder().c_str());
  downloader->SetTargetFolder(m_store.GetTargetFolder().c_str());
  m_downloader = std::move(downloader);
}

bool MusicDownloadManager::IsRunningEnvZero() { return CTransCenter::Instance()->IsRunningEnvZero(); }

}  // namespace KOV_CLIENT
