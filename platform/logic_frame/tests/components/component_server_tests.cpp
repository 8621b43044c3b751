/*
 * Runs a CComponentServer against simulated connections, with no network and no real waiting.
 * Requests travel from a Peer's sender into the process's pipe and so to the server; answers pile
 * up in process.sender until Deliver carries them to the peers, where Answers reads them. Closing
 * a user takes several steps: a request or timeout logs it out, a later Update starts a close
 * task, and a task pass runs that task. The manual clock decides when the sweep and sleeping tasks
 * go on, so the order is advance, update, run a pass, deliver.
 */
#include "module_base/component_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "module_base/task.h"
#include "platform/logic_frame/tests/component_test_support.h"

namespace {

// A remote connection: it sends requests as its id and keeps every answer.
struct Peer {
  explicit Peer(const ComponentUserID& own) : id(own), sender(own), pipe(own, &seen, &sender) {}

  template <class Request>
  void Send(const ComponentUserID& server) {
    Request request;
    pipe.SendEvent(server, &request);
  }
  // The (class, code, login number) of every answer, taken and forgotten.
  std::vector<std::vector<std::uint32_t>> Answers() {
    std::vector<std::vector<std::uint32_t>> answers;
    for (IEvent* event : seen.events) {
      // An event of another class, such as a remote call, adds no row but is released like the
      // rest, so an empty result does not prove that nothing arrived.
      auto* answer = dynamic_cast<CEventUserRegisterResult*>(event);
      auto* bind = dynamic_cast<CEventUserBindResult*>(event);
      auto* unregister = dynamic_cast<CEventUserUnRegisterResult*>(event);
      if (answer != nullptr) answers.push_back({3, answer->GetResult(), answer->GetLoginNumber()});
      if (bind != nullptr) answers.push_back({7, bind->GetResult(), bind->GetLoginNumber()});
      if (unregister != nullptr) answers.push_back({5, unregister->GetResult(), unregister->GetLoginNumber()});
      event->Release();
    }
    seen.events.clear();
    return answers;
  }

  ComponentUserID id;
  test_support::LoopbackSender sender;
  test_support::CollectingNotifier seen;
  // Declared last because it is given pointers to seen and sender: members are built in
  // declaration order and destroyed in reverse, so both outlive the pipe.
  CEventPipeApp pipe;
};

using Answers = std::vector<std::vector<std::uint32_t>>;

// An object of the server's centre that hears users come and go.
class Watcher final : public IComponent {
 public:
  std::int32_t QueryInterface(std::uint32_t, void**) override { return kWellknownFail; }
  // The watcher is a plain member of the fixture, so its reference counts are constants and
  // Release frees nothing.
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  void OnUserEnter(IComponentUser* user) override { seen.push_back("enter " + Id(user)); }
  void OnUserLeave(IComponentUser* user) override { seen.push_back("leave " + Id(user)); }
  std::vector<std::string> seen;

 private:
  static std::string Id(IComponentUser* user) { return g_UserIDToString(*user->GetPrimaryId()); }
};

class ComponentServer : public test_support::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    test_support::RegisterFrameworkFactories();
    process.server = server = new CComponentServer(process, impl);
    server->Centre().Register(0x7001, &watcher);
    server->Start();
    // Routes are needed both ways: the peer reaches the server's queue through the process's pipe,
    // and answers addressed to the peer's id end in the peer's own pipe.
    for (Peer* peer : {&user, &mobile, &other}) {
      peer->sender.Route(queue, &process.pipe);
      process.sender.Route(peer->id, &peer->pipe);
    }
  }
  void TearDown() override {
    // Cleared first so that the process does not keep a pointer to a destroyed server. A test that
    // destroys the server itself sets server to null, which keeps this from destroying it twice.
    process.server = nullptr;
    if (server != nullptr) server->Destroy();
    TaskTest::TearDown();
  }

  template <class R>
  void Request(Peer& peer) {
    // One Deliver serves both senders, so the server's immediate answer is already with the peer
    // when Request returns.
    peer.Send<R>(queue);
    test_support::Deliver(peer.sender, process.sender);
  }
  // The sweep's next turn, and the close tasks it starts.
  void Sweep() {
    // 501 ms is enough for the sweep to be due again, while 400 ms is not, as the unregister test
    // shows. Update starts the close tasks, the pass runs them, and Deliver hands out what they
    // sent.
    os::AdvanceManualClock(501);
    server->Update();
    corekit::RunTaskPass();
    test_support::Deliver(process.sender);
  }
  // Gives null for an unknown id. The pointer leads into the server's own record, so it must not
  // be used after a sweep has closed the user. Any id bound to the user finds the same record.
  CComponentUser* UserOf(const ComponentUserID& id) {
    CComponentServer::ClientHelper* record = server->FindUser(id);
    return record != nullptr ? &record->user : nullptr;
  }

  const ComponentUserID queue = test_support::Named("QUEUE");
  test_support::Process process{queue};
  // Handed to the server in SetUp and destroyed along with it, so the tests do not delete it.
  test_support::RecordingImpl* impl = new test_support::RecordingImpl(51);  // the server's
  CComponentServer* server = nullptr;
  Watcher watcher;
  // user and mobile share number 1001 and differ in kind, 1 and 2, so the server takes them for
  // two connections of one user; other has kind 1 but its own number.
  Peer user{{1, 0, 1001}};
  Peer mobile{{2, 0, 1001}};
  Peer other{{1, 0, 2002}};
};

