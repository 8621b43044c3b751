// The registry's task scheduler as the module reaches it.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "os/tick.h"

namespace {

// Tick value at which the manual clock of each test starts. Logged times are counted from it, so
// tick 1029 is written as @29.
constexpr std::uint32_t kStart = 1000;

// Puts the scheduler on a manual clock, so that a sleep ends by AdvanceManualClock and not by real
// time. The scheduler belongs to the process-wide registry and is shared by the tests.
class TaskScheduler : public testing::Test {
 protected:
  void SetUp() override { os::UseManualClock(kStart); }
  void TearDown() override {
    // Each test has to bring its tasks to an end. Their bodies refer to locals of the test, and a
    // leftover one would run in a later test after those locals are gone.
    EXPECT_EQ(corekit::LiveTaskCount(), 0);
    os::UseRealClock();
  }

  ITaskScheduler& scheduler_ = *g_GetRumoRegistry()->GetTaskScheduler();
  std::vector<std::string> log_;
};

// Starting a task merely queues it: the log stays empty until the pass.
TEST_F(TaskScheduler, TasksRunOnlyInPassesInTheOrderTheyWereStarted) {
  const std::uint32_t a = corekit::StartTask([&](TaskToken&) {
    log_.push_back("a");
    // Started inside a pass, it runs later in the same pass.
    corekit::StartTask([&](TaskToken&) { log_.push_back("c"); });
  });
  const std::uint32_t b = corekit::StartTask([&](TaskToken&) { log_.push_back("b"); });
  // 0 is what StartTask returns for a refused task, as the last check shows, so a real id must
  // differ from it.
  EXPECT_NE(a, 0u);
  EXPECT_GT(b, a);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(scheduler_.GetCurrentTask(), nullptr);
  // The count includes c, which a queued behind b while the pass was running.
  EXPECT_EQ(corekit::RunTaskPass(), 3);
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(corekit::RunTaskPass(), 0);
  EXPECT_EQ(scheduler_.StartTask(nullptr), 0u);
}

TEST_F(TaskScheduler, SleepersWakeEarliestFirstOnceTheClockReachesTheirTime) {
  // Starts a task that sleeps once and then logs its name with the time at which it went on.
  const auto sleeper = [&](const char* name, std::uint32_t ms) {
    corekit::StartTask([this, name, ms](TaskToken& token) {
      token.Task()->Sleep(token, ms);
      log_.push_back(std::string(name) + "@" + std::to_string(os::GetTickCount() - kStart));
    });
  };
  sleeper("late", 30);
  sleeper("first10", 10);
  sleeper("second10", 10);
  sleeper("yield", 0);
  // Brings the four tasks as far as their Sleep; their deadlines count from here, at time 0.
  corekit::RunTaskPass();
  EXPECT_TRUE(log_.empty());
  // Sleeping 0 waits for the next pass, not for the clock.
  corekit::RunTaskPass();
  EXPECT_EQ(log_, (std::vector<std::string>{"yield@0"}));
  // At 29 both 10 ms sleepers are overdue and wake in the order they were started, while the 30 ms
  // one has 1 ms left.
  os::AdvanceManualClock(29);
  corekit::RunTaskPass();
  EXPECT_EQ(log_, (std::vector<std::string>{"yield@0", "first10@29", "second10@29"}));
  // The clock now stands exactly on the deadline, which is enough to wake the sleeper.
  os::AdvanceManualClock(1);
  corekit::RunTaskPass();
  EXPECT_EQ(log_.back(), "late@30");
}

TEST_F(TaskScheduler, AnEndlessSleepIsNotTakenForOneThatIsOverdue) {
  // In 32 bits, 1000 + 0xFFFFFFFF wraps to 999, a time already past. A plain comparison of
  // deadlines would wake this task in the next pass.
  const std::uint32_t id = corekit::StartTask([](TaskToken& token) { token.Task()->Sleep(token, 0xFFFFFFFFu); });
  corekit::RunTaskPass();
  os::AdvanceManualClock(1);
  corekit::RunTaskPass();
  EXPECT_EQ(corekit::LiveTaskCount(), 1);
  // No deadline will end this sleep, so a resume has to, or TearDown would find a live task.
  scheduler_.ResumeTask(id);
  corekit::RunTaskPass();
}

TEST_F(TaskScheduler, ResumedTasksRunInTheOrderOfTheResumesAndSleepersWakeEarly) {
  std::uint32_t ids[3] = {};
  for (int i = 0; i < 3; ++i) {
    ids[i] = corekit::StartTask([this, i](TaskToken& token) {
      if (i == 1) {
        // The manual clock stands still in this test, so nothing but a resume can end this sleep.
        token.Task()->Sleep(token, 60000);
      } else {
        token.Task()->Suspend(token);
      }
      log_.push_back(std::to_string(i));
    });
  }
  // All three must have reached their wait before they can be resumed.
  corekit::RunTaskPass();
  EXPECT_TRUE(scheduler_.ResumeTask(ids[2]));
  EXPECT_TRUE(scheduler_.ResumeTask(ids[1]));
  EXPECT_TRUE(scheduler_.ResumeTask(ids[0]));
  // Queued already: a second resume changes nothing.
  EXPECT_FALSE(scheduler_.ResumeTask(ids[0]));
  corekit::RunTaskPass();
  EXPECT_EQ(log_, (std::vector<std::string>{"2", "1", "0"}));
  // Ended tasks and ids never handed out are unknown.
  EXPECT_FALSE(scheduler_.ResumeTask(ids[0]));
  EXPECT_FALSE(scheduler_.ResumeTask(0));
}

// Resuming a held task (no id to look up) follows the same rules.
TEST_F(TaskScheduler, AHeldTaskIsResumedByTheRulesOfAResumeById) {
  // Pointers the tasks leave behind for the test. They are used while the tasks still wait, up to
  // the pass that ends them.
  ITask* tasks[2] = {};
  // Starts as true, so the false expected below has to come from a call to Resume.
  bool resumed_itself = true;
  for (int i = 0; i < 2; ++i) {
    corekit::StartTask([&, i](TaskToken& token) {
      tasks[i] = token.Task();
      resumed_itself = token.Task()->Resume();
      if (i == 0) {
        token.Task()->Suspend(token);
      } else {
        token.Task()->Sleep(token, 60000);
      }
      log_.push_back(std::to_string(i));
    });
  }
  corekit::RunTaskPass();
  EXPECT_FALSE(resumed_itself);  // the running task is not waiting
  EXPECT_TRUE(tasks[1]->Resume());
  EXPECT_TRUE(tasks[0]->Resume());
  EXPECT_FALSE(tasks[0]->Resume());  // queued already
  corekit::RunTaskPass();
  EXPECT_EQ(log_, (std::vector<std::string>{"1", "0"}));
}

TEST_F(TaskScheduler, OnlyTheRunningTaskWaitsAndOnlyOnItsOwnToken) {
  ITask* other = nullptr;
  TaskToken* other_token = nullptr;
  // Started first, so that its pointer and token are already set when the second task uses them.
  // The token is a parameter of a suspended body and stays valid while that body waits.
  const std::uint32_t other_id = corekit::StartTask([&](TaskToken& token) {
    other = token.Task();
    other_token = &token;
    token.Task()->Suspend(token);
  });
  corekit::StartTask([&](TaskToken& token) {
    // The running task resuming itself, waiting on another's token, and
    // making another task wait are all refused at once.
    EXPECT_FALSE(scheduler_.ResumeTask(token.Task()->GetId()));
    // A refused wait returns at once. If either call did wait, the body would not reach its log
    // line in this pass.
    token.Task()->Sleep(*other_token, 10);
    other->Suspend(*other_token);
    log_.push_back("went on");
  });
  // Must be in place before the pass, which is when the refusals are logged.
  corekit::LogCapture capture;
  corekit::RunTaskPass();
  EXPECT_EQ(log_, (std::vector<std::string>{"went on"}));
  EXPECT_TRUE(capture.Contains("Sleep refused"));
  EXPECT_TRUE(capture.Contains("Suspend refused"));
  // The refused calls left this task suspended as before, so one resume lets it finish.
  scheduler_.ResumeTask(other_id);
  corekit::RunTaskPass();
}

// Keeps the id and not the pointer, because the task is ending when it is reported. Comparing it
// with GetCurrentTask shows whether the call comes while that task is still the current one.
class RecordingNotifier final : public ITaskFinishNotifier {
 public:
  void OnTaskFinish(ITaskScheduler* scheduler, ITask* task, std::uint32_t result) override {
    calls.push_back({task->GetId(), scheduler->GetCurrentTask() == task, result});
  }
  struct Call {
    std::uint32_t task;
    bool on_the_task;
    std::uint32_t result;
  };
  std::vector<Call> calls;
};

TEST_F(TaskScheduler, TheFinishNotifierIsToldOnceOnTheEndingTaskEvenAfterAnException) {
  // The tasks hold its address, so it has to outlive both of them; the second pass ends the last
  // one.
  RecordingNotifier notifier;
  const std::uint32_t plain = corekit::StartTask([&](TaskToken& token) {
    token.Task()->SetFinishNotifier(&notifier);
    EXPECT_EQ(token.Task()->GetFinishNotifier(), &notifier);
    token.Task()->Sleep(token, 5);
  });
  const std::uint32_t throwing = corekit::StartTask([&](TaskToken& token) {
    token.Task()->SetFinishNotifier(&notifier);
    throw std::runtime_error("body failed");
  });
  corekit::LogCapture capture;
  corekit::RunTaskPass();
  // The throwing task was started second but is reported first, because the other one is still
  // asleep for 5 ms. ASSERT stops the test here before an empty vector is indexed.
  ASSERT_EQ(notifier.calls.size(), 1u);
  EXPECT_EQ(notifier.calls[0].task, throwing);
  EXPECT_TRUE(capture.Contains("task " + std::to_string(throwing) + " ended by an exception"));
  os::AdvanceManualClock(5);
  corekit::RunTaskPass();
  ASSERT_EQ(notifier.calls.size(), 2u);
  EXPECT_EQ(notifier.calls[1].task, plain);
  EXPECT_TRUE(notifier.calls[1].on_the_task);
  // A body that simply returns gives the result 0.
  EXPECT_EQ(notifier.calls[1].result, 0u);
}

TEST_F(TaskScheduler, APassInsideATaskDoesNothing) {
  // Starts at -1, so a 0 afterwards shows that the nested call was made and ran nothing. The empty
  // task it found queued is left to the outer pass, which therefore counts 2.
  int inner = -1;
  corekit::StartTask([&](TaskToken&) {
    corekit::StartTask([](TaskToken&) {});
    inner = corekit::RunTaskPass();
  });
  EXPECT_EQ(corekit::RunTaskPass(), 2);
  EXPECT_EQ(inner, 0);
}

TEST_F(TaskScheduler, StackFramesSurviveTheSwitches) {
  // Locals of several waiting tasks stay intact while the others run; under
  // AddressSanitizer every switch is checked too.
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(corekit::StartTask([this, i](TaskToken& token) {
      char frame[512];
      // The pattern differs between tasks at every index: for the same k, two tasks are 31, 62 or
      // 93 apart. A frame overwritten by another task's would be noticed.
      for (int k = 0; k < 512; ++k) frame[k] = static_cast<char>(i * 31 + k);
      // At 1000 characters the text lies on the heap, while the string object that points to it
      // lies on the task's stack.
      std::string heap(1000, static_cast<char>('a' + i));
      token.Task()->Suspend(token);
      int damaged = 0;
      // Adds 1 for each byte that changed. An intact fourth task logs 0 and the letter 'a' + 3,
      // hence "0d".
      for (int k = 0; k < 512; ++k) damaged += frame[k] != static_cast<char>(i * 31 + k);
      log_.push_back(std::to_string(damaged) + heap.substr(0, 1));
    }));
  }
  corekit::RunTaskPass();
  // Resumed from last to first, so the stacks are entered again in a different order from the one
  // in which they were left.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) scheduler_.ResumeTask(*it);
  corekit::RunTaskPass();
  EXPECT_EQ(log_, (std::vector<std::string>{"0d", "0c", "0b", "0a"}));
}

