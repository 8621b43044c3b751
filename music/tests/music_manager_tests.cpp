#include "music/music_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "music/music_listeners.h"
#include "music/music_player.h"
#include "os/random.h"
#include "recording_host_player.h"

namespace {

using KOV_CLIENT::MusicManager;

// Songs of the online music service outside the game songs: they play from
// their own (https) URL.
KvSongMusic Song(long long id) {
  KvSongMusic song;
  song.song_id = id;
  song.song_name = "song " + std::to_string(id);
  song.url = "https://songs.example/" + std::to_string(id) + ".ogg";
  return song;
}

KvSongMusic LocalSong(const char* path) {
  KvSongMusic song;
  song.song_id = 7;
  song.url = path;
  song.value_e = 1;
  return song;
}

std::vector<KvSongMusic> Songs(int count) {
  std::vector<KvSongMusic> list;
  for (int i = 0; i < count; ++i) list.push_back(Song(1000 + i));
  return list;
}

std::string PlayOf(long long id) {
  return "PlayUrl(" + std::to_string(id) + ",https://songs.example/" + std::to_string(id) + ".ogg)";
}

class Listener final : public KOV_CLIENT::IMusicListListener {
 public:
  void OnPlayMusic(const KvSongMusic& song) override { events.push_back("play " + std::to_string(song.song_id)); }
  void OnListNotify(int a, int b) override {
    events.push_back("notify " + std::to_string(a) + "," + std::to_string(b));
  }
  void OnListEmptied() override {
    events.push_back("emptied");
    if (capture != nullptr) lines_when_emptied = capture->Texts().size();
  }
  void OnListFinished() override { events.push_back("finished"); }
  std::vector<std::string> events;
  corekit::LogCapture* capture = nullptr;
  std::size_t lines_when_emptied = 0;
};

// A play list over a host player whose reports the test stages.
struct PlayList {
  PlayList() {
    manager.Init(&host);
    manager.SetListener(&listener);
  }
  // One hub step with the host reporting state and end.
  void Step(std::int32_t state, bool ended) {
    host.state = state;
    host.ended = ended;
    manager.Update();
  }
  music_test::RecordingHostPlayer host;
  MusicManager manager;
  Listener listener;
};

TEST(MusicManager, NextAndPrevOnAnEmptyListOnlyLogTheSize) {
  PlayList list;
  corekit::LogCapture capture;
  list.manager.Next(false);
  list.manager.Prev(true);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"MusicManager::Next size 0", "MusicManager::Prev size 0"}));
  EXPECT_TRUE(list.host.Plays().empty());
  EXPECT_TRUE(list.listener.events.empty());
}

