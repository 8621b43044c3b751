#include "platform/logic_frame/src/remote_call/remote_call_center.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "module_base/task.h"
#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

ComponentUserID Named(const char* name, std::uint16_t kind = 51) {
  ComponentUserID id(kind, 0, 0);
  id.SetName(name);
  return id;
}

CDynamicStreamBuf Ints(std::initializer_list<std::int32_t> values) {
  CDynamicStreamBuf bytes(16);
  COStream out(bytes);
  for (std::int32_t v : values) out << v;
  return bytes;
}

// One process of the test: its centre, and its event pipe delivering calls
// and results to the centre as the application does.
class Process final : public IEventPipeNotifier {
 public:
  explicit Process(const ComponentUserID& own)
      : id(own), centre(new CRemoteCallCenter(own)), sender(own), pipe(own, this, &sender) {}
  ~Process() { centre->Dispose(); }
  void OnEvent(const ComponentUserID& from, IEvent* event) override { centre->OnEvent(from, event); }

  ComponentUserID id;
  CRemoteCallCenter* centre;
  test_support::LoopbackSender sender;
  CEventPipeApp pipe;
};

// Adds its two int arguments and answers through the serving process's pipe.
class AddSlot final : public IRemoteCallSlot {
 public:
  AddSlot(CEventPipeApp& pipe, int& invoked) : pipe_(pipe), invoked_(invoked) {}
  void Invoke(const ComponentUserID& caller, CIStream& arguments, std::uint32_t call_number) override {
    std::int32_t a = 0, b = 0;
    arguments >> a >> b;
    ++invoked_;
    CEventCallResult answer(call_number, 0, Ints({a + b}));
    pipe_.SendEvent(caller, &answer);
  }
  const char* GetName() override { return "Add"; }
  void Release() override { delete this; }

 private:
  CEventPipeApp& pipe_;
  int& invoked_;
};

// Waits for one int; resumes the task that made the call when it is answered.
class PendingInt final : public IPendingCall {
 public:
  explicit PendingInt(std::uint32_t task = 0, bool throws = false) : task_(task), throws_(throws) {}
  void ReadResult(CIStream& result) override {
    ++reads;
    if (throws_) throw std::runtime_error("bad result");
    result >> value;
  }
  std::int32_t GetState(void*) override { return state; }
  void SetState(std::int32_t s) override {
    state = s;
    if (task_ != 0) g_ResumeTask(task_);
  }
  void Release() override { ++*released; }
  void* GetResult(void*) override { return &value; }

  std::int32_t state = 1;
  std::int32_t value = 0;
  int reads = 0;
  std::shared_ptr<int> released = std::make_shared<int>(0);

 private:
  std::uint32_t task_;
  bool throws_;
};

constexpr std::uint32_t kAdd = 0x5001;

class RemoteCalls : public test_support::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    test_support::RegisterFrameworkFactories();
    server.sender.Connect(&client.pipe);
    client.sender.Connect(&server.pipe);
    // The server serves the client's user table.
    server.centre->CreateTable(client.id)->Register(kAdd, new AddSlot(server.pipe, invoked), 2);
  }
  void TearDown() override {
    server.centre->DestroyTable(client.id);
    TaskTest::TearDown();
  }

  // A call from the client's user to its table on the server.
  std::int32_t Call(std::uint32_t number, const ComponentUserID& caller, const ComponentUserID& target) {
    CEventRemoteCall call(caller, target, kAdd, number, Ints({3, 4}));
    const std::int32_t sent = client.pipe.SendEvent(server.id, &call);
    Deliver();
    return sent;
  }
  // Both connections deliver until nothing is on the way.
  void Deliver() {
    while (client.sender.Flush() + server.sender.Flush() > 0) {
    }
  }

  Process server{Named("LOBBY")};
  Process client{ComponentUserID(1, 0, 1001)};
  int invoked = 0;
};

TEST_F(RemoteCalls, ACallAndItsResultRoundTripWhileTheCallingTaskWaits) {
  std::int32_t state = 0, value = 0;
  corekit::StartTask([&](TaskToken& token) {
    auto* pending = new PendingInt(g_GetCurrentTaskId());
    auto released = pending->released;
    const std::uint32_t number = client.centre->AddCall(pending);
    CEventRemoteCall call(client.id, client.id, kAdd, number, Ints({3, 4}));
    EXPECT_EQ(client.pipe.SendEvent(server.id, &call), 0);
    g_SuspendCurrentTask(token);
    void* result = nullptr;
    state = client.centre->QueryCall(number, nullptr, &result, nullptr);
    value = *static_cast<std::int32_t*>(result);
    client.centre->RemoveCall(number);
    EXPECT_EQ(*released, 1);
    delete pending;
  });
  corekit::RunTaskPass();
  // The frames go by: the call reaches the server, its answer the client,
  // which resumes the waiting task.
  EXPECT_EQ(invoked, 0);
  Deliver();
  EXPECT_EQ(invoked, 1);
  EXPECT_EQ(state, 0);
  corekit::RunTaskPass();
  EXPECT_EQ(state, rmi::kCallDone);
  EXPECT_EQ(value, 7);
}