// A task starts on a stack aligned as calls expect it (a 16-byte local lies
// on 16 bytes; the C library's formatting, which relies on it, runs), and an
// exception thrown after a switch unwinds the frames that made it.
TEST_F(TaskScheduler, ATaskRunsOnAnAlignedStackAndUnwindsAcrossItsSwitches) {
  // Starts at a value that would fail the check, so the 0 must have been written by the task.
  std::uintptr_t offset = 1;
  std::string formatted, caught;
  const std::uint32_t task = corekit::StartTask([&](TaskToken& token) {
    alignas(16) char block[16] = {};
    offset = reinterpret_cast<std::uintptr_t>(block) % 16;
    const double kept = 2.5;
    try {
      // The lambda adds a frame of its own, so the exception leaves the frame that was suspended
      // and is caught in the one around it.
      [&] {
        token.Task()->Suspend(token);
        throw std::runtime_error("after the switch");
      }();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    formatted = std::to_string(kept);
  });
  corekit::RunTaskPass();
  EXPECT_EQ(offset, 0u);
  // Still empty after the first pass: the throw comes after the task is resumed, not before.
  EXPECT_TRUE(caught.empty());
  scheduler_.ResumeTask(task);
  corekit::RunTaskPass();
  EXPECT_EQ(caught, "after the switch");
  EXPECT_EQ(formatted, "2.500000");
}

// Uses at least 1 KiB of stack per call. The volatile array and the addition after the inner call
// keep the compiler from turning the recursion into a loop. The end condition would need 2^30
// frames, about 1 TiB, so the stack runs out long before.
[[gnu::noinline]] int Recurse(int depth) {
  volatile char pad[1024];
  pad[0] = static_cast<char>(depth);
  return depth > 1 << 30 ? pad[0] : Recurse(depth + 1) + pad[0];
}

#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kOverflowReport = "stack-overflow";
#else
constexpr const char* kOverflowReport = "";  // killed by the signal, silently
#endif

TEST(TaskSchedulerDeathTest, AStackOverflowHitsTheGuardPage) {
  // In this style gtest starts the test program anew for the child process instead of going on
  // from a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child process, so the task that dies there leaves nothing in the
  // parent's scheduler.
  EXPECT_DEATH(
      {
        corekit::StartTask([](TaskToken&) { Recurse(0); });
        corekit::RunTaskPass();
      },
      kOverflowReport);
}

}  // namespace
