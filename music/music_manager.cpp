/*
 * Holds the play list and the index of its current entry, and hands songs to a KvMuicPlayer.
 * Update, called repeatedly, polls that player and moves the list on when a song ends. Play,
 * PlayMusic and PlayLocalMusic each set m_playFlag and m_localFlag, which decide what Update and
 * Next do afterwards. Init must come before SetHost, so that the player gets the host too.
 */
#include "music/music_manager.h"

#include "core/log/log.h"
#include "host/game_host.h"
#include "host/music_player.h"
#include "music/music_listeners.h"
#include "music/music_player.h"
#include "os/random.h"
#include "records/text_encoding.h"

namespace KOV_CLIENT {
namespace {

// The play flags a start leaves for the next end report (see Update).
constexpr std::int32_t kFlagAdvance = 0;
constexpr std::int32_t kFlagRepeat = 2;
// Set by Play. While it stands, a kHostPlayEnded state left by the former song does not move the
// list on; Update clears it once the new song is seen under way or HasEnded reports an end.
constexpr std::int32_t kFlagStarting = 3;

template <class... V>
void LogInfo(const V&... values) {
  g_Log<LogCat::SystemLog, LogLevel::info>(values...);
}

}  // namespace

// For such a song url holds a path, which PlayMusic gives to PlayLocalMusic.
bool IsLocalFileSong(const KvSongMusic& song) { return song.value_e != 0; }

MusicManager::MusicManager() = default;
MusicManager::~MusicManager() = default;

bool MusicManager::Init(IHostMusicPlayer* host_player) {
  m_player = std::make_unique<KvMuicPlayer>(this, host_player);
  return true;
}

void MusicManager::ReleasePlayer() {
  if (m_player) m_player->ReleaseHostPlayer();
}

// Does not change m_curIndex: callers set it first. An index outside the list is logged and
// nothing starts, nor is the listener told.
void MusicManager::Play(std::int32_t index) {
  const std::size_t size = m_songList.size();
  LogInfo("MusicManager::Play size ", size, "index: ", index);
  m_playFlag = kFlagStarting;
  if (index < 0 || static_cast<std::size_t>(index) >= size) {
    g_Log<LogCat::SystemLog, LogLevel::error>(" MusicManager::Play m_curIndex < m_songList index: ", m_curIndex,
                                              "listsize: ", size);
    return;
  }
  // A copy: the listener may change the list.
  const KvSongMusic song = m_songList[static_cast<std::size_t>(index)];
  if (m_player) m_player->PlayMusic(song);
  m_localFlag = false;
  if (m_listener != nullptr) m_listener->OnPlayMusic(song);
}

// Plays a song without touching the list or m_curIndex, so the list later goes on from where it
// was. The listener is told for local and other songs alike.
void MusicManager::PlayMusic(const KvSongMusic& song, std::int32_t flag) {
  LogInfo("MusicManager::PlayMusic id ", song.song_id, "name: ", ConvertTextEncoding(song.song_name), "flag: ", flag);
  if (IsLocalFileSong(song)) {
    PlayLocalMusic(song.url.c_str(), flag);
  } else {
    m_playFlag = flag;
    m_localFlag = false;
    m_lastSong = song;
    if (m_player) m_player->PlayMusic(song);
  }
  if (m_listener != nullptr) m_listener->OnPlayMusic(song);
}

// Returns false before Init, though the path and flags are kept even then. Null is taken as an
// empty path.
bool MusicManager::PlayLocalMusic(const char* path, std::int32_t flag) {
  const char* text = path != nullptr ? path : "";
  LogInfo("MusicManager::PlayLocalMusic localpath ", text, "flag: ", flag);
  m_localFlag = true;
  m_playFlag = flag;
  m_localPath = text;
  return m_player && m_player->PlayFile(m_localPath.c_str());
}

void MusicManager::SetMusicList(const std::vector<KvSongMusic>& list, std::uint32_t index, bool play_now) {
  LogInfo("MusicManager::SetMusicList size ", list.size(), "index: ", index);
  m_playFlag = kFlagAdvance;
  m_songList = list;
  // An index past the end falls back to the first entry: 5 in a list of 3 gives 0.
  m_curIndex = index < m_songList.size() ? static_cast<std::int32_t>(index) : 0;
  if (play_now)
    Play(m_curIndex);
  else
    m_savedList = list;
}

// Starts the list last set without play_now from its first entry. The saved list is kept, so it
// can be restored again. With keep_playing false the song is started and then paused at once.
void MusicManager::RestoreMusicList(bool keep_playing) {
  if (m_savedList.empty()) return;
  m_songList = m_savedList;
  m_curIndex = 0;
  Play(0);
  if (!keep_playing && m_player) m_player->Pause();
}

// Returns the new entry's index, so the fourth song gives 3, or -1 if its id is in the list
// already.
int MusicManager::AddMusicToList(const KvSongMusic& song) {
  for (const KvSongMusic& entry : m_songList)
    if (entry.song_id == song.song_id) return -1;
  LogInfo("MusicManager::AddMusicToList size ", m_songList.size());
  m_songList.push_back(song);
  return static_cast<int>(m_songList.size()) - 1;
}

int MusicManager::DeleMusic(long long song_id) {
  LogInfo("MusicManager::DeleMusic size ", m_songList.size(), "music_id:", song_id);
  auto it = m_songList.begin();
  while (it != m_songList.end() && it->song_id != song_id) ++it;
  if (it == m_songList.end()) return -1;
  m_songList.erase(it);
  if (m_songList.empty() && m_listener != nullptr) m_listener->OnListEmptied();
  KvSongMusic playing;
  if (m_player) m_player->GetCurrentMusic(playing);
  if (playing.song_id == song_id) {
    // Stepping back lets Next land on the entry that moved into the gap: deleting B at index 1 of
    // A, B, C gives 0, then 1, now C. In shuffle mode Next draws afresh, and on an emptied list it
    // does nothing.
    --m_curIndex;
    Next(false);
  }
  return 0;
}

void MusicManager::NotifyListener(int first, int second) {
  if (m_listener != nullptr) m_listener->OnListNotify(first, second);
}

// Automatic means the song ended by itself: only then does kMusicModeRepeatOne stay on the same
// entry. A local file is outside the list, so nothing follows it here.
void MusicManager::Next(bool automatic) {
  if (m_localFlag) return;
  const std::int32_t size = static_cast<std::int32_t>(m_songList.size());
  if (size == 0) {
    LogInfo("MusicManager::Next size ", size);
    return;
  }
  switch (m_playMode) {
    // The draw may pick the same song again: with 5 entries, 12 gives 2. An empty list has
    // returned already, so size is never 0 here.
    case kMusicModeShuffle: m_curIndex = (size + os::Rand15() % size) % size; break;
    case kMusicModeRepeatOne:
      if (automatic) break;
      [[fallthrough]];
    case kMusicModeInOrder:
    case kMusicModeListOnce:
      if (++m_curIndex >= size) m_curIndex = 0;
      break;
    default: break;
  }
  LogInfo("MusicManager::Next size ", size, "cur_index: ", m_curIndex);
  Play(m_curIndex);
}

void MusicManager::Prev(bool automatic) {
  const std::int32_t size = static_cast<std::int32_t>(m_songList.size());
  if (size == 0) {
    LogInfo("MusicManager::Prev size ", size);
    return;
  }
  switch (m_playMode) {
    case kMusicModeShuffle: {
      const unsigned draw = static_cast<unsigned>(os::Rand15()) % static_cast<unsigned>(size);
      m_curIndex = static_cast<std::int32_t>((static_cast<unsigned>(size) + draw) % static_cast<unsigned>(size));
      break;
    }
    case kMusicModeRepeatOne:
      if (automatic) break;
      [[fallthrough]];
    case kMusicModeInOrder:
    case kMusicModeListOnce:
      // Going back from the first entry wraps to the last: index 3 in a list of 4.
      if (--m_curIndex < 0) m_curIndex = size - 1;
      break;
    default: break;
  }
  LogInfo("MusicManager::Prev size ", size, "cur_index: ", m_curIndex);
  Play(m_curIndex);
}

void MusicManager::Update() {
  if (!m_player) return;
  // Comes first, so the state and end read below are this round's.
  m_player->Update();
  if (!m_player->IsReady() && !m_localFlag) return;
  const std::int32_t state = m_player->GetPlayState();
  const bool ended = m_player->HasEnded();
  const bool under_way = state == kHostPlayOpening || state == kHostPlayPlaying || state == kHostPlayPaused;
  if (under_way || ended) m_playFlag = kFlagAdvance;
  if (state == kHostPlayEnded || ended) {
    if (m_playFlag == kFlagAdvance) {
      const bool last = m_curIndex >= static_cast<std::int32_t>(m_songList.size()) - 1;
      // Only the new player stops at the end of the list. Otherwise Next wraps to the first entry
      // in this mode too.
      if (m_newPlayer && m_playMode == kMusicModeListOnce && last) {
        if (m_listener != nullptr) m_listener->OnListFinished();
      } else {
        Next(true);
      }
    } else if (m_playFlag == kFlagRepeat) {
      if (!m_localFlag) {
        // A copy, because PlayMusic writes m_lastSong and its listener may start another song
        // while this one is in use.
        const KvSongMusic song = m_lastSong;
        PlayMusic(song, kFlagRepeat);
      } else {
        const std::string path = m_localPath;
        PlayLocalMusic(path.c_str(), kFlagRepeat);
      }
    }
  } else if (state == kHostPlayIdle && !m_started && !HostAudioActive()) {
    // First start: an idle player begins the list unless the host's own audio is active. m_started
    // is set before Play and keeps this from repeating.
    m_curIndex = 0;
    m_started = true;
    Play(0);
    LogInfo("MusicManager::Update() init complete begin play");
  }
}

bool MusicManager::HostAudioActive() const { return m_host != nullptr && m_host->IsHostAudioActive(); }

// A null host is passed on to the player, but leaves m_newPlayer as it was.
void MusicManager::SetHost(I_Game_Host* host) {
  m_host = host;
  if (m_player) m_player->SetHost(host);
  if (host == nullptr) return;
  bool flag = false;
  host->GetOptions()->GetNamedBool(&flag, "options.use_new_music_player");
  m_newPlayer = flag;
}

// Returns false and leaves out untouched when the index is outside the list, as after the list was
// emptied.
bool MusicManager::GetCurrentMusic(KvSongMusic& out) {
  if (m_curIndex < 0 || static_cast<std::size_t>(m_curIndex) >= m_songList.size()) return false;
  out = m_songList[static_cast<std::size_t>(m_curIndex)];
  return true;
}

void MusicManager::SuspendMusic() {
  if (!m_player) return;
  // Remembered for ResumeMusic, so that music already paused or stopped before the suspension is
  // not started by it.
  m_suspendedState = m_player->GetState();
  if (m_suspendedState == kPlayerPlaying) m_player->PauseSilently();
}

void MusicManager::ResumeMusic() {
  if (m_suspendedState != kPlayerPlaying) return;
  PlayCurrent();
  // Gives the player its own mute setting again after play has restarted.
  if (m_player) m_player->SetMute(m_player->IsMuted());
}

}  // namespace KOV_CLIENT