TEST_F(ComponentServer, DestroyedWhileACloseTaskSleepsTheTaskEndsOnLiveMemory) {
  impl->logout_sleep_ms = 100;
  Request<CEventUserRegister>(user);
  Request<CEventUserRegister>(other);
  Request<CEventUserUnRegister>(user);
  user.Answers();
  Sweep();  // the close task sleeps inside OnUserLogout
  // One task, because other is still logged in and needs no closing.
  ASSERT_EQ(corekit::LiveTaskCount(), 1);
  // The last entry is still an enter: the leave is reported only after OnUserLogout has returned,
  // and that is asleep.
  ASSERT_EQ(watcher.seen.back(), "enter 2002");

  process.server = nullptr;
  server->Destroy();
  server = nullptr;
  // The application's centre holds no table of the server's users any more.
  EXPECT_EQ(process.centre->DestroyTable(user.id) + process.centre->DestroyTable(other.id), 0u);
  // Ends the 100 ms sleep. The server is gone by now, so the pass alone has to bring the task to
  // its end.
  os::AdvanceManualClock(100);
  corekit::RunTaskPass();
  test_support::Deliver(process.sender);
  // The task went on in the logic and ended; the server, its logic and the
  // user went with it (ASan would see any touch of freed memory, LSan a
  // server left behind), and nothing was sent for an application let go.
  EXPECT_EQ(corekit::LiveTaskCount(), 0);
  EXPECT_EQ(watcher.seen.back(), "leave 1001");
  EXPECT_TRUE(user.Answers().empty());
}

TEST_F(ComponentServer, LoginNumbersCountUpAndSkipZero) {
  EXPECT_EQ(CComponentServer::NextLoginNumber(0), 1u);
  EXPECT_EQ(CComponentServer::NextLoginNumber(41), 42u);
  // The largest value plus one wraps to 0, which is passed over for 1, since a refused bind
  // answers with 0 as its login number.
  EXPECT_EQ(CComponentServer::NextLoginNumber(0xFFFFFFFFu), 1u);
}

TEST_F(ComponentServer, ARegisterIsAcceptedAndTheImplementationTold) {
  // Both calls were made while the server was set up, before any user; they are cleared so that
  // the later checks see user calls alone.
  EXPECT_EQ(impl->calls, (std::vector<std::string>{"SetSide 1", "SetCentre"}));
  impl->calls.clear();
  Request<CEventUserRegister>(user);
  Request<CEventUserRegister>(other);
  // Login numbers are counted by the server across its users: the first register gets 1 and the
  // next user's gets 2.
  EXPECT_EQ(user.Answers(), (Answers{{3, 0, 1}}));
  EXPECT_EQ(other.Answers(), (Answers{{3, 0, 2}}));
  EXPECT_EQ(impl->Calls("OnUser"), (std::vector<std::string>{"OnUserCreated 1001", "OnUserLogin 1001 1",
                                                             "OnUserCreated 2002", "OnUserLogin 2002 1"}));
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"enter 1001", "enter 2002"}));
  ASSERT_NE(UserOf(user.id), nullptr);
  EXPECT_EQ(UserOf(user.id)->GetState(), user_state::kLoggedIn);
  // The user's calls have their table.
  EXPECT_EQ(process.centre->CreateTable(user.id), nullptr);
  EXPECT_EQ(server->UserCount(), 2u);
}

