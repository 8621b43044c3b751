/*
 * Drives KvMuicPlayer through a MusicManager and compares what reaches a recording host player,
 * which keeps its calls as text. A song handed to PlayMusic comes out as PlayFile, PlayGameSong or
 * PlayUrl, or as nothing, depending on its id, the ogg folder, the base URLs, and whether a host
 * root offers a music service. The base URLs and the ogg folder sit in the process-wide
 * CTransCenter, so tests that depend on them set them through HubSettings. Many tests clear the
 * recorded calls after their setup, so that the comparison covers just the step under test.
 */
#include "music/music_player.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "corekit/stand_in.h"
#include "fake_music_service.h"
#include "host/headless_host.h"
#include "music/music_listeners.h"
#include "music/music_manager.h"
#include "music/trans_center.h"
#include "recording_host_player.h"

namespace {

using KOV_CLIENT::CTransCenter;
using KOV_CLIENT::KvMuicPlayer;

// Singer and duration stay at their defaults, which the log line expected further down relies on
// ("singername: duration:0"). Game songs are built without a URL, since their address comes from
// the base URLs.
KvSongMusic Song(long long id, const char* url = "") {
  KvSongMusic song;
  song.song_id = id;
  song.url = url;
  song.song_name = "name";
  return song;
}

// The hub's music settings for one test, given back afterwards: the hub is
// the process's one.
class HubSettings {
 public:
  // The initializer list runs before the body, so the members hold the old settings by the time
  // the setters replace them.
  HubSettings(const char* http, const char* p2p, const std::string& ogg_folder)
      : http_(Hub()->GetSongInfoHttpUrl()), p2p_(Hub()->GetSongInfoP2PUrl()), ogg_(Hub()->GetOggFolder()) {
    Hub()->SetSongInfoHttpUrl(http);
    Hub()->SetSongInfoP2PUrl(p2p);
    Hub()->SetOggFolder(ogg_folder.c_str());
  }
  // Runs on any way out of the scope, including the early return of a failed ASSERT, so a test's
  // settings do not reach the next one.
  ~HubSettings() {
    Hub()->SetSongInfoHttpUrl(http_.c_str());
    Hub()->SetSongInfoP2PUrl(p2p_.c_str());
    Hub()->SetOggFolder(ogg_.c_str());
  }
  static CTransCenter* Hub() { return CTransCenter::Instance(); }

 private:
  std::string http_, p2p_, ogg_;
};

// A folder of its own, removed afterwards.
class TempFolder {
 public:
  // mkdtemp writes the chosen name over the X characters, so it needs a writable array and not a
  // string literal.
  TempFolder() {
    char name[] = "/tmp/kov_music_XXXXXX";
    path_ = mkdtemp(name);
  }
  // Removal is recursive, because a test leaves a file and a subfolder in here.
  ~TempFolder() { std::filesystem::remove_all(path_); }
  // The folder with its trailing "/", as the hub keeps folders.
  std::string Folder() const { return path_ + "/"; }

