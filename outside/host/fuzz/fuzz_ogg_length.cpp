// Random bytes as an .ogg file given to the headless host's music player.
// Whatever the bytes, nothing crashes; bytes that are no Ogg stream (they do
// not begin with a page) play nothing: the song ends at once.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/headless_host.h"
#include "host/music_player.h"

namespace {

const std::string& SongPath() {
  static const std::string path = "/tmp/kov_fuzz_ogg_length_" + std::to_string(::getpid()) + ".ogg";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(SongPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  static headless_host::Host* const host = [] {
    auto* made = new headless_host::Host();
    made->journal().SetEnabled(false);
    return made;
  }();
  KOV_CLIENT::IHostMusicPlayer* player = host->GetAudioDevice();
  const bool plays = player->PlayFile(SongPath().c_str());
  player->Update();
  const std::int32_t state = player->GetPlayState();
  const bool ended = player->HasEnded();
  const bool ogg = size >= 4 && std::string(reinterpret_cast<const char*>(data), 4) == "OggS";
  if (!ogg && (plays || state != KOV_CLIENT::kHostPlayEnded || !ended)) std::abort();
  if (!plays && (state != KOV_CLIENT::kHostPlayEnded || !ended)) std::abort();
  std::remove(SongPath().c_str());
  return 0;
}
