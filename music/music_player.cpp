/*
 * Carries a song from the play list to the host's music player and keeps a state of its own beside
 * it. PlayMusic picks the route by song id: PlayZkMusic builds a file path and addresses from the
 * id, while PlayOnlineSong uses the entry's own URL or asks the music service, whose answer
 * arrives in OnUrlRedirect. Both online routes pass MakeHttpsSongUrl before the host gets an
 * address. The host player pointer can be null after ReleaseHostPlayer, so the methods test it and
 * fall back to a default result.
 */
#include "music/music_player.h"

#include <string>

#include "core/log/log.h"
#include "core/registry/application.h"
#include "core/text/str_to_number.h"
#include "host/game_host.h"
#include "host/music_player.h"
#include "module_base/component_client.h"
#include "module_base/login_interface.h"
#include "music/music_listeners.h"
#include "music/music_manager.h"
#include "music/song_url.h"
#include "music/trans_center.h"
#include "os/file_attributes.h"
#include "records/text_encoding.h"

namespace KOV_CLIENT {
namespace {

// The observer is looked up through the owner at each event, so one set or cleared later takes
// effect at once. A player without an owner has no observer.
IMusicPlayObserver* ObserverOf(const MusicManager* owner) {
  return owner != nullptr ? owner->GetPlayObserver() : nullptr;
}

// A folder that happens to bear the song's file name does not count as a local copy.
bool IsFile(const std::string& path) {
  const std::uint32_t attributes = os::GetFileAttributes(path.c_str());
  return attributes != os::kInvalidFileAttributes && (attributes & os::kFileAttributeDirectory) == 0;
}

// The music service of the login component, or null; the caller releases it.
IMusicPlayer* MusicServiceOf(IApplication* framework) {
  IComponentClient* login = framework->FindComponentClient(ILoginInterface::kComponentType);
  void* face = nullptr;
  if (login == nullptr || login->QueryInterface(IMusicPlayer::kInterfaceId, &face) != 0) return nullptr;
  return static_cast<IMusicPlayer*>(face);
}

void LogRefusedUrl(const char* what, long long song_id, const char* url) {
  g_Log<LogCat::SystemLog, LogLevel::error>(" KvMuicPlayer: not an https address, not played: ", what, " id: ", song_id,
                                            " url: ", url != nullptr ? url : "");
}

}  // namespace

bool KvMuicPlayer::IsReady() { return m_hostPlayer != nullptr && m_hostPlayer->IsReady(); }

// State and songs change before anyone is told, so an observer that calls GetCurrentMusic from
// OnPlayStopped gets false and the song just stopped.
void KvMuicPlayer::Stop() {
  m_state = kPlayerStopped;
  m_prevSong = m_currentSong;
  m_currentSong = KvSongMusic();
  if (m_hostPlayer != nullptr) m_hostPlayer->Stop();
  if (IMusicPlayObserver* observer = ObserverOf(m_owner)) observer->OnPlayStopped();
}

// The result is taken from the host before the observer or the owner runs, and is -1 without a
// host player. PlayCurrent is only the fallback for an owner that has no observer.
std::int32_t KvMuicPlayer::Start() {
  m_state = kPlayerPlaying;
  const std::int32_t result = m_hostPlayer != nullptr ? m_hostPlayer->Start() : -1;
  if (IMusicPlayObserver* observer = ObserverOf(m_owner))
    observer->OnPlayStarted();
  else if (m_owner != nullptr)
    m_owner->PlayCurrent();
  return result;
}

void KvMuicPlayer::PlayMusic(const KvSongMusic& song) {
  // Audio the host plays itself is ended first, even if the readiness check below then gives up.
  if (m_host != nullptr && m_host->IsHostAudioActive()) m_host->EndHostAudio();
  // Leaving here keeps the current and previous songs as they were.
  if (!IsReady()) return;
  m_prevSong = m_currentSong;
  m_currentSong = song;
  // A file started through PlayFile is not tracked as the current song, so this flag is the only
  // sign that it has to be silenced before another song starts.
  if (m_filePlayed) {
    m_filePlayed = false;
    m_hostPlayer->PauseSilently();
  }
  // The entry has already become the current song, so GetCurrentMusic now answers false with the
  // song before it. The player's own state is not changed on this path.
  if (song.song_id <= 0) {
    m_hostPlayer->PauseSilently();
    return;
  }
  if (IsOnlineMusicSongId(static_cast<std::int32_t>(song.song_id))) {
    PlayZkMusic(song);
  } else {
    LogPlayMusic(song);
    PlayOnlineSong(song);
  }
  // OnUrlRedirect accepts an answer only in this state, so a song whose URL is still being asked
  // for needs it as well.
  m_state = kPlayerPlaying;
}

void KvMuicPlayer::PlayOnlineSong(const KvSongMusic& song) {
  const bool new_player = m_owner != nullptr && m_owner->IsNewMusicPlayer();
  IApplication* framework = m_host != nullptr && !new_player ? m_host->GetComponentFramework() : nullptr;
  // Three cases end here and use the entry's own URL: the new host player, no host root, and a
  // host root without a component framework.
  if (framework == nullptr) return PlayHttpsUrl(static_cast<std::int32_t>(song.song_id), song.url.c_str());
  IMusicPlayer* service = MusicServiceOf(framework);
  if (service == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(" KvMuicPlayer::PlayMusic no music service, not played: ", song.song_id);
    return;
  }
  // The request only starts the lookup; playback begins in OnUrlRedirect. The reference obtained
  // from MusicServiceOf is given back right after the call.
  service->RequestSongUrl(song.song_id, this);
  service->Release();
}

void KvMuicPlayer::PlayHttpsUrl(std::int32_t song_id, const char* url) {
  std::string https;
  if (!MakeHttpsSongUrl(url, &https)) {
    LogRefusedUrl("url", song_id, url);
    return;
  }
  m_hostPlayer->PlayUrl(song_id, https.c_str());
}

// The song id names all three sources: id 1234 gives "1234.ogg" in the local folder, "1234.ogg"
// under the HTTP base and "1234.tpt" under the P2P base. The bases are joined without a separator,
// so each has to end with its own.
void KvMuicPlayer::PlayZkMusic(const KvSongMusic& song) {
  CTransCenter* hub = CTransCenter::Instance();
  const std::string number = std::to_string(song.song_id);
  const std::string http_url = std::string(hub->GetSongInfoHttpUrl()) + number + ".ogg";
  const std::string p2p_url = std::string(hub->GetSongInfoP2PUrl()) + number + ".tpt";
  const std::string local_path = std::string(hub->GetOggFolder()) + number + ".ogg";
  const std::int32_t song_id = static_cast<std::int32_t>(song.song_id);
  // A local copy wins and needs no address check. It goes straight to the host and not through
  // this class's PlayFile, so m_filePlayed stays unset and the song counts as an ordinary one.
  if (IsFile(local_path) && IsReady()) {
    g_Log<LogCat::SystemLog, LogLevel::info>(" KvMuicPlayer::PlayZkMusic Localmusic id: ", song.song_id, " path",
                                             local_path);
    m_hostPlayer->PlayFile(local_path.c_str());
    return;
  }
  // The base URL's "http://" becomes "https://" (an "https://" base stays).
  std::string https_url;
  if (!MakeHttpsSongUrl(http_url.c_str(), &https_url)) {
    LogRefusedUrl("httpurl", song.song_id, http_url.c_str());
    return;
  }
  // The P2P alternative goes over https too, or not at all.
  std::string https_p2p;
  // An empty P2P base is normal and is not logged. A refused P2P address is logged but does not
  // stop the song, unlike a refused main address.
  if (*hub->GetSongInfoP2PUrl() != '\0' && !MakeHttpsSongUrl(p2p_url.c_str(), &https_p2p))
    LogRefusedUrl("p2purl", song.song_id, p2p_url.c_str());
  g_Log<LogCat::SystemLog, LogLevel::info>(" KvMuicPlayer::PlayZkMusic id: ", song.song_id,
                                           " name: ", ConvertTextEncoding(song.song_name), " httpurl: ", https_url);
  m_hostPlayer->PlayGameSong(song_id, https_url.c_str(), https_p2p.c_str());
}

void KvMuicPlayer::OnUrlRedirect(std::int32_t result, const char* song_id, const char* url) {
  // An answer that arrives while the player is paused or stopped is dropped, so it cannot start
  // sound again.
  if (result != 0 || m_state != kPlayerPlaying || m_hostPlayer == nullptr) return;
  long long id = 0;
  if (!g_StrToInt64(song_id, id)) {
    g_Log<LogCat::SystemLog, LogLevel::error>(" KvMuicPlayer::OnUrlRedirect song id is no number: ",
                                              song_id != nullptr ? song_id : "");
    return;
  }
  PlayHttpsUrl(static_cast<std::int32_t>(id), url);
}

void KvMuicPlayer::Pause() {
  if (m_hostPlayer != nullptr) m_hostPlayer->Pause();
  m_state = kPlayerPaused;
  if (IMusicPlayObserver* observer = ObserverOf(m_owner)) observer->OnPlayPaused();
}

void KvMuicPlayer::Resume() {
  if (m_hostPlayer != nullptr) m_hostPlayer->Resume();
  m_state = kPlayerPlaying;
  if (IMusicPlayObserver* observer = ObserverOf(m_owner)) observer->OnPlayResumed();
}

// Differs from Pause in using the host's silent pause and in leaving the observer untold.
void KvMuicPlayer::PauseSilently() {
  if (m_hostPlayer != nullptr) m_hostPlayer->PauseSilently();
  m_state = kPlayerPaused;
}

void KvMuicPlayer::SetMute(bool mute) {
  m_mute = mute;
  if (m_hostPlayer == nullptr) return;
  if (mute)
    m_hostPlayer->Mute();
  else
    m_hostPlayer->Unmute();
}

// The value is kept even without a host player, so GetVolume still returns the last one set.
void KvMuicPlayer::SetVolume(int volume) {
  m_volume = volume;
  if (m_hostPlayer != nullptr) m_hostPlayer->SetVolume(volume);
}

void KvMuicPlayer::Update() {
  if (m_hostPlayer != nullptr) m_hostPlayer->Update();
}

// out is written in both cases; the return value tells whether it holds the current or the
// previous song.
bool KvMuicPlayer::GetCurrentMusic(KvSongMusic& out) {
  if (m_currentSong.song_id > 0) {
    out = m_currentSong;
    return true;
  }
  out = m_prevSong;
  return false;
}

std::int32_t KvMuicPlayer::GetPlayState() {
  if (m_hostPlayer == nullptr) return kHostPlayIdle;
  const std::int32_t state = m_hostPlayer->GetPlayState();
  const bool new_player = m_host != nullptr && m_owner != nullptr && m_owner->IsNewMusicPlayer();
  // The new host player counts the states in reverse: 1 becomes 5, 2 becomes 4 and 3 stays 3.
  // Values outside 1 to 5, such as 0, pass unchanged.
  return new_player && state >= 1 && state <= 5 ? 6 - state : state;
}

bool KvMuicPlayer::PlayFile(const char* path) {
  // Set whatever the host answers, so the next PlayMusic pauses the host player before it starts
  // its song.
  m_filePlayed = true;
  return m_hostPlayer != nullptr && m_hostPlayer->PlayFile(path);
}

bool KvMuicPlayer::HasEnded() { return m_hostPlayer != nullptr && m_hostPlayer->HasEnded(); }

// The host's further operations pass through unchanged (0 without a host
// player).
std::int32_t KvMuicPlayer::HostCallA(std::int32_t value) {
  return m_hostPlayer != nullptr ? m_hostPlayer->HostCallA(value) : 0;
}
std::int32_t KvMuicPlayer::HostCallB(std::int32_t value) {
  return m_hostPlayer != nullptr ? m_hostPlayer->HostCallB(value) : 0;
}
std::int32_t KvMuicPlayer::HostCallC(std::int32_t value) {
  return m_hostPlayer != nullptr ? m_hostPlayer->HostCallC(value) : 0;
}
std::int32_t KvMuicPlayer::HostCallD(std::int32_t value) {
  return m_hostPlayer != nullptr ? m_hostPlayer->HostCallD(value) : 0;
}
std::int32_t KvMuicPlayer::HostCallE(std::int32_t value) {
  return m_hostPlayer != nullptr ? m_hostPlayer->HostCallE(value) : 0;
}

// A second call does nothing. Afterwards IsReady, PlayFile and HasEnded answer false and Start
// answers -1.
void KvMuicPlayer::ReleaseHostPlayer() {
  if (m_hostPlayer == nullptr) return;
  m_hostPlayer->Release();
  // A released host object is gone: later calls must not reach it.
  m_hostPlayer = nullptr;
}

}  // namespace KOV_CLIENT
