// The single-round test room: its controls as created, a start with the
// players it builds, the round states with their calls on the in-round
// instance, and the selection handlers.
#include "client_flow/test_room/tui_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_flow/tests/test_room/room_fixture.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/tests/download_resource/null_download_resource_manager.h"
#include "vfs/vfs.h"

namespace {

using KOV_CLIENT::Tui_test;
using room_test::Round;
using Strings = std::vector<std::string>;

// Both helpers use room_ or a list's native window without a null check, so a test must have
// called MakeRoom successfully before it uses them.
class TuiTestTest : public room_test::RoomFixture {
 protected:
  // The round list's items as the host was told them: "value,text".
  Strings Items(KOV_CLIENT::TUIDropList& list) {
    Strings items;
    // The journal holds calls from the whole host, so the prefix carries the native window's id to
    // keep the other lists' items out.
    const std::string prefix = "wnd" + std::to_string(Native(list)->id()) + ".AddItem(";
    for (const std::string& entry : host_.journal().With(prefix)) {
      const std::string values = entry.substr(prefix.size());
      // Finds the second comma, so a remainder that begins "0,a," gives "0,a". With no second
      // comma the position is npos and the whole remainder is kept. An item text with a comma of
      // its own would be cut short.
      const std::size_t second = values.find(',', values.find(',') + 1);
      items.push_back(values.substr(0, second));
    }
    return items;
  }
  // True only when all three are visible. A false result does not say which one is hidden, so
  // tests of hiding look at the round list itself.
  bool ListsShown() {
    return Native(room_->RoundList())->visible() && Native(room_->LodList())->visible() &&
           Native(room_->SceneList())->visible();
  }
};

TEST_F(TuiTestTest, CreationListsTheRoundsInNameOrderAndSelectsTheLastDefault) {
  // The file order is c, a, b and both c and a are defaults. Choosing c therefore shows that
  // "last" is meant in name order, since in file order the last default would be a.
  WriteRounds(Round("<GameName>c</GameName><DefaultGame>true</DefaultGame>") +
              Round("<GameName>a</GameName><DefaultGame>true</DefaultGame>") + Round("<GameName>b</GameName>"));
  Tui_test& room = MakeRoom();
  EXPECT_EQ(Items(room.RoundList()), (Strings{"0,a", "1,b", "2,c"}));
  EXPECT_EQ(room.RoundList().GetCurText(), "c");
  // The level-of-detail list shows its last item, which the engine takes.
  EXPECT_EQ(Items(room.LodList()).size(), 5u);
  EXPECT_EQ(room.LodList().GetCurText(), "LOD0高");
  EXPECT_NE(host_.journal().IndexOf("engine.SetRenderLod(4)"), -1);
  EXPECT_EQ(room.SceneList().GetCurText(), "zk2_epaulet_final");
  EXPECT_EQ(Items(room.SceneList()).back(), "7,town001");
  for (KOV_CLIENT::TUIDropList* list : {&room.RoundList(), &room.LodList(), &room.SceneList()}) {
    ASSERT_NE(Native(*list), nullptr);
    EXPECT_EQ(*Native(*list)->Value("SetFrameS"), "12,12,220");
  }
  headless_host::NativeWindow* start = Native(room.StartButton());
  ASSERT_NE(start, nullptr);
  // The caption is converted to UTF-8 before the comparison, which is why the expected text is a
  // u8 literal, unlike the list texts above.
  EXPECT_EQ(headless_host::Utf8(start->caption().c_str()), reinterpret_cast<const char*>(u8"开始游戏"));
  EXPECT_TRUE(start->visible());
  EXPECT_EQ(room.StartButton().GetInstanceID(), Tui_test::kStartButtonSerial);
  EXPECT_EQ(room.GetName(), "Tui_test");
  // The room's conditioned windows are the process's.
  EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), &room.CondWndMng());
  EXPECT_EQ(room.CondWndMng().GetHostUI(), ui_);
}

