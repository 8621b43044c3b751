/*
 * Takes a CComponentClient through its states, idle, pending, registered and unregistering, while
 * the test plays the server. Requests leave through the client process's pipe and are collected by
 * class number on the server side; the test then sends result events back the same way. Time-outs
 * and resends need the manual clock moved and then Update called, or a task pass where a task is
 * waiting. Results are read from the state, the recorded signals and the log; reading requests or
 * signals empties them, so each check sees only what is new since the last.
 */
#include "module_base/component_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/logic_frame/tests/component_test_support.h"

namespace {

using test_support::LinkEnded;
using test_support::Registered;
using test_support::Signal;

// A client process and a scripted server: the test reads what reached the
// server and answers in its place.
class ComponentClient : public test_support::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    test_support::RegisterFrameworkFactories();
    // The link has to exist before anything is sent, as requests and answers both travel over it.
    process.Link(server);
    // The process needs the pointer as well, since it is the one that hands incoming answers to
    // the client. A test that destroys the client must clear it there.
    process.client = client = new CComponentClient(process, &impl);
    recorder = std::make_unique<test_support::SignalRecorder>(*client->GetSignals());
  }
  void TearDown() override {
    // Dropped first, while the client whose signals it is connected to still exists.
    recorder.reset();
    TaskTest::TearDown();
  }

  // The server sends an answer; the client reads it.
  template <class Result>
  void Answer(std::uint32_t code, std::uint32_t login = 7) {
    // What the code means depends on the result type. For a register or bind it is 0 for accepted,
    // 1 for retry and 2 for refused; for an unregister it is the logout reason. The login number
    // matters most in the last case, where one that differs from the client's is ignored.
    Result answer(code, login);
    server.pipe.SendEvent(process.id, &answer);
    // Deliver takes the sending side: the server here, the client's process when requests are
    // read.
    test_support::Deliver(server);
  }
  // What reached the server since the last look.
  std::vector<std::uint32_t> Received() {
    test_support::Deliver(process);
    // Hands the list over and leaves an empty one behind, so a request is seen by one check only.
    return std::exchange(server.events, {});
  }
  // Registered with the server, with login number 7.
  void RegisterFirst() {
    client->Register(queue);
    Answer<CEventUserRegisterResult>(0);
    ASSERT_EQ(client->GetState(), client_state::kRegistered);
    // Drops the register request and the signal it led to, so that a test starts with nothing left
    // over from its own preparation.
    Received();
    recorder->Take();
  }
  std::vector<Signal> Signals() { return recorder->Take(); }

  using Process = test_support::Process;
  const ComponentUserID queue = test_support::Named("QUEUE");
  test_support::RecordingImpl impl{51};  // outlives the client
  Process process{ComponentUserID(1, 0, 1001)};
  Process server{queue};
  CComponentClient* client = nullptr;
  std::unique_ptr<test_support::SignalRecorder> recorder;
};

TEST_F(ComponentClient, ConstructionTellsTheImplementationAndDestructionEndsTheOwnTable) {
  // The constructor itself reports the user as created and logged in, before any server is known;
  // the own user is local and does not wait for a register.
  EXPECT_EQ(impl.calls, (std::vector<std::string>{"SetSide 2", "OnUserCreated 1001", "OnUserLogin 1001 2"}));
  EXPECT_EQ(client->GetType(), 51);
  EXPECT_EQ(client->GetServerId()->kind, ComponentUserID::kKindNone);
  EXPECT_EQ(*client->GetId(), process.id);
  void* user = nullptr;
  EXPECT_EQ(client->QueryInterface(IComponentUser::kInterfaceId, &user), 0);
  // The void pointer holds the address of the IComponentUser part, which may differ from that of
  // the whole object, hence the cast before comparing.
  EXPECT_EQ(user, static_cast<IComponentUser*>(&client->User()));
  recorder.reset();
  client->Destroy();
  process.client = nullptr;
  EXPECT_EQ(impl.Calls("OnUserClosed"), std::vector<std::string>{"OnUserClosed 1001"});
  // The own table went with it: a new one is made.
  EXPECT_EQ(process.centre->DestroyTable(process.id), 0u);
}