 private:
  std::string path_;
};

// Keeps notifications in the order they arrive, so one comparison checks both which events came
// and their sequence.
class Observer final : public KOV_CLIENT::IMusicPlayObserver {
 public:
  void OnPlayStarted() override { events.push_back("started"); }
  void OnPlayStopped() override { events.push_back("stopped"); }
  void OnPlayPaused() override { events.push_back("paused"); }
  void OnPlayResumed() override { events.push_back("resumed"); }
  std::vector<std::string> events;
};

// A fresh manager with its own player and host for each test or table row, so no song or state
// carries over between rows.
struct Player {
  Player() { manager.Init(&host); }
  KvMuicPlayer& player() { return *manager.GetPlayer(); }
  // Declared before manager: members are destroyed in reverse order, so the host outlives the
  // manager that was given its address.
  music_test::RecordingHostPlayer host;
  KOV_CLIENT::MusicManager manager;
};

TEST(KvMuicPlayer, AGameSongPlaysItsLocalFileElseFromTheServerOverHttps) {
  TempFolder folder;
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the first song is played.
  std::ofstream(folder.Folder() + "90000005.ogg") << "ogg";
  std::filesystem::create_directory(folder.Folder() + "90000006.ogg");  // a folder is no file
  const struct {
    const char* http_base;
    const char* p2p_base;
    long long id;
    const char* expected;  // null: nothing played
  } cases[] = {
      {"", "", 90000005, "file"},
      {"http://songs.example/audio/", "", 90000007, "PlayGameSong(90000007,https://songs.example/audio/90000007.ogg,)"},
      {"https://songs.example/audio/", "https://p2p.example/", 90000006,
       "PlayGameSong(90000006,https://songs.example/audio/90000006.ogg,https://p2p.example/90000006.tpt)"},
      // A P2P base that is no https address is not handed on.
      {"https://songs.example/", "p2p://peers/", 90000008,
       "PlayGameSong(90000008,https://songs.example/90000008.ogg,)"},
      {"ftp://songs.example/audio/", "", 90000007, nullptr},
      {"", "", 90000007, nullptr},
  };
  for (const auto& c : cases) {
    // Built anew for each row and before the song is played. Its destructor puts the old values
    // back at the end of the row, so the next row saves those and not this row's.
    HubSettings settings(c.http_base, c.p2p_base, folder.Folder());
    Player p;
    corekit::LogCapture capture;
    p.player().PlayMusic(Song(c.id));
    const std::string expected = c.expected == nullptr               ? ""
                                 : std::string(c.expected) == "file" ? "PlayFile(" + folder.Folder() + "90000005.ogg)"
                                                                     : c.expected;
    EXPECT_EQ(p.host.Plays(), expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
        << c.http_base << " " << c.id;
    // Holds for the rows that play nothing as well: the state tells that a song was asked for, not
    // that the host accepted one.
    EXPECT_EQ(p.player().GetState(), KOV_CLIENT::kPlayerPlaying);
    if (c.expected == nullptr) {
      // The hub's QoS reporter may log from its own thread meanwhile.
      const std::vector<corekit::LoggedLine> lines = capture.Lines();
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                              [](const corekit::LoggedLine& line) { return line.level == LogLevel::error; }));
    }
    // An address that is already https must not get a second "s", as replacing a bare "http"
    // prefix would do.
    for (const std::string& line : capture.Texts()) EXPECT_EQ(line.find("httpss"), std::string::npos) << line;
  }
}

// The same player sees the base change between two songs, so a base remembered from the first song
// would fail the second comparison. The folder is empty, which sends both songs to the server.
TEST(KvMuicPlayer, TheBaseUrlsAreReadAtEachSong) {
  TempFolder folder;
  HubSettings settings("https://first.example/", "", folder.Folder());
  Player p;
  p.player().PlayMusic(Song(90000001));
  HubSettings::Hub()->SetSongInfoHttpUrl("https://second.example/");
  p.player().PlayMusic(Song(90000002));
  EXPECT_EQ(p.host.Plays(), (std::vector<std::string>{"PlayGameSong(90000001,https://first.example/90000001.ogg,)",
                                                      "PlayGameSong(90000002,https://second.example/90000002.ogg,)"}));
}

// No host root is set, so no music service is asked and the songs' own URLs are used. Four songs
// go in and three come out: the file: address is refused, while http is raised to https.
TEST(KvMuicPlayer, OtherSongsPlayFromTheirOwnHttpsUrl) {
  Player p;
  corekit::LogCapture capture;
  p.player().PlayMusic(Song(1234, "http://songs.example/1234.mp3"));
  p.player().PlayMusic(Song(1235, "https://songs.example/1235.mp3"));
  p.player().PlayMusic(Song(1236, "file:///etc/passwd"));
  // 64-bit ids: the host is given the low 32 bits.
  p.player().PlayMusic(Song(0x100000002LL, "https://songs.example/2.mp3"));
  EXPECT_EQ(p.host.Plays(), (std::vector<std::string>{"PlayUrl(1234,https://songs.example/1234.mp3)",
                                                      "PlayUrl(1235,https://songs.example/1235.mp3)",
                                                      "PlayUrl(2,https://songs.example/2.mp3)"}));
  // The log shows the URL as it was given, still http, although the host received the https form.
  EXPECT_TRUE(
      capture.Contains(" KvMuicPlayer::PlayMusic id: 1234 name name url: http://songs.example/1234.mp3 "
                       "singername: duration:0"));
}