TEST(MusicManager, NextAndPrevMoveByThePlayMode) {
  const struct {
    std::int32_t mode;
    bool automatic;
    std::int32_t start;
    std::int32_t next, prev;  // the index each moves to
  } cases[] = {
      {2, false, 1, 2, 0},
      {2, true, 2, 0, 1},
      {4, false, 0, 1, 2},
      {4, true, 2, 0, 1},
      // Repeat one: an end of song plays the same entry, a user's choice moves.
      {3, true, 1, 1, 1},
      {3, false, 2, 0, 1},
      // Mode 0 and unknown modes stay.
      {0, false, 1, 1, 1},
      {0, true, 2, 2, 2},
      {9, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    for (const bool next : {true, false}) {
      PlayList list;
      list.manager.SetMusicList(Songs(3), static_cast<std::uint32_t>(c.start), false);
      list.manager.SetPlayMode(c.mode);
      corekit::LogCapture capture;
      if (next)
        list.manager.Next(c.automatic);
      else
        list.manager.Prev(c.automatic);
      const std::int32_t expected = next ? c.next : c.prev;
      const std::string where = "mode " + std::to_string(c.mode) + (next ? " next" : " prev");
      EXPECT_EQ(list.manager.GetCurrentIndex(), expected) << where;
      EXPECT_EQ(list.host.Plays(), std::vector<std::string>{PlayOf(1000 + expected)}) << where;
      EXPECT_EQ(list.listener.events, std::vector<std::string>{"play " + std::to_string(1000 + expected)}) << where;
      EXPECT_EQ(capture.Texts().at(0), std::string(next ? "MusicManager::Next" : "MusicManager::Prev") +
                                           " size 3cur_index: " + std::to_string(expected))
          << where;
      EXPECT_EQ(capture.Texts().at(1), "MusicManager::Play size 3index: " + std::to_string(expected)) << where;
    }
  }
}

TEST(MusicManager, ShuffleDrawsFromTheSeededGenerator) {
  for (const unsigned seed : {1u, 7u, 12345u}) {
    os::SeedRand15(seed);
    std::vector<std::int32_t> expected;
    for (int i = 0; i < 6; ++i) expected.push_back(os::Rand15() % 5);
    os::SeedRand15(seed);
    PlayList list;
    list.manager.SetMusicList(Songs(5), 0, false);
    list.manager.SetPlayMode(KOV_CLIENT::kMusicModeShuffle);
    std::vector<std::int32_t> drawn;
    for (int i = 0; i < 6; ++i) {
      if (i % 2 == 0)
        list.manager.Next(true);
      else
        list.manager.Prev(false);
      drawn.push_back(list.manager.GetCurrentIndex());
    }
    EXPECT_EQ(drawn, expected) << seed;
  }
}

TEST(MusicManager, SetMusicListPositionsAndKeepsTheListForRestore) {
  {
    // An index at or past the size positions at 0; nothing starts.
    PlayList list;
    list.manager.SetMusicList(Songs(3), 3, false);
    EXPECT_EQ(list.manager.GetCurrentIndex(), 0);
    list.manager.SetMusicList(Songs(3), 2, false);
    EXPECT_EQ(list.manager.GetCurrentIndex(), 2);
    list.manager.SetMusicList(Songs(3), 0xFFFFFFFFu, true);
    EXPECT_EQ(list.manager.GetCurrentIndex(), 0);
    EXPECT_EQ(list.host.Plays(), std::vector<std::string>{PlayOf(1000)});
    KvSongMusic current;
    ASSERT_TRUE(list.manager.GetCurrentMusic(current));
    EXPECT_EQ(current.song_id, 1000);
  }
  {
    // The list given with play now false comes back with RestoreMusicList,
    // from its first entry, paused unless asked to keep playing.
    PlayList list;
    list.manager.RestoreMusicList(true);  // nothing kept yet
    EXPECT_TRUE(list.host.calls.empty());
    list.manager.SetMusicList(Songs(2), 1, false);
    list.manager.SetMusicList({Song(5)}, 0, true);
    list.host.calls.clear();
    list.manager.RestoreMusicList(false);
    EXPECT_EQ(list.manager.GetMusicList().size(), 2u);
    EXPECT_EQ(list.host.calls, (std::vector<std::string>{PlayOf(1000), "Pause"}));
    list.host.calls.clear();
    list.manager.RestoreMusicList(true);
    EXPECT_EQ(list.host.calls, std::vector<std::string>{PlayOf(1000)});
  }
  {
    PlayList list;
    KvSongMusic out;
    out.song_id = 99;
    EXPECT_FALSE(list.manager.GetCurrentMusic(out));
    EXPECT_EQ(out.song_id, 99);
  }
}

TEST(MusicManager, AddMusicToListRefusesADuplicate) {
  PlayList list;
  list.manager.SetMusicList(Songs(2), 0, false);
  EXPECT_EQ(list.manager.AddMusicToList(Song(1005)), 2);
  KvSongMusic renamed = Song(1001);
  renamed.song_name = "other";
  EXPECT_EQ(list.manager.AddMusicToList(renamed), -1);
  ASSERT_EQ(list.manager.GetMusicList().size(), 3u);
  EXPECT_EQ(list.manager.GetMusicList()[1].song_name, "song 1001");
}

TEST(MusicManager, DeletingThePlayingSongMovesOnAndTheLastEmptiesTheList) {
  {
    PlayList list;
    list.manager.SetMusicList(Songs(3), 1, true);
    list.host.calls.clear();
    EXPECT_EQ(list.manager.DeleMusic(4444), -1);
    EXPECT_EQ(list.manager.DeleMusic(1001), 0);
    // The entry that followed it plays.
    EXPECT_EQ(list.host.Plays(), std::vector<std::string>{PlayOf(1002)});
    EXPECT_EQ(list.manager.GetCurrentIndex(), 1);
    // A song that does not play goes without a start.
    list.host.calls.clear();
    EXPECT_EQ(list.manager.DeleMusic(1000), 0);
    EXPECT_TRUE(list.host.Plays().empty());
  }
  {
    PlayList list;
    corekit::LogCapture capture;
    list.listener.capture = &capture;
    list.manager.SetMusicList(Songs(1), 0, true);
    EXPECT_EQ(list.manager.DeleMusic(1000), 0);
    EXPECT_EQ(list.listener.events, (std::vector<std::string>{"play 1000", "emptied"}));
    // Told before the player was asked (whose song it was) and Next found
    // the list empty.
    const std::vector<std::string> lines = capture.Texts();
    ASSERT_LT(list.listener.lines_when_emptied, lines.size());
    EXPECT_EQ(lines[list.listener.lines_when_emptied], "MusicManager::Next size 0");
  }
}

TEST(MusicManager, EndReportsFollowThePlayFlag) {
  using KOV_CLIENT::kHostPlayEnded;
  using KOV_CLIENT::kHostPlayPlaying;
  {
    // After Play (flag 3) a stale end report does nothing; once the song is
    // reported under way, its end moves on.
    PlayList list;
    list.manager.SetMusicList(Songs(3), 0, true);
    list.host.calls.clear();
    list.Step(kHostPlayEnded, false);
    EXPECT_TRUE(list.host.Plays().empty());
    list.Step(kHostPlayPlaying, false);
    list.Step(kHostPlayEnded, false);
    EXPECT_EQ(list.host.Plays(), std::vector<std::string>{PlayOf(1001)});
    // HasEnded alone counts as an end, whatever came before.
    list.host.calls.clear();
    list.Step(kHostPlayPlaying, true);
    EXPECT_EQ(list.host.Plays(), std::vector<std::string>{PlayOf(1002)});
  }
  {
    // Flag 2 starts the song (or the file) again at each end until the host
    // reports it under way.
    PlayList list;
    list.manager.PlayMusic(Song(42), 2);
    list.Step(kHostPlayEnded, false);
    list.Step(kHostPlayEnded, false);
    EXPECT_EQ(list.host.Plays(), std::vector<std::string>(3, PlayOf(42)));
    list.manager.PlayLocalMusic("/music/a.ogg", 2);
    list.Step(kHostPlayEnded, false);
    EXPECT_EQ(list.host.Plays().back(), "PlayFile(/music/a.ogg)");
    EXPECT_EQ(list.host.Plays().size(), 5u);
    list.Step(kHostPlayPlaying, false);
    list.Step(kHostPlayEnded, false);  // flag 0 with a local file: Next does nothing
    EXPECT_EQ(list.host.Plays().size(), 5u);
  }
  {
    // Nothing is looked at while the host player is not ready (and no local
    // file plays).
    PlayList list;
    list.manager.SetMusicList(Songs(2), 0, false);
    list.host.ready = false;
    list.Step(kHostPlayEnded, true);
    list.Step(KOV_CLIENT::kHostPlayIdle, false);
    EXPECT_EQ(list.host.calls, (std::vector<std::string>{"Update", "Update"}));
  }
}

TEST(MusicManager, ModeFourFinishesTheListWithTheNewPlayerOnly) {
  for (const bool new_player : {true, false}) {
    headless_host::Host root;
    if (new_player) root.options().Set("options.use_new_music_player", "1");
    PlayList list;
    list.manager.SetHost(&root);
    list.manager.SetPlayMode(KOV_CLIENT::kMusicModeListOnce);
    list.manager.SetMusicList(Songs(2), 1, true);
    list.host.calls.clear();
    list.listener.events.clear();
    // The new player's numbers: 2 is a song under way, 6 an end.
    list.Step(new_player ? 2 : KOV_CLIENT::kHostPlayPlaying, false);
    list.Step(KOV_CLIENT::kHostPlayEnded, false);
    if (new_player) {
      EXPECT_EQ(list.listener.events, std::vector<std::string>{"finished"});
      EXPECT_TRUE(list.host.Plays().empty());
    } else {
      EXPECT_EQ(list.listener.events, std::vector<std::string>{"play 1000"});
      EXPECT_EQ(list.host.Plays(), std::vector<std::string>{PlayOf(1000)});
    }
  }
}

TEST(MusicManager, NextDoesNothingWhileALocalFilePlays) {
  PlayList list;
  list.manager.SetMusicList(Songs(3), 0, false);
  list.manager.PlayMusic(LocalSong("../resources/audio/Music/mine.ogg"), 0);
  EXPECT_EQ(list.host.Plays(), std::vector<std::string>{"PlayFile(../resources/audio/Music/mine.ogg)"});
  list.manager.Next(false);
  EXPECT_EQ(list.host.Plays().size(), 1u);
  // Prev does not look at it; a list entry clears it again.
  list.manager.Prev(false);
  list.manager.Next(false);
  EXPECT_EQ(list.host.Plays(),
            (std::vector<std::string>{"PlayFile(../resources/audio/Music/mine.ogg)", PlayOf(1002), PlayOf(1000)}));
  EXPECT_EQ(list.listener.events.front(), "play 7");
}

TEST(MusicManager, TheFirstSongStartsByItselfOnceUnlessTheHostHoldsTheAudio) {
  headless_host::Host root;
  root.answers().host_audio_active = true;
  PlayList list;
  list.manager.SetHost(&root);
  list.manager.SetMusicList(Songs(2), 1, false);
  list.Step(KOV_CLIENT::kHostPlayIdle, false);
  EXPECT_TRUE(list.host.Plays().empty());
  root.answers().host_audio_active = false;
  corekit::LogCapture capture;
  list.Step(KOV_CLIENT::kHostPlayIdle, false);
  EXPECT_EQ(list.host.Plays(), std::vector<std::string>{PlayOf(1000)});
  EXPECT_TRUE(capture.Contains("MusicManager::Update() init complete begin play"));
  list.Step(KOV_CLIENT::kHostPlayIdle, false);  // once only
  EXPECT_EQ(list.host.Plays().size(), 1u);
}

TEST(MusicManager, SuspendAndResume) {
  {
    PlayList list;
    list.manager.SetMusicList(Songs(2), 1, true);
    list.manager.GetPlayer()->SetMute(true);
    list.host.calls.clear();
    list.manager.SuspendMusic();
    EXPECT_EQ(list.host.calls, std::vector<std::string>{"PauseSilently"});
    list.manager.ResumeMusic();
    // The current entry again from its start, the mute applied again.
    EXPECT_EQ(list.host.calls, (std::vector<std::string>{"PauseSilently", PlayOf(1001), "Mute"}));
  }
  {
    // A player that did not play stays as it was.
    PlayList list;
    list.manager.SetMusicList(Songs(2), 0, true);
    list.manager.GetPlayer()->Pause();
    list.host.calls.clear();
    list.manager.SuspendMusic();
    list.manager.ResumeMusic();
    EXPECT_TRUE(list.host.calls.empty());
  }
}

TEST(MusicManager, ListenerNotifyAndNoPlayerBeforeInit) {
  PlayList list;
  list.manager.NotifyListener(3, -4);
  EXPECT_EQ(list.listener.events, std::vector<std::string>{"notify 3,-4"});
  MusicManager bare;
  bare.SetMusicList(Songs(2), 0, true);  // no player yet: nothing to reach
  bare.Update();
  bare.SuspendMusic();
  EXPECT_FALSE(bare.PlayLocalMusic("a.ogg", 0));
  EXPECT_EQ(bare.GetPlayer(), nullptr);
}

}  // namespace