TEST_F(ComponentClient, ARegisterAnsweredWithCodeZeroRegisters) {
  corekit::LogCapture capture;
  client->Register(queue);
  EXPECT_EQ(Received(), std::vector<std::uint32_t>{event_clsid::kUserRegister});
  EXPECT_EQ(client->GetState(), client_state::kPending);
  client->Register(queue);  // pending: nothing more is sent
  EXPECT_TRUE(Received().empty());

  client->OnRegisterResult(test_support::Named("LOBBY"), 9, 0);  // not the server
  EXPECT_EQ(client->GetState(), client_state::kPending);

  Answer<CEventUserRegisterResult>(0, 7);
  EXPECT_EQ(client->GetState(), client_state::kRegistered);
  EXPECT_EQ(client->GetLoginNumber(), 7u);
  EXPECT_EQ(Signals(), std::vector<Signal>{Registered()});
  // An answer counts only while one is awaited. This late one carries login number 8, and taking
  // it over would make the client ignore the server's later messages for login 7.
  Answer<CEventUserRegisterResult>(0, 8);  // no longer pending
  EXPECT_EQ(client->GetLoginNumber(), 7u);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"ComponentClient registering: QUEUE res:0",
                                                       "ComponentClient registered OK: QUEUE"}));
  client->Register(queue);  // registered: nothing happens
  EXPECT_TRUE(Received().empty());
}

TEST_F(ComponentClient, ASentRequestIsNeverRepeatedAndTimesOutOnce) {
  corekit::LogCapture capture;
  client->Register(queue);
  // 500 steps of 10 ms end at exactly 5000 ms. The time-out needs more than that, so the single
  // millisecond added afterwards is what ends the wait.
  for (int ms = 0; ms < 5000; ms += 10) {
    os::AdvanceManualClock(10);
    client->Update();
  }
  EXPECT_EQ(client->GetState(), client_state::kPending);  // 5000 ms is not more than the time-out
  EXPECT_TRUE(Signals().empty());
  os::AdvanceManualClock(1);
  client->Update();
  // The client is idle by now; a further 3000 ms would bring out a second time-out signal or a
  // late resend, if there were one.
  os::AdvanceManualClock(3000);
  client->Update();
  EXPECT_EQ(client->GetState(), client_state::kIdle);
  EXPECT_EQ(Signals(), std::vector<Signal>{LinkEnded(link_end::kRegisterTimeout)});
  EXPECT_EQ(Received(), std::vector<std::uint32_t>{event_clsid::kUserRegister});
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"ComponentClient registering: QUEUE res:0",
                                                       "ComponentClient register timeout: QUEUE"}));
}

TEST_F(ComponentClient, FailingSendsRepeatAtMostOncePerSecondUntilTheTimeOut) {
  corekit::LogCapture capture;
  // Makes every send fail. Only a request that did not get out is repeated; one that was sent is
  // left to wait for its answer.
  process.sender.result = 1;  // no route to the server
  client->Register(queue);
  std::vector<std::uint32_t> resends;
  const std::uint32_t start = os::GetTickCount();
  for (int ms = 0; ms < 8000; ms += 10) {
    os::AdvanceManualClock(10);
    // Cleared in each round so that a resend line found below belongs to this very update, which
    // gives the time to note.
    capture.Clear();
    client->Update();
    if (capture.Contains("ComponentClient resend user register quest: QUEUE res:1"))
      resends.push_back(os::GetTickCount() - start);
  }
  // A resend needs more than 1000 ms since the last attempt, so with steps of 10 ms it comes every
  // 1010 ms. The fifth would be due at 5050, but the time-out at 5010 ends the wait first.
  EXPECT_EQ(resends, (std::vector<std::uint32_t>{1010, 2020, 3030, 4040}));
  EXPECT_EQ(Signals(), std::vector<Signal>{LinkEnded(link_end::kRegisterTimeout)});
}

