// Random song-audio base URLs, song records and music-service answers
// through the music player, as lines of text:
//   "H <text>" the HTTP base, "P <text>" the P2P base,
//   "S <id> <url>" a song played, "A <result> <id text> <url>" an answer of
//   the music service, "T" stop, "U" pause, "Q" silent pause, "R" resume.
// Whatever they hold, nothing but an https address reaches the host player,
// and no "httpss" ever does.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/music_player.h"
#include "music/music_manager.h"
#include "music/music_player.h"
#include "music/trans_center.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckUrl(const char* url, bool may_be_empty) {
  Check(url != nullptr);
  if (may_be_empty && *url == '\0') return;
  // An https scheme with something after it (so never "httpss://").
  Check(std::strncmp(url, "https://", 8) == 0 && url[8] != '\0');
}

class CheckingHostPlayer final : public KOV_CLIENT::IHostMusicPlayer {
 public:
  void Update() override {}
  void Release() override {}
  void PlayUrl(std::int32_t, const char* url) override { CheckUrl(url, false); }
  void PlayGameSong(std::int32_t, const char* http_url, const char* p2p_url) override {
    CheckUrl(http_url, false);
    CheckUrl(p2p_url, true);
  }
  bool PlayFile(const char* path) override {
    Check(path != nullptr);
    return false;
  }
  std::int32_t Start() override { return 0; }
  void Stop() override {}
  void Pause() override {}
  void PauseSilently() override {}
  void Resume() override {}
  void Mute() override {}
  void Unmute() override {}
  void SetVolume(int) override {}
  bool IsReady() override { return true; }
  std::int32_t GetPlayState() override { return 0; }
  bool HasEnded() override { return false; }
  std::int32_t HostCallA(std::int32_t v) override { return v; }
  std::int32_t HostCallB(std::int32_t v) override { return v; }
  std::int32_t HostCallC(std::int32_t v) override { return v; }
  std::int32_t HostCallD(std::int32_t v) override { return v; }
  std::int32_t HostCallE(std::int32_t v) override { return v; }
};

// The next space-separated field of line from at, and at past it.
std::string Field(const std::string& line, std::size_t& at) {
  const std::size_t end = std::min(line.find(' ', at), line.size());
  std::string field = line.substr(at, end - at);
  at = end < line.size() ? end + 1 : end;
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KOV_CLIENT::CTransCenter* hub = KOV_CLIENT::CTransCenter::Instance();
  // No local song files: every game song goes to the server.
  hub->SetOggFolder("/nonexistent-kov-music/");
  hub->SetSongInfoHttpUrl("");
  hub->SetSongInfoP2PUrl("");
  CheckingHostPlayer host;
  KOV_CLIENT::MusicManager manager;
  manager.Init(&host);
  KOV_CLIENT::KvMuicPlayer& player = *manager.GetPlayer();

  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < input.size()) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string line = input.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    std::size_t at = std::min<std::size_t>(2, line.size());
    switch (line[0]) {
      case 'H': hub->SetSongInfoHttpUrl(line.c_str() + at); break;
      case 'P': hub->SetSongInfoP2PUrl(line.c_str() + at); break;
      case 'S': {
        KvSongMusic song;
        song.song_id = std::strtoll(Field(line, at).c_str(), nullptr, 10);
        song.url = line.substr(at);
        player.PlayMusic(song);
        break;
      }
      case 'A': {
        const int result = std::atoi(Field(line, at).c_str());
        const std::string id = Field(line, at);
        player.OnUrlRedirect(result, id.c_str(), line.c_str() + at);
        break;
      }
      case 'T': player.Stop(); break;
      case 'U': player.Pause(); break;
      case 'Q': player.PauseSilently(); break;
      case 'R': player.Resume(); break;
      default: break;
    }
  }
  return 0;
}
