// The stand-in world in process, with faults scripted into its answers:
// each reaches the client through the fixtures as a result code, a
// transport failure (the last remote-call error), a late answer, a server
// change, queue retries or a link ended with its reason.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "corekit/pipe_router.h"
#include "kvzk2_server/config.h"
#include "kvzk2_server/server.h"
#include "lobby_client.h"
#include "module_base/channel_player.h"
#include "module_base/char_player.h"
#include "module_base/login_calls.h"
#include "module_base/login_interface.h"
#include "module_base/pipe_app.h"
#include "module_base/queue_interface.h"
#include "module_base/remote_call.h"
#include "module_base/router_signals.h"
#include "module_base/startup_player.h"
#include "os/server_process.h"
#include "records/channel_records.h"
#include "records/registration.h"
#include "records/role_records.h"

namespace {

using kvzk2_server::CallFault;
using lobby_test::Client;

// Both clients in this file use this remote-call limit. It lies between the two cases that depend
// on it: an answer delayed by 150 ms has to arrive within it, and an unanswered call has to run
// into it well before RunUntil gives up at 20 000 ms.
constexpr std::int32_t kRmiTimeoutMs = 400;

// The path starts from the binary's directory, so the test does not depend on the working
// directory. A file that cannot be opened gives an empty string here, with no error of its own.
std::string ShippedConfig() {
  std::ifstream file(os::ServerProcess::BinDirectory() + "/../resources/config/kvzk2_server/kvzk2_server.xml");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Counts each signal of a dispatcher, keeping the last id argument.
class Seen final : public ISignalObserver {
 public:
  // The counter and the id are held by reference and pointer and must outlive the connection. A
  // null id suits a signal whose arguments the test does not need.
  Seen(int& count, ComponentUserID* id) : count_(count), id_(id) {}
  // The count moves before the null check, so a signal without a wanted id is counted and its
  // stream left unread. Otherwise the id arrives as a 32-bit word and a 64-bit value: the word's
  // low half is the kind, its high half the second field. A word of 0x00010034 gives kind 52 and
  // second field 1.
  void OnSignal(CIStream& in) override {
    ++count_;
    if (id_ == nullptr) return;
    std::uint32_t word = 0;
    std::int64_t value = 0;
    in >> word >> value;
    *id_ = ComponentUserID(static_cast<std::uint16_t>(word), static_cast<std::uint16_t>(word >> 16), value);
  }
  // Release deletes the observer, so it has to be created with new, as at the Connect calls, and
  // the test keeps no pointer to it.
  void Release() override { delete this; }

 private:
  int& count_;
  ComponentUserID* id_;
};

// The last reason a component's link ended with.
class Ended final : public ISignalObserver {
 public:
  explicit Ended(std::vector<std::uint32_t>& reasons) : reasons_(reasons) {}
  void OnSignal(CIStream& in) override {
    std::uint32_t reason = 0;
    in >> reason;
    // Reasons are appended, not overwritten, so a comparison with a one-element vector also shows
    // that the end of the link had been signalled once by then.
    reasons_.push_back(reason);
  }
  void Release() override { delete this; }

 private:
  std::vector<std::uint32_t>& reasons_;
};

// Server and client share the test's thread. Neither moves unless frames run, so each wait goes
// through RunUntil or RunTask; a plain sleep would stall both ends.
class LobbyFaults : public testing::Test {
 protected:
  static void SetUpTestSuite() { g_RegisterSharedRecords(); }
  void SetUp() override {
    std::string error;
    server = std::make_unique<kvzk2_server::Kvzk2Server>(kvzk2_server::ParseServerConfig(ShippedConfig(), &error));
    ASSERT_EQ(error, "");
    ASSERT_TRUE(server->Start(0, true, &error)) << error;
    // The last remote-call error lives in the process-wide registry, so it is cleared before and
    // after each test. A timeout provoked in one test would otherwise still be readable in the
    // next.
    _GetRumoRegistry()->ResetLastRemoteCallError();
  }
  void TearDown() override {
    // The order matters: the queue interface goes before the client whose component it came from,
    // and the client before the server, because the client's frame hook calls into the server.
    queue.Reset();
    client.reset();
    server.reset();
    _GetRumoRegistry()->ResetLastRemoteCallError();
  }

  // A client of account 10001, its queue registered and listened to.
  void StartClient() {
    client = std::make_unique<Client>(lobby_test::kWithRole, lobby_test::kWithRoleSecret, server->ServerList(),
                                      kRmiTimeoutMs);
    // Frame calls this hook between the client's pipe and the selector. Without it the server
    // would not handle its pipes and the waits below would run to their limit.
    client->also = [this] { server->UpdatePipes(); };
    client->lobby->GetSignals()->Connect(component_signal::kLinkEnded, new Ended(lobby_ended));
    queue = client->Face<IQueueInterface>(client->queue);
    queue->GetDispatcher()->Connect(queue_signal::kLobbyAssigned, new Seen(assigned, &assigned_to));
    queue->GetDispatcher()->Connect(queue_signal::kRetry, new Seen(retries, nullptr));
    client->queue->Register(lobby_test::Queue());
    // A failed ASSERT leaves just this helper, not the test that called it. That is why the tests
    // wrap StartClient, LogIn and Register in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(client->RunUntil([&] { return client->queue->GetState() == client_state::kRegistered; }));
  }
  // Enqueues until the queue names a login server, then registers with it
  // and logs the account in.
  void LogIn() {
    queue->GetRemote()->Enqueue(lobby_test::kWithRole);
    ASSERT_TRUE(client->RunUntil([&] { return assigned > 0; }));
    Register(assigned_to);
    // No test expects -99, so a task that ended without storing an answer would show up as a
    // mismatch.
    std::int32_t result = -99;
    ASSERT_TRUE(client->RunTask([&](TaskToken& token) {
      // The record is 844 zero bytes and so names no account; the account number travels as its
      // own argument. The expected answer is still 0, whereas the loopback tests show a record
      // naming a different account refused with 10.
      CDynamicStreamBuf record(844);
      std::uint8_t bytes[844] = {};
      record.Write(bytes, 0, sizeof bytes);
      result =
          client->Face<ILoginInterface>(client->lobby)->GetRemote()->AccountLogin(token, lobby_test::kWithRole, record);
    }));
    ASSERT_EQ(result, 0);
  }
  // Shared by the first login, the move to another login server and the return after an ended
  // link. It waits for the registered state, so callers can send calls straight afterwards.
  void Register(const ComponentUserID& login_server) {
    client->lobby->Register(login_server);
    ASSERT_TRUE(client->RunUntil([&] { return client->lobby->GetState() == client_state::kRegistered; }));
  }

  std::unique_ptr<kvzk2_server::Kvzk2Server> server;
  std::unique_ptr<Client> client;
  InterfacePtr<IQueueInterface> queue;
  // Both counters run on for the whole test and are not reset by StartClient or LogIn.
  int assigned = 0, retries = 0;
  ComponentUserID assigned_to{ComponentUserID::kKindNone, 0, 0};
  std::vector<std::uint32_t> lobby_ended;
};

TEST_F(LobbyFaults, TheQueueAsksAgainAsOftenAsScriptedThenAssigns) {
  server->GetFaults().SetQueueRetries(2);
  ASSERT_NO_FATAL_FAILURE(StartClient());
  for (int asked = 1; asked <= 3; ++asked) {
    queue->GetRemote()->Enqueue(lobby_test::kWithRole);
    // Waiting on the sum lets one answer of either sort complete each round before the next
    // request goes out. With two scripted retries the pairs of retries and assigned run 1+0, 2+0,
    // 2+1.
    ASSERT_TRUE(client->RunUntil([&] { return retries + assigned == asked; }));
  }
  EXPECT_EQ(retries, 2);
  EXPECT_EQ(assigned, 1);
  EXPECT_EQ(assigned_to.kind, ILoginInterface::kComponentType);
}

TEST_F(LobbyFaults, ScriptedAnswersReachTheCallerAsResultsTransportFailuresAndLateAnswers) {
  ASSERT_NO_FATAL_FAILURE(StartClient());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  auto roles = client->Face<char_player>(client->lobby);
  struct Case {
    const char* fault;
    std::int32_t result;
    int error;
  };
  // The two result codes come back unchanged with no transport error, even the large one. The
  // unanswered call gives the transport failure plus the timeout error, and the late answer counts
  // as a normal success.
  const Case cases[] = {
      {"LoadRole=result:-1", -1, 0},
      {"LoadRole=result:3000000,times:1", 3000000, 0},
      {"LoadRole=unanswered", rmi::kTransportFailure, rmi::kErrorTimeout},
      {"LoadRole=delay:150", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    server->GetFaults().Clear();
    std::string error;
    ASSERT_TRUE(kvzk2_server::ParseFault(c.fault, server->GetFaults(), &error)) << error;
    // The delayed case follows the one that times out and expects error 0, so the earlier error
    // must not linger.
    _GetRumoRegistry()->ResetLastRemoteCallError();
    char_info role;
    std::int32_t result = -99;
    int seen_error = -99;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(client->RunTask([&](TaskToken& token) {
      result = roles->GetRemote()->LoadRole(token, role);
      // Read inside the task, directly after the call, before another remote call could replace
      // it.
      seen_error = _GetRumoRegistry()->GetLastRemoteCallError();
    }));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(seen_error, c.error);
    // A scripted result carries no record; only a good answer fills it.
    EXPECT_EQ(role.id, c.result == 0 ? 1000101 : 0);
    if (std::string(c.fault).find("delay") != std::string::npos) {
      // This is the lower bound. The upper one follows from the expected result 0, since an answer
      // later than the 400 ms limit would have been a transport failure.
      EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    }
  }
}

TEST_F(LobbyFaults, AChannelOnTheOtherLoginServerIsAServerChangeThatEntersItWithTheEntryRecord) {
  ASSERT_NO_FATAL_FAILURE(StartClient());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  auto channel = client->Face<IChannelPlayer>(client->lobby);
  auto startup = client->Face<IStartupPlayer>(client->lobby);
  QuickSwitchResult target;
  std::int32_t switched = 0, quick = 0;
  ASSERT_TRUE(client->RunTask([&](TaskToken& token) {
    ComponentUserID login2(ILoginInterface::kComponentType, 0, 0);
    login2.SetName("LOGIN2");
    switched = channel->GetRemote()->SwitchChannel(token, login2, 101);
    quick = channel->GetRemote()->QuickSwitch(token, target, 0);
  }));
  EXPECT_EQ(switched, channel_result::kOtherServer);
  EXPECT_EQ(quick, channel_result::kOtherServer);
  ComponentUserID login2(ILoginInterface::kComponentType, 0, 0);
  login2.SetName("LOGIN2");
  EXPECT_EQ(target.m_target, login2);

  // The component leaves LOGIN1 for LOGIN2 and enters with the entry number.
  std::uint32_t size = 0;
  std::int64_t entry = 0;
  // The entry number is the 8 bytes at offset 4 of the record. It is copied out with memcpy
  // because that offset need not be aligned for a 64-bit read, and it is taken before the
  // component leaves LOGIN1.
  std::memcpy(&entry, startup->GetEntryRecord(&size) + 4, 8);
  client->lobby->Unregister(true);
  ASSERT_NO_FATAL_FAILURE(Register(login2));
  std::int32_t wrong = 0, entered = -99, channel_entered = -99;
  ChannelPosition position;
  ASSERT_TRUE(client->RunTask([&](TaskToken& token) {
    auto login = client->Face<ILoginInterface>(client->lobby);
    // The wrong number goes first on purpose: the next call shows that a refused attempt does not
    // use up the right number.
    wrong = login->GetRemote()->EnterServer(token, entry + 1);
    entered = login->GetRemote()->EnterServer(token, entry);
    // The argument is 1, yet the position checked below is 101, the channel number given to
    // SwitchChannel while still on LOGIN1.
    channel_entered = channel->GetRemote()->EnterChannel(token, 1);
  }));
  EXPECT_EQ(wrong, -1);
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(channel_entered, 0);
  channel->GetChannelPosition(position);
  EXPECT_EQ(position.m_component, login2);
  EXPECT_EQ(position.m_index, 101);
}

TEST_F(LobbyFaults, TheServerEndsALinkWithEachReasonTheClientHandles) {
  ASSERT_NO_FATAL_FAILURE(StartClient());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  for (std::int32_t reason : {1000, 1002, 1003, 4000, 4001, 4002, 4003, 4004, 4005, 4006, 5002}) {
    SCOPED_TRACE(reason);
    lobby_ended.clear();
    ASSERT_TRUE(server->EndLink("LOGIN1", lobby_test::kWithRole, reason));
    ASSERT_TRUE(client->RunUntil([&] { return !lobby_ended.empty(); }));
    EXPECT_EQ(lobby_ended, std::vector<std::uint32_t>{static_cast<std::uint32_t>(reason)});
    EXPECT_EQ(client->lobby->GetState(), client_state::kIdle);
    // Each round ends the link, so the component has to register again to give the next reason a
    // link to end.
    ASSERT_NO_FATAL_FAILURE(Register(assigned_to));
  }
  // Scripted after an operation: the answer comes, then the link ends.
  std::string error;
  ASSERT_TRUE(kvzk2_server::ParseFault("LoadPet=end:4000", server->GetFaults(), &error)) << error;
  lobby_ended.clear();
  std::int32_t result = -99;
  ASSERT_TRUE(client->RunTask([&](TaskToken& token) {
    CDynamicStreamBuf record(844);
    std::uint8_t bytes[844] = {};
    record.Write(bytes, 0, sizeof bytes);
    // The loop left a newly registered link on which no login was made, so the account logs in
    // again before LoadPet.
    client->Face<ILoginInterface>(client->lobby)->GetRemote()->AccountLogin(token, lobby_test::kWithRole, record);
    result = client->Face<char_player>(client->lobby)->GetRemote()->LoadPet(token);
  }));
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(client->RunUntil([&] { return !lobby_ended.empty(); }));
  EXPECT_EQ(lobby_ended, std::vector<std::uint32_t>{4000});
}

TEST(LobbyFaultScripts, BadScriptsAreRefusedWithTheirReason) {
  kvzk2_server::Faults faults;
  std::string error;
  // The list covers an empty script, a missing fault, an unknown operation, a value that is no
  // number, numbers out of range, and values given to faults that take none.
  for (const char* bad :
       {"", "LoadRole", "Nothing=unanswered", "LoadRole=result:x", "LoadRole=delay:-1", "LoadRole=end:0",
        "LoadRole=unanswered:1", "LoadRole=times:0", "LoadRole=router:0", "LoadRole=too-large:1"}) {
    EXPECT_FALSE(kvzk2_server::ParseFault(bad, faults, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_TRUE(kvzk2_server::ParseFault("ChooseRole=result:-3,delay:10,times:2", faults, &error)) << error;
  for (int call = 0; call < 2; ++call) {
    // Take uses up one of the scripted times. With times:2 the two rounds each get the fault and
    // the call after the loop finds nothing.
    const std::optional<CallFault> fault = faults.Take(login_call::kChooseRole);
    ASSERT_TRUE(fault);
    EXPECT_EQ(*fault->result, -3);
    EXPECT_EQ(fault->delay_ms, 10u);
  }
  EXPECT_FALSE(faults.Take(login_call::kChooseRole));
}

}  // namespace

// What the router says, as the client's event pipe signals it.
class RouterHeard final : public ISignalObserver {
 public:
  RouterHeard(std::vector<std::string>& lines, bool text) : lines_(lines), text_(text) {}
  // The two router signals carry different payloads, so the flag given at construction decides
  // whether a string or a 32-bit number is read. Prefixing the line keeps the two apart in one
  // shared vector, which also preserves their order of arrival.
  void OnSignal(CIStream& in) override {
    if (text_) {
      std::string text;
      in >> text;
      lines_.push_back("text " + text);
    } else {
      std::int32_t error = 0;
      in >> error;
      lines_.push_back("error " + std::to_string(error));
    }
  }
  void Release() override { delete this; }

 private:
  std::vector<std::string>& lines_;
  bool text_;
};

TEST_F(LobbyFaults, RouterErrorsAndTheOversizedTextReachTheClientsRouter) {
  // A busy queue tells each new link why and closes it, before the client
  // has registered.
  ASSERT_TRUE(server->RefuseLinks("QUEUE", 3));
  // Built by hand because StartClient asserts that the queue registers, which a refused link does
  // not do. The router observers are connected before Register, so the early refusal is heard.
  client =
      std::make_unique<Client>(lobby_test::kWithRole, lobby_test::kWithRoleSecret, server->ServerList(), kRmiTimeoutMs);
  client->also = [this] { server->UpdatePipes(); };
  std::vector<std::string> heard;
  ISignalDispatcher* router = client->app->GetEventPipe()->GetPipe()->GetRouterDispatcher();
  router->Connect(kRouterErrorSignal, new RouterHeard(heard, false));
  router->Connect(kRouterTextSignal, new RouterHeard(heard, true));
  client->queue->Register(lobby_test::Queue());
  ASSERT_TRUE(client->RunUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard.front(), "error 3");
  EXPECT_NE(client->queue->GetState(), client_state::kRegistered);
  client.reset();
  // Reason 0 lifts the refusal, which the successful StartClient below depends on. The result
  // tells whether the name is known, hence false for NOBODY.
  ASSERT_TRUE(server->RefuseLinks("QUEUE", 0));
  EXPECT_FALSE(server->RefuseLinks("NOBODY", 3));

  // Scripted after an operation: the answer comes, then the router's word.
  ASSERT_NO_FATAL_FAILURE(StartClient());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  heard.clear();
  // The dispatcher belongs to the event pipe of one client, so the new client needs its own lookup
  // and its own observers.
  router = client->app->GetEventPipe()->GetPipe()->GetRouterDispatcher();
  router->Connect(kRouterErrorSignal, new RouterHeard(heard, false));
  router->Connect(kRouterTextSignal, new RouterHeard(heard, true));
  std::string error;
  ASSERT_TRUE(kvzk2_server::ParseFault("LoadPet=router:2,too-large,times:1", server->GetFaults(), &error)) << error;
  std::int32_t result = -99;
  ASSERT_TRUE(client->RunTask(
      [&](TaskToken& token) { result = client->Face<char_player>(client->lobby)->GetRemote()->LoadPet(token); }));
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(client->RunUntil([&] { return heard.size() >= 2; }));
  // The wait accepts two or more lines; this assertion then fixes the number at two before they
  // are read by index.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "error 2");
  EXPECT_NE(heard[1].find(std::string("text ") + kPacketTooLargeText), std::string::npos) << heard[1];
  // The link stays.
  EXPECT_EQ(client->lobby->GetState(), client_state::kRegistered);
}