TEST_F(ComponentClient, ARetryAnswerRestartsTheWaitAndResendsTheRequest) {
  corekit::LogCapture capture;
  client->Register(queue);
  os::AdvanceManualClock(4000);
  Answer<CEventUserRegisterResult>(1);
  EXPECT_TRUE(capture.Contains("ComponentClient register retry...: QUEUE"));
  // The retry answer itself sends nothing; it marks the request as to be sent again, and the next
  // update does so because more than a second has passed since the last send.
  client->Update();  // the last send was 4000 ms ago
  EXPECT_EQ(Received(), (std::vector<std::uint32_t>{event_clsid::kUserRegister, event_clsid::kUserRegister}));
  os::AdvanceManualClock(4000);  // 8000 ms after the register, 4000 after the retry
  client->Update();
  EXPECT_EQ(client->GetState(), client_state::kPending);
  EXPECT_TRUE(Received().empty());  // that resend was sent: no more
  Answer<CEventUserRegisterResult>(0);
  EXPECT_EQ(Signals(), std::vector<Signal>{Registered()});

  // Retried until the restarted wait runs out.
  client->Unregister(false);
  Signals();
  client->Register(queue);
  Answer<CEventUserRegisterResult>(1);
  os::AdvanceManualClock(5001);
  client->Update();
  EXPECT_EQ(Signals(), std::vector<Signal>{LinkEnded(link_end::kRegisterTimeout)});
}

TEST_F(ComponentClient, ARefusedRegisterEndsWithReasonThreeAndNoLine) {
  client->Register(queue);
  // Started after the register so that the "registering" line is left out; the refusal itself must
  // add none.
  corekit::LogCapture capture;
  Answer<CEventUserRegisterResult>(2);
  EXPECT_EQ(client->GetState(), client_state::kIdle);
  EXPECT_EQ(Signals(), std::vector<Signal>{LinkEnded(link_end::kRefused)});
  EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(ComponentClient, ABindRegistersThisConnectionWithItsOwnLines) {
  corekit::LogCapture capture;
  client->Bind(queue);
  EXPECT_EQ(Received(), std::vector<std::uint32_t>{event_clsid::kUserBind});
  Answer<CEventUserBindResult>(1);
  // Just over the one second that must lie between two sends.
  os::AdvanceManualClock(1001);
  client->Update();  // the resend is a register, also for a bind
  EXPECT_EQ(Received(), std::vector<std::uint32_t>{event_clsid::kUserRegister});
  // The client still accepts a bind result although its last request went out as a register, and
  // it logs the outcome in the words of a bind.
  Answer<CEventUserBindResult>(0, 9);
  EXPECT_EQ(client->GetLoginNumber(), 9u);
  EXPECT_EQ(Signals(), std::vector<Signal>{Registered()});
  EXPECT_EQ(capture.Texts(),
            (std::vector<std::string>{"ComponentClient binding: QUEUE", "ComponentClient bind retry...: QUEUE",
                                      "ComponentClient resend user register quest: QUEUE res:0",
                                      "ComponentClient binded OK: QUEUE"}));
}

TEST_F(ComponentClient, RegisterAndWaitReturnsWhatTheServerAnswered) {
  std::vector<std::int32_t> results;
  const std::uint32_t codes[] = {2, 0};
  for (std::uint32_t code : codes) {
    // The first pass starts the task, which sends its request and is suspended. The answer then
    // changes the client, and the task returns from its wait only in the second pass.
    corekit::StartTask([&](TaskToken& token) { results.push_back(client->RegisterAndWait(token, queue)); });
    corekit::RunTaskPass();
    Answer<CEventUserRegisterResult>(code);
    os::AdvanceManualClock(10);
    corekit::RunTaskPass();
  }
  // Not idle: at once.
  corekit::StartTask([&](TaskToken& token) { results.push_back(client->RegisterAndWait(token, queue)); });
  // A single pass is enough: the client is registered from the round before, so the call gives -1
  // at once, without a request or a wait.
  corekit::RunTaskPass();
  EXPECT_EQ(results, (std::vector<std::int32_t>{-1, 0, -1}));
}

TEST_F(ComponentClient, AnUnregisterAnsweredEndsWithTheServersReason) {
  RegisterFirst();
  // Neither 0 nor -1, the two values the wait can give here, so a 1 means that it has not returned
  // yet.
  std::int32_t result = 1;
  corekit::LogCapture capture;
  corekit::StartTask([&](TaskToken& token) { result = client->UnregisterAndWait(token); });
  corekit::RunTaskPass();
  EXPECT_EQ(Received(), std::vector<std::uint32_t>{event_clsid::kUserUnRegister});
  // Outside the registered state Unregister does no more than return the current state; the same
  // holds for the idle client at the end of this test.
  EXPECT_EQ(client->Unregister(true), client_state::kUnregistering);  // nothing sent
  EXPECT_TRUE(Received().empty());
  // Login 6 where the client holds 7: an answer meant for an earlier login must not end the
  // present one.
  Answer<CEventUserUnRegisterResult>(logout_reason::kClientLogout, 6);  // another login: ignored
  EXPECT_EQ(client->GetState(), client_state::kUnregistering);
  Answer<CEventUserUnRegisterResult>(logout_reason::kClientLogout, 7);
  os::AdvanceManualClock(10);
  corekit::RunTaskPass();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Signals(), std::vector<Signal>{LinkEnded(logout_reason::kClientLogout)});
  EXPECT_EQ(client->GetServerId()->kind, ComponentUserID::kKindNone);
  EXPECT_EQ(client->GetLoginNumber(), 0u);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"ComponentClient unregistering: QUEUE",
                                                       "ComponentClient unregistered from server: QUEUE"}));
  EXPECT_EQ(client->Unregister(true), client_state::kIdle);
}