TEST_F(ComponentServer, AReloginWithAValidCredentialEndsTheFirstLoginWithReasonSix) {
  Request<CEventUserRegister>(user);
  corekit::LogCapture capture;
  Request<CEventUserRegister>(user);
  // The second register is refused with code 1, yet it uses up number 2. The first login is logged
  // out at once, but its record stays until the sweep, so a retry is refused as well and takes
  // number 3.
  EXPECT_EQ(user.Answers(), (Answers{{3, 0, 1}, {3, 1, 2}}));
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"[Component]: User <1001> logout for 6 <Relogin.>"});
  EXPECT_EQ(UserOf(user.id)->GetState(), user_state::kLoggedOut);
  Request<CEventUserRegister>(user);  // retried while the old login is still there
  EXPECT_EQ(user.Answers(), (Answers{{3, 1, 3}}));

  capture.Clear();
  impl->calls.clear();
  Sweep();
  // The text holds the source position where the task is started, so moving that code within the
  // header changes what is expected here.
  EXPECT_TRUE(capture.Contains("start task :platform/logic_frame/include/module_base/component_server.h: 210"));
  EXPECT_EQ(impl->Calls("OnUser"), (std::vector<std::string>{"OnUserLogout 1001", "OnUserClosed 1001"}));
  EXPECT_EQ(watcher.seen.back(), "leave 1001");
  // The notice carries login number 1, that of the login which ended, and not 2 or 3 from the
  // refused attempts.
  EXPECT_EQ(user.Answers(), (Answers{{5, logout_reason::kRelogin, 1}}));  // the old login's end
  EXPECT_EQ(server->FindUser(user.id), nullptr);
  EXPECT_EQ(server->UserCount(), 0u);

  // With the old record gone the same id is accepted, and gets 4 because the refusals took 2 and
  // 3.
  Request<CEventUserRegister>(user);
  EXPECT_EQ(user.Answers(), (Answers{{3, 0, 4}}));
}

TEST_F(ComponentServer, ARegisterThatFailsTheCredentialCheckTouchesNoLogin) {
  Request<CEventUserRegister>(user);
  user.Answers();
  impl->refused_users = {user.id, mobile.id};
  corekit::LogCapture capture;
  Request<CEventUserRegister>(user);  // someone else naming the user's id
  Request<CEventUserRegister>(mobile);
  Request<CEventUserBind>(mobile);
  // Code 2 instead of 1 shows that the credential is checked before the server looks for an
  // existing login, so a refused register cannot end one. It still uses up a number: 2 here and 3
  // for mobile.
  EXPECT_EQ(user.Answers(), (Answers{{3, 2, 2}}));
  EXPECT_EQ(mobile.Answers(), (Answers{{3, 2, 3}, {7, 2, 0}}));
  EXPECT_TRUE(capture.Texts().empty());
  EXPECT_EQ(UserOf(user.id)->GetState(), user_state::kLoggedIn);
  EXPECT_EQ(UserOf(user.id)->GetIds().size(), 1u);
}

// Users are found by their number whatever the kind, so registering {2, 0, 1001} meets the login
// of {1, 0, 1001} and ends it.
TEST_F(ComponentServer, ARegisterOfTheSameNumberWithAnotherKindIsAReloginToo) {
  Request<CEventUserRegister>(user);
  Request<CEventUserRegister>(mobile);
  EXPECT_EQ(mobile.Answers(), (Answers{{3, 1, 2}}));
  EXPECT_EQ(UserOf(user.id)->LogoutReason(), logout_reason::kRelogin);
}

TEST_F(ComponentServer, BindsAttachConnectionsOfNewKindsOnly) {
  Request<CEventUserBind>(mobile);  // no such user yet
  // A refused bind answers with code 2 and login number 0, whether the user is missing or the kind
  // is taken.
  EXPECT_EQ(mobile.Answers(), (Answers{{7, 2, 0}}));
  Request<CEventUserRegister>(user);
  corekit::LogCapture capture;
  Request<CEventUserBind>(mobile);
  EXPECT_EQ(mobile.Answers(), (Answers{{7, 0, 1}}));  // the user's login number
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"[Component]: User <1001> binded."});
  EXPECT_EQ(impl->Calls("OnUserBound"), std::vector<std::string>{"OnUserBound 1001/2"});
  EXPECT_EQ(server->FindUser(mobile.id), server->FindUser(user.id));
  EXPECT_EQ(process.centre->AliasTable(mobile.id, user.id), nullptr);  // one table under both ids

  // A kind that is there already is refused and changes nothing.
  Request<CEventUserBind>(mobile);
  Request<CEventUserBind>(user);
  EXPECT_EQ(mobile.Answers(), (Answers{{7, 2, 0}}));
  // The first row is the answer to the earlier register, which had not been read until now.
  EXPECT_EQ(user.Answers(), (Answers{{3, 0, 1}, {7, 2, 0}}));
  EXPECT_EQ(UserOf(user.id)->GetIds(), (std::vector<ComponentUserID>{user.id, mobile.id}));
}

