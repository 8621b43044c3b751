#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "corekit/rumo_registry.h"
#include "corekit/stand_in.h"
#include "os/tick.h"

namespace {

struct CountingTimer final : ITimerCallback {
  void OnTimer(void* user) override {
    ++fired;
    last_user = user;
    if (on_timer) on_timer();
  }
  void Release() override { ++released; }
  int fired = 0, released = 0;
  void* last_user = nullptr;
  std::function<void()> on_timer;
};

struct Source final : IEventSource {
  void OnAttach(IEventSelector* s) override { attached = s; }
  void OnDetach(IEventSelector*) override { attached = nullptr; }
  void OnSelect() override {
    ++turns;
    if (on_select) on_select();
  }
  IEventSelector* attached = nullptr;
  int turns = 0;
  std::function<void()> on_select;
};

struct Callback final : IEventSelectorCallback {
  void OnSelect(int, int) override { ++passes; }
  int passes = 0;
};

class Selector : public ::testing::Test {
 protected:
  void SetUp() override { os::UseManualClock(1000); }
  void TearDown() override { os::UseRealClock(); }
  IEventSelector* selector = _GetRumoRegistry()->GetEventSelector();
};

TEST_F(Selector, RepeatingTimersFollowTheRegistryClock) {
  CountingTimer timer;
  int user = 0;
  const std::uint64_t id = selector->AddRepeatingTimer(1000, 1, &timer, &user);
  EXPECT_NE(id, 0u);
  os::AdvanceManualClock(999);
  selector->Run(0);
  EXPECT_EQ(timer.fired, 0);
  os::AdvanceManualClock(1);
  EXPECT_EQ(selector->Run(0), 1);
  EXPECT_EQ(timer.fired, 1);
  EXPECT_EQ(timer.last_user, &user);
  // Late by several periods: fired once, the next period counted from then.
  os::AdvanceManualClock(5500);
  selector->Run(0);
  EXPECT_EQ(timer.fired, 2);
  os::AdvanceManualClock(999);
  selector->Run(0);
  EXPECT_EQ(timer.fired, 2);
  os::AdvanceManualClock(1);
  selector->Run(0);
  EXPECT_EQ(timer.fired, 3);

  selector->RemoveTimer(id);
  EXPECT_EQ(timer.released, 1);
  selector->RemoveTimer(id);  // unknown now
  EXPECT_EQ(timer.released, 1);
  os::AdvanceManualClock(5000);
  selector->Run(0);
  EXPECT_EQ(timer.fired, 3);
}

TEST_F(Selector, ATimerMayRemoveAnotherDueInTheSamePass) {
  CountingTimer first, second;
  std::uint64_t second_id = 0;
  first.on_timer = [&] { selector->RemoveTimer(second_id); };
  const std::uint64_t first_id = selector->AddRepeatingTimer(10, 3, &first, nullptr);
  second_id = selector->AddRepeatingTimer(10, 3, &second, nullptr);
  os::AdvanceManualClock(10);
  selector->Run(0);
  EXPECT_EQ(first.fired, 1);
  EXPECT_EQ(second.fired, 0);
  EXPECT_EQ(second.released, 1);
  selector->RemoveTimer(first_id);
}

TEST_F(Selector, EveryPassTellsTheCallbacksAndGivesEachSourceATurn) {
  Callback callback;
  Source a, b;
  selector->AddCallback(&callback, 0);
  selector->AddSource(&a, 0);
  selector->AddSource(&a, 0);  // kept once
  selector->AddSource(&b, 0);
  EXPECT_EQ(a.attached, selector);
  selector->Run(0);
  EXPECT_EQ(callback.passes, 1);
  EXPECT_EQ(a.turns, 1);
  EXPECT_EQ(b.turns, 1);
  // A source that removes another during its turn: the other gets none.
  a.on_select = [&] { selector->RemoveSource(&b); };
  selector->Run(0);
  EXPECT_EQ(b.turns, 1);
  EXPECT_EQ(b.attached, nullptr);
  selector->RemoveSource(&a);
  selector->RemoveCallback(&callback);
  selector->Run(0);
  EXPECT_EQ(callback.passes, 2);
  EXPECT_EQ(a.turns, 2);
}

TEST_F(Selector, WakeFromAnotherThreadEndsTheWait) {
  std::thread waker([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    selector->Wake();
  });
  const auto start = std::chrono::steady_clock::now();
  selector->Run(60000);
  const auto waited = std::chrono::steady_clock::now() - start;
  waker.join();
  EXPECT_LT(waited, std::chrono::seconds(30));
}

// A Wake that comes while no pass waits (the frame thread busy) is not lost:
// the next wait ends at once, and so does the one after a Wake from another
// thread that raced with it. Once the last Wake is taken (a raced one may
// end a wait or two early), a wait without a Wake still waits.
TEST_F(Selector, AWakeBeforeTheWaitEndsItAtOnce) {
  const auto timed = [this](std::uint32_t wait_ms) {
    const auto start = std::chrono::steady_clock::now();
    selector->Run(wait_ms);
    return std::chrono::steady_clock::now() - start;
  };
  selector->Wake();
  EXPECT_LT(timed(60000), std::chrono::seconds(30));
  for (int i = 0; i < 200; ++i) {
    std::thread waker([this] { selector->Wake(); });
    EXPECT_LT(timed(60000), std::chrono::seconds(30)) << i;
    waker.join();
  }
  for (int i = 0; i < 3; ++i) timed(1);
  EXPECT_GE(timed(50), std::chrono::milliseconds(40));
}

// The earliest of timers whose dues lie on both sides of the clock's wrap
// is the one before it; each fires when due, after another is added or
// removed as well.
TEST_F(Selector, TimersAcrossTheClocksWrapFireInTurn) {
  os::UseManualClock(0xFFFFFFF0u);
  CountingTimer soon, later, added;
  const std::uint64_t later_id = selector->AddRepeatingTimer(40, 1, &later, nullptr);  // due past the wrap
  const std::uint64_t soon_id = selector->AddRepeatingTimer(10, 1, &soon, nullptr);    // due before it
  os::AdvanceManualClock(10);
  selector->Run(0);
  EXPECT_EQ(soon.fired, 1);
  EXPECT_EQ(later.fired, 0);
  selector->RemoveTimer(soon_id);
  const std::uint64_t added_id = selector->AddRepeatingTimer(5, 1, &added, nullptr);
  os::AdvanceManualClock(5);
  selector->Run(0);
  EXPECT_EQ(added.fired, 1);
  EXPECT_EQ(later.fired, 0);
  os::AdvanceManualClock(25);
  selector->Run(0);
  EXPECT_EQ(later.fired, 1);
  EXPECT_EQ(soon.fired, 1);
  selector->RemoveTimer(added_id);
  selector->RemoveTimer(later_id);
}

TEST_F(Selector, ADueTimerCutsTheWaitShort) {
  os::UseRealClock();
  CountingTimer timer;
  const std::uint64_t id = selector->AddRepeatingTimer(50, 1, &timer, nullptr);
  const auto start = std::chrono::steady_clock::now();
  while (timer.fired == 0) selector->Run(60000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  selector->RemoveTimer(id);
}

}  // namespace

namespace {

TEST(LoopSource, RunsTheSchedulerOnEveryPassUntilStopped) {
  IRumoRegistry* registry = _GetRumoRegistry();
  IEventSelector* selector = registry->GetEventSelector();
  ILoopSource* loop = registry->GetLoopSource();
  EXPECT_EQ(loop->GetSource(1), nullptr);
  selector->AddSource(loop->GetSource(0), 0);
  int runs = 0;
  corekit::StartTask([&](TaskToken&) { ++runs; });
  selector->Run(0);
  EXPECT_EQ(runs, 1);
  loop->Stop();  // leaves the selector
  corekit::StartTask([&](TaskToken&) { ++runs; });
  selector->Run(0);
  EXPECT_EQ(runs, 1);
  selector->AddSource(loop->GetSource(0), 0);
  selector->Run(0);
  EXPECT_EQ(runs, 2);
  loop->Stop();
}

}  // namespace
