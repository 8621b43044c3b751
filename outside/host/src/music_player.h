#pragma once
// The headless host's music player: it outputs nothing, but knows each
// song's real length (read from the .ogg file) and moves the play position
// on the tick clock, so that songs end when they would. URLs are played from
// the download server's folder (VFS::RemoteRoot) at the URL's path (below
// its "/files/" when the path starts so, as the download server's URLs do).
#include <cstdint>
#include <string>

#include "host/headless_host.h"
#include "host/music_player.h"

namespace headless_host {

class MusicPlayer final : public KOV_CLIENT::IHostMusicPlayer {
 public:
  MusicPlayer(Journal& journal, const Answers& answers, const Options& options)
      : journal_(journal), answers_(answers), options_(options) {}

  void Update() override;
  void Release() override;
  void PlayUrl(std::int32_t song_id, const char* url) override;
  void PlayGameSong(std::int32_t song_id, const char* http_url, const char* p2p_url) override;
  bool PlayFile(const char* path) override;
  std::int32_t Start() override;
  void Stop() override;
  void Pause() override;
  void PauseSilently() override;
  void Resume() override;
  void Mute() override;
  void Unmute() override;
  void SetVolume(int volume) override;
  bool IsReady() override;
  std::int32_t GetPlayState() override;
  bool HasEnded() override;
  std::int32_t HostCallA(std::int32_t value) override { return HostCall(0, value); }
  std::int32_t HostCallB(std::int32_t value) override { return HostCall(1, value); }
  std::int32_t HostCallC(std::int32_t value) override { return HostCall(2, value); }
  std::int32_t HostCallD(std::int32_t value) override { return HostCall(3, value); }
  std::int32_t HostCallE(std::int32_t value) override { return HostCall(4, value); }

  // The file an https or http URL stands for in the download server's
  // folder; "" for a URL that names no file there.
  static std::string MapUrl(const char* url);

  // The file of the song under way (a URL's file) and how long it has
  // played; empty when none plays or the last start played nothing.
  using Played = headless_host::MusicPlayed;
  Played NowPlayed() const;

 private:
  // Opens the file and starts it (state 3); a file that is no whole Ogg
  // Vorbis stream ends at once. True when it plays.
  bool Open(const std::string& path);
  void Begin();
  void Advance();
  // Pauses a song under way.
  void Hold();
  std::uint64_t Position() const;
  std::int32_t HostCall(int which, std::int32_t value);

  Journal& journal_;
  const Answers& answers_;
  const Options& options_;
  std::string path_;  // the song under way ("" for none)
  bool playable_ = false;
  std::uint64_t length_ms_ = 0;
  std::int32_t state_ = KOV_CLIENT::kHostPlayIdle;
  bool ended_ = false;
  std::uint64_t played_ms_ = 0;   // before the last resume
  std::uint64_t resumed_at_ = 0;  // tick count of the last (re)start or resume
};

}  // namespace headless_host