TEST_F(TuiTestTest, TheRoomKeepsThePackedNamesInstalledWhileItLives) {
  // The list spells the action with a backslash and a lower-case directory, while the store holds
  // Act/Dance01.at6. The open below uses the store's spelling with the extension .ase.
  InStore("config/client/at6_resources_list.xml", "<list><a>act\\Dance01.at6</a></list>");
  InStore("ui/room/only_packed.xm6", "<a/>");
  InStore("Act/Dance01.at6", "action");
  const auto opens = [](const char* name) {
    // The handle is closed before the result is worked out. Afterwards the pointer is only
    // compared with null, never used.
    VFS::IFile* file = VFS::Hfopen(name, "rb", nullptr);
    VFS::Hfclose(file);
    return file != nullptr;
  };
  // Checked before the room exists, so that the successful open after MakeRoom can only come from
  // what the room installed.
  EXPECT_FALSE(opens("ui/room/only_packed.xml"));
  MakeRoom();
  EXPECT_TRUE(opens("ui/room/only_packed.xml"));
  EXPECT_TRUE(opens("Act/Dance01.ase"));  // listed as ".at6"
  // The room is destroyed here rather than in TearDown so that the test can still see the names go
  // with it.
  room_.reset();
  EXPECT_FALSE(opens("ui/room/only_packed.xml"));
}

TEST_F(TuiTestTest, AStartBuildsThePlayersAndHandsTheRoundOver) {
  WriteRounds(
      Round("<GameName>r</GameName><PlayerCount>3</PlayerCount><TeamFight>true</TeamFight><TouchLevel>2</TouchLevel>"
            "<GameMode>67</GameMode><LevelId>5</LevelId><SongId>8</SongId>"));
  WriteLooks({false, true, false});
  Tui_test& room = MakeRoom();
  Start(0);
  ASSERT_EQ(round_.started.size(), 1u);
  // This refers into the recorder's vector, which may reallocate when the second start appends. It
  // must not be used after that start, so the last check indexes started again.
  const GameInfo& round = round_.started[0];
  EXPECT_EQ(round.m_level_name, "fight5.xml");
  // The file asks for touch level 2, but the round is handed over with 0: a start overwrites the
  // configured value.
  EXPECT_EQ(round.m_touch_level, 0);
  EXPECT_EQ(round.m_value_c, 4);
  ASSERT_EQ(round.m_players.size(), 3u);
  // Sex is 0 for a male look and 1 otherwise, so the looks {false, true, false} give 1, 0, 1. In a
  // team fight the teams alternate from 0, and each pet id is the player id plus 20.
  const struct {
    long long id;
    std::string name, pet;
    int sex, team;
    long long pet_id;
  } want[] = {
      {1, "本地名字有八个啊", "本地_Pet", 1, 0, 21}, {2, "T_2", "T_2_Pet", 0, 1, 22}, {3, "T_3", "T_3_Pet", 1, 0, 23}};
  for (std::size_t i = 0; i < 3; ++i) {
    const SingleRoundPlayerInfo& p = round.m_players[i];
    EXPECT_EQ(p.m_player_id, want[i].id);
    EXPECT_EQ(p.m_name, want[i].name);
    EXPECT_EQ(p.m_pet.m_nick, want[i].pet);
    EXPECT_EQ(p.m_sex, want[i].sex) << i;
    EXPECT_EQ(p.m_team_index, want[i].team);
    EXPECT_EQ(p.m_pet.m_pet_id, want[i].pet_id);
    EXPECT_EQ(p.m_pose[0], "ingame_enter_01");
    EXPECT_EQ(p.m_pet.m_appearance.m_values[0], 302003001);
    EXPECT_EQ(p.m_pet.m_appearance.m_values[1], 304003001);
    EXPECT_EQ(p.m_round_flags, 1u);
    EXPECT_EQ(p.m_equips.m_props.size(), i == 0 ? 2u : 0u);
  }
  EXPECT_EQ(round.m_players[0].m_equips.m_props[0].m_item_id, 10000050);
  EXPECT_EQ(round.m_players[0].m_equips.m_props[1].m_item_id, 10000051);
  EXPECT_EQ(round.m_players[0].m_equips.m_props[1].m_item_count, 10);
  // The order matters: the instance has its hub and its notifier before the round starts. Giving
  // the instance to the room makes none of these calls; they come with the start.
  EXPECT_EQ(round_.calls, (Strings{"SetTransCenter(hub)", "SetNotifier", "StartRound"}));
  EXPECT_EQ(round_.notifier, static_cast<KOV_CLIENT::I_InGame_Notifier*>(&room));
  EXPECT_EQ(companion_.hubs.size(), 1u);
  EXPECT_EQ(room.GetRoundState(), Tui_test::kRunning);
  EXPECT_FALSE(Native(room.RoundList())->visible());
  EXPECT_TRUE(Native(room.StartButton())->visible());

  // A second start builds the players again rather than adding to them.
  Start(0);
  // The room is still running here, and a start in that state is accepted and handed over again.
  ASSERT_EQ(round_.started.size(), 2u);
  EXPECT_EQ(round_.started[1].m_players.size(), 3u);
}