TEST(KvMuicPlayer, SongIdZeroOnlyPausesAndTheCurrentSongFollows) {
  Player p;
  p.player().PlayMusic(Song(1234, "https://songs.example/1234.mp3"));
  p.host.calls.clear();
  p.player().PlayMusic(Song(0));
  EXPECT_EQ(p.host.calls, std::vector<std::string>{"PauseSilently"});
  KvSongMusic out;
  // A false result still fills the song in, with the previous one. Callers must look at the result
  // before they treat it as the current song.
  EXPECT_FALSE(p.player().GetCurrentMusic(out));
  EXPECT_EQ(out.song_id, 1234);  // the one before

  // A file played before the next song is paused first.
  p.player().PlayFile("/music/a.ogg");
  p.host.calls.clear();
  p.player().PlayMusic(Song(1235, "https://songs.example/1235.mp3"));
  EXPECT_EQ(p.host.calls, (std::vector<std::string>{"PauseSilently", "PlayUrl(1235,https://songs.example/1235.mp3)"}));

  // While the host player is not ready nothing changes.
  p.host.ready = false;
  p.host.calls.clear();
  p.player().PlayMusic(Song(1236, "https://songs.example/1236.mp3"));
  EXPECT_TRUE(p.host.calls.empty());
  // Song 1236 was dropped before it could become the current one, so 1235 remains and the result
  // is true.
  ASSERT_TRUE(p.player().GetCurrentMusic(out));
  EXPECT_EQ(out.song_id, 1235);
}

// Each row calls OnUrlRedirect directly on a fresh player. No song is requested first, so the
// "playing" row also shows that a new player already counts as playing.
TEST(KvMuicPlayer, TheMusicServicesAnswerPlaysOnlyWhilePlayingAndOnlyOverHttps) {
  const struct {
    const char* what;
    int before;  // 0 nothing, 1 Stop, 2 Pause, 3 PauseSilently, 4 Pause then Resume
    std::int32_t result;
    const char* id;
    const char* url;
    const char* expected;
  } cases[] = {
      {"playing", 0, 0, "1234", "https://music.example/1234", "PlayUrl(1234,https://music.example/1234)"},
      {"http answer", 0, 0, "1234", "http://music.example/1234", "PlayUrl(1234,https://music.example/1234)"},
      {"64-bit id", 0, 0, " 4294967297 ", "https://m/x", "PlayUrl(1,https://m/x)"},
      {"resumed", 4, 0, "1234", "https://m/x", "PlayUrl(1234,https://m/x)"},
      {"stopped", 1, 0, "1234", "https://m/x", nullptr},
      {"paused", 2, 0, "1234", "https://m/x", nullptr},
      {"paused silently", 3, 0, "1234", "https://m/x", nullptr},
      {"failed", 0, 1, "1234", "https://m/x", nullptr},
      {"not https", 0, 0, "1234", "ftp://m/x", nullptr},
      {"no url", 0, 0, "1234", nullptr, nullptr},
      {"id no number", 0, 0, "12x", "https://m/x", nullptr},
      {"no id", 0, 0, nullptr, "https://m/x", nullptr},
  };
  for (const auto& c : cases) {
    Player p;
    switch (c.before) {
      case 1: p.player().Stop(); break;
      case 2: p.player().Pause(); break;
      case 3: p.player().PauseSilently(); break;
      case 4:
        p.player().Pause();
        p.player().Resume();
        break;
      default: break;
    }
    // Stop, Pause and Resume are recorded by the host too, and would otherwise mix with what the
    // answer causes.
    p.host.calls.clear();
    p.player().OnUrlRedirect(c.result, c.id, c.url);
    EXPECT_EQ(p.host.calls, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{}) << c.what;
  }
}

