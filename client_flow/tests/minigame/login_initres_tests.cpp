// The start-up resource initialisation on a scripted lobby, and the stage's
// choice of a role just created.
#include "client_flow/minigame/tui_login_initres.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "client_flow/tests/support/scripted_lobby.h"
#include "client_flow/tests/support/stage_fixture.h"
#include "client_flow/tests/support/static_kit.h"
#include "host/account_record.h"
#include "module_base/shared_settings.h"
#include "music/music_manager.h"
#include "qos/qos_keys.h"
#include "records/song_menu.h"

namespace {

using KOV_CLIENT::AccountRecord;
using stage_test::ScriptedLobby;

// A null record gives false. Login type 0 transfers with client types 0 and 2, and login type 2
// with 0, 2 and 18888; so 18888 counts only together with login type 2.
TEST(LoginDataTransferFlag, OnlyTheListedTypeCombinations) {
  EXPECT_FALSE(KOV_CLIENT::LoginDataTransferFlag(nullptr));
  const struct {
    std::uint32_t login, client;
    bool transfer;
  } cases[] = {
      {0, 0, true},  {0, 2, true},  {0, 1, false}, {0, 18888, false}, {2, 0, true},  {2, 2, true},  {2, 18888, true},
      {2, 3, false}, {1, 0, false}, {1, 2, false}, {1, 18888, false}, {3, 0, false}, {4, 2, false},
  };
  for (const auto& c : cases) {
    // Zeroed for each case, so that the two types alone decide the answer.
    AccountRecord record{};
    record.login_type = c.login;
    record.client_type = c.client;
    EXPECT_EQ(KOV_CLIENT::LoginDataTransferFlag(&record), c.transfer) << c.login << "," << c.client;
  }
}

TEST(SongMenuListKey, OneMoreThanTheHashOfTheIdsBytesWrappingTo0) {
  // FNV-1a 32 of no bytes is its offset basis.
  EXPECT_EQ(KOV_CLIENT::SongMenuListKey(""), 2166136261u + 1u);
  // "a": (2166136261 ^ 0x61) * 16777619 mod 2^32 = 0xE40C292C.
  EXPECT_EQ(KOV_CLIENT::SongMenuListKey("a"), 0xE40C292Du);
  // Bytes whose hash is the largest 32-bit value: the key wraps, the high
  // word stays 0.
  EXPECT_EQ(KOV_CLIENT::SongMenuListKey("\xb0\xc6\xae\x02\x22"), 0u);

  VakSongMenu menu;
  menu.m_songs.resize(3);
  for (int i = 0; i < 3; ++i) menu.m_songs[i].m_id = 90000001 + i;
  // Starts with one entry to show that the menu is appended: 1 + 3 gives 4, and entry 0 is left
  // out of the checks below.
  std::vector<KvSongMusic> list(1);
  KOV_CLIENT::AppendSongMenu(menu, "a", list);
  ASSERT_EQ(list.size(), 4u);
  for (int i = 1; i < 4; ++i) {
    // The menu's ids pass through unchanged: entry 1 holds the menu's first id, 90000001, and
    // entry 3 its last, 90000003.
    EXPECT_EQ(list[i].song_id, 90000000 + i);
    // Compares the low 32 bits as an unsigned number, since the key 0xE40C292D is above the
    // largest signed 32-bit value.
    EXPECT_EQ(static_cast<std::uint32_t>(list[i].value_c), 0xE40C292Du);
    EXPECT_EQ(list[i].value_d, 0);
  }
}

class InitResTest : public stage_test::StageFixture {
 protected:
  // The hub's music manager has to be initialised before it is fetched, and it gets the fixture's
  // host last. hub_ and manager_ are borrowed pointers, not owned here.
  void SetUp() override {
    StageFixture::SetUp();
    app_ = std::make_unique<stage_test::LobbyApplication>();
    hub_ = g_GetTransCenter();
    hub_->InitMusicManager(host_.GetAudioDevice());
    manager_ = hub_->GetMusicManager();
    manager_->SetHost(&host_);
  }
  void TearDown() override {
    // The manager is reached through the hub and not owned by the fixture, so it must let go of
    // host_ before the fixture ends.
    manager_->SetHost(nullptr);
    StageFixture::TearDown();
    app_.reset();
  }
  ScriptedLobby& Lobby() { return app_->lobby; }
  // g_InitRes in a task to its end; true when the load steps ran inside
  // the call (else they ran in a task of their own, after it).
  bool InitRes(bool from_role_creation) {
    bool ended = false, inline_steps = false;
    corekit::StartTask([&](TaskToken& token) {
      KOV_CLIENT::g_InitRes(token, from_role_creation);
      // Read right after g_InitRes returns, before the task gives way: a count of 1 means the load
      // steps have already run, 0 that they are still to come in a task of their own.
      inline_steps = Lobby().Count("OnMusicReady") == 1;
      ended = true;
    });
    // Runs all ten passes without stopping at ended, because the load steps may still be waiting
    // in their own task after this one has finished.
    for (int pass = 0; pass < 10; ++pass) corekit::RunTaskPass();
    EXPECT_TRUE(ended);
    // Expects exactly one run since the lobby was last reset, so a test that calls this helper
    // again has to reset the lobby in between.
    EXPECT_EQ(Lobby().Count("OnMusicReady"), 1);
    return inline_steps;
  }
  void UseNewMusicPlayer() {
    host_.options().Set("options.use_new_music_player", "1");
    // The host is handed over again after the option is set, and the check below makes sure that
    // the manager now follows it.
    manager_->SetHost(&host_);
    ASSERT_TRUE(manager_->IsNewMusicPlayer());
  }