TEST_F(ComponentServer, LosingABoundConnectionUnbindsOnlyIt) {
  Request<CEventUserRegister>(user);
  Request<CEventUserBind>(mobile);
  mobile.Answers();
  corekit::LogCapture capture;
  server->OnPipeTimeout(mobile.id);
  // The timeout is reported by a direct call, not through Request, so the notice has to be
  // delivered by hand.
  test_support::Deliver(process.sender);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"[Component]: User <1001> unbinded."});
  EXPECT_EQ(mobile.Answers(), (Answers{{5, logout_reason::kTimeout, 1}}));
  EXPECT_EQ(impl->Calls("OnUserUnbound"), std::vector<std::string>{"OnUserUnbound 1001/2"});
  EXPECT_EQ(server->FindUser(mobile.id), nullptr);
  EXPECT_EQ(UserOf(user.id)->GetState(), user_state::kLoggedIn);
  EXPECT_EQ(UserOf(user.id)->GetIds(), std::vector<ComponentUserID>{user.id});
  // The table stays the user's.
  EXPECT_EQ(process.centre->CreateTable(user.id), nullptr);
  // Neither id belongs to a user now; the test asks no more than that both calls return.
  server->OnPipeTimeout(mobile.id);  // no longer known
  server->OnUserUnregister(other.id, logout_reason::kClientLogout);
}

TEST_F(ComponentServer, LosingTheRegisteringConnectionClosesTheWholeUser) {
  Request<CEventUserRegister>(user);
  Request<CEventUserBind>(mobile);
  user.Answers();
  mobile.Answers();
  corekit::LogCapture capture;
  server->OnPipeTimeout(user.id);
  // The user is logged out at once, while the notices to both connections wait for the close in
  // the sweep.
  EXPECT_EQ(capture.Texts(),
            std::vector<std::string>{"[Component]: User <1001> logout for 5 <Client Timeout or pipeconn error.>"});
  Sweep();
  EXPECT_EQ(user.Answers(), (Answers{{5, logout_reason::kTimeout, 1}}));
  EXPECT_EQ(mobile.Answers(), (Answers{{5, logout_reason::kTimeout, 1}}));
  EXPECT_EQ(server->UserCount(), 0u);
  EXPECT_EQ(process.centre->DestroyTable(user.id) + process.centre->DestroyTable(mobile.id), 0u);

  // A user reached only through a bound kind goes with its last connection.
  Request<CEventUserRegister>(mobile);
  capture.Clear();
  server->OnPipeTimeout(mobile.id);
  EXPECT_TRUE(capture.Contains("[Component]: User <1001> logout for 5 <Client Timeout or pipeconn error. mobile>"));
}

TEST_F(ComponentServer, AnUnregisterLogsTheUserOutAndTheSweepClosesIt) {
  Request<CEventUserRegister>(user);
  user.Answers();
  Request<CEventUserUnRegister>(user);
  // The logout takes effect with the request itself; the record and its answer remain for the
  // sweep.
  EXPECT_EQ(UserOf(user.id)->LogoutReason(), logout_reason::kClientLogout);
  os::AdvanceManualClock(400);
  server->Update();  // not yet the sweep's time
  corekit::RunTaskPass();
  EXPECT_NE(server->FindUser(user.id), nullptr);
  Sweep();
  EXPECT_EQ(user.Answers(), (Answers{{5, logout_reason::kClientLogout, 1}}));
  EXPECT_EQ(server->FindUser(user.id), nullptr);
}