TEST_F(TuiTestTest, LevelNamesAndTheNewRoleRound) {
  // Mode 67 puts "fight" before the level id and other modes put "null_mode", so mode 1000 with
  // level 3 gives null_mode3.xml. Mode 400 ignores the configured level 7, takes fixed ids and
  // never reaches the instance, though the room still counts as running.
  const struct {
    int mode, level;
    const char* name;
    bool handed;
  } cases[] = {{67, 5, "fight5.xml", true},
               {1000, 3, "null_mode3.xml", true},
               {-2, 0, "null_mode0.xml", true},
               {400, 7, "newrole20122012.xml", false}};
  for (const auto& c : cases) {
    WriteRounds(Round("<GameName>r</GameName><GameMode>" + std::to_string(c.mode) + "</GameMode><LevelId>" +
                      std::to_string(c.level) + "</LevelId>"));
    // One recorder serves every case, so what the previous case recorded is cleared before started
    // is counted again.
    round_ = {};
    Tui_test& room = MakeRoom();
    Start(0);
    // Read from the room's table because the round of mode 400 is never recorded by the instance.
    // A start writes its results into the table's own record.
    const GameInfo& round = *room.GetRoundTable().at("r").round;
    EXPECT_EQ(round.m_level_name, c.name);
    EXPECT_EQ(round_.started.size(), c.handed ? 1u : 0u) << c.mode;
    EXPECT_EQ(room.GetRoundState(), Tui_test::kRunning);
    if (!c.handed) {
      EXPECT_EQ(round.m_song_id, 20122012);
      EXPECT_EQ(round.m_level_id, 20122012);
      EXPECT_EQ(round.m_ogg_id, 90100001);
    }
  }
}

TEST_F(TuiTestTest, PlayersBeyondTheLooksAreNotMaleAndNoPlayersMakeNone) {
  WriteRounds(Round("<GameName>a</GameName><PlayerCount>4</PlayerCount>") +
              Round("<GameName>b</GameName><PlayerCount>0</PlayerCount>") +
              Round("<GameName>c</GameName><PlayerCount>2147483647</PlayerCount>"));
  WriteLooks({true, true});
  MakeRoom();
  Start(0);
  // Asserted, not merely expected, because the lines below index up to the fourth player. The two
  // looks cover players 0 and 1; players 2 and 3 have none and get sex 1.
  ASSERT_EQ(round_.started.back().m_players.size(), 4u);
  EXPECT_EQ(round_.started.back().m_players[1].m_sex, 0);
  EXPECT_EQ(round_.started.back().m_players[2].m_sex, 1);
  EXPECT_EQ(round_.started.back().m_players[3].m_sex, 1);
  // Without a team fight every team stays unset.
  EXPECT_EQ(round_.started.back().m_players[1].m_team_index, -1);
  Start(1);
  EXPECT_TRUE(round_.started.back().m_players.empty());
  // A mistyped count builds no more than the room's bound.
  Start(2);
  EXPECT_EQ(round_.started.back().m_players.size(), static_cast<std::size_t>(Tui_test::kMaxPlayers));
}