TEST(KvMuicPlayer, StopKeepsTheStoppedSongAsThePreviousOne) {
  Player p;
  p.player().PlayMusic(Song(1234, "https://songs.example/1234.mp3"));
  KvSongMusic out;
  ASSERT_TRUE(p.player().GetCurrentMusic(out));
  p.player().Stop();
  EXPECT_EQ(p.player().GetState(), KOV_CLIENT::kPlayerStopped);
  // Emptied so that the 1234 checked below can come only from the second GetCurrentMusic call.
  out = KvSongMusic();
  EXPECT_FALSE(p.player().GetCurrentMusic(out));
  EXPECT_EQ(out.song_id, 1234);
  EXPECT_EQ(p.host.calls.back(), "Stop");
}

// Two players report the same conditions under different numbers, and GetPlayState turns the new
// one's into the old ones when the option is "1". Values 1 to 5 are mirrored as 6 - state (1 gives
// 5, 2 gives 4, 3 stays 3); 0, 6, 7 and -1 pass unchanged.
TEST(KvMuicPlayer, TheNewHostPlayersStatesAreTurnedBack) {
  for (const bool new_player : {true, false}) {
    headless_host::Host root;
    root.options().Set("options.use_new_music_player", new_player ? "1" : "0");
    Player p;
    p.manager.SetHost(&root);
    std::vector<std::int32_t> reported;
    for (std::int32_t state : {0, 1, 2, 3, 4, 5, 6, 7, -1}) {
      p.host.state = state;
      reported.push_back(p.player().GetPlayState());
    }
    EXPECT_EQ(reported, new_player ? (std::vector<std::int32_t>{0, 5, 4, 3, 2, 1, 6, 7, -1})
                                   : (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, -1}));
  }
  // Without a host root the numbers pass unchanged.
  Player p;
  p.host.state = 1;
  EXPECT_EQ(p.player().GetPlayState(), 1);
}

TEST(KvMuicPlayer, TheObserverIsToldAndOtherwiseStartPlaysTheCurrentEntry) {
  Player p;
  p.manager.SetMusicList({Song(1234, "https://songs.example/1234.mp3")}, 0, false);
  p.host.start_result = 7;
  // The 7 is the host's own answer to Start, returned even though the current entry is played
  // afterwards. The calls were not cleared, so the next check also shows that SetMusicList made no
  // host call here.
  EXPECT_EQ(p.player().Start(), 7);  // no observer: the owner plays its entry
  EXPECT_EQ(p.host.calls, (std::vector<std::string>{"Start", "PlayUrl(1234,https://songs.example/1234.mp3)"}));

  Observer observer;
  p.manager.SetPlayObserver(&observer);
  p.host.calls.clear();
  p.player().Start();
  p.player().Pause();
  p.player().Resume();
  p.player().PauseSilently();
  p.player().Stop();
  // Five calls give four events: PauseSilently reaches the host but not the observer. With an
  // observer set, Start no longer plays the entry by itself.
  EXPECT_EQ(observer.events, (std::vector<std::string>{"started", "paused", "resumed", "stopped"}));
  EXPECT_EQ(p.host.calls, (std::vector<std::string>{"Start", "Pause", "Resume", "PauseSilently", "Stop"}));
}

