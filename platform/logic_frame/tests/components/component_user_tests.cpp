/*
 * Checks CComponentUser by itself, with a real RemoteCallTable but no server and a null sender. A
 * user goes from created to logged in to logged out, and its table follows, except during a drain,
 * when the table refuses calls while the user still counts as logged in. The waiting tests run
 * inside tasks on the manual clock, so they move on only when the clock is advanced and a task
 * pass is run.
 */
#include "module_base/component_user.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_base/task.h"
#include "platform/logic_frame/src/remote_call/remote_call_table.h"
#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

// The same number under two kinds, so both can be ids of one user.
const ComponentUserID kUser{1, 0, 1001};
const ComponentUserID kMobile{2, 0, 1001};

class ComponentUser : public test_support::TaskTest {
 protected:
  void TearDown() override {
    // Gives up the test's own reference from new; the extra tables made in single tests are
    // released in the same way.
    table->Release();
    TaskTest::TearDown();
  }
  // The state the table is in, as its flood guard sees it.
  std::int32_t TableState() {
    for (std::int32_t state = rmi::kLoggedIn; state > rmi::kLoggedOut; --state)
      if (table->CheckFlood(state)) return state;
    return rmi::kLoggedOut;
  }

  IRemoteCallTable* table = new RemoteCallTable(rmi::kUserTable);
  CComponentUser user;
};

TEST_F(ComponentUser, ANumericUserWaitsForItsLoginANamedOneIsLoggedInAtOnce) {
  user.Init(table, nullptr, kUser);
  EXPECT_EQ(user.GetState(), user_state::kCreated);
  EXPECT_EQ(TableState(), rmi::kRegistered);  // calls accepted before the login
  EXPECT_FALSE(user.IsActive());
  user.Login();
  EXPECT_EQ(user.GetState(), user_state::kLoggedIn);
  EXPECT_EQ(TableState(), rmi::kLoggedIn);
  EXPECT_TRUE(user.IsActive());

  CComponentUser named;
  IRemoteCallTable* named_table = new RemoteCallTable(rmi::kUserTable);
  ComponentUserID queue(51, 0, 0);
  queue.SetName("QUEUE");
  // An id with a name has no login to wait for, so Init goes straight to logged in, and its user
  // number is the id's whole value.
  named.Init(named_table, nullptr, queue);
  EXPECT_EQ(named.GetState(), user_state::kLoggedIn);
  std::uint64_t number = 0;
  named.GetUserNumber(number);
  EXPECT_EQ(number, static_cast<std::uint64_t>(queue.value));
  named_table->Release();
}

TEST_F(ComponentUser, LogoutHappensOnceWithItsReasonAndLine) {
  user.Init(table, nullptr, kUser);
  user.Login();
  corekit::LogCapture capture;
  user.Logout(logout_reason::kRelogin, "Relogin.");
  // The first reason stands: a later logout neither replaces it nor writes a second line.
  user.Logout(logout_reason::kClientLogout, "Client Logout.");  // already out: ignored
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"[Component]: User <1001> logout for 6 <Relogin.>"});
  EXPECT_EQ(user.GetState(), user_state::kLoggedOut);
  EXPECT_EQ(user.LogoutReason(), logout_reason::kRelogin);
  EXPECT_EQ(TableState(), rmi::kLoggedOut);

  // Without a text; a user that never logged in can be logged out too.
  CComponentUser other;
  IRemoteCallTable* other_table = new RemoteCallTable(rmi::kUserTable);
  other.Init(other_table, nullptr, {1, 0, 7});
  capture.Clear();
  // A null text is logged as "no reason", and the user goes from created to logged out without a
  // login in between.
  other.Logout(logout_reason::kTimeout, nullptr);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"[Component]: User <7> logout for 5 <no reason>"});
  other_table->Release();

  // A busy user cannot be logged out until it is released.
  CComponentUser busy;
  IRemoteCallTable* busy_table = new RemoteCallTable(rmi::kUserTable);
  busy.Init(busy_table, nullptr, {1, 0, 8});
  busy.SetBusy();
  busy.Logout(logout_reason::kClientLogout, "Client Logout.");
  // The call changed nothing while the user was busy, so the logout is asked for again after
  // ClearBusy.
  EXPECT_EQ(busy.GetState(), user_state::kCreated);
  busy.ClearBusy();
  busy.Logout(logout_reason::kClientLogout, "Client Logout.");
  EXPECT_EQ(busy.GetState(), user_state::kLoggedOut);
  busy_table->Release();
}