TEST_F(ComponentClient, AnUnansweredUnregisterIsGivenUpAfterTheTimeOut) {
  RegisterFirst();
  std::int32_t result = 1;
  corekit::StartTask([&](TaskToken& token) { result = client->UnregisterAndWait(token); });
  corekit::RunTaskPass();
  corekit::LogCapture capture;
  // No Update is called here: the waiting task notices the time-out by itself. After 500 steps,
  // exactly 5000 ms, it still waits; the step after the loop is the first beyond the limit.
  for (int ms = 0; ms < 5000; ms += 10) {
    os::AdvanceManualClock(10);
    corekit::RunTaskPass();
  }
  EXPECT_EQ(result, 1);
  os::AdvanceManualClock(10);
  corekit::RunTaskPass();
  EXPECT_EQ(result, -1);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"ComponentClient unregister timeout: QUEUE"});
  // Without an answer there is no reason from the server, so the link ends with the client's own
  // one, and the server id is cleared all the same.
  EXPECT_EQ(Signals(), std::vector<Signal>{LinkEnded(link_end::kUnregistered)});
  EXPECT_EQ(client->GetServerId()->kind, ComponentUserID::kKindNone);
}

TEST_F(ComponentClient, UnregisterAndTheServersOwnEndOfTheLink) {
  RegisterFirst();
  // A registered client ends the link at once and returns -1, which here is no sign of failure.
  // With true the server is told, with false nothing is sent; neither waits for an answer.
  EXPECT_EQ(client->Unregister(true), -1);
  EXPECT_EQ(Received(), std::vector<std::uint32_t>{event_clsid::kUserUnRegister});
  EXPECT_EQ(Signals(), std::vector<Signal>{LinkEnded(link_end::kUnregistered)});

  // Without notice; and a server that ends the link itself (a relogin elsewhere).
  RegisterFirst();
  EXPECT_EQ(client->Unregister(false), -1);
  EXPECT_TRUE(Received().empty());
  Signals();
  RegisterFirst();
  // The server may end the link unasked; a matching login number is all the registered client
  // needs to accept it.
  Answer<CEventUserUnRegisterResult>(logout_reason::kRelogin, 7);
  EXPECT_EQ(Signals(), std::vector<Signal>{LinkEnded(logout_reason::kRelogin)});
  Answer<CEventUserUnRegisterResult>(logout_reason::kRelogin, 7);  // idle now
  EXPECT_TRUE(Signals().empty());
}