TEST_F(TuiTestTest, AStartWithoutAKnownRoundDoesNothing) {
  // No file: an empty list.
  Tui_test& room = MakeRoom();
  // Start only asserts that both callbacks are fired. With an empty list, index 0 names no round,
  // so the press on start finds nothing to hand over.
  Start(0);
  EXPECT_TRUE(round_.calls.empty());
  EXPECT_EQ(room.GetRoundState(), Tui_test::kIdle);
  EXPECT_TRUE(ListsShown());
}

TEST_F(TuiTestTest, TheRoundIsTickedUntilItEndsThenWoundUpOnTheNextUpdate) {
  WriteRounds(Round("<GameName>r</GameName>"));
  Tui_test& room = MakeRoom();
  room.Update();
  EXPECT_TRUE(round_.calls.empty());
  Start(0);
  round_.calls.clear();
  room.Update();
  room.Update();
  EXPECT_EQ(round_.calls, (Strings{"TickRound", "TickRound"}));

  round_.calls.clear();
  host_.journal().Clear();
  // The notification only marks the round as ended. EndRound and the resource calls come with the
  // next Update, which no longer ticks the round.
  room.OnRoundEnd(8, 0);
  EXPECT_EQ(room.GetRoundState(), Tui_test::kEnded);
  room.Update();
  EXPECT_EQ(round_.calls, Strings{"EndRound"});
  EXPECT_EQ(host_.journal().With("resources."),
            (Strings{"resources.OnRoundEndA", "resources.OnRoundEndB(1)", "resources.OnRoundEndC"}));
  EXPECT_EQ(room.GetRoundState(), Tui_test::kIdle);
  EXPECT_TRUE(ListsShown());
  EXPECT_TRUE(Native(room)->visible());

  // An end told while idle still ends the round at the next update.
  round_.calls.clear();
  // No round is running here, yet EndRound is called once more, so an instance must accept an end
  // without a start before it.
  room.OnRoundEnd(0, 1);
  room.Update();
  EXPECT_EQ(round_.calls, Strings{"EndRound"});
  EXPECT_EQ(room.GetRoundState(), Tui_test::kIdle);
}

// The host's frame value is its clock, which a download's time-out must
// not count whole each frame.
TEST_F(TuiTestTest, TheDownloadManagerIsToldTheMillisecondsSinceTheLastUpdate) {
  struct Downloads final : kit_test::NullDownloadResourceManager {
    void Update(std::uint32_t elapsed_ms) override { updates.push_back(elapsed_ms); }
    std::vector<std::uint32_t> updates;
  } downloads;
  ui_->SetAResourceManager(&downloads);
  WriteRounds(Round("<GameName>r</GameName>"));
  Tui_test& room = MakeRoom();
  room.Update();
  // The manual clock starts at 5000, so the first update must report 0 rather than 5000. After
  // that each value is the step since the previous update: 40, then 25, not 65.
  os::AdvanceManualClock(40);
  room.Update();
  os::AdvanceManualClock(25);
  room.Update();
  // The host keeps a bare pointer to a local object. It is taken back before the test body ends
  // because TearDown still destroys the room and releases the shared state afterwards.
  ui_->SetAResourceManager(nullptr);
  EXPECT_EQ(downloads.updates, (std::vector<std::uint32_t>{0, 40, 25}));
}

