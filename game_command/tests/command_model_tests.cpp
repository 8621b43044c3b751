// The command model: constructor defaults, the three flags, the accessors
// after slot 20 and the value-semantics copy.
#include "game_command/game_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game_command/command_registry.h"
#include "game_command/tests/command_test_support.h"

namespace {

using namespace command_tests;

constexpr int kNoteResultIds[] = {1, 14, 51, 52, 53, 57, 59, 65, 84, 109, 111};

// A default that is not zero, false or empty: checked, then set to zero.
struct DefaultRow {
  int id;
  std::function<void(I_GameCommand&)> check_and_clear;
};

template <class T>
DefaultRow Default(std::function<void(T&)> check_and_clear) {
  return {CommandInfo<T>::id, [check_and_clear](I_GameCommand& c) { check_and_clear(dynamic_cast<T&>(c)); }};
}

std::vector<DefaultRow> DefaultsTable() {
  std::vector<DefaultRow> rows;
  for (int id : kNoteResultIds) {
    rows.push_back({id, [](I_GameCommand& command) {
                      auto& c = dynamic_cast<NoteResultCmd&>(command);
                      EXPECT_EQ(c.NoteIndex, -1);
                      EXPECT_TRUE(c.m_need_to_net);
                      EXPECT_TRUE(c.m_need_to_local);
                      c.NoteIndex = 0;
                      c.m_need_to_net = c.m_need_to_local = false;
                    }});
  }
  auto first_result = [](auto& c) {
    EXPECT_EQ(c.FirstResult, -1);
    c.FirstResult = 0;
  };
  rows.push_back(Default<TouchNoteResultCmd>(first_result));
  rows.push_back(Default<PveNoteResultCmd>(first_result));
  auto bar_index = [](auto& c) {
    EXPECT_EQ(c.BarIndex, -1);
    c.BarIndex = 0;
  };
  rows.push_back(Default<NoteBarResultCmd>(bar_index));
  rows.push_back(Default<CoupleBarResultCmd>(bar_index));
  rows.push_back(Default<DynamicBeatResultCmd>([](auto& c) {
    EXPECT_EQ(c.BarIndex, -1);
    EXPECT_EQ(c.BeatIndex, -1);
    EXPECT_EQ(c.Result, -1);
    c.BarIndex = c.BeatIndex = c.Result = 0;
  }));
  rows.push_back(Default<R2BeatSyncStateCmd>([](auto& c) {
    EXPECT_EQ(c.baridx, -1);
    EXPECT_EQ(c.noteidx, -1);
    EXPECT_EQ(c.result, -1);
    c.baridx = c.noteidx = c.result = 0;
  }));
  auto assist_use = [](auto& c) {
    EXPECT_EQ(c.ItemStartBar, -1);
    EXPECT_TRUE(c.IsSkill);
    c.ItemStartBar = 0;
    c.IsSkill = false;
  };
  rows.push_back(Default<AssistEquipUseCmd>(assist_use));
  rows.push_back(Default<AnswerAssistEquipUseCmd>(assist_use));
  rows.push_back(Default<BombermanMoveCommand>([](auto& c) {
    EXPECT_EQ(c.Action, -1);
    c.Action = 0;
  }));
  rows.push_back(Default<CSurvivalSyncReplyCmd>([](auto& c) {
    EXPECT_EQ(c.Pos, -1);
    c.Pos = 0;
  }));
  rows.push_back(Default<FightModePowerSyncCmd>([](auto& c) {
    EXPECT_EQ(c.DetBarIndex, -1);
    c.DetBarIndex = 0;
  }));
  rows.push_back(Default<SelectGroupResultCmd>([](auto& c) {
    EXPECT_EQ(c.pos, -1);
    c.pos = 0;
  }));
  rows.push_back(Default<SendQuestionCmd>([](auto& c) {
    EXPECT_EQ(c.m_question_info.id, -1);
    c.m_question_info.id = 0;
  }));
  auto vote = [](auto& c) {
    EXPECT_EQ(c.voteIdx, -1);
    EXPECT_EQ(c.voteType, -1);
    c.voteIdx = c.voteType = 0;
  };
  rows.push_back(Default<SpyVoteCountCmd>(vote));
  rows.push_back(Default<SpyVotePlayersCmd>(vote));
  rows.push_back(Default<SyncFrameOverCommand>([](auto& c) {
    EXPECT_EQ(c.Frame, -1);
    EXPECT_EQ(c.sendFrame, -1);
    c.Frame = c.sendFrame = 0;
  }));
  rows.push_back(Default<TestLatencyCommand>([](auto& c) {
    EXPECT_TRUE(c.canBroadCast);
    EXPECT_EQ(c.sendFrame, -1);
    EXPECT_EQ(c.serverReceiveFrame, -1);
    c.canBroadCast = false;
    c.sendFrame = c.serverReceiveFrame = 0;
  }));
  rows.push_back(Default<TrackLongNoteAddSorceCmd>([](auto& c) {
    EXPECT_EQ(c.notelevelresult, -1);
    c.notelevelresult = 0;
  }));
  rows.push_back(Default<ImpactShowTimeCmd>([](auto& c) {
    EXPECT_TRUE(c.m_begin_or_end);
    c.m_begin_or_end = false;
  }));
  rows.push_back(Default<TouchSegComboCmd>([](auto& c) {
    EXPECT_TRUE(c.Succ);
    c.Succ = false;
  }));
  rows.push_back(Default<ParkourPauseCmd>([](auto& c) {
    EXPECT_TRUE(c.IntoPause);
    c.IntoPause = false;
  }));
  rows.push_back(Default<ParkourFulminicCmd>([](auto& c) {
    EXPECT_TRUE(c.IntoFulminic);
    EXPECT_EQ(c.SpeedFactor, 1.0f);
    c.IntoFulminic = false;
    c.SpeedFactor = 0.0f;
  }));
  rows.push_back(Default<ParkourChangeSpeedCmd>([](auto& c) {
    EXPECT_EQ(c.SpeedFactor, 1.0f);
    c.SpeedFactor = 0.0f;
  }));
  rows.push_back(Default<IngameSpecialiseCmd>([](auto& c) {
    EXPECT_TRUE(c.m_isNeedToNet);
    EXPECT_TRUE(c.m_isNeedToLocal);
    EXPECT_EQ(c.m_data.Size(), 0u);
    EXPECT_EQ(c.m_data.Capacity(), 128u);
    c.m_isNeedToNet = c.m_isNeedToLocal = false;
  }));
  return rows;
}

TEST(CommandModel, EveryFieldStartsAtItsDefault) {
  RegisterDescriptions();
  const std::vector<DefaultRow> defaults = DefaultsTable();
  for (const CommandRow& row : CommandRows()) {
    SCOPED_TRACE(row.name);
    Owned command = Create(row.id);
    EXPECT_EQ(command->GetPlayerId(), PlayerId(0));
    for (const DefaultRow& entry : defaults) {
      if (entry.id == row.id) entry.check_and_clear(*command);
    }
    // With the defaults of the table cleared, every field is zero, false or
    // empty: each of those writes only 0 bytes.
    const std::vector<std::uint8_t> bytes = FieldBytes(*command);
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

struct Flags {
  bool net = true;
  bool local = true;
  bool special = false;
};

TEST(CommandModel, TheFlagsOfEveryClass) {
  const std::map<int, Flags> expected = {
      {39, {false, true, false}},                                // AnswerSelectBoxCmd
      {43, {true, false, false}},  {106, {true, false, false}},  // CoupleNoteStatus, NetDelayTest
      {103, {true, false, false}}, {23, {true, false, false}},   // PlayerHangUp, TimeReply
      {82, {true, true, true}},    {83, {true, true, true}},     // the beauty-dancer votes
      {50, {true, true, true}},    {47, {true, true, true}},     // BombermanMove, JumpToEndExibition
      {49, {true, true, true}},    {48, {true, true, true}},     // SyncFrameOver, TestLatency
  };
  int special = 0;
  for (const CommandRow& row : CommandRows()) {
    SCOPED_TRACE(row.name);
    Owned command = Create(row.id);
    const auto found = expected.find(row.id);
    const Flags flags = found != expected.end() ? found->second : Flags{};
    EXPECT_EQ(command->IsNeedToNet(), flags.net);
    EXPECT_EQ(command->IsNeedToLocal(), flags.local);
    EXPECT_EQ(command->IsSpecialCommand(), flags.special);
    special += command->IsSpecialCommand() ? 1 : 0;
  }
  EXPECT_EQ(special, 6);
}

TEST(CommandModel, TheFieldBackedFlags) {
  // Each note result answers from its own two fields.
  for (int id : kNoteResultIds) {
    SCOPED_TRACE(id);
    Owned command = Create(id);
    auto& note = dynamic_cast<NoteResultCmd&>(*command);
    EXPECT_FALSE(note.IsKeyNote());
    note.m_need_to_net = false;
    EXPECT_FALSE(command->IsNeedToNet());
    EXPECT_TRUE(command->IsNeedToLocal());
    note.m_need_to_local = false;
    note.m_IsKeyNote = true;
    EXPECT_FALSE(command->IsNeedToLocal());
    EXPECT_TRUE(note.IsKeyNote());
  }
  IngameSpecialiseCmd specialise;
  specialise.m_isNeedToLocal = false;
  EXPECT_TRUE(specialise.IsNeedToNet());
  EXPECT_FALSE(specialise.IsNeedToLocal());
  specialise.m_isNeedToNet = false;
  EXPECT_FALSE(specialise.IsNeedToNet());
}

TEST(CommandModel, AddResultKeepsTheFirstEntryOfAKey) {
  CoupleTouchDiceResultCmd dice;
  dice.AddResult(PlayerId(7), 3);
  dice.AddResult(PlayerId(-2), 5);
  dice.AddResult(PlayerId(7), 6);
  const std::map<PlayerId, std::int32_t> expected = {{PlayerId(-2), 5}, {PlayerId(7), 3}};
  EXPECT_EQ(*dice.GetResults(), expected);
  EXPECT_EQ(dice.GetResults(), &dice.results);
}

TEST(CommandModel, AWatcherRecordGoesInAndComesBackEqual) {
  GameWatcherInfo given;
  given.m_player_id = 0x123456789;
  given.m_name = "watcher";
  given.m_is_gm = true;
  given.m_items.m_props = {{11, 1}, {12, 2}};
  given.m_items.m_props_2 = {{13, 3}};
  given.m_items.m_items_3 = {ItemListEntry{{1, 2, 3, 4, 5, 6}}};
  given.m_value = 77;
  given.m_text = "text";
  given.m_by_watcher_id = -9;
  AddWatcherCmd command;
  command.SetWatcherInfo(given);
  EXPECT_EQ(command.GetPlayerId(), PlayerId(0x123456789));
  EXPECT_EQ(command.GetByWatcherId(), PlayerId(-9));
  EXPECT_EQ(command.GetPropList()->m_props, given.m_items.m_props);
  EXPECT_TRUE(command.m_is_gm);
  GameWatcherInfo back;
  command.GetWatcherInfo(back);
  EXPECT_EQ(back, given);
}

// Changing a clone leaves the command it was made from as it was.
TEST(CommandModel, AClonesContainersAreItsOwn) {
  RegisterDescriptions();
  BeautyDancerVoteResultCmd votes;
  votes.voteMap = {{PlayerId(1), PlayerId(10)}};
  CoupleTouchDiceResultCmd dice;
  dice.AddResult(PlayerId(2), 4);
  ChineseValentineConditionCmd conditions;
  conditions.ChineseValentineConditionData = {{1, 2, 3, 4, 5, 6, 7, "desc"}};
  {
    Owned clone(votes.Clone());
    ASSERT_TRUE(typeid(*clone) == typeid(BeautyDancerVoteResultCmd));
    auto& copy = static_cast<BeautyDancerVoteResultCmd&>(*clone);
    EXPECT_EQ(copy, votes);
    copy.voteMap[PlayerId(1)] = PlayerId(11);
    copy.voteMap[PlayerId(3)] = PlayerId(12);
    EXPECT_EQ(votes.voteMap, (std::map<PlayerId, PlayerId>{{PlayerId(1), PlayerId(10)}}));
  }
  {
    Owned clone(dice.Clone());
    auto& copy = dynamic_cast<CoupleTouchDiceResultCmd&>(*clone);
    copy.GetResults()->begin()->second = 6;
    copy.AddResult(PlayerId(5), 1);
    EXPECT_EQ(dice.results, (std::map<PlayerId, std::int32_t>{{PlayerId(2), 4}}));
  }
  {
    Owned clone(conditions.Clone());
    auto& copy = dynamic_cast<ChineseValentineConditionCmd&>(*clone);
    copy.ChineseValentineConditionData.front().desc = "changed";
    copy.ChineseValentineConditionData.emplace_back();
    ASSERT_EQ(conditions.ChineseValentineConditionData.size(), 1u);
    EXPECT_EQ(conditions.ChineseValentineConditionData.front().desc, "desc");
  }
}

// Every class's clone is of its class with equal fields, the base's included.
TEST(CommandModel, EveryCloneIsOfItsClassWithEqualFields) {
  RegisterDescriptions();
  for (const CommandRow& row : CommandRows()) {
    SCOPED_TRACE(row.name);
    Owned command = Create(row.id);
    row.fill(*command);
    Owned clone(command->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), command.get());
    EXPECT_TRUE(row.is_class(*clone));
    EXPECT_TRUE(row.equal(*clone, *command));
    EXPECT_EQ(clone->GetPlayerId(), command->GetPlayerId());
    EXPECT_EQ(FieldBytes(*clone), FieldBytes(*command));
  }
}

}  // namespace
