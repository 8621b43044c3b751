// The component protocol end to end: applications of one test process
// over 127.0.0.1 TCP, the test's thread running their frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/logic_frame/tests/component_test_support.h"
#include "platform/logic_frame/tests/loopback_processes.h"

namespace {

using loopback::QueueId;
using test_support::LinkEnded;
using test_support::Registered;
using test_support::Signal;

// Whether the lines appear in this order (others may come between them).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  // Each search resumes just past the previous match. For lines {a, b, c}, {a, c} is in order and
  // {c, a} is not, and an empty expectation holds for any lines.
  auto at = lines.begin();
  for (const std::string& line : expected) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return false;
    // Without this step a text expected twice would be satisfied by a single line.
    ++at;
  }
  return true;
}

class ApplicationLoopback : public testing::Test {
 protected:
  // Runs before the test body, so the factories are registered by the time the test constructs its
  // Processes.
  void SetUp() override { test_support::RegisterFrameworkFactories(); }
};

TEST_F(ApplicationLoopback, AClientRegistersCallsAServerSlotAndUnregisters) {
  loopback::Processes processes;
  // The link has to be up before the task starts, because the log expected below has the
  // register's send succeeding at the first try (res:0).
  ASSERT_TRUE(processes.RunUntil([&] { return processes.Linked(processes.client); }));
  test_support::SignalRecorder signals(*processes.queue_client->GetSignals());
  corekit::LogCapture capture;
  std::vector<std::int32_t> steps;
  std::int32_t sum = 0;
  bool done = false;
  // The task is suspended in its waits while RunUntil below keeps running frames, so it works on
  // the test's locals by reference. Setting done comes last and therefore means that all three
  // steps have returned.
  corekit::StartTask([&](TaskToken& token) {
    steps.push_back(processes.queue_client->RegisterAndWait(token, QueueId()));
    // The bool is turned into the 0 or -1 of the two waits, so that one comparison with {0, 0, 0}
    // covers all three steps; the sum itself, 3 + 4, is checked apart.
    steps.push_back(loopback::CallAdd(token, *processes.client, *processes.queue_client, 3, 4, sum) ? 0 : -1);
    steps.push_back(processes.queue_client->UnregisterAndWait(token));
    done = true;
  });
  ASSERT_TRUE(processes.RunUntil([&] { return done; }));
  EXPECT_EQ(steps, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(sum, 7);
  // The reason is the one the server sent in its answer, because the task waited for it; an
  // unregister that does not wait ends with the client's own kUnregistered instead.
  EXPECT_EQ(signals.Take(), (std::vector<Signal>{Registered(), LinkEnded(logout_reason::kClientLogout)}));
  EXPECT_TRUE(InOrder(capture.Texts(),
                      {"ComponentClient registering: QUEUE res:0", "ComponentClient registered OK: QUEUE",
                       "ComponentClient unregistering: QUEUE", "[Component]: User <1001> logout for 2 <Client Logout.>",
                       "ComponentClient unregistered from server: QUEUE"}))
      << testing::PrintToString(capture.Texts());
  auto* server = static_cast<CComponentServer*>(processes.server->GetComponentServer());
  EXPECT_EQ(server->UserCount(), 0u);
}

TEST_F(ApplicationLoopback, AReloginFromAnotherConnectionEndsTheFirstWithReasonSix) {
  loopback::Processes processes;
  // Same number, 1001, but kind 2, where the first client is {1, 0, 1001}. The server takes both
  // for one user, which makes the second register a relogin.
  processes.AddSecondClient({2, 0, 1001});
  ASSERT_TRUE(
      processes.RunUntil([&] { return processes.Linked(processes.client) && processes.Linked(processes.second); }));
  test_support::SignalRecorder first(*processes.queue_client->GetSignals());
  test_support::SignalRecorder second(*processes.second_client->GetSignals());
  processes.queue_client->Register(QueueId());
  ASSERT_TRUE(processes.RunUntil([&] { return processes.queue_client->GetState() == client_state::kRegistered; }));
  // Starts only after the first client is registered, so the "registered OK" line expected at the
  // end must come from the second one.
  corekit::LogCapture capture;
  processes.second_client->Register(QueueId());
  // Retried until the first login is closed, then accepted.
  ASSERT_TRUE(processes.RunUntil([&] { return processes.second_client->GetState() == client_state::kRegistered; }));
  EXPECT_EQ(first.Take(), (std::vector<Signal>{Registered(), LinkEnded(logout_reason::kRelogin)}));
  EXPECT_EQ(second.Take(), std::vector<Signal>{Registered()});
  EXPECT_TRUE(InOrder(capture.Texts(),
                      {"[Component]: User <1001> logout for 6 <Relogin.>", "ComponentClient register retry...: QUEUE",
                       "ComponentClient unregistered from server: QUEUE", "ComponentClient registered OK: QUEUE"}))
      << testing::PrintToString(capture.Texts());
  EXPECT_GT(processes.second_client->GetLoginNumber(), processes.queue_client->GetLoginNumber());
}

// Time stands still but for the test's steps, short enough for the links'
// pings to keep live links up.
class ApplicationLoopbackClock : public ApplicationLoopback {
 protected:
  // The clock is switched before the test body builds its Processes, so their time-outs are
  // measured in manual time from the start.
  void SetUp() override {
    ApplicationLoopback::SetUp();
    os::UseManualClock(100000);
  }
  // The clock is shared by the whole process; left manual, it would stand still for the tests that
  // follow.
  void TearDown() override { os::UseRealClock(); }
  // Up to ms in steps of 250 ms, a frame after each, until done.
  static bool Advance(loopback::Processes& processes, std::uint32_t ms, const std::function<bool()>& done) {
    // The condition is asked before every step, so nothing moves if it already holds. With ms at
    // 40000 there are at most 160 steps, and each frame lets both sides react before time moves
    // on.
    for (std::uint32_t passed = 0; passed < ms && !done(); passed += 250) {
      os::AdvanceManualClock(250);
      processes.Frame(1);
    }
    // Asked once more, since the last step may be the one that fulfilled it.
    return done();
  }
};

TEST_F(ApplicationLoopbackClock, ALostConnectionEndsTheLinkOnBothSides) {
  loopback::Processes processes;
  ASSERT_TRUE(processes.RunUntil([&] { return processes.Linked(processes.client); }));
  test_support::SignalRecorder signals(*processes.queue_client->GetSignals());
  processes.queue_client->Register(QueueId());
  ASSERT_TRUE(processes.RunUntil([&] { return processes.queue_client->GetState() == client_state::kRegistered; }));
  corekit::LogCapture capture;
  // The server goes away: the client hears of it after the route time-out.
  processes.Release(processes.server);
  // The time-out counts from when the link is seen to go.
  ASSERT_TRUE(processes.RunUntil([&] { return !processes.Linked(processes.client); }));
  EXPECT_TRUE(Advance(processes, 40000, [&] { return processes.queue_client->GetState() == client_state::kIdle; }));
  EXPECT_EQ(signals.Take(), (std::vector<Signal>{Registered(), LinkEnded(link_end::kConnectionTimeout)}));
  EXPECT_TRUE(capture.Contains("ComponentClient client timeout: QUEUE"));
}

TEST_F(ApplicationLoopbackClock, AServerLogsOutAUserWhoseConnectionIsLost) {
  loopback::Processes processes;
  ASSERT_TRUE(processes.RunUntil([&] { return processes.Linked(processes.client); }));
  processes.queue_client->Register(QueueId());
  ASSERT_TRUE(processes.RunUntil([&] { return processes.queue_client->GetState() == client_state::kRegistered; }));
  auto* server = static_cast<CComponentServer*>(processes.server->GetComponentServer());
  ASSERT_EQ(server->UserCount(), 1u);
  corekit::LogCapture capture;
  processes.Release(processes.client);
  CPipeAppBase* pipe = processes.server->GetEventPipe()->GetPipe();
  // Waits, without moving the clock, until the server's pipe no longer finds the client's id. Only
  // then does time advance, so the loss has been noticed before the user's time-out is waited for.
  ASSERT_TRUE(processes.RunUntil([&] { return !pipe->QueryService({1, 0, 1001}); }));
  // At most 280 steps of 250 ms; the loop stops as soon as the server has dropped its only user.
  EXPECT_TRUE(Advance(processes, 70000, [&] { return server->UserCount() == 0; }));
  EXPECT_TRUE(capture.Contains("[Component]: User <1001> logout for 5 <Client Timeout or pipeconn error.>"));
}

}  // namespace
