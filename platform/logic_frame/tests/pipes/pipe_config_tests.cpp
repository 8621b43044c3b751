/*
 * Starts pipes of the kinds 0 to 6 and checks what their setters write into the service's
 * PipeConfig, what they log and which operations they refuse. The configuration is read back
 * through GetService()->GetConfig(), the record the setters change, while log lines and printed
 * assertions are compared as exact text. Further tests build composites directly to see which part
 * a peer is routed to, and swap a pipe between its main and its wrapped service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "module_base/pipe_composite.h"
#include "module_base/pipe_gateway.h"
#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

using test_support::PrintedBy;

// The whole printed text is compared with this, final newline included, so a second assertion or a
// changed spelling in the expression fails the test.
std::string Assertion(const char* expression) {
  return std::string("AssertFailed: , line: 0\nexpression: ") + expression + "\n";
}

// The caller owns the pipe. The tests downcast the result with static_cast, which checks nothing
// at run time, so the kind must fit the class: 0 and 5 are CPipeDualClient, 1 CPipeDualServer, 4
// CPipeGateway and 6 CPipeCrossServer.
std::unique_ptr<CPipeAppBase> Started(std::int32_t kind) {
  return std::unique_ptr<CPipeAppBase>(
      g_CreateStartedPipe(kind, ComponentUserID(1, 0, 7), nullptr, g_GetRumoRegistry()->GetEventSelector()));
}

std::vector<std::string> PipeConfigLines(const corekit::LogCapture& log) {
  std::vector<std::string> lines;
  for (const std::string& t : log.Texts())
    if (t.rfind("set pipe", 0) == 0) lines.push_back(t);
  return lines;
}

TEST(PipeConfig, ConnTimeoutInTheClientModeSetsTheRecordAndLogsIt) {
  auto pipe = Started(0);
  auto& client = static_cast<CPipeDualClient&>(*pipe).First();
  ASSERT_EQ(client.GetMode(), 2);
  PipeConfig& c = *client.GetService()->GetConfig();
  // Set below the coming 9000, so that the raise can be seen whatever the default is.
  c.pipe_route_timeout = 5000;
  corekit::LogCapture log;
  client.SetConnTimeout(9000);
  EXPECT_EQ(c.pipe_conn_timeout, 9000u);
  EXPECT_EQ(c.pipe_route_timeout, 9000u);  // raised to the time-out
  // The resend and ping times come out as a third of the time-out, rounded down: 9000 gives 3000,
  // and 10 further below gives 3.
  EXPECT_EQ(c.pipe_conn_resend, 3000u);
  EXPECT_EQ(c.pipe_conn_ping, 3000u);
  EXPECT_EQ(c.pipe_conn_max_resend, 3);
  // Values this test does not fix are read back from the record after the call, so changed
  // defaults do not break the comparison. The order of the twelve lines does matter.
  const std::vector<std::string> expected = {
      "set pipe config",
      "set pipe_conn_timeout: 9000",
      "set pipe_conn_update: " + std::to_string(c.pipe_conn_update),
      "set pipe_conn_resend: 3000",
      "set pipe_conn_max_resend: 3",
      "set pipe_conn_ping: 3000",
      "set pipe_conn_ack: " + std::to_string(c.pipe_conn_ack),
      "set pipe_conn_resend_num: " + std::to_string(c.pipe_conn_resend_num),
      "set pipe_route_reconnect: " + std::to_string(c.pipe_route_reconnect),
      "set pipe_route_update: " + std::to_string(c.pipe_route_update),
      "set pipe_route_timeout: 9000",
      "set pipe_route_unregister_timeout: " + std::to_string(c.pipe_route_unregister_timeout),
  };
  EXPECT_EQ(PipeConfigLines(log), expected);

  // A shorter time-out leaves the route time-out; 10 gives 3, 3 and 3.
  client.SetConnTimeout(10);
  EXPECT_EQ(c.pipe_route_timeout, 9000u);
  EXPECT_EQ(c.pipe_conn_resend, 3u);
  EXPECT_EQ(c.pipe_conn_ping, 3u);
  EXPECT_EQ(c.pipe_conn_max_resend, 3);

  // -1 acknowledgement prints as unsigned, a negative max resend as signed.
  log.Clear();
  // As an unsigned 32-bit number, -1 is 4294967295. SetConnAck writes no "set pipe" line of its
  // own, which is why twelve lines are still expected below.
  client.SetConnAck(-1);
  // Written straight into the record; the next SetConnTimeout prints it along with the rest.
  c.pipe_conn_resend_num = -2;
  client.SetConnTimeout(10);
  const auto lines = PipeConfigLines(log);
  // Stops the test here if lines are missing, since the indexing below would otherwise read past
  // the end.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[6], "set pipe_conn_ack: 4294967295");
  EXPECT_EQ(lines[7], "set pipe_conn_resend_num: -2");
}

TEST(PipeConfig, ConnTimeoutInTheInnerModeChangesTheTimeOutsOnly) {
  auto pipe = Started(2);
  PipeConfig& c = *pipe->GetService()->GetConfig();
  // A copy, not a reference: it has to keep the old values while c changes.
  const PipeConfig before = c;
  pipe->SetConnTimeout(45000);
  EXPECT_EQ(c.pipe_conn_timeout, 45000u);
  // The default route time-out is not fixed here, so both outcomes are allowed for: it is raised
  // to 45000 if lower and kept if higher.
  EXPECT_EQ(c.pipe_route_timeout, std::max(45000u, before.pipe_route_timeout));
  EXPECT_EQ(c.pipe_conn_resend, before.pipe_conn_resend);
  EXPECT_EQ(c.pipe_conn_ping, before.pipe_conn_ping);
  EXPECT_EQ(c.pipe_conn_max_resend, before.pipe_conn_max_resend);
}

TEST(PipeConfig, CompositesConfigureBothParts) {
  auto pipe = Started(1);
  auto& dual = static_cast<CPipeDualServer&>(*pipe);
  corekit::LogCapture log;
  dual.SetConnAck(5);
  dual.SetConnTimeout(6000);
  // Twelve lines for each of the two parts, all from SetConnTimeout.
  EXPECT_EQ(PipeConfigLines(log).size(), 24u);  // inner first, then outer
  for (CPipeAppBase* part : {&dual.First(), &dual.Second()}) {
    EXPECT_EQ(part->GetService()->GetConfig()->pipe_conn_ack, 5u);
    EXPECT_EQ(part->GetService()->GetConfig()->pipe_conn_timeout, 6000u);
  }
  EXPECT_EQ(dual.First().GetService()->GetConfig()->pipe_conn_ping, 10000u);  // mode 1 keeps its ping
  // The outer part is in mode 2 and takes a third of 6000, whereas the inner part above ignores
  // the new time-out for its ping.
  EXPECT_EQ(dual.Second().GetService()->GetConfig()->pipe_conn_ping, 2000u);
  // The composite answers with its first part's service, so a change made through GetService()
  // does not reach the second part; the setters above reach both.
  EXPECT_EQ(dual.GetService(), dual.First().GetService());
  // The 7 is the last number of the id that Started passes in; both parts carry it.
  EXPECT_EQ(dual.First().GetSelfId().value, 7);
  EXPECT_EQ(dual.Second().GetSelfId().value, 7);
}

TEST(PipeConfig, RefusedOperationsRecordTheirAssertionAndChangeNothing) {
  auto client = Started(0), dual_server = Started(1), inner = Started(2), transmit = Started(3), gateway = Started(4),
       cross = Started(6);
  // Part A addressed directly, past its composite. The two refuse AddPeerAddress with different
  // expressions, so each has its own case below.
  auto* a = &static_cast<CPipeDualClient&>(*client).First();
  // The lambdas capture the pipes by reference and run only in the loop below, so the pipes must
  // outlive this table.
  const struct {
    const char* name;
    std::function<void()> call;
    const char* expression;
  } cases[] = {
      {"client ListenPair", [&] { client->ListenPair(1, 2); }, "0 && \"Gateway Listen 2 port.\""},
      {"inner Listen", [&] { inner->Listen(1); }, "0 && \"Transmit Listen 1 port.\""},
      {"gateway Listen", [&] { gateway->Listen(1); }, "0 && \"Transmit Listen 1 port.\""},
      {"transmit ListenPair", [&] { transmit->ListenPair(1, 2); }, "0 && \"Gateway Listen 2 port.\""},
      {"client pipe AddPeerAddress", [&] { a->AddPeerAddress("127.0.0.1", 1); }, "0 && \"not alowed.\""},
      {"inner AddGateway", [&] { inner->AddGateway("127.0.0.1", 1); }, "0 && \"not alowed.\""},
      {"inner RemoveGateway", [&] { inner->RemoveGateway("127.0.0.1", 1); }, "0 && \"not alowed.\""},
      {"transmit AddGateway", [&] { transmit->AddGateway("127.0.0.1", 1); }, "0 && \"not alowed.\""},
      {"transmit AddPeerAddress", [&] { transmit->AddPeerAddress("127.0.0.1", 1); }, "0 && \"not alowed.\""},
      {"dual client AddPeerAddress", [&] { client->AddPeerAddress("127.0.0.1", 1); }, "0"},
      {"cross AddGateway", [&] { cross->AddGateway("127.0.0.1", 1); }, "0"},
      {"cross RemoveGateway", [&] { cross->RemoveGateway("127.0.0.1", 1); }, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintedBy(c.call), Assertion(c.expression)) << c.name;

  // The allowed ones record nothing: the dual client's gateways reach A only.
  EXPECT_EQ(PrintedBy([&] { client->AddGateway("127.0.0.1", 1); }), "");
  EXPECT_EQ(PrintedBy([&] { dual_server->AddGateway("127.0.0.1", 1); }), "");
  EXPECT_EQ(PrintedBy([&] { dual_server->AddPeerAddress("127.0.0.1", 1); }), "");
  EXPECT_EQ(PrintedBy([&] { cross->AddPeerAddress("127.0.0.1", 1); }), "");
  EXPECT_EQ(PrintedBy([&] { static_cast<CPipeCrossServer&>(*cross).AddPeerAddressB("127.0.0.1", 1); }), "");
  EXPECT_EQ(PrintedBy([&] { gateway->AddPeerAddress("127.0.0.1", 1); }), "");
  // The kinds started in these tests run from 0 to 6; the numbers just outside give a null
  // pointer, not a default pipe.
  EXPECT_EQ(g_CreatePipe(7), nullptr);
  EXPECT_EQ(g_CreatePipe(-1), nullptr);
}

// The composites are built directly and not started: choosing a part needs only the peer's kind.
// The cases sit on both sides of each limit, such as 3 and 4 for the dual server and 82 and 83 for
// the cross server.
TEST(PipeRouting, EachCompositeSendsAPeerThroughThePartItsKindChooses) {
  CPipeDualClient client(false);
  CPipeDualServer dual;
  CPipeCrossServer cross;
  const struct {
    CPipeComposite* pipe;
    std::uint16_t kind;
    bool second;
  } cases[] = {
      // The dual client stays single: A for every kind.
      {&client, 1, false},
      {&client, 82, false},
      {&client, 83, false},
      {&client, 0xFFFF, false},
      // The dual server: below 4 the outer pipe, from 4 the inner one.
      {&dual, 0, true},
      {&dual, 3, true},
      {&dual, 4, false},
      {&dual, 51, false},
      // The cross server: below 83 A, from 83 B.
      {&cross, 1, false},
      {&cross, 82, false},
      {&cross, 83, true},
      {&cross, 160, true},
  };
  for (const auto& c : cases) {
    CPipeAppBase* expected = c.second ? &c.pipe->Second() : &c.pipe->First();
    // Addresses are compared, because the two parts may be of the same class and only identity
    // tells them apart.
    EXPECT_EQ(&c.pipe->PartOf(ComponentUserID(c.kind, 0, 1)), expected) << c.kind;
  }
  EXPECT_TRUE(client.IsSingle());
  EXPECT_EQ(dual.First().GetMode(), 1);
  EXPECT_EQ(dual.Second().GetMode(), 2);
}

TEST(PipeKinds, EachKindIsBuiltOfItsParts) {
  auto kind0 = Started(0), kind5 = Started(5);
  auto& threaded = static_cast<CPipeDualClient&>(*kind0);
  EXPECT_TRUE(static_cast<CPipeClient&>(threaded.First()).HasOwnThread());
  EXPECT_TRUE(static_cast<CPipeClient&>(threaded.Second()).HasOwnThread());
  // Kinds 0 and 5 are the same composite class; what differs here is whether the client pipe runs
  // its own thread.
  EXPECT_FALSE(static_cast<CPipeClient&>(static_cast<CPipeDualClient&>(*kind5).First()).HasOwnThread());
  // The cast gives the address of the IPipeSender base, which may differ from that of the whole
  // object. The composite itself is the sender, not one of its parts.
  EXPECT_EQ(kind0->GetSender(), static_cast<IPipeSender*>(&threaded));
  EXPECT_NE(threaded.First().GetSender(), nullptr);
  EXPECT_EQ(Started(3)->GetMode(), 0);
  auto gateway = Started(4);
  auto& g = static_cast<CPipeGateway&>(*gateway);
  EXPECT_EQ(g.GetMode(), 1);
  EXPECT_NE(g.GetSideService(0), nullptr);
  EXPECT_NE(g.GetSideService(1), nullptr);
  EXPECT_NE(g.GetService(), nullptr);
}

TEST(PipeKinds, TheWrappedServiceIsMadeOnceAndSwappedBothWays) {
  auto pipe = Started(2);
  // Kept for the whole test: swapping must neither replace nor destroy the main service, as later
  // steps compare against this pointer.
  INetworkService* main = pipe->GetService();
  pipe->UseMainService();  // not swapped: nothing
  EXPECT_EQ(pipe->GetService(), main);
  pipe->UseWrappedService();
  INetworkService* wrapped = pipe->GetService();
  EXPECT_NE(wrapped, main);
  // Both services share one configuration record, so a setting made through either holds after a
  // swap.
  EXPECT_EQ(wrapped->GetConfig(), main->GetConfig());  // it does what the main one does
  pipe->UseWrappedService();                           // swapped already: nothing
  EXPECT_EQ(pipe->GetService(), wrapped);
  pipe->UseMainService();
  EXPECT_EQ(pipe->GetService(), main);
  pipe->UseWrappedService();
  EXPECT_EQ(pipe->GetService(), wrapped);  // the same wrapper again
}

}  // namespace
