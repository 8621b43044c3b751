// The commands' per-class pools: what the creators, Clone and Release take
// and give back, on any thread.
#include "game_command/command_pool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game_command/command_registry.h"
#include "game_command/tests/command_test_support.h"

namespace {

using namespace command_tests;

TEST(CommandPool, ReleasedCommandsBlocksAreReused) {
  RegisterDescriptions();
  using Notes = CommandPool<NoteResultCmd>;
  I_GameCommand* first = CGameCommandCreatorFactor::Instance().CreateCommand(1);
  I_GameCommand* clone = first->Clone();
  EXPECT_EQ(Notes::LiveCount(), 2);
  const std::int32_t blocks = Notes::Blocks().BlockCount();
  clone->Release();
  first->Release();
  EXPECT_EQ(Notes::LiveCount(), 0);
  for (int round = 0; round < 3; ++round) {
    Owned again = Create(1);
    Owned copy(again->Clone());
    EXPECT_TRUE(again.get() == first || again.get() == clone);
    EXPECT_TRUE(copy.get() == first || copy.get() == clone);
    // A reused block holds a fresh command.
    EXPECT_EQ(static_cast<NoteResultCmd&>(*again).NoteIndex, -1);
    static_cast<NoteResultCmd&>(*again).NoteIndex = 9;
  }
  EXPECT_EQ(Notes::Blocks().BlockCount(), blocks);
  // Each class has a pool of its own; new and delete go through it too.
  auto* base = new GameCommandBase();
  EXPECT_EQ(CommandPool<GameCommandBase>::LiveCount(), 1);
  delete base;
  EXPECT_EQ(CommandPool<GameCommandBase>::LiveCount(), 0);
  EXPECT_EQ(Notes::LiveCount(), 0);
}

// A class derived outside the table has no pool: the heap is its.
struct LargerNote final : NoteResultCmd {
  std::int32_t more[8] = {};
};

TEST(CommandPool, AClassOfAnotherSizeGetsTheHeap) {
  using Notes = CommandPool<NoteResultCmd>;
  I_GameCommand* larger = new LargerNote();
  EXPECT_EQ(Notes::LiveCount(), 0);
  larger->Release();
  EXPECT_EQ(Notes::LiveCount(), 0);
  EXPECT_EQ(new (std::nothrow) LargerNote(), nullptr);
  auto* note = new (std::nothrow) NoteResultCmd();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(Notes::LiveCount(), 1);
  note->Release();
  EXPECT_EQ(Notes::LiveCount(), 0);
}

TEST(CommandPool, CommandsAreMadeAndReleasedOnAnyThread) {
  using Dj = CommandPool<DjNoteResultCmd>;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      std::vector<I_GameCommand*> held;
      for (int i = 0; i < 2000; ++i) {
        auto* command = new DjNoteResultCmd();
        command->LocalTime = t * 10000 + i;
        held.push_back(command);
        if (i % 3 == 0) held.push_back(command->Clone());
        if (held.size() > 50) {
          for (I_GameCommand* c : held) c->Release();
          held.clear();
        }
      }
      for (I_GameCommand* c : held) c->Release();
    });
  for (std::thread& t : threads) t.join();
  // Each thread's kept blocks went back to the pool when it ended.
  EXPECT_EQ(Dj::LiveCount(), 0);
  EXPECT_EQ(Dj::Blocks().LiveCount(), 0);
  EXPECT_LE(Dj::Blocks().BlockCount(), 4 * 70);
}

#if defined(__SANITIZE_ADDRESS__)
// Its first word is the pool's link: the sanitizers report the stale object
// (the vptr check) or its poisoned fields.
TEST(CommandPoolDeathTest, AReleasedCommandIsReportedWhenUsed) {
  auto* note = new NoteResultCmd();
  note->Release();
  EXPECT_DEATH(note->BarIndex = 4, "use-after-poison|invalid vptr");
}
#endif

}  // namespace