TEST_F(ComponentUser, IdsOnePerKindTheKindOneIdFirstTheLastOneStays) {
  user.Init(table, nullptr, kMobile);
  user.Login();
  EXPECT_EQ(user.AddId({2, 0, 1001}), -1);  // a kind is held once
  // Kind 1 is put in front although it came second, while kind 5 below is added at the end.
  EXPECT_EQ(user.AddId(kUser), 0);
  EXPECT_EQ(*user.GetPrimaryId(), kUser);  // kind 1 goes first
  EXPECT_EQ(user.AddId({5, 0, 1001}), 0);
  EXPECT_EQ(user.GetIds(), (std::vector<ComponentUserID>{kUser, kMobile, {5, 0, 1001}}));

  // RemoveId returns -1 for an id that is not held, 0 when it was removed, and 1 when it was the
  // last one.
  EXPECT_EQ(user.RemoveId({3, 0, 1001}, logout_reason::kTimeout, "gone"), -1);
  EXPECT_EQ(user.RemoveId({5, 0, 1001}, logout_reason::kTimeout, "gone"), 0);
  // Losing the kind 1 id does not log the user out here, since kMobile remains; closing the whole
  // user in that case is the server's decision.
  EXPECT_EQ(user.RemoveId(kUser, logout_reason::kTimeout, "gone"), 0);
  EXPECT_EQ(user.GetState(), user_state::kLoggedIn);
  corekit::LogCapture capture;
  // The last id logs the user out and stays.
  EXPECT_EQ(user.RemoveId(kMobile, logout_reason::kTimeout, "Client Timeout or pipeconn error. mobile"), 1);
  // The id is kept so that a logged-out user can still be named, as in the log line and by those
  // who ask for GetPrimaryId while it is being closed.
  EXPECT_EQ(user.GetIds(), std::vector<ComponentUserID>{kMobile});
  EXPECT_EQ(user.GetState(), user_state::kLoggedOut);
  EXPECT_EQ(user.LogoutReason(), logout_reason::kTimeout);
  EXPECT_TRUE(capture.Contains("[Component]: User <1001> logout for 5 <Client Timeout or pipeconn error. mobile>"));
}

TEST_F(ComponentUser, InterfacesAreTheCentresAndThenTheUser) {
  user.Init(table, nullptr, kUser);
  EXPECT_EQ(user.GetCallTable(), table);
  EXPECT_EQ(user.GetCallSender(), nullptr);
  void* out = nullptr;
  EXPECT_EQ(user.QueryInterface(IComponentUser::kInterfaceId, &out), 0);
  // The pointer is compared as a void pointer, so the cast must name the exact interface: another
  // base of the same object may lie at a different address.
  EXPECT_EQ(out, static_cast<IComponentUser*>(&user));
  EXPECT_EQ(user.QueryInterface(CInterfaceCenter::kInterfaceId, &out), 0);
  EXPECT_EQ(out, static_cast<IInterfaceCenter*>(&user.Centre()));
  EXPECT_EQ(user.QueryInterface(0x1234, &out), kWellknownFail);

  // An interface the logic enters under the user's own id (the login
  // component's start-up interface) comes first.
  struct Startup final : IWellknown {
    std::int32_t QueryInterface(std::uint32_t, void**) override { return kWellknownFail; }
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 0; }
  } startup;
  user.Centre().Register(IComponentUser::kInterfaceId, &startup);
  EXPECT_EQ(user.QueryInterface(IComponentUser::kInterfaceId, &out), 0);
  EXPECT_EQ(out, static_cast<IWellknown*>(&startup));
  // startup lives on this test's stack and user outlives it, so the entry has to be taken out
  // before the test returns.
  user.Centre().Unregister(IComponentUser::kInterfaceId);
}

