// The headless host's music player over the generated sample songs (silent
// Ogg Vorbis files of known lengths, written by make_sample_songs).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/headless_host.h"
#include "host/music_player.h"
#include "os/tick.h"
#include "vfs/stand_in.h"

namespace {

using KOV_CLIENT::kHostPlayEnded;
using KOV_CLIENT::kHostPlayIdle;
using KOV_CLIENT::kHostPlayOpening;
using KOV_CLIENT::kHostPlayPaused;
using KOV_CLIENT::kHostPlayPlaying;

// 3 seconds, in the sample store's music folder.
constexpr const char* kThreeSecondSong = "../resources/audio/Music/90000003.ogg";

// Puts the tick clock under the test's control from 1000 on and gives the real clock back when it
// goes out of scope. The player measures a song's position on this clock, so a test can move to
// the exact millisecond where a song ends without waiting. It is declared before the host, so the
// host is built, and later destroyed, while the manual clock is still in force.
class ManualClock {
 public:
  ManualClock() { os::UseManualClock(1000); }
  ~ManualClock() { os::UseRealClock(); }
};

// A file that cannot be opened gives an empty string, not an error, so callers have to check the
// size.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    char name[] = "/tmp/kov_song_XXXXXX";
    // Creates the file and writes its unique name over the X's, so path_ may be set only after
    // this call.
    const int fd = mkstemp(name);
    path_ = name;
    ::close(fd);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes it;
    // the bytes are in the file before a player opens it.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

TEST(HostMusicPlayer, AGeneratedSongEndsAfterItsLengthOnTheTickClock) {
  ManualClock clock;
  headless_host::Host host;
  KOV_CLIENT::IHostMusicPlayer* player = host.GetAudioDevice();
  EXPECT_EQ(player->GetPlayState(), kHostPlayIdle);
  ASSERT_TRUE(player->PlayFile(kThreeSecondSong));
  // A song counts as opening until the first Update moves it on to playing.
  EXPECT_EQ(player->GetPlayState(), kHostPlayOpening);
  player->Update();
  EXPECT_EQ(player->GetPlayState(), kHostPlayPlaying);
  // One millisecond short of the song's 3000; the single step below reaches the end exactly.
  os::AdvanceManualClock(2999);
  player->Update();
  EXPECT_EQ(player->GetPlayState(), kHostPlayPlaying);
  EXPECT_FALSE(player->HasEnded());
  os::AdvanceManualClock(1);
  // No Update comes between the clock's last step and this question: the end is worked out from
  // the clock when asked.
  EXPECT_EQ(player->GetPlayState(), kHostPlayEnded);
  EXPECT_TRUE(player->HasEnded());
  // Start plays it again from its beginning.
  EXPECT_EQ(player->Start(), 0);
  EXPECT_FALSE(player->HasEnded());
  EXPECT_EQ(player->GetPlayState(), kHostPlayOpening);
  EXPECT_EQ(host.journal().IndexOf("music.PlayFile(../resources/audio/Music/90000003.ogg)=1"), 1);
}

TEST(HostMusicPlayer, APauseHoldsThePositionAndStopEndsNothing) {
  ManualClock clock;
  headless_host::Host host;
  KOV_CLIENT::IHostMusicPlayer* player = host.GetAudioDevice();
  EXPECT_EQ(player->Start(), -1);  // nothing to start
  ASSERT_TRUE(player->PlayFile(kThreeSecondSong));
  os::AdvanceManualClock(1000);
  player->Pause();
  // The minute spent paused does not count. The song plays 1000 ms before it, 1999 and 1 after it,
  // which makes 3000.
  os::AdvanceManualClock(60000);
  EXPECT_EQ(player->GetPlayState(), kHostPlayPaused);
  player->Resume();
  os::AdvanceManualClock(1999);
  EXPECT_EQ(player->GetPlayState(), kHostPlayPlaying);
  // Paused and resumed with no clock step in between, so the position stays at 2999 and one more
  // millisecond ends the song.
  player->PauseSilently();
  player->Resume();
  os::AdvanceManualClock(1);
  EXPECT_TRUE(player->HasEnded());
  player->Stop();
  // A stopped song is idle, not ended, although it had reached its end just before.
  EXPECT_EQ(player->GetPlayState(), kHostPlayIdle);
  EXPECT_FALSE(player->HasEnded());
}

TEST(HostMusicPlayer, WhatIsNoWholeOggStreamPlaysNothingAndEndsAtOnce) {
  const std::string song = ReadAll(kThreeSecondSong);
  // Guards the cases below: with a missing or very short song the cut to 200 bytes would not be a
  // cut at all.
  ASSERT_GT(song.size(), 200u);
  std::string corrupt = song;
  // XOR with a nonzero value changes the byte whatever it was, so the copy surely differs from the
  // song while its length stays the same.
  corrupt[corrupt.size() / 2] ^= 0x5A;
  std::string trailing = song + "OggS";
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"truncated", song.substr(0, song.size() / 2)},
      {"one byte short", song.substr(0, song.size() - 1)},
      {"headers only", song.substr(0, 200)},
      {"a corrupt byte", corrupt},
      {"bytes after the end", trailing},
      {"garbage", std::string(4096, '\x17')},
      {"empty", ""},
  };
  for (const auto& f : files) {
    ManualClock clock;
    headless_host::Host host;
    KOV_CLIENT::IHostMusicPlayer* player = host.GetAudioDevice();
    TempFile file(f.bytes);
    EXPECT_FALSE(player->PlayFile(file.path())) << f.what;
    // A refused file leaves the player ended rather than idle, so code that waits for the end of
    // the song moves on instead of waiting for good.
    EXPECT_EQ(player->GetPlayState(), kHostPlayEnded) << f.what;
    EXPECT_TRUE(player->HasEnded()) << f.what;
  }
  headless_host::Host host;
  EXPECT_FALSE(host.GetAudioDevice()->PlayFile("../resources/audio/Music"));  // a folder
  EXPECT_FALSE(host.GetAudioDevice()->PlayFile("../resources/audio/Music/none.ogg"));
  EXPECT_TRUE(host.GetAudioDevice()->HasEnded());
}

