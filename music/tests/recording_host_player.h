#pragma once
// A host music player for the music tests: it keeps every call as a text
// ("PlayUrl(90000005,https://...)") and reports the play state and end flag
// a test sets, so that each report the play list reacts to can be staged.
#include <cstdint>
#include <string>
#include <vector>

#include "host/music_player.h"

namespace music_test {

class RecordingHostPlayer final : public KOV_CLIENT::IHostMusicPlayer {
 public:
  void Update() override { calls.push_back("Update"); }
  void Release() override { calls.push_back("Release"); }
  void PlayUrl(std::int32_t id, const char* url) override {
    calls.push_back("PlayUrl(" + std::to_string(id) + "," + url + ")");
  }
  void PlayGameSong(std::int32_t id, const char* http, const char* p2p) override {
    calls.push_back("PlayGameSong(" + std::to_string(id) + "," + http + "," + p2p + ")");
  }
  bool PlayFile(const char* path) override {
    calls.push_back(std::string("PlayFile(") + path + ")");
    return file_result;
  }
  std::int32_t Start() override {
    calls.push_back("Start");
    return start_result;
  }
  void Stop() override { calls.push_back("Stop"); }
  void Pause() override { calls.push_back("Pause"); }
  void PauseSilently() override { calls.push_back("PauseSilently"); }
  void Resume() override { calls.push_back("Resume"); }
  void Mute() override { calls.push_back("Mute"); }
  void Unmute() override { calls.push_back("Unmute"); }
  void SetVolume(int volume) override { calls.push_back("SetVolume(" + std::to_string(volume) + ")"); }
  bool IsReady() override { return ready; }
  std::int32_t GetPlayState() override { return state; }
  bool HasEnded() override { return ended; }
  std::int32_t HostCallA(std::int32_t v) override { return Forward('A', v); }
  std::int32_t HostCallB(std::int32_t v) override { return Forward('B', v); }
  std::int32_t HostCallC(std::int32_t v) override { return Forward('C', v); }
  std::int32_t HostCallD(std::int32_t v) override { return Forward('D', v); }
  std::int32_t HostCallE(std::int32_t v) override { return Forward('E', v); }

  // The calls that start a song, in order.
  std::vector<std::string> Plays() const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
      if (call.rfind("Play", 0) == 0 && call.rfind("PlayState", 0) != 0) out.push_back(call);
    return out;
  }

  std::vector<std::string> calls;
  bool ready = true;
  std::int32_t state = KOV_CLIENT::kHostPlayIdle;
  bool ended = false;
  bool file_result = true;
  std::int32_t start_result = 0;

 private:
  std::int32_t Forward(char which, std::int32_t value) {
    calls.push_back(std::string("HostCall") + which + "(" + std::to_string(value) + ")");
    return value * 10 + (which - 'A');
  }
};

}  // namespace music_test
