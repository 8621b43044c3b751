/*
 * Exercises CApplication within one process: Init wires up the pipe, event factories, call centre
 * and update timer, and the tests then hand events straight to OnEvent or move the manual clock
 * and run the selector. An event is routed by its class and sender: framework requests go to the
 * component server, answers and calls to the client linked with that sender, and foreign classes
 * to handlers added for a range. The applications share the registry with its selector and its
 * current identity, so initialising or releasing one can affect another. Several tests therefore
 * release an application early and check what is left; they must then clear the holder's pointer.
 */
#include "module_base/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_base/pipe_app.h"
#include "platform/logic_frame/tests/component_test_support.h"

namespace {

using test_support::Named;

// A process kind whose pipe the registry has no service for: the
// application runs without a pipe.
constexpr std::uint32_t kNoPipe = 99;
// The client's pipe: two connections pumped by the selector.
constexpr std::uint32_t kPolledClientPipe = 5;

// One selector serves all applications of the process, so a single Run fires the timers of each of
// them that has one.
IEventSelector* Selector() { return g_GetRumoRegistry()->GetEventSelector(); }

// Releases the application when the test is over.
struct AppHolder {
  AppHolder() : app(new CApplication) {}
  ~AppHolder() {
    // A test that releases the application itself must set app to null first, or it would be
    // released a second time here.
    if (app != nullptr) app->Release();
  }
  CApplication* operator->() const { return app; }
  CApplication* app;
};

// Counts the events it is handed.
struct Handler final : IEventPipeNotifier {
  // Keeps only the sender and the class number, never the event pointer, because the events handed
  // in belong to the caller and may live on its stack.
  void OnEvent(const ComponentUserID& from, IEvent* event) override {
    senders.push_back(from);
    classes.push_back(event->GetClsid());
  }
  std::vector<ComponentUserID> senders;
  std::vector<std::uint32_t> classes;
};

// A slot that counts its calls.
struct CountingSlot final : IRemoteCallSlot {
  // The counter lives outside the slot and is held by reference, so it can still be read after
  // Release has deleted the slot.
  explicit CountingSlot(int& invoked) : invoked_(invoked) {}
  void Invoke(const ComponentUserID&, CIStream&, std::uint32_t) override { ++invoked_; }
  const char* GetName() override { return "Count"; }
  void Release() override { delete this; }
  int& invoked_;
};

// An event of a class beyond the framework's, with an empty body.
template <std::uint32_t Clsid>
struct ForeignEvent final : CEvent {
  const char* GetName() override { return "ForeignEvent"; }
  // The class number is the template argument, so one definition yields events of different
  // classes, such as 70 and 71 below.
  std::uint32_t GetClsid() override { return Clsid; }
  void SaveBody(COStream&) override {}
  void LoadBody(CIStream&) override {}
};

class Application : public test_support::TaskTest {
 protected:
  // The clients' logic outlives the application.
  test_support::RecordingImpl queue_impl{51}, second_queue_impl{51}, lobby_impl{53}, kind3_impl{3};
  // Declared after the implementations and so destroyed before them: the application is released
  // while the logic its clients point to still exists.
  AppHolder holder;
  // Only a copy of the holder's pointer. A test that calls app->Release() has to clear holder.app,
  // as clearing this one would not stop the holder's destructor.
  CApplication* app = holder.app;
};

TEST_F(Application, InitBuildsThePipeTheFactoriesTheCentreAndTheTimer) {
  // Before Init there is no pipe and no sender, yet the configuration already has its defaults.
  EXPECT_EQ(app->GetEventPipe(), nullptr);
  EXPECT_EQ(app->GetEventSender(), nullptr);
  EXPECT_EQ(app->GetConfig().register_timeout, 5000);
  app->Init(kPolledClientPipe, {1, 0, 1001}, nullptr);
  EXPECT_EQ(g_GetRumoRegistry()->GetAppIdentity(), static_cast<IApplication*>(app));
  EXPECT_EQ(g_GetSelfUserID(), ComponentUserID(1, 0, 1001));
  ASSERT_NE(app->GetEventPipe(), nullptr);
  EXPECT_NE(app->GetPipeService(), nullptr);
  EXPECT_NE(app->GetRemoteCallCenter(), nullptr);
  EXPECT_EQ(app->GetEventSelector(), Selector());
  // Goes through every class number below the first foreign one, so a framework event added
  // without a factory, or with a name that differs from the name table, fails here with its number
  // printed.
  for (std::uint32_t clsid = 0; clsid < event_clsid::kFirstForeign; ++clsid) {
    IEvent* event = app->GetEventFactoryRegistry()->CreateEvent(clsid);
    ASSERT_NE(event, nullptr) << clsid;
    EXPECT_STREQ(event->GetName(), g_FrameworkEventName(clsid));
    event->Release();
  }
  // The value is stored as a plain integer and handed back unchanged; the fixture's address merely
  // serves as a distinctive one.
  app->SetUserValue(reinterpret_cast<std::intptr_t>(this));
  EXPECT_EQ(app->GetUserValue(), reinterpret_cast<std::intptr_t>(this));
}

TEST_F(Application, ThePipeGetsTheConnectionSettingsOnlyWhenTheyAreSet) {
  app->Init(kPolledClientPipe, {1, 0, 1001}, nullptr);
  // A copy, not a pointer into the service, to be compared with the second application's settings
  // below.
  const PipeConfig defaults = *app->GetPipeService()->GetConfig();

  AppHolder configured;
  // Has to come before Init, which passes the settings on to the pipe. The second value, 3000,
  // turns up as the pipe's connection time-out and the last, -1, as its ack setting.
  configured->SetConfig({5000, 3000, 5000, -1});
  corekit::LogCapture capture;
  configured->Init(kPolledClientPipe, {1, 0, 1002}, nullptr);
  const PipeConfig* config = configured->GetPipeService()->GetConfig();
  // The setting is signed in the application and unsigned in the pipe, so -1 arrives as
  // 0xFFFFFFFF.
  EXPECT_EQ(config->pipe_conn_ack, 0xFFFFFFFFu);
  EXPECT_EQ(config->pipe_conn_timeout, 3000u);
  EXPECT_EQ(config->pipe_conn_resend, 1000u);
  EXPECT_TRUE(capture.Contains("set pipe config"));
  EXPECT_EQ(defaults.pipe_conn_ack, 16u);
  EXPECT_NE(defaults.pipe_conn_timeout, 3000u);
  EXPECT_EQ(configured->GetConfig().connection_timeout, 3000);
}

TEST_F(Application, TheTimerUpdatesTheComponentsEveryTenMsOrEverySecondForKindTwo) {
  const struct {
    std::uint16_t kind;
    std::uint32_t period;
  } cases[] = {{1, 10}, {2, 1000}};
  for (const auto& c : cases) {
    // Declared before the process so that it outlives it: the last check of each round reads its
    // counter after the application is gone.
    test_support::RecordingImpl client_impl(51);
    AppHolder process;
    process->Init(kNoPipe, {c.kind, 0, 1001}, nullptr);
    process->CreateComponentClient(&client_impl);
    // Made with new because the server owns its logic and deletes it, whereas a client leaves its
    // logic to the caller. For this reason server_impl is not read again after the release below.
    auto* server_impl = new test_support::RecordingImpl(52);
    process->CreateComponentServer(server_impl)->Start();
    // One millisecond short of the period, 9 ms for kind 1 and 999 ms for kind 2, so that a timer
    // that fires early is caught. The next millisecond completes the period and must give exactly
    // one update.
    os::AdvanceManualClock(c.period - 1);
    Selector()->Run(0);
    EXPECT_EQ(client_impl.updates, 0) << c.kind;
    os::AdvanceManualClock(1);
    Selector()->Run(0);
    EXPECT_EQ(client_impl.updates, 1) << c.kind;
    EXPECT_EQ(server_impl->updates, 1) << c.kind;
    process->Release();
    process.app = nullptr;
    // Released: the timer is gone with the application.
    os::AdvanceManualClock(c.period);
    Selector()->Run(0);
    EXPECT_EQ(client_impl.updates, 1) << c.kind;
  }
}

TEST_F(Application, ClientsAreKeptByTypeTheFirstOfATypeStays) {
  app->Init(kNoPipe, {1, 0, 1001}, nullptr);
  // Set before the client is created, which takes its register time-out from here: 7000 rather
  // than the default 5000.
  app->SetConfig({7000, 0, 5000, 0});
  IComponentClient* kept = app->CreateComponentClient(&queue_impl);
  IComponentClient* extra = nullptr;
  // The insert fails because type 51 is taken, which records an assertion but still returns a
  // working client. The application does not hold it, so the test has to destroy it at the end.
  const std::string printed = test_support::PrintedBy([&] { extra = app->CreateComponentClient(&second_queue_impl); });
  EXPECT_TRUE(
      test_support::RecordsAssertion(printed, "m_clients.insert(std::make_pair(client->GetType(), client)).second"));
  ASSERT_NE(extra, nullptr);
  EXPECT_NE(extra, kept);
  EXPECT_EQ(app->FindComponentClient(51), kept);
  EXPECT_EQ(static_cast<CComponentClient*>(kept)->GetTimeout(), 7000);
  EXPECT_EQ(app->FindComponentClient(53), nullptr);
  app->CreateComponentClient(&lobby_impl);
  EXPECT_NE(app->FindComponentClient(53), nullptr);
  extra->Destroy();  // not the application's
}

TEST_F(Application, OtherClassesReachTheHandlersOfTheirRangeAndSenderKind) {
  app->Init(kNoPipe, Named("QUEUE"), nullptr);
  Handler users, queues, wide;
  // The range is half open: 70 up to but not including 71, so class 71 does not reach this
  // handler. The last argument is the kind of sender it listens to.
  app->AddEventHandler(70, 71, &users, 1);
  app->AddEventHandler(70, 71, &queues, 51);
  // Overlaps the first range. Class 70 from a sender of kind 1 reaches both handlers, so one match
  // does not end the search.
  app->AddEventHandler(8, 128, &wide, 1);
  ForeignEvent<70> command;
  ForeignEvent<71> other;
  app->OnEvent({1, 0, 1001}, &command);
  app->OnEvent({1, 0, 1001}, &other);
  EXPECT_EQ(users.classes, std::vector<std::uint32_t>{70});
  EXPECT_TRUE(queues.classes.empty());
  EXPECT_EQ(wide.classes, (std::vector<std::uint32_t>{70, 71}));
}

TEST_F(Application, CallsOfAProcessWithoutServerComeOnlyFromItsClientsServers) {
  app->Init(kNoPipe, {1, 0, 1001}, nullptr);
  int invoked = 0;
  app->GetRemoteCallCenter()->GetOwnTable()->Register(0x5001, new CountingSlot(invoked), 1);
  const ComponentUserID peer(3, 0, 0x77);
  // The same event is handed in four times below; only the sender and the state of the
  // application's clients change, and the counter shows which combination lets the call through.
  CEventRemoteCall call(peer, {1, 0, 1001}, 0x5001, 1, CDynamicStreamBuf(16));
  app->OnEvent(peer, &call);
  EXPECT_EQ(invoked, 0);  // no client of type 3

  IComponentClient* client = app->CreateComponentClient(&kind3_impl);
  app->OnEvent(peer, &call);
  EXPECT_EQ(invoked, 0);  // a client of type 3, but not of that server
  // The client takes the peer as its server at once, before any answer. That is why the next call
  // gets through although the client is still pending, as the state check further down shows.
  client->Register(peer);
  app->OnEvent(peer, &call);
  EXPECT_EQ(invoked, 1);
  app->OnEvent(ComponentUserID(3, 0, 0x78), &call);  // another server of that kind
  EXPECT_EQ(invoked, 1);

  // Answers of the component protocol, by the same rule.
  CEventUserRegisterResult answer(0, 5);
  app->OnEvent(ComponentUserID(3, 0, 0x78), &answer);
  EXPECT_EQ(static_cast<CComponentClient*>(client)->GetState(), client_state::kPending);
  app->OnEvent(peer, &answer);
  EXPECT_EQ(static_cast<CComponentClient*>(client)->GetState(), client_state::kRegistered);
  EXPECT_EQ(static_cast<CComponentClient*>(client)->GetLoginNumber(), 5u);
  CEventUserUnRegisterResult end(logout_reason::kRelogin, 5);
  app->OnEvent(peer, &end);
  EXPECT_EQ(static_cast<CComponentClient*>(client)->GetState(), client_state::kIdle);
}

TEST_F(Application, RequestsOfUsersGoToTheServerOnlyWhenThereIsOne) {
  app->Init(kNoPipe, Named("QUEUE"), nullptr);
  const ComponentUserID user(1, 0, 1001);
  CEventUserRegister request;
  app->OnEvent(user, &request);  // no server: dropped
  auto* impl = new test_support::RecordingImpl(51);
  CComponentServer* server = static_cast<CComponentServer*>(app->CreateComponentServer(impl));
  EXPECT_EQ(app->GetComponentServer(), server);
  app->OnEvent(user, &request);
  ASSERT_NE(server->FindUser(user), nullptr);
  CEventUserBind bind;
  // A different connection, kind 2, of the same user number 1001. The bind attaches it to the user
  // already logged in, so both ids lead to one entry.
  app->OnEvent({2, 0, 1001}, &bind);
  EXPECT_EQ(server->FindUser({2, 0, 1001}), server->FindUser(user));
  CEventUserUnRegister unregister;
  app->OnEvent(user, &unregister);
  // An unregister only marks the user with its reason here; the entry can still be found, so code
  // that walks the users must expect some that are already logged out.
  EXPECT_EQ(server->FindUser(user)->user.LogoutReason(), logout_reason::kClientLogout);
  // Nothing is left in the centre when it is disposed of: not the users'
  // tables, nor the own table the server made.
  const std::string printed = test_support::PrintedBy([&] { app->Release(); });
  holder.app = nullptr;
  EXPECT_FALSE(test_support::RecordsAssertion(printed, "m_tables.empty()")) << printed;
}

// A logic that says which one of them is deleted.
struct CountedImpl final : CComponentImplBase {
  CountedImpl(int number, std::vector<int>& deleted) : CComponentImplBase(51), number_(number), deleted_(deleted) {}
  ~CountedImpl() override { deleted_.push_back(number_); }
  int number_;
  std::vector<int>& deleted_;
};

TEST_F(Application, ASecondServerReplacesTheFirst) {
  app->Init(kNoPipe, Named("QUEUE"), nullptr);
  std::vector<int> deleted;
  app->CreateComponentServer(new CountedImpl(1, deleted));
  // Both logics live at once here, so their addresses differ; the second
  // server may well take the freed first one's address.
  auto* second_logic = new CountedImpl(2, deleted);
  // The server owns the logic it is given, so replacing the server deletes the first logic within
  // this call, before it returns.
  IComponentServer* second = app->CreateComponentServer(second_logic);
  EXPECT_EQ(deleted, std::vector<int>{1});  // the first server went, with its logic
  ASSERT_EQ(app->GetComponentServer(), second);
  EXPECT_EQ(second->GetImpl(), second_logic);
  app->Release();
  holder.app = nullptr;
  EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
}

TEST_F(Application, ReleasingOneApplicationLeavesTheOthersTasksRunning) {
  app->Init(kNoPipe, {1, 0, 1001}, nullptr);
  AppHolder other;
  // Both applications depend on the same selector for their task passes, so the first release must
  // not take the passes away from the second.
  other->Init(kNoPipe, {1, 0, 1002}, nullptr);
  app->Release();
  holder.app = nullptr;
  // The other application's tasks still run in the selector's passes.
  bool ran = false;
  corekit::StartTask([&](TaskToken&) { ran = true; });
  Selector()->Run(0);
  EXPECT_TRUE(ran);
}

// An outer loop that runs the registry's selector as one of its sources.
class OuterLoop final : public IEventSelector {
 public:
  int Run(std::uint32_t) override {
    // Iterates over the live vector, so a source must not add or remove sources from within
    // OnSelect.
    for (IEventSource* source : sources) source->OnSelect();
    return 0;
  }
  void AddCallback(IEventSelectorCallback*, int) override {}
  void RemoveCallback(IEventSelectorCallback*) override {}
  void AddSource(IEventSource* source, int) override { sources.push_back(source); }
  void RemoveSource(IEventSource* source) override { std::erase(sources, source); }
  // Timers and callbacks do nothing in this loop, which only forwards its passes to its sources;
  // the registry's selector is one of these.
  std::uint64_t AddRepeatingTimer(std::uint32_t, int, ITimerCallback*, void*) override { return 0; }
  void RemoveTimer(std::uint64_t) override {}
  void Wake() override {}
  std::vector<IEventSource*> sources;
};

TEST_F(Application, WithAnEventSourceTheSelectorRunsInItAndActivatesTheApplication) {
  OuterLoop outer;
  // Passing an outer selector to Init adds the registry's own selector to it as a source; the
  // count of 1 shows that this happens once.
  app->Init(kNoPipe, {1, 0, 1001}, &outer);
  ASSERT_EQ(outer.sources.size(), 1u);
  AppHolder other;
  // Initialising a second application makes it the current one, so the process-wide user id
  // changes from 1001 to 1002 until the first is activated again.
  other->Init(kNoPipe, {1, 0, 1002}, nullptr);
  EXPECT_EQ(g_GetSelfUserID().value, 1002);
  outer.Run(0);  // the registry's selector runs, and calls back
  EXPECT_EQ(g_GetSelfUserID().value, 1001);
  // Released here, while outer still exists, because the release removes the source from it. The
  // holder's destructor would run only after outer is gone.
  app->Release();
  holder.app = nullptr;
  EXPECT_TRUE(outer.sources.empty());
}

}  // namespace
