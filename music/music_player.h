#pragma once
// The music player between the play list and the host's music player. It
// decides where a song comes from (a game song from the local ".ogg" file or
// the song-audio server, any other song from its URL or the URL the client's
// music service answers), keeps the current and previous song, the mute
// flag, the volume and its own state, and tells the play list's observer of
// starts, stops, pauses and resumes. Only https addresses reach the host.
// The music service (IMusicPlayer of the login component, reached through
// the host root's component framework) answers a song's URL later, in
// OnUrlRedirect.
#include <cstdint>

#include "module_base/music_player.h"
#include "records/song_music.h"

namespace KOV_CLIENT {

class I_Game_Host;
class IHostMusicPlayer;
class MusicManager;

// The player's own state (GetState).
enum KvPlayerState : std::int32_t { kPlayerPlaying = 1, kPlayerPaused = 2, kPlayerStopped = 3 };

class IKvMusicPlayer {
 public:
  // The host player's IsReady (false without a host player).
  virtual bool IsReady() = 0;
  // State 3; the current song becomes the previous one and is emptied; the
  // host player stops.
  virtual void Stop() = 0;
  // State 1; the host player starts again; without an observer the owner
  // plays its current entry. The host's result.
  virtual std::int32_t Start() = 0;
  // Starts song (an id of 0 or less only pauses the host player); nothing
  // happens while the host player is not ready.
  virtual void PlayMusic(const KvSongMusic& song) = 0;
  // State 2, the observer told.
  virtual void Pause() = 0;
  // State 1, the observer told.
  virtual void Resume() = 0;
  // State 2, no one told.
  virtual void PauseSilently() = 0;
  virtual std::int32_t HostCallA(std::int32_t value) = 0;
  // Keeps the flag; the host player mutes or unmutes.
  virtual void SetMute(bool mute) = 0;
  virtual bool IsMuted() = 0;
  // 0 to 100; kept and handed to the host player.
  virtual void SetVolume(int volume) = 0;
  virtual int GetVolume() = 0;
  // The host player's step.
  virtual void Update() = 0;
  // A KvPlayerState.
  virtual int GetState() = 0;
  // The current song and true; without one (id 0 or less) the previous song
  // and false.
  virtual bool GetCurrentMusic(KvSongMusic& out) = 0;
  virtual std::int32_t HostCallB(std::int32_t value) = 0;
  virtual std::int32_t HostCallC(std::int32_t value) = 0;
  virtual std::int32_t HostCallD(std::int32_t value) = 0;
  virtual std::int32_t HostCallE(std::int32_t value) = 0;
  // The host's play state (host/music_player.h); the new host player's
  // numbers 1 to 5 are turned back (6 - s) once the host root is known.
  virtual std::int32_t GetPlayState() = 0;
  // A local file; the host's result.
  virtual bool PlayFile(const char* path) = 0;
  virtual void SetHost(I_Game_Host* host) = 0;
  virtual bool HasEnded() = 0;

 protected:
  ~IKvMusicPlayer() = default;
};

class KvMuicPlayer final : public IKvMusicPlayer, public IMusicUrlRedirectCallBack {
 public:
  KvMuicPlayer(MusicManager* owner, IHostMusicPlayer* host_player) : m_owner(owner), m_hostPlayer(host_player) {}

  bool IsReady() override;
  void Stop() override;
  std::int32_t Start() override;
  void PlayMusic(const KvSongMusic& song) override;
  void Pause() override;
  void Resume() override;
  void PauseSilently() override;
  std::int32_t HostCallA(std::int32_t value) override;
  void SetMute(bool mute) override;
  bool IsMuted() override { return m_mute; }
  void SetVolume(int volume) override;
  int GetVolume() override { return m_volume; }
  void Update() override;
  int GetState() override { return m_state; }
  bool GetCurrentMusic(KvSongMusic& out) override;
  std::int32_t HostCallB(std::int32_t value) override;
  std::int32_t HostCallC(std::int32_t value) override;
  std::int32_t HostCallD(std::int32_t value) override;
  std::int32_t HostCallE(std::int32_t value) override;
  std::int32_t GetPlayState() override;
  bool PlayFile(const char* path) override;
  void SetHost(I_Game_Host* host) override { m_host = host; }
  bool HasEnded() override;

  void OnUrlRedirect(std::int32_t result, const char* song_id, const char* url) override;

  // Gives the host's music player up (MusicManager::ReleasePlayer).
  void ReleaseHostPlayer();

 private:
  // A game song: the local file when there is one, else the song-audio
  // server's https address.
  void PlayZkMusic(const KvSongMusic& song);
  // Any other song: from what the music service answers when the host
  // offers one (and the older host player is in use), else from its own URL.
  void PlayOnlineSong(const KvSongMusic& song);
  // url handed to the host's PlayUrl when it is (or becomes) https.
  void PlayHttpsUrl(std::int32_t song_id, const char* url);

  MusicManager* m_owner;
  IHostMusicPlayer* m_hostPlayer;
  KvSongMusic m_currentSong;
  KvSongMusic m_prevSong;
  bool m_mute = false;
  int m_volume = 0;
  int m_state = kPlayerPlaying;
  bool m_filePlayed = false;
  I_Game_Host* m_host = nullptr;
};

}  // namespace KOV_CLIENT