TEST_F(ComponentServer, TheSweepWaitsForTheUsersRunningTasks) {
  Request<CEventUserRegister>(user);
  user.Answers();
  CComponentUser* record = UserOf(user.id);
  // Stands in for a remote call still at work: it is counted as running and then suspended, and it
  // stays counted until it ends.
  const std::uint32_t task = corekit::StartTask([&](TaskToken& token) {
    record->AddRunningTask(token.Task());
    g_SuspendCurrentTask(token);
  });
  corekit::RunTaskPass();
  Request<CEventUserUnRegister>(user);
  Sweep();
  Sweep();
  // Two sweeps have passed and the same record is still in place, with no answer sent.
  EXPECT_EQ(UserOf(user.id), record);
  EXPECT_TRUE(user.Answers().empty());
  g_ResumeTask(task);
  // The resumed task must end in this pass before the sweep looks again, or the user would be kept
  // for another turn.
  corekit::RunTaskPass();
  Sweep();
  EXPECT_EQ(server->FindUser(user.id), nullptr);
  EXPECT_EQ(user.Answers(), (Answers{{5, logout_reason::kClientLogout, 1}}));
}

TEST_F(ComponentServer, ACloseTaskMaySleepInTheLogoutOfTheImplementation) {
  impl->logout_sleep_ms = 300;
  Request<CEventUserRegister>(user);
  Request<CEventUserRegister>(other);
  user.Answers();
  other.Answers();
  Request<CEventUserUnRegister>(user);
  Request<CEventUserUnRegister>(other);
  Sweep();  // both close tasks start, both sleep
  EXPECT_TRUE(user.Answers().empty());
  // Both sleeps run side by side, so a single 300 ms step ends them. No further Update is needed,
  // as the tasks finish the close themselves.
  os::AdvanceManualClock(300);
  corekit::RunTaskPass();
  test_support::Deliver(process.sender);
  EXPECT_EQ(user.Answers(), (Answers{{5, logout_reason::kClientLogout, 1}}));
  EXPECT_EQ(other.Answers(), (Answers{{5, logout_reason::kClientLogout, 2}}));
  EXPECT_EQ(server->UserCount(), 0u);
}

TEST_F(ComponentServer, UpdateRunsOnlyOnceStarted) {
  auto* idle_impl = new test_support::RecordingImpl(51);
  test_support::Process idle_process(test_support::Named("LOBBY"));
  idle_process.server = new CComponentServer(idle_process, idle_impl);
  // This server was never started, so Update does not reach its implementation.
  idle_process.server->Update();
  EXPECT_EQ(idle_impl->updates, 0);
  server->Update();
  EXPECT_EQ(impl->updates, 1);
  EXPECT_EQ(impl->ticks, 1);
  server->CallCentreHookA();
  server->CallCentreHookB();
  EXPECT_EQ(impl->Calls("CentreHook"), (std::vector<std::string>{"CentreHookA", "CentreHookB"}));
}

TEST_F(ComponentServer, PushesReachEveryConnectionOfTheUser) {
  Request<CEventUserRegister>(user);
  Request<CEventUserBind>(mobile);
  user.Answers();
  mobile.Answers();
  CDynamicStreamBuf arguments(16);
  EXPECT_EQ(server->FindUser(user.id)->SendCall(0x5002, 4, arguments), 0);
  test_support::Deliver(process.sender);
  // The events are read directly, because Answers would drop remote calls. Each connection gets
  // its own copy of the call, addressed to its own id.
  for (Peer* peer : {&user, &mobile}) {
    ASSERT_EQ(peer->seen.events.size(), 1u);
    auto& call = static_cast<CEventRemoteCall&>(*peer->seen.events[0]);
    EXPECT_EQ(call.GetTarget(), peer->id);
    EXPECT_EQ(call.GetCaller(), queue);
    EXPECT_EQ(call.GetSubClsid(), 0x5002u);
  }
}

TEST_F(ComponentServer, UsersLeftAtDestructionTakeTheirTablesWithThem) {
  Request<CEventUserRegister>(user);
  Request<CEventUserBind>(mobile);
  Request<CEventUserRegister>(other);
  process.server = nullptr;
  server->Destroy();
  // The new server and implementation replace the destroyed ones, so TearDown has a live server to
  // destroy.
  server = new CComponentServer(process, impl = new test_support::RecordingImpl(51));
  // The centre belongs to the process and outlives the server. A sum of 0 means that none of the
  // three ids, the bound one included, still had a table to remove.
  EXPECT_EQ(process.centre->DestroyTable(user.id) + process.centre->DestroyTable(mobile.id) +
                process.centre->DestroyTable(other.id),
            0u);
}

}  // namespace
