/*
 * Tests the process-wide hub that holds the music and QoS managers, then the music manager alone.
 * The headless host serves as the probe: it hands out the audio device, answers options and
 * journals calls that reach it, so the tests read behaviour from the journal's contents and order.
 * The hub keeps its managers for the life of the process, while each host is local to its test.
 */
#include "download/music/trans_center.h"

#include <gtest/gtest.h>

#include "download/music/music_manager.h"
#include "download/music/music_player.h"
#include "host/account_record.h"
#include "host/headless_host.h"
#include "qos/qos_manager.h"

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
  EXPECT_NE(qos->GetIntValue(10001), 0);

  headless_host::Host host;
  EXPECT_EQ(hub->GetMusicManager(), nullptr);
  EXPECT_EQ(hub->GetMusicDownloadMng(), nullptr);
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
  // The hub and its player outlive the local host, so the player lets go of the host's music
  // object before that host is destroyed.
  music->ReleasePlayer();
}

TEST(TransCenter, TheUserRecordReachesTheQosManager) {
  CTransCenter* hub = CTransCenter::Instance();
  CRQosManger* qos = hub->EnsureQosManager();
  qos->SetIntValue(1, 77);
  // A null record changes nothing: the 77 stored beforehand is still there.
  hub->SetUserInfo(nullptr);
  EXPECT_EQ(qos->GetIntValue(1), 77);

  KOV_CLIENT::AccountRecord record{};
  // This id is above the signed 32-bit maximum of 2147483647. It must appear as unsigned decimal
  // text under key 134, while under key 1 its bits survive as an integer that is cast back before
  // comparing.
  record.account_id = 4000000000u;
  hub->SetUserInfo(&record);
  EXPECT_EQ(qos->GetStringValue(134), "4000000000");
  EXPECT_EQ(static_cast<std::uint32_t>(qos->GetIntValue(1)), 4000000000u);
}

TEST(TransCenter, TheHostReachesOnlyAnExistingMusicManager) {
  CTransCenter* hub = CTransCenter::Instance();
  REQUIRE_HUB_WITHOUT_MANAGERS(hub);
  headless_host::Host host;
  host.options().Set("options.use_new_music_player", "1");
  // Without a music manager SetHost does not read the option, and the call has no later effect
  // either: the manager made afterwards reports false until SetHost is called again.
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
  // Releasing twice is allowed, and the journal below holds a single music.Release. GetVolume,
  // IsMuted and GetState leave no entry there.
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
    // Index 0 means that the option query is the first thing the host sees. It is made even when
    // the option is absent, which then counts as false.
    EXPECT_EQ(host.journal().IndexOf("options.GetNamedBool(options.use_new_music_player)"), 0);
  }
}

}  // namespace
