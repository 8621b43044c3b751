#include "music/trans_center.h"

#include <gtest/gtest.h>

#include "host/account_record.h"
#include "host/headless_host.h"
#include "music/music_download_manager.h"
#include "music/music_manager.h"
#include "music/music_player.h"
#include "music/out_match_music_download_mng.h"
#include "os/tick.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "recording_host_player.h"

namespace {

using KOV_CLIENT::CTransCenter;

// The hub is the process's one and keeps its managers: the tests that need a
// hub without them rely on CTest running each test in a process of its own.
#define REQUIRE_HUB_WITHOUT_MANAGERS(hub) \
  if ((hub)->GetMusicManager() != nullptr) GTEST_SKIP() << "needs a process of its own (run it through CTest)"

TEST(TransCenter, ExistsWithItsQosManagerAndCreatesManagersOnce) {
  CTransCenter* hub = CTransCenter::Instance();
  REQUIRE_HUB_WITHOUT_MANAGERS(hub);
  EXPECT_EQ(CTransCenter::Instance(), hub);
  CRQosManger* qos = hub->EnsureQosManager();
  ASSERT_NE(qos, nullptr);
  EXPECT_EQ(hub->EnsureQosManager(), qos);
  EXPECT_NE(qos->GetIntValue(qos::kCreationTime), 0);

  headless_host::Host host;
  EXPECT_EQ(hub->GetMusicManager(), nullptr);
  EXPECT_EQ(hub->GetMusicDownloadMng(), nullptr);
  EXPECT_NE(hub->GetOutMatchMusicDownloadMng(), nullptr);
  EXPECT_TRUE(hub->InitMusicManager(host.GetAudioDevice()));
  EXPECT_TRUE(hub->InitMusicDownloadMng(host.GetAudioDevice()));
  KOV_CLIENT::MusicManager* music = hub->GetMusicManager();
  ASSERT_NE(music, nullptr);
  EXPECT_NE(hub->GetMusicDownloadMng(), nullptr);
  headless_host::Host other;
  EXPECT_TRUE(hub->InitMusicManager(other.GetAudioDevice()));
  EXPECT_EQ(hub->GetMusicManager(), music);
  // Not re-initialised: the player still drives the first host's music player.
  music->GetPlayer()->SetVolume(30);
  EXPECT_EQ(host.journal().With("music."), (std::vector<std::string>{"music.SetVolume(30)"}));
  EXPECT_TRUE(other.journal().With("music.").empty());
  music->ReleasePlayer();
}

TEST(TransCenter, TheUserRecordReachesTheQosManager) {
  CTransCenter* hub = CTransCenter::Instance();
  CRQosManger* qos = hub->EnsureQosManager();
  qos->SetIntValue(qos::kAccountId, 77);
  hub->SetUserInfo(nullptr);
  EXPECT_EQ(qos->GetIntValue(qos::kAccountId), 77);

  KOV_CLIENT::AccountRecord record{};
  record.account_id = 4000000000u;
  hub->SetUserInfo(&record);
  EXPECT_EQ(qos->GetStringValue(qos::kAccountText), "4000000000");
  EXPECT_EQ(static_cast<std::uint32_t>(qos->GetIntValue(qos::kAccountId)), 4000000000u);
}

TEST(TransCenter, TheHostReachesOnlyAnExistingMusicManager) {
  CTransCenter* hub = CTransCenter::Instance();
  REQUIRE_HUB_WITHOUT_MANAGERS(hub);
  headless_host::Host host;
  host.options().Set("options.use_new_music_player", "1");
  hub->SetHost(&host);
  EXPECT_TRUE(host.journal().Entries().empty());
  ASSERT_TRUE(hub->InitMusicManager(host.GetAudioDevice()));
  EXPECT_FALSE(hub->GetMusicManager()->IsNewMusicPlayer());
  hub->SetHost(&host);
  EXPECT_TRUE(hub->GetMusicManager()->IsNewMusicPlayer());
  hub->GetMusicManager()->ReleasePlayer();
}

TEST(MusicManager, ThePlayerDrivesTheHostPlayerUntilReleased) {
  headless_host::Host host;
  KOV_CLIENT::MusicManager music;
  EXPECT_EQ(music.GetPlayer(), nullptr);
  ASSERT_TRUE(music.Init(host.GetAudioDevice()));
  KOV_CLIENT::KvMuicPlayer* player = music.GetPlayer();
  ASSERT_NE(player, nullptr);
  player->SetVolume(50);
  player->SetMute(true);
  player->SetMute(false);
  player->Stop();
  EXPECT_EQ(player->GetVolume(), 50);
  EXPECT_FALSE(player->IsMuted());
  EXPECT_EQ(player->GetState(), 3);
  music.ReleasePlayer();
  player->Stop();  // the host object is gone: nothing reaches it
  music.ReleasePlayer();
  EXPECT_EQ(host.journal().With("music."), (std::vector<std::string>{"music.SetVolume(50)", "music.Mute",
                                                                     "music.Unmute", "music.Stop", "music.Release"}));
}

TEST(MusicManager, SetHostReadsTheNewPlayerOption) {
  const struct {
    const char* value;
    bool expected;
  } cases[] = {{nullptr, false}, {"1", true}, {"0", false}};
  for (const auto& c : cases) {
    headless_host::Host host;
    if (c.value != nullptr) host.options().Set("options.use_new_music_player", c.value);
    KOV_CLIENT::MusicManager music;
    music.SetHost(&host);
    EXPECT_EQ(music.IsNewMusicPlayer(), c.expected) << (c.value ? c.value : "absent");
    EXPECT_EQ(host.journal().IndexOf("options.GetNamedBool(options.use_new_music_player)"), 0);
  }
}

TEST(TransCenter, SettingsStartAtTheirDefaultsAndAreKept) {
  CTransCenter* hub = CTransCenter::Instance();
  REQUIRE_HUB_WITHOUT_MANAGERS(hub);
  EXPECT_STREQ(hub->GetSongInfoHttpUrl(), "");
  EXPECT_STREQ(hub->GetSongInfoP2PUrl(), "");
  EXPECT_STREQ(hub->GetOggFolder(), "../resources/audio/Music/");
  EXPECT_STREQ(hub->GetLevelFolder(), "../resources/level/");
  EXPECT_EQ(hub->GetHttpSpeed(), 4096000);
  EXPECT_TRUE(hub->IsRunningEnvZero());
  EXPECT_FALSE(hub->GetRoundLogThread());
  EXPECT_EQ(hub->GetUserInfo(), nullptr);

  hub->SetSongInfoHttpUrl("https://songs.example/");
  hub->SetSongInfoP2PUrl(nullptr);
  hub->SetLevelFolder("levels/");
  hub->SetHttpSpeed(512);
  hub->SetRoundLogThread(true);
  EXPECT_STREQ(hub->GetSongInfoHttpUrl(), "https://songs.example/");
  EXPECT_STREQ(hub->GetSongInfoP2PUrl(), "");
  EXPECT_STREQ(hub->GetLevelFolder(), "levels/");
  EXPECT_EQ(hub->GetHttpSpeed(), 512);
  EXPECT_TRUE(hub->GetRoundLogThread());
  KOV_CLIENT::AccountRecord record{};
  hub->SetUserInfo(&record);
  EXPECT_EQ(hub->GetUserInfo(), &record);
  hub->SetUserInfo(nullptr);
}

TEST(TransCenter, UpdateStepsTheManagersAtMostEveryHundredMilliseconds) {
  CTransCenter* hub = CTransCenter::Instance();
  REQUIRE_HUB_WITHOUT_MANAGERS(hub);
  os::UseManualClock(5000);
  hub->Update();  // before any manager: the first call only takes the tick
  music_test::RecordingHostPlayer player;
  player.ready = false;  // the play list looks at nothing more
  ASSERT_TRUE(hub->InitMusicManager(&player));
  ASSERT_TRUE(hub->InitMusicDownloadMng(&player));
  const struct {
    std::uint32_t advance;
    bool steps;
  } frames[] = {{100, false}, {1, true}, {50, false}, {50, false}, {1, true}, {0, false}, {400, true}};
  int expected = 0;
  for (const auto& f : frames) {
    os::AdvanceManualClock(f.advance);
    hub->Update();
    expected += f.steps ? 1 : 0;
    EXPECT_EQ(static_cast<int>(player.calls.size()), expected) << f.advance;
  }
  EXPECT_EQ(player.calls, std::vector<std::string>(3, "Update"));
  hub->GetMusicManager()->ReleasePlayer();
  os::UseRealClock();
}

}  // namespace
