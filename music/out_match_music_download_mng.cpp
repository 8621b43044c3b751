/*
 * Works through a queue of songs with one download task at a time. The manager's callbacks only
 * store the progress and result of the current task; Update, called each frame, turns them into
 * signals and then frees the slot through Reset. The next song therefore starts in a later Update
 * than the one that reported the end. Finished songs leave the queue, while failed ones stay in
 * it, marked, until they are added again or removed.
 */
#include "music/out_match_music_download_mng.h"

#include <algorithm>

#include "core/log/log.h"
#include "music/music_download_interface.h"

namespace KOV_CLIENT {

COutMatchMusicDownloadMng::COutMatchMusicDownloadMng(std::function<IMusicDownaLoadManager*()> manager)
    : m_manager(std::move(manager)) {}

COutMatchMusicDownloadMng::~COutMatchMusicDownloadMng() = default;

// An empty function counts as no manager, so callers have just one null case to test.
IMusicDownaLoadManager* COutMatchMusicDownloadMng::Manager() const { return m_manager ? m_manager() : nullptr; }

std::list<OutMatchSongEntry>::iterator COutMatchMusicDownloadMng::Find(std::uint32_t song_id) {
  return std::find_if(m_queue.begin(), m_queue.end(),
                      [song_id](const OutMatchSongEntry& entry) { return entry.song_id == song_id; });
}

int COutMatchMusicDownloadMng::AddSong(std::uint32_t song_id, std::uint32_t ogg_id) {
  auto it = Find(song_id);
  if (it == m_queue.end()) {
    m_queue.push_back({song_id, ogg_id, OutMatchSongEntry::kQueued});
    return 0;
  }
  // Only a failed entry can be asked for again. It keeps its place in the queue, so it may start
  // before songs added after it.
  if (it->state != OutMatchSongEntry::kFailed) return -2;
  it->state = OutMatchSongEntry::kQueued;
  return 0;
}

int COutMatchMusicDownloadMng::RemoveSong(std::uint32_t song_id) {
  // A running download is cancelled and forgotten before its entry goes. Later reports for that
  // task no longer match, so no ended signal is sent for a removed song.
  if (m_taskId != kNoTask && song_id == m_songId) {
    if (IMusicDownaLoadManager* manager = Manager()) manager->CancelTask(static_cast<std::uint32_t>(m_taskId));
    Reset();
  }
  auto it = Find(song_id);
  if (it == m_queue.end()) return -1;
  m_queue.erase(it);
  return 0;
}

int COutMatchMusicDownloadMng::PauseDownLoad() {
  if (m_taskId != kNoTask) {
    if (IMusicDownaLoadManager* manager = Manager()) manager->PauseTask(static_cast<std::uint32_t>(m_taskId));
    g_Log<LogCat::SystemLog, LogLevel::info>("COutMatchMusicDownloadMng::PauseDownLoad, song:", m_songId);
  }
  // Set without a running task too, which keeps Update from starting the next queued song.
  m_paused = true;
  return 0;
}

int COutMatchMusicDownloadMng::ResumeDownLoad() {
  if (m_taskId != kNoTask) {
    if (IMusicDownaLoadManager* manager = Manager()) manager->ResumeTask(static_cast<std::uint32_t>(m_taskId));
    g_Log<LogCat::SystemLog, LogLevel::info>("COutMatchMusicDownloadMng::ResumeDownLoad", m_songId);
  }
  m_paused = false;
  return 0;
}

void COutMatchMusicDownloadMng::EraseEntry(std::list<OutMatchSongEntry>::iterator position) {
  if (position != m_queue.end()) m_queue.erase(position);
}

// A downloaded song has left the queue, so it answers 0 just like one that was never added.
int COutMatchMusicDownloadMng::GetSongState(std::uint32_t song_id) {
  auto it = Find(song_id);
  return it == m_queue.end() ? 0 : it->state;
}

void COutMatchMusicDownloadMng::StartNext() {
  if (m_songId != 0 || m_queue.empty()) return;
  // Failed entries are skipped, so one bad song does not hold up those behind it.
  auto it = std::find_if(m_queue.begin(), m_queue.end(),
                         [](const OutMatchSongEntry& entry) { return entry.state == OutMatchSongEntry::kQueued; });
  IMusicDownaLoadManager* manager = Manager();
  if (it == m_queue.end() || manager == nullptr) return;
  m_songId = it->song_id;
  // Registered before the download is requested and taken back in Reset, so the manager holds this
  // callback only while a song is being handled.
  manager->RegisterCallBack(this);
  m_taskId = manager->DownLoadOgg(it->song_id, it->ogg_id);
  m_result = kResultRunning;
  it->state = OutMatchSongEntry::kDownloading;
  m_dispatcher.Emit(kSignalOutMatchSongStarted, it->song_id);
  // A refused start still sends both signals in the same step, started and then ended with -1, so
  // a window sees a complete pair.
  if (m_taskId == -1) {
    it->state = OutMatchSongEntry::kFailed;
    m_dispatcher.Emit(kSignalOutMatchSongEnded, it->song_id, std::int32_t{-1});
    Reset();
  }
}

void COutMatchMusicDownloadMng::Update() {
  // A result that arrives during a pause stays in m_result, and its ended signal goes out at the
  // first Update after resuming.
  if (m_paused) return;
  if (m_taskId == kNoTask) return StartNext();
  const std::uint32_t song = m_songId;
  if (m_result == kResultRunning) {
    // Reports between two frames merge into one signal: 40, 45 and 50 arriving before the next
    // Update send only 50, and an unchanged 50 sends nothing more.
    if (m_progress != m_reportedProgress) {
      m_dispatcher.Emit(kSignalOutMatchSongProgress, song, m_progress);
      m_reportedProgress = m_progress;
    }
    return;
  }
  // The entry is looked up again because the queue may have changed since the download started; it
  // can be missing, and the ended signal is sent all the same.
  auto it = Find(song);
  if (m_result == kResultFailed) {
    if (it != m_queue.end()) it->state = OutMatchSongEntry::kFailed;
    g_Log<LogCat::SystemLog, LogLevel::info>("COutMatchMusicDownloadMng downloadsong failed :", song);
    m_dispatcher.Emit(kSignalOutMatchSongEnded, song, std::int32_t{-1});
  } else {
    EraseEntry(it);
    g_Log<LogCat::SystemLog, LogLevel::info>("COutMatchMusicDownloadMng downloadsong success :", song);
    m_dispatcher.Emit(kSignalOutMatchSongEnded, song, std::int32_t{0});
  }
  // Comes last because the signals above still belong to the running song; from here the slot is
  // free for StartNext.
  Reset();
}

void COutMatchMusicDownloadMng::Reset() {
  m_taskId = kNoTask;
  m_songId = 0;
  m_progress = 0;
  m_reportedProgress = 0;
  m_result = kResultDone;
  m_paused = false;
  if (IMusicDownaLoadManager* manager = Manager()) manager->UnregisterCallBack(this);
}

void COutMatchMusicDownloadMng::OnDownloadProgress(std::uint32_t task_id, std::uint32_t percent) {
  // The task id is signed here and unsigned in the reports, so kNoTask is ruled out before the
  // cast; otherwise -1 would match a task numbered 4294967295.
  if (m_taskId != kNoTask && task_id == static_cast<std::uint32_t>(m_taskId))
    m_progress = static_cast<std::int32_t>(percent);
}

// Only records the outcome. The queue and the signals are left to Update, so the manager is not
// unregistered from inside its own callback.
int COutMatchMusicDownloadMng::OnDownloadCompleted(std::uint32_t task_id, int code) {
  if (m_taskId == kNoTask || task_id != static_cast<std::uint32_t>(m_taskId)) return 0;
  if (code == kMusicDownloadOk) {
    m_result = kResultDone;
    g_Log<LogCat::SystemLog, LogLevel::info>("COutMatchMusicDownloadMng::OnDownloadCompleted success,song:", m_songId);
  } else {
    m_result = kResultFailed;
    g_Log<LogCat::SystemLog, LogLevel::info>("COutMatchMusicDownloadMng::OnDownloadCompleted failed,song:", m_songId);
  }
  return 0;
}

}  // namespace KOV_CLIENT
