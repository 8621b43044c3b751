#pragma once
// The host's music player: the object that decodes and outputs the
// background music. The module's music player (KvMuicPlayer) drives it.
#include <cstdint>

namespace KOV_CLIENT {

// Play states, as GetPlayState reports them.
enum HostPlayState : std::int32_t {
  kHostPlayIdle = 0,     // nothing started (or stopped)
  kHostPlayOpening = 3,  // a song is under way, its output not yet begun
  kHostPlayPlaying = 4,
  kHostPlayPaused = 5,
  kHostPlayEnded = 6,  // the song has ended, or could not be played at all
};

class IHostMusicPlayer {
 public:
  // One step of the player, once per step of the module's play list.
  virtual void Update() = 0;
  // Gives the host object up; the module calls nothing on it afterwards.
  virtual void Release() = 0;
  // Each replaces the song under way. Song ids are the low 32 bits. A song
  // that cannot be played ends at once (state 6, HasEnded).
  virtual void PlayUrl(std::int32_t song_id, const char* url) = 0;
  // A game song from the song-audio server: over HTTP, or its P2P service.
  virtual void PlayGameSong(std::int32_t song_id, const char* http_url, const char* p2p_url) = 0;
  // True when the file plays.
  virtual bool PlayFile(const char* path) = 0;
  // Starts the song under way again from its beginning; 0, or -1 without one.
  virtual std::int32_t Start() = 0;
  virtual void Stop() = 0;
  // Pause tells whoever listens to the host; PauseSilently does not.
  virtual void Pause() = 0;
  virtual void PauseSilently() = 0;
  virtual void Resume() = 0;
  virtual void Mute() = 0;
  virtual void Unmute() = 0;
  // 0 to 100.
  virtual void SetVolume(int volume) = 0;
  // True when the host player can play.
  virtual bool IsReady() = 0;
  // A HostPlayState. The host's newer player (the host option
  // "options.use_new_music_player") numbers 1 to 5 the other way round:
  // 6 - s.
  virtual std::int32_t GetPlayState() = 0;
  // True once the song under way has ended (read with the state).
  virtual bool HasEnded() = 0;
  // Further operations of the host that the module only forwards.
  virtual std::int32_t HostCallA(std::int32_t value) = 0;
  virtual std::int32_t HostCallB(std::int32_t value) = 0;
  virtual std::int32_t HostCallC(std::int32_t value) = 0;
  virtual std::int32_t HostCallD(std::int32_t value) = 0;
  virtual std::int32_t HostCallE(std::int32_t value) = 0;

 protected:
  ~IHostMusicPlayer() = default;
};

}  // namespace KOV_CLIENT