TEST(HostMusicPlayer, UrlsPlayFromTheDownloadServersFolder) {
  ManualClock clock;
  // The host's name and port do not matter, and /files in front of the path leads to the same
  // songs. A . part, a doubled slash, a query and a fragment are passed over; a .. part, an empty
  // host, another scheme or a bare path is refused.
  const struct {
    const char* url;
    bool plays;
  } urls[] = {
      {"https://127.0.0.1/songs/90000001.ogg", true},
      {"https://127.0.0.1:8443/files/songs/90000001.ogg", true},  // the download server's own form
      {"https://127.0.0.1:8443/files/", false},
      {"https://127.0.0.1:8443/files/../songs/90000001.ogg", false},
      {"https://songs.example:8443/songs/./90000002.ogg?session=1#t", true},
      {"http://127.0.0.1//songs/90000001.ogg", true},
      {"https://127.0.0.1/songs/none.ogg", false},
      {"https://127.0.0.1/songs/../../resources/audio/Music/90000003.ogg", false},
      {"https://127.0.0.1", false},
      {"https:///songs/90000001.ogg", false},
      {"ftp://127.0.0.1/songs/90000001.ogg", false},
      {"/songs/90000001.ogg", false},
  };
  for (const auto& u : urls) {
    headless_host::Host host;
    KOV_CLIENT::IHostMusicPlayer* player = host.GetAudioDevice();
    player->PlayUrl(90000001, u.url);
    // PlayUrl's own result is not looked at: an address that plays nothing shows as ended at once,
    // one that plays does not.
    EXPECT_EQ(player->HasEnded(), !u.plays) << u.url;
  }
  // 180 seconds long, as the lobby's configuration says.
  headless_host::Host host;
  KOV_CLIENT::IHostMusicPlayer* player = host.GetAudioDevice();
  player->PlayGameSong(90000001, "https://127.0.0.1/songs/90000001.ogg", "");
  EXPECT_EQ(host.music_played().file, VFS::RemoteRoot() + "/songs/90000001.ogg");
  os::AdvanceManualClock(7000);
  EXPECT_EQ(host.music_played().played_ms, 7000u);
  // 7000 and 172999 make 179999, one short of the 180000 ms of the song.
  os::AdvanceManualClock(172999);
  EXPECT_FALSE(player->HasEnded());
  os::AdvanceManualClock(1);
  EXPECT_TRUE(player->HasEnded());
  EXPECT_EQ(host.journal().With("music.PlayGameSong"),
            std::vector<std::string>{"music.PlayGameSong(90000001,https://127.0.0.1/songs/90000001.ogg,)=1"});
}

TEST(HostMusicPlayer, TheNewPlayersNumbersAndTheAnswersATestSets) {
  ManualClock clock;
  headless_host::Host host;
  // Set before the first question to the player, since the option changes the numbers it answers
  // with.
  host.options().Set("options.use_new_music_player", "1");
  KOV_CLIENT::IHostMusicPlayer* player = host.GetAudioDevice();
  EXPECT_EQ(player->GetPlayState(), kHostPlayIdle);
  ASSERT_TRUE(player->PlayFile(kThreeSecondSong));
  // With the option on, opening, playing and paused are reported as 6 minus their usual number,
  // while idle and ended keep theirs, as the first and last state checks show.
  EXPECT_EQ(player->GetPlayState(), 6 - kHostPlayOpening);
  player->Update();
  EXPECT_EQ(player->GetPlayState(), 6 - kHostPlayPlaying);
  player->Pause();
  EXPECT_EQ(player->GetPlayState(), 6 - kHostPlayPaused);
  player->Resume();
  os::AdvanceManualClock(3000);
  EXPECT_EQ(player->GetPlayState(), kHostPlayEnded);

  host.answers().music_ready = false;
  // Slot 2 answers HostCallC. HostCallA's slot is left alone and gives 0.
  host.answers().host_call_answers[2] = 77;
  EXPECT_FALSE(player->IsReady());
  EXPECT_EQ(player->HostCallC(5), 77);
  EXPECT_EQ(player->HostCallA(1), 0);
  EXPECT_EQ(host.journal().With("music.HostCall"),
            (std::vector<std::string>{"music.HostCallC(5)=77", "music.HostCallA(1)=0"}));
  // Reading the option is the host's own business: no options entry.
  EXPECT_TRUE(host.journal().With("options.").empty());
}

}  // namespace