TEST_F(TuiTestTest, StopRoundActsOnlyOnARunningRound) {
  WriteRounds(Round("<GameName>r</GameName>"));
  Tui_test& room = MakeRoom();
  room.StopRound();
  EXPECT_TRUE(round_.calls.empty());
  EXPECT_TRUE(Native(room)->visible());
  Start(0);
  round_.calls.clear();
  // Stopping a running round calls EndRound at once, without waiting for an Update, and also hides
  // the room's window. A round that ends by itself leaves the window shown.
  room.StopRound();
  EXPECT_EQ(round_.calls, Strings{"EndRound"});
  EXPECT_EQ(room.GetRoundState(), Tui_test::kIdle);
  EXPECT_FALSE(Native(room)->visible());
  // Ended: StopRound waits for the update.
  Start(0);
  room.OnRoundEnd(0, 0);
  round_.calls.clear();
  room.StopRound();
  EXPECT_TRUE(round_.calls.empty());
  EXPECT_EQ(room.GetRoundState(), Tui_test::kEnded);
}

TEST_F(TuiTestTest, WithoutAnInstanceTheRoundRunsUntilStopped) {
  WriteRounds(Round("<GameName>r</GameName>"));
  Tui_test& room = MakeRoom(false);
  // A null instance leaves none given.
  room.SetInGameInstance(nullptr, nullptr);
  Start(0);
  // With no instance nobody reports an end, so updates alone never move the room out of its
  // running state.
  for (int i = 0; i < 3; ++i) room.Update();
  EXPECT_EQ(room.GetRoundState(), Tui_test::kRunning);
  EXPECT_FALSE(Native(room.RoundList())->visible());
  room.StopRound();
  EXPECT_EQ(room.GetRoundState(), Tui_test::kIdle);
}

TEST_F(TuiTestTest, TheAlwaysShowSettingKeepsTheListsDuringARound) {
  // Set before the room is made, so the option is in place whether the room reads it at creation
  // or at the start.
  host_.options().Set("SingleRoundTest.AlwaysShowBtn", "1");
  WriteRounds(Round("<GameName>r</GameName>"));
  MakeRoom();
  Start(0);
  EXPECT_TRUE(ListsShown());
  EXPECT_TRUE(Native(room_->StartButton())->visible());
}

TEST_F(TuiTestTest, SelectionsMoveTheirListAndTheLevelOfDetailReachesTheEngine) {
  Tui_test& room = MakeRoom();
  // Creation has already sent a level to the engine. Clearing the journal lets the count of one
  // below prove that the scene selection sends none.
  host_.journal().Clear();
  ASSERT_TRUE(Native(room.LodList())->Fire("SetSelectCallback", 1));
  EXPECT_EQ(room.LodList().GetCurText(), "LOD1");
  EXPECT_NE(host_.journal().IndexOf("engine.SetRenderLod(1)"), -1);
  ASSERT_TRUE(Native(room.SceneList())->Fire("SetSelectCallback", 2));
  EXPECT_EQ(room.SceneList().GetCurText(), "beach001");
  EXPECT_EQ(host_.journal().With("engine.SetRenderLod").size(), 1u);
  GameResult result;
  // A value other than 0 goes in, so the check below shows that the room overwrites the result
  // instead of leaving it untouched.
  result.m_id = 5;
  EXPECT_TRUE(room.GetGameResult(result));
  EXPECT_EQ(result.m_id, 0);
}

TEST_F(TuiTestTest, AFailedFrameWindowMakesNoControl) {
  // Built by hand because MakeRoom sets a window manager and expects CreateWnd to succeed.
  room_ = std::make_unique<Tui_test>();
  // No window manager: the frame window cannot be made.
  EXPECT_EQ(room_->CreateWnd(), -1);
  EXPECT_EQ(room_->RoundList().GetNativeWnd(), nullptr);
  EXPECT_EQ(room_->StartButton().GetNativeWnd(), nullptr);
  // The conditioned windows are registered even though creation failed, so the fixture's TearDown
  // has to clear that pointer in this case too.
  EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), &room_->CondWndMng());
}

}  // namespace