TEST_F(RemoteCalls, AUserClientCallsOnlyItsOwnTableAndOnlyAsItself) {
  corekit::LogCapture capture;
  std::vector<ComponentUserID> told;
  server.centre->OnIllegal([&](const ComponentUserID& from) { told.push_back(from); });
  Call(1, client.id, ComponentUserID(1, 0, 1002));  // another user's table
  Call(2, ComponentUserID(1, 0, 1002), client.id);  // as another user
  EXPECT_EQ(invoked, 0);
  // Each is told as the sender's, and the second within the second only counted.
  EXPECT_EQ(told, (std::vector<ComponentUserID>{client.id, client.id}));
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"Illegal Call Request."});
  EXPECT_EQ(capture.Lines()[0].level, 500);
  // A second later the next one says how many went unsaid.
  os::AdvanceManualClock(1000);
  Call(3, client.id, ComponentUserID(1, 0, 1002));
  EXPECT_EQ(capture.Texts().back(), "Illegal Call Request. (1 more)");
  // Refused requests are not counted.
  server.centre->LogPerf();
  EXPECT_TRUE(capture.Contains("NET_PERF rmi LOBBY server/client/result 0 0 0"));
  // Its own table as itself is served.
  Call(4, client.id, client.id);
  EXPECT_EQ(invoked, 1);
}

TEST_F(RemoteCalls, AServerCallsOnlyAsItselfToo) {
  // Another server may call a user's table, but not in the user's name.
  Process peer(Named("GATE", 52));
  peer.sender.Connect(&server.pipe);
  server.sender.Connect(&peer.pipe);
  corekit::LogCapture capture;
  CEventRemoteCall forged(client.id, client.id, kAdd, 1, Ints({1, 2}));
  peer.pipe.SendEvent(server.id, &forged);
  peer.sender.Flush();
  EXPECT_EQ(invoked, 0);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"Illegal Call Request."});
  CEventRemoteCall own(peer.id, client.id, kAdd, 2, Ints({1, 2}));
  peer.pipe.SendEvent(server.id, &own);
  peer.sender.Flush();
  EXPECT_EQ(invoked, 1);
  server.sender.Flush();  // the answer to the peer
}

TEST_F(RemoteCalls, AUserClientNeverSendsResults) {
  auto* pending = new PendingInt;
  const std::uint32_t number = server.centre->AddCall(pending);
  corekit::LogCapture capture;
  CEventCallResult forged(number, 0, Ints({1}));
  client.pipe.SendEvent(server.id, &forged);
  Deliver();
  EXPECT_TRUE(capture.Contains("Illegal Call Result."));
  EXPECT_EQ(pending->reads, 0);
  server.centre->RemoveCall(number);
  delete pending;
}

TEST_F(RemoteCalls, RequestsToAnyProcessOfTheOwnKindReachTheOwnTable) {
  int own_invoked = 0;
  server.centre->GetOwnTable()->Register(kAdd, new AddSlot(server.pipe, own_invoked), 1);
  // Another server (kind 52) addresses "any LOBBY process": kind 51, value 0.
  Process peer(Named("GATE", 52));
  peer.sender.Connect(&server.pipe);
  server.sender.Connect(&peer.pipe);
  CEventRemoteCall call(peer.id, ComponentUserID(51, 0, 0), kAdd, 1, Ints({1, 2}));
  peer.pipe.SendEvent(server.id, &call);
  peer.sender.Flush();
  EXPECT_EQ(own_invoked, 1);
  // A target of another kind with value 0 matches no table.
  CEventRemoteCall elsewhere(peer.id, ComponentUserID(53, 0, 0), kAdd, 2, Ints({1, 2}));
  peer.pipe.SendEvent(server.id, &elsewhere);
  peer.sender.Flush();
  EXPECT_EQ(own_invoked, 1);
  server.sender.Flush();  // the answer to the peer
  server.centre->DestroyTable(server.id);
}