TEST_F(ComponentUser, ADrainedUserSwitchesServerOrStays) {
  user.Init(table, nullptr, kUser);
  std::vector<bool> drained;
  corekit::StartTask([&](TaskToken& token) {
    // False, because only a logged-in user can be drained; the two later calls find no running
    // task and succeed without waiting.
    drained.push_back(user.Drain(token));  // not logged in yet
    user.Login();
    drained.push_back(user.Drain(token));  // nothing runs: at once
    EXPECT_TRUE(user.IsBusy());
    EXPECT_FALSE(user.IsActive());
    EXPECT_EQ(user.GetState(), user_state::kLoggedIn);
    EXPECT_EQ(TableState(), rmi::kLoggedOut);  // no new calls
    // The switch did not happen: the user is released and its table takes calls again, so it can
    // be drained once more.
    user.SwitchServer(false);
    EXPECT_FALSE(user.IsBusy());
    EXPECT_EQ(TableState(), rmi::kLoggedIn);
    drained.push_back(user.Drain(token));
    corekit::LogCapture capture;
    // The drain left the user busy, and a plain Logout would be ignored then, yet
    // SwitchServer(true) does end the login.
    user.SwitchServer(true);
    EXPECT_TRUE(capture.Contains("[Component]: User <1001> logout for 1000 <switch server>"));
    EXPECT_TRUE(user.IsSwitching());
    EXPECT_FALSE(user.IsActive());
    EXPECT_EQ(user.GetState(), user_state::kLoggedOut);
  });
  corekit::RunTaskPass();
  // One pass was enough for all three results, which shows that no drain slept.
  EXPECT_EQ(drained, (std::vector<bool>{false, true, true}));
}

TEST_F(ComponentUser, ADrainWaitsForDetachedTasksAndGivesUpAfterFiftyWaits) {
  user.Init(table, nullptr, kUser);
  user.Login();
  // A call task of the user that does not end by itself.
  const std::uint32_t stuck = corekit::StartTask([&](TaskToken& token) {
    EXPECT_TRUE(user.AddRunningTask(token.Task()));
    g_SuspendCurrentTask(token);
  });
  // -1 means still waiting, 0 given up and 1 drained.
  int result = -1;
  corekit::StartTask([&](TaskToken& token) { result = user.Drain(token) ? 1 : 0; });
  corekit::RunTaskPass();
  EXPECT_EQ(table->GetRunningCount(), 1u);
  // 49 steps of 100 ms make 4900 ms; the step after the loop is the fiftieth wait, at 5000 ms,
  // where the drain gives up.
  for (int wait = 1; wait < 50; ++wait) {
    os::AdvanceManualClock(100);
    corekit::RunTaskPass();
  }
  EXPECT_EQ(result, -1);  // 4900 ms: still waiting
  os::AdvanceManualClock(100);
  corekit::RunTaskPass();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(user.GetState(), user_state::kLoggedIn);
  // Giving up undoes the drain, so the user is free and its table takes calls as before.
  EXPECT_FALSE(user.IsBusy());
  EXPECT_EQ(TableState(), rmi::kLoggedIn);

  // The same drain succeeds at its first wait after the task has ended.
  result = -1;
  corekit::StartTask([&](TaskToken& token) { result = user.Drain(token) ? 1 : 0; });
  corekit::RunTaskPass();
  g_ResumeTask(stuck);
  corekit::RunTaskPass();
  EXPECT_EQ(table->GetRunningCount(), 0u);
  // The count is already 0, but the drain sleeps until its 100 ms are over and cannot notice
  // earlier.
  EXPECT_EQ(result, -1);
  os::AdvanceManualClock(100);
  corekit::RunTaskPass();
  EXPECT_EQ(result, 1);
}

TEST_F(ComponentUser, RunningTasksAreCountedUntilRemovedAndNeverForAClosingUser) {
  user.Init(table, nullptr, kUser);
  corekit::StartTask([&](TaskToken& token) {
    EXPECT_TRUE(user.AddRunningTask(token.Task()));
    EXPECT_EQ(table->GetRunningCount(), 1u);
    user.RemoveRunningTask(token.Task());
    EXPECT_EQ(table->GetRunningCount(), 0u);
    user.MarkClosing();
    // Once closing is marked a new task is refused and not counted, so the close cannot be joined
    // by late work.
    EXPECT_FALSE(user.AddRunningTask(token.Task()));
    EXPECT_EQ(table->GetRunningCount(), 0u);
  });
  corekit::RunTaskPass();
}

TEST_F(ComponentUser, ADrainOutsideATaskSaysSo) {
  user.Init(table, nullptr, kUser);
  user.Login();
  corekit::LogCapture capture;
  TaskToken none(nullptr);
  // Nothing is running, so no sleep is needed and the drain succeeds even without a task; the log
  // line is the sign that the token was empty.
  EXPECT_TRUE(user.Drain(none));  // nothing to wait for
  EXPECT_TRUE(capture.Contains("Current Task not found!!!"));
}

}  // namespace
