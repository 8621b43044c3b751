// The command table and the creator registry.
#include "game_command/command_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "corekit/stand_in.h"
#include "game_command/tests/command_test_support.h"

namespace {

using namespace command_tests;

// Both the class behind each id and the id and name the object reports must match the row. The
// second object is made while the first is still held, so a reused block cannot make the two
// pointers equal.
TEST(CommandRegistry, EveryRowCreatesItsClassWithItsIdAndName) {
  ASSERT_EQ(CommandRows().size(), 123u);
  std::set<int> ids;
  for (const CommandRow& row : CommandRows()) {
    SCOPED_TRACE(row.name);
    ids.insert(row.id);
    Owned first = Create(row.id);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(row.is_class(*first));
    EXPECT_EQ(first->GetCommandId(), row.id);
    EXPECT_EQ(first->GetCommandName(), row.name);
    EXPECT_EQ(first->GetPlayerId(), PlayerId(0));
    // Each creation is a new object.
    Owned second = Create(row.id);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(row.is_class(*second));
  }
  // A set drops duplicates, so 123 ids left from 123 rows means that no two rows share one.
  EXPECT_EQ(ids.size(), 123u);
}

TEST(CommandRegistry, AnIdWithoutACreatorGivesNullAndOneLine) {
  // A gap, a negative id, one past 126, one below 500, one past 502.
  for (int id : {3, 24, 27, -1, 127, 499, 503}) {
    SCOPED_TRACE(id);
    // Made anew for each id, so the single line expected below belongs to this call alone.
    corekit::LogCapture log;
    EXPECT_EQ(CGameCommandCreatorFactor::Instance().CreateCommand(id), nullptr);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "CGameCommandCreatorFactor CreateCommand NULL " + std::to_string(id) + "\n");
    EXPECT_EQ(lines[0].category, 10);
    EXPECT_EQ(lines[0].level, 400);
  }
}

TEST(CommandRegistry, ASecondRegisterReplacesTheCreator) {
  CGameCommandCreatorFactor& factor = CGameCommandCreatorFactor::Instance();
  // The creators are static because the registry is handed their addresses and outlives this test;
  // 700 is still registered when it ends.
  static CGameCommandCreator<TimeReqCmd> replacement;
  static CGameCommandCreator<SpyVotePlayersCmd> original;
  factor.Register(126, &replacement);
  {
    Owned command = Create(126);
    ASSERT_NE(command, nullptr);
    // Id 126 now yields a TimeReqCmd, which reports its own id, 22, not the id it was asked for.
    EXPECT_EQ(command->GetCommandId(), 22);
  }
  // The registry is shared by the whole process, so 126 must get its class back or the test over
  // all rows would fail after this one.
  factor.Register(126, &original);
  EXPECT_EQ(Create(126)->GetCommandName(), "CMD_SpyVotePlayers");
  // An id outside the table takes a creator too.
  factor.Register(700, &replacement);
  EXPECT_EQ(Create(700)->GetCommandName(), "CMD_TimeReqCmd");
}

}  // namespace