TEST_F(RemoteCalls, ResultsSetThePendingCallsState) {
  // Status 1: failed without reading; an unreadable result: failed; a result
  // for a call number nobody waits for: ignored.
  auto* refused = new PendingInt;
  auto* unreadable = new PendingInt(0, /*throws=*/true);
  const std::uint32_t n1 = client.centre->AddCall(refused);
  const std::uint32_t n2 = client.centre->AddCall(unreadable);
  CEventCallResult status1(n1, 1, Ints({5}));
  CEventCallResult bad(n2, 0, Ints({5}));
  CEventCallResult late(99, 0, Ints({5}));
  server.pipe.SendEvent(client.id, &status1);
  server.pipe.SendEvent(client.id, &bad);
  server.pipe.SendEvent(client.id, &late);
  Deliver();
  EXPECT_EQ(refused->state, rmi::kCallFailed);
  EXPECT_EQ(refused->reads, 0);
  EXPECT_EQ(unreadable->state, rmi::kCallFailed);
  EXPECT_EQ(unreadable->reads, 1);
  void* value = nullptr;
  EXPECT_EQ(client.centre->QueryCall(n1, nullptr, &value, nullptr), rmi::kCallFailed);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(client.centre->QueryCall(99, nullptr, &value, nullptr), 0);
  for (auto* p : {refused, unreadable}) {
    auto released = p->released;
    client.centre->RemoveCall(p == refused ? n1 : n2);
    EXPECT_EQ(*released, 1);
    delete p;
  }
  client.centre->RemoveCall(99);
}

TEST(CRemoteCallCenter, CallNumbersCountFromOneAndNullIsRefused) {
  auto* centre = new CRemoteCallCenter(ComponentUserID(1, 0, 5));
  PendingInt a, b;
  EXPECT_EQ(centre->AddCall(&a), 1u);
  EXPECT_EQ(centre->AddCall(nullptr), 0u);
  EXPECT_EQ(centre->AddCall(&b), 2u);
  centre->RemoveCall(1);
  centre->RemoveCall(2);
  centre->Dispose();
}

TEST(CRemoteCallCenter, TablesAreCreatedAliasedRemovedAndDestroyedById) {
  auto* centre = new CRemoteCallCenter(ComponentUserID(51, 0, 77));
  const ComponentUserID user(1, 0, 5), second(2, 0, 5), other(1, 0, 6);
  IRemoteCallTable* table = centre->CreateTable(user);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->IsUserTable());
  EXPECT_EQ(centre->CreateTable(user), nullptr);
  EXPECT_EQ(centre->AliasTable(second, user), table);
  EXPECT_EQ(centre->AliasTable(second, user), nullptr);  // taken
  EXPECT_EQ(centre->AliasTable(other, ComponentUserID(1, 0, 9)), nullptr);
  EXPECT_EQ(centre->RemoveTable(second), table);
  EXPECT_EQ(centre->RemoveTable(second), nullptr);
  EXPECT_EQ(centre->DestroyTable(user), 1u);
  EXPECT_EQ(centre->DestroyTable(user), 0u);
  IRemoteCallTable* own = centre->GetOwnTable();
  EXPECT_TRUE(own->IsOwnTable());
  EXPECT_EQ(centre->GetOwnTable(), own);
  EXPECT_EQ(centre->DestroyTable(ComponentUserID(51, 0, 77)), 1u);
  void* out = nullptr;
  EXPECT_EQ(centre->QueryInterface(1, &out), 1);
  EXPECT_EQ(centre->AddRef(), 1);
  EXPECT_EQ(centre->Release(), 0);
  centre->Dispose();
}

TEST(CRemoteCallCenter, ThePerformanceLineIsLoggedAtMostOnceAMinute) {
  os::UseManualClock(10);
  auto* centre = new CRemoteCallCenter(ComponentUserID(51, 0, 0));
  corekit::LogCapture capture;
  centre->LogPerf();  // the first logs at once
  os::AdvanceManualClock(30000);
  centre->LogPerf();
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"NET_PERF rmi ANY server/client/result 0 0 0"}));
  os::AdvanceManualClock(30001);
  centre->LogPerf();
  EXPECT_EQ(capture.Texts().size(), 2u);
  centre->Dispose();
  os::UseRealClock();
}

TEST(CRemoteCallCenter, DisposingWithTablesOrCallsLeftRecordsItAndStillCleansUp) {
  auto* centre = new CRemoteCallCenter(ComponentUserID(1, 0, 5));
  centre->CreateTable(ComponentUserID(1, 0, 6));
  centre->AliasTable(ComponentUserID(2, 0, 6), ComponentUserID(1, 0, 6));
  PendingInt pending;
  centre->AddCall(&pending);
  const std::string printed = test_support::PrintedBy([&] { centre->Dispose(); });
  EXPECT_TRUE(test_support::RecordsAssertion(printed, "m_tables.empty()"));
  EXPECT_TRUE(test_support::RecordsAssertion(printed, "m_calls.empty()"));
  // The table (entered twice) and the call were released once each.
  EXPECT_EQ(*pending.released, 1);
}

}  // namespace