  std::unique_ptr<stage_test::LobbyApplication> app_;
  KOV_CLIENT::ITransCenter* hub_ = nullptr;
  KOV_CLIENT::MusicManager* manager_ = nullptr;
};

TEST_F(InitResTest, TheStepsInOrderAndTheLoginDataHandedOn) {
  Lobby().record.login_type = 2;
  Lobby().record.client_type = 18888;
  Lobby().record.login_data_length = 5;
  std::memcpy(Lobby().record.login_data, "token", 5);
  // A shared setting outside the fixture, which is why the test puts it back to 0 after reading
  // the result.
  g_SetSharedIntSetting("client_net_type", 2);
  Lobby().songs.resize(2);
  Lobby().songs[1].song_id = 123;
  InitRes(false);
  // The full journal in order: an extra, missing or moved call fails. The music steps come first,
  // then the peerage and world data, and the login data is handed over at the end.
  const std::vector<std::string> expected = {"OnStartup",   "InitSongList", "LoadMusicUrl",    "GetSongList",
                                             "OnListTaken", "OnMusicReady", "InitPeerageDecs", "GetPeerageDetailList",
                                             "LoadWorld",   "GetWorldId",   "SetLoginInfo",    "ApplyLoginContext"};
  EXPECT_EQ(Lobby().journal, expected);
  EXPECT_EQ(Lobby().login_info, "token");
  EXPECT_EQ(Lobby().context.player, 5005);
  EXPECT_EQ(Lobby().context.account, 10001);
  EXPECT_EQ(Lobby().context.world, 7);
  EXPECT_TRUE(Lobby().context.data);
  EXPECT_EQ(Lobby().context.length, 5u);
  // True because login type 2 with client type 18888 is one of the pairs LoginDataTransferFlag
  // accepts.
  EXPECT_TRUE(Lobby().context.transfer);
  EXPECT_EQ(Lobby().client_net_type, 2);
  g_SetSharedIntSetting("client_net_type", 0);
  EXPECT_STREQ(hub_->GetOggFolder(), "../resources/audio/Music/");
  EXPECT_EQ(hub_->GetHttpSpeed(), 1234);
  ASSERT_EQ(manager_->GetMusicList().size(), 2u);
  EXPECT_EQ(manager_->GetMusicList()[1].song_id, 123);
}

TEST_F(InitResTest, WithoutARecordTheHubsStoredOneOrNone) {
  Lobby().has_record = false;
  AccountRecord stored{};
  // The declared length is larger than the array, so the text handed on is cut to the array's size
  // instead of running past it.
  stored.login_data_length = 1000;  // past the data: read within it
  stored.login_type = 0;
  stored.client_type = 2;
  hub_->SetUserInfo(&stored);
  InitRes(false);
  EXPECT_EQ(Lobby().login_info.size(), sizeof stored.login_data);
  EXPECT_TRUE(Lobby().context.transfer);
  // The hub is not part of the fixture, so the stored record is taken out again before later tests
  // run.
  hub_->SetUserInfo(nullptr);
}

TEST_F(InitResTest, WithNeitherRecordTheContextGetsNoData) {
  Lobby().has_record = false;
  hub_->SetUserInfo(nullptr);
  InitRes(false);
  // The login info is left out altogether, while the context is still applied, with no data,
  // length 0 and no transfer.
  EXPECT_EQ(Lobby().Count("SetLoginInfo"), 0);
  EXPECT_FALSE(Lobby().context.data);
  EXPECT_EQ(Lobby().context.length, 0u);
  EXPECT_FALSE(Lobby().context.transfer);
}

TEST_F(InitResTest, TheRoundLogOptionIsReadAsALeadingNumber) {
  // Digits are read up to the first other character, so "12abc" is 12 and on, while "no" and the
  // empty text are 0 and off. 4294967296 is 2^32, whose low 32 bits are 0, and it counts as off.
  const std::pair<const char*, bool> cases[] = {{"0", false}, {"", false},     {"no", false},
                                                {"1", true},  {"12abc", true}, {"4294967296", false}};
  for (auto [text, enabled] : cases) {
    Lobby().Reset();
    Lobby().options[32] = text;
    // Set to the opposite of what is expected, so a flag that g_InitRes leaves alone fails the
    // case.
    hub_->SetRoundLogThread(!enabled);
    InitRes(false);
    EXPECT_EQ(hub_->GetRoundLogThread(), enabled) << text;
  }
}

TEST_F(InitResTest, TheRecommendedMenuBecomesThePlayListWithItsKey) {
  UseNewMusicPlayer();
  // The first menu of kind 1 is taken: "other" is passed over for its kind, and "later" because
  // "a" comes before it.
  Lobby().menus.resize(3);
  Lobby().menus[0].m_kind = 2;
  Lobby().menus[0].m_menu_id = "other";
  Lobby().menus[1].m_kind = 1;
  Lobby().menus[1].m_menu_id = "a";
  Lobby().menus[2].m_kind = 1;
  Lobby().menus[2].m_menu_id = "later";
  Lobby().menu.m_songs.resize(2);
  Lobby().menu.m_songs[0].m_id = 90000001;
  Lobby().menu.m_songs[1].m_id = 90000002;
  InitRes(false);
  EXPECT_EQ(Lobby().asked_menu, "a");
  ASSERT_EQ(manager_->GetMusicList().size(), 2u);
  // The key of menu "a": its hash 0xE40C292C plus one.
  EXPECT_EQ(static_cast<std::uint32_t>(manager_->GetMusicList()[1].value_c), 0xE40C292Du);
}

TEST_F(InitResTest, AFailedMenuLeavesAnEmptyListThatStillReachesTheManager) {
  UseNewMusicPlayer();
  for (const char* failing : {"GetSongMenuList", "GetSongMenu"}) {
    Lobby().Reset();
    Lobby().menus.resize(1);
    Lobby().menus[0].m_kind = 1;
    Lobby().menus[0].m_menu_id = "a";
    Lobby().menu.m_songs.resize(1);
    // Three songs beforehand, so that an empty list afterwards proves the empty result reached the
    // manager and replaced them.
    manager_->SetMusicList(std::vector<KvSongMusic>(3), 0, false);
    Lobby().script[failing] = {0, true};
    InitRes(false);
    EXPECT_TRUE(manager_->GetMusicList().empty()) << failing;
    EXPECT_EQ(g_GetRumoRegistry()->GetLastRemoteCallError(), 0) << failing;
  }
}

TEST_F(InitResTest, ATransportFailureInsideItIsResetByItsStep) {
  for (const char* failing : {"InitSongList", "LoadMusicUrl", "InitPeerageDecs", "GetPeerageDetailList", "LoadWorld",
                              "GetWorldId", "GetSongList"}) {
    Lobby().Reset();
    // Only the transport fails. Each step has to clear the registry's error itself, or it would
    // still be there for the steps that follow.
    Lobby().script[failing] = {0, true};
    InitRes(false);
    EXPECT_EQ(g_GetRumoRegistry()->GetLastRemoteCallError(), 0) << failing;
    // The steps go on.
    EXPECT_EQ(Lobby().Count("ApplyLoginContext"), 1) << failing;
  }
}

TEST_F(InitResTest, WithoutAMusicPlayerTheMusicStepStops) {
  Lobby().hidden[IMusicPlayer::kInterfaceId] = true;
  // The helper InitRes() cannot be used here, because it expects OnMusicReady to be called once
  // and the music step stops before that.
  bool ended = false;
  corekit::StartTask([&](TaskToken& token) {
    KOV_CLIENT::g_InitRes(token, false);
    ended = true;
  });
  for (int pass = 0; pass < 10; ++pass) corekit::RunTaskPass();
  EXPECT_TRUE(ended);
  EXPECT_EQ(Lobby().Count("InitSongList"), 0);
}

// The helper is one per process: the first call's flag holds for every
// later call. Run in a process of its own, whatever ran before it here.
TEST_F(InitResTest, TheFirstCallsFlagIsKeptForTheProcess) {
  // In this style the child process starts the test program anew and runs just this test, so no
  // earlier call in the parent has fixed the flag.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code is 0 only if neither call ran its load steps inline. The second call passes
  // false and still gets a task of its own, since the true of the first call holds.
  EXPECT_EXIT(
      {
        const bool first_inline = InitRes(true);
        Lobby().Reset();
        const bool second_inline = InitRes(false);
        std::exit(!first_inline && !second_inline ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

class ChooseNewRoleTest : public InitResTest {
 protected:
  void SetUp() override {
    InitResTest::SetUp();
    MakeStage();
  }
  // result starts at 0, which no case expects, so a choice that does not finish within ten passes
  // fails its test.
  int Choose() {
    int result = 0;
    corekit::StartTask([&](TaskToken& token) { result = stage_->ChooseNewRole(token); });
    for (int pass = 0; pass < 10; ++pass) corekit::RunTaskPass();
    return result;
  }
  // The exit code counts as a tip only while the stage's flag is set; a failure without a tip
  // gives 0.
  int TipCode() { return stage_->GetConnClosedNotifyFlag() ? qos_->GetIntValue(qos::kExitCode) : 0; }
};

TEST_F(ChooseNewRoleTest, ItsResultsTipsAndCalls) {
  // 3 is success, 2 a failed transport and 4 a refusal. A failed channel call changes the result
  // and shows tip 102 but does not stop the rest, and a failed peerage call leaves the result at
  // 3.
  const struct {
    const char* call;
    std::int32_t result;
    bool transport;
    int expected, tip;
    bool rest_ran;  // the peerage call and g_InitRes ran
  } cases[] = {
      {nullptr, 0, false, 3, 0, true},         {"ChooseRole", -5, false, 4, 115, false},
      {"ChooseRole", -6, false, 4, 0, false},  {"ChooseRole", -1, false, 4, 108, false},
      {"ChooseRole", 0, true, 2, 107, false},  {"EnterChannel", 1, false, 4, 102, true},
      {"EnterChannel", 0, true, 2, 102, true}, {"InitPeerageLevel", 0, true, 3, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call != nullptr ? c.call : "chosen");
    // The tip flag belongs to the stage, so each case needs a new one. The lobby's script and the
    // login step are put back for the same reason.
    stage_.reset();
    MakeStage();
    Lobby().Reset();
    qos_->SetIntValue(qos::kLoginStep, 0);
    if (c.call != nullptr) Lobby().script[c.call] = {c.result, c.transport};
    EXPECT_EQ(Choose(), c.expected);
    EXPECT_EQ(TipCode(), c.tip);
    EXPECT_EQ(Lobby().Count("InitPeerageLevel"), c.rest_ran ? 1 : 0);
    EXPECT_EQ(Lobby().Count("OnStartup"), c.rest_ran ? 1 : 0);
    // 8 when the choice itself failed, 9 once the channel was tried, whatever its outcome.
    EXPECT_EQ(qos_->GetIntValue(qos::kLoginStep), c.rest_ran ? 9 : 8);
    EXPECT_EQ(g_GetRumoRegistry()->GetLastRemoteCallError(), 0);
  }
}

TEST_F(ChooseNewRoleTest, WithoutALoginComponentNothingIsDone) {
  // The lobby goes first, so the new stage is made without a login component. The answer 1 comes
  // before the step is set, which therefore stays 0.
  app_.reset();
  stage_.reset();
  MakeStage();
  qos_->SetIntValue(qos::kLoginStep, 0);
  EXPECT_EQ(Choose(), 1);
  EXPECT_EQ(qos_->GetIntValue(qos::kLoginStep), 0);
  EXPECT_FALSE(stage_->GetConnClosedNotifyFlag());
}

TEST_F(ChooseNewRoleTest, WithoutTheRoleInterfaceTheAssertionIsReportedAndNoCallMade) {
  Lobby().hidden[char_player::kInterfaceId] = true;
  // The same answer as for a failed transport; the empty journal shows that the lobby was not
  // called at all.
  EXPECT_EQ(Choose(), 2);
  EXPECT_TRUE(Lobby().journal.empty());
}

}  // namespace