TEST_F(ComponentClient, ALostConnectionToTheServerEndsTheLinkWithReasonFive) {
  RegisterFirst();
  corekit::LogCapture capture;
  // Compared with the client's own server, as the pipe reports lost peers of any kind.
  client->OnPipeTimeout(test_support::Named("LOBBY"));  // another peer
  EXPECT_EQ(client->GetState(), client_state::kRegistered);
  client->OnPipeTimeout(queue);
  EXPECT_EQ(client->GetState(), client_state::kIdle);
  EXPECT_EQ(Signals(), std::vector<Signal>{LinkEnded(link_end::kConnectionTimeout)});
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"ComponentClient client timeout: QUEUE"});
  client->OnPipeTimeout(queue);  // idle: ignored
  EXPECT_TRUE(Signals().empty());
}

TEST_F(ComponentClient, AnObserverMayRegisterAgainFromTheEndOfTheLink) {
  RegisterFirst();
  class Reregister final : public ISignalObserver {
   public:
    Reregister(CComponentClient& client, const ComponentUserID& server) : client_(client), server_(server) {}
    // Calls back into the client from inside its own signal. The client must therefore have
    // finished resetting itself before it signals; clearing the server id afterwards would wipe
    // out the one set by this register.
    void OnSignal(CIStream&) override { client_.Register(server_); }
    void Release() override { delete this; }

   private:
    CComponentClient& client_;
    ComponentUserID server_;
  };
  client->GetSignals()->Connect(component_signal::kLinkEnded, new Reregister(*client, queue));
  Answer<CEventUserUnRegisterResult>(logout_reason::kRelogin, 7);
  EXPECT_EQ(client->GetState(), client_state::kPending);
  EXPECT_EQ(*client->GetServerId(), queue);  // not spoilt after the observer ran
  Answer<CEventUserRegisterResult>(0, 8);
  EXPECT_EQ(client->GetState(), client_state::kRegistered);
}

TEST_F(ComponentClient, CallsGoOutOnlyWhileRegisteredAsTheOwnIdToItsOwnTable) {
  CDynamicStreamBuf arguments(16);
  // The same buffer serves the refused call, the accepted call and the result, since sending
  // leaves it with the test.
  COStream(arguments) << std::int32_t{5};
  EXPECT_EQ(client->SendCall(0x5001, 1, arguments), -1);
  EXPECT_TRUE(Received().empty());
  RegisterFirst();
  test_support::CollectingNotifier seen;
  CEventPipeApp listener(queue, &seen, nullptr);
  // Leads the events for the server's id to a listener that keeps them whole, where the usual
  // server side notes only their class. This has to follow RegisterFirst, which needs the scripted
  // server to answer.
  process.sender.Route(queue, &listener);
  EXPECT_EQ(client->SendCall(0x5001, 1, arguments), 0);
  EXPECT_EQ(client->SendResult(queue, 2, arguments), 0);
  test_support::Deliver(process);
  // Guards the two casts below, which rely on the order of sending: first the call, then the
  // result.
  ASSERT_EQ(seen.events.size(), 2u);
  auto& call = static_cast<CEventRemoteCall&>(*seen.events[0]);
  EXPECT_EQ(call.GetCaller(), process.id);
  // Caller and target are both the client's own id: on the server the call is looked up in the
  // table kept for this user, not in one under the server's id.
  EXPECT_EQ(call.GetTarget(), process.id);
  EXPECT_EQ(call.GetSubClsid(), 0x5001u);
  EXPECT_EQ(call.GetCallNumber(), 1u);
  auto& result = static_cast<CEventCallResult&>(*seen.events[1]);
  EXPECT_EQ(result.GetCallNumber(), 2u);
  EXPECT_EQ(result.GetStatus(), 0u);
}

TEST_F(ComponentClient, UpdateTicksTheImplementationOnlyForServersOfKindFiftyTwo) {
  client->Register(queue);
  client->Update();
  EXPECT_EQ(impl.updates, 1);
  EXPECT_EQ(impl.ticks, 0);
  client->Unregister(false);
  // The client is only pending in both halves of this test, so it is the kind of the server, not a
  // finished registration, that turns the ticks on.
  client->Register(ComponentUserID(52, 0, 0));
  client->Update();
  // Updates go on counting for either kind of server, 1 and then 2, while the tick comes only with
  // the second.
  EXPECT_EQ(impl.updates, 2);
  EXPECT_EQ(impl.ticks, 1);
}

}  // namespace