TEST(KvMuicPlayer, TheHostsOwnAudioEndsBeforeASongAndCallsPassThrough) {
  headless_host::Host root;
  root.answers().host_audio_active = true;
  Player p;
  p.player().SetHost(&root);
  p.player().PlayMusic(Song(1234, "https://songs.example/1234.mp3"));
  // Ending the host's audio is journalled by the root, not by the host player, so it is looked for
  // there.
  EXPECT_GE(root.journal().IndexOf("host.EndHostAudio"), 0);
  EXPECT_FALSE(root.answers().host_audio_active);

  p.host.calls.clear();
  // Arguments and results all differ, so a call forwarded to the wrong host function or with a
  // wrong argument shows up.
  EXPECT_EQ(p.player().HostCallA(1), 10);
  EXPECT_EQ(p.player().HostCallB(2), 21);
  EXPECT_EQ(p.player().HostCallC(3), 32);
  EXPECT_EQ(p.player().HostCallD(4), 43);
  EXPECT_EQ(p.player().HostCallE(5), 54);
  EXPECT_EQ(p.host.calls,
            (std::vector<std::string>{"HostCallA(1)", "HostCallB(2)", "HostCallC(3)", "HostCallD(4)", "HostCallE(5)"}));
  p.host.ended = true;
  EXPECT_TRUE(p.player().HasEnded());
  p.host.file_result = false;
  EXPECT_FALSE(p.player().PlayFile("x.ogg"));
}

// One service object is shared by the blocks below, so its request count runs on: it reaches 1 in
// the first block and must stay there.
TEST(KvMuicPlayer, TheMusicServiceIsAskedForOtherSongsAndItsAnswerPlaysLater) {
  music_test::FakeMusicService service;
  music_test::LoginComponent login(&service);
  music_test::Framework framework(&login);
  {
    headless_host::Host root;
    root.answers().component_framework = &framework;
    Player p;
    p.manager.SetHost(&root);
    p.player().PlayMusic(Song(0x100000005LL, "https://songs.example/own.mp3"));
    // Asked with the whole id; nothing plays until the answer.
    EXPECT_EQ(service.requests, std::vector<std::int64_t>{0x100000005LL});
    EXPECT_EQ(service.last_callback, static_cast<IMusicUrlRedirectCallBack*>(&p.player()));
    // The player releases the service once after asking, so each request gives back what it
    // obtained.
    EXPECT_EQ(service.releases, 1);
    EXPECT_TRUE(p.host.Plays().empty());
    EXPECT_EQ(p.player().GetState(), KOV_CLIENT::kPlayerPlaying);
    // The fake does not answer by itself; the test does, through the callback the player handed
    // over. The state is still playing, so the answer is accepted.
    service.last_callback->OnUrlRedirect(0, "4294967301", "https://music.example/5.ogg");
    EXPECT_EQ(p.host.Plays(), std::vector<std::string>{"PlayUrl(5,https://music.example/5.ogg)"});
    // A game song never asks.
    p.player().PlayMusic(Song(90000009));
    EXPECT_EQ(service.requests.size(), 1u);
  }
  {
    // The new host player plays the song's own URL.
    headless_host::Host root;
    root.answers().component_framework = &framework;
    root.options().Set("options.use_new_music_player", "1");
    Player p;
    p.manager.SetHost(&root);
    p.player().PlayMusic(Song(77, "https://songs.example/77.mp3"));
    EXPECT_EQ(p.host.Plays(), std::vector<std::string>{"PlayUrl(77,https://songs.example/77.mp3)"});
    // Still the one request from the block above: with the new player, the service is not asked
    // even though the framework offers it.
    EXPECT_EQ(service.requests.size(), 1u);
  }
  {
    // A framework without the service plays nothing.
    music_test::LoginComponent bare(nullptr);
    music_test::Framework without(&bare);
    headless_host::Host root;
    root.answers().component_framework = &without;
    Player p;
    p.manager.SetHost(&root);
    corekit::LogCapture capture;
    p.player().PlayMusic(Song(78, "https://songs.example/78.mp3"));
    // With a framework present there is no fallback to the song's own URL, unlike a player without
    // a host root.
    EXPECT_TRUE(p.host.Plays().empty());
    EXPECT_TRUE(capture.Contains(" KvMuicPlayer::PlayMusic no music service, not played: 78"));
  }
}

}  // namespace
