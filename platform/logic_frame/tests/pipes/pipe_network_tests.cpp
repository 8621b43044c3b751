// Two processes' worth of pipes in one test, over 127.0.0.1: a client (pipe
// kind 0) and a server pipe, each under its event pipe, pumped by this
// test's thread as the frame thread.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "module_base/pipe_composite.h"
#include "module_base/pipe_gateway.h"
#include "module_base/router_security.h"
#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

using test_support::RegisterFrameworkFactories;

const ComponentUserID kServer(51, 0, 0x5155455545000000);  // "QUEUE"
const ComponentUserID kClient(1, 3, 1001);

IEventSelector* Selector() { return g_GetRumoRegistry()->GetEventSelector(); }

bool RunUntil(const std::function<bool()>& done, int max_ms = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Selector()->Run(5);
  }
  return true;
}

// What one end received: class id, the number an event carries, the
// sender, the thread it came on and the argument bytes of a call.
struct Arrival {
  std::uint32_t clsid;
  std::uint32_t number;
  ComponentUserID from;
  std::thread::id thread;
  std::vector<std::uint8_t> arguments;
};

class Recorder final : public IEventPipeNotifier, public IPipeTimeoutHandler {
 public:
  void OnEvent(const ComponentUserID& from, IEvent* event) override {
    Arrival a{event->GetClsid(), 0, from, std::this_thread::get_id(), {}};
    if (auto* call = dynamic_cast<CEventRemoteCall*>(event)) {
      a.number = call->GetCallNumber();
      a.arguments.assign(call->Arguments().Data(), call->Arguments().Data() + call->Arguments().Size());
    } else if (auto* result = dynamic_cast<CEventCallResult*>(event)) {
      a.number = result->GetCallNumber();
    } else if (auto* bind = dynamic_cast<CEventUserBindResult*>(event)) {
      a.number = bind->GetLoginNumber();
    }
    arrivals.push_back(std::move(a));
  }
  std::int32_t OnPipeTimeout(const ComponentUserID& peer) override {
    lost.push_back(peer);
    return 0;
  }
  std::vector<Arrival> arrivals;
  std::vector<ComponentUserID> lost;
};

struct End {
  End(std::int32_t kind, const ComponentUserID& id) : app(kind, id, &recorder, Selector()) {}
  CPipeAppBase& Pipe() { return *app.GetPipe(); }
  Recorder recorder;
  CEventPipeApp app;
};

std::unique_ptr<End> Server(std::uint32_t port = 0) {
  auto server = std::make_unique<End>(2, kServer);
  EXPECT_TRUE(server->Pipe().GetService()->Listen(port));
  return server;
}

std::unique_ptr<End> ClientOf(End& server) {
  auto client = std::make_unique<End>(0, kClient);
  client->Pipe().AddGateway("127.0.0.1", server.Pipe().GetService()->GetListenPort());
  EXPECT_TRUE(RunUntil([&] { return client->Pipe().QueryService(kServer); }));
  return client;
}

class PipeNetwork : public testing::Test {
 protected:
  void SetUp() override { RegisterFrameworkFactories(); }
};

TEST_F(PipeNetwork, EventsArriveWholeAndInOrderOnTheFrameThread) {
  const int threads = corekit::RegisteredThreadCount("BackThread");
  auto server = Server();
  auto client = ClientOf(*server);
  // Both client pipes of kind 0 run their own back thread.
  EXPECT_TRUE(RunUntil([&] { return corekit::RegisteredThreadCount("BackThread") >= threads + 2; }));

  constexpr std::uint32_t kCalls = 300;
  for (std::uint32_t i = 0; i < kCalls; ++i) {
    CDynamicStreamBuf arguments(128);
    const std::uint32_t size = i == 150 ? 200000 : i % 40;  // one longer than a socket read
    for (std::uint32_t b = 0; b < size; ++b) {
      const auto byte = static_cast<std::uint8_t>(i + b);
      arguments.Write(&byte, b, 1);
    }
    CEventRemoteCall call(kClient, kServer, 0x1234, i, arguments);
    ASSERT_EQ(client->app.SendEvent(kServer, &call), 0);
  }
  ASSERT_TRUE(RunUntil([&] { return server->recorder.arrivals.size() == kCalls; }));
  for (std::uint32_t i = 0; i < kCalls; ++i) {
    const Arrival& a = server->recorder.arrivals[i];
    ASSERT_EQ(a.clsid, CEventRemoteCall::kClsid);
    EXPECT_EQ(a.number, i);
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    EXPECT_EQ(a.from, kClient);
    const std::uint32_t size = i == 150 ? 200000 : i % 40;
    ASSERT_EQ(a.arguments.size(), size);
    for (std::uint32_t b = 0; b < size; b += 997) EXPECT_EQ(a.arguments[b], static_cast<std::uint8_t>(i + b));
    CEventCallResult result(i, 0, CDynamicStreamBuf(128));
    ASSERT_EQ(server->app.SendEvent(kClient, &result), 0);
  }
  ASSERT_TRUE(RunUntil([&] { return client->recorder.arrivals.size() == kCalls; }));
  for (std::uint32_t i = 0; i < kCalls; ++i) {
    EXPECT_EQ(client->recorder.arrivals[i].number, i);
    // Received on a back thread, delivered on the frame thread.
    EXPECT_EQ(client->recorder.arrivals[i].thread, std::this_thread::get_id());
    EXPECT_EQ(client->recorder.arrivals[i].from, kServer);
  }
  EXPECT_EQ(server->app.GetDroppedCount(), 0u);
}

class PipeNetworkClock : public PipeNetwork {
 protected:
  void SetUp() override {
    PipeNetwork::SetUp();
    os::UseManualClock(100000);
  }
  void TearDown() override { os::UseRealClock(); }
  // In steps shorter than any ping period, so that live links stay.
  static void Advance(std::uint32_t ms) {
    for (; ms > 0; ms -= std::min<std::uint32_t>(ms, 250)) {
      os::AdvanceManualClock(std::min<std::uint32_t>(ms, 250));
      Selector()->Run(1);
    }
  }
};

TEST_F(PipeNetworkClock, AStoppedPeerIsLostAfterTheTimeOutAndARestartedOneIsReachedAgain) {
  auto server = Server();
  const std::uint32_t port = server->Pipe().GetService()->GetListenPort();
  auto client = ClientOf(*server);
  // The configuration the application applies: the route time-out rises to 9000.
  client->Pipe().GetService()->GetConfig()->pipe_route_timeout = 5000;
  client->Pipe().SetConnTimeout(9000);
  client->Pipe().WatchPeer(kServer, &client->recorder);

  server.reset();
  ASSERT_TRUE(RunUntil([&] { return !client->Pipe().QueryService(kServer); }));
  Advance(8500);
  EXPECT_TRUE(client->recorder.lost.empty());
  Advance(1000);
  ASSERT_EQ(client->recorder.lost.size(), 1u);
  EXPECT_EQ(client->recorder.lost[0], kServer);

  server = Server(port);
  Advance(2500);  // the client dials again
  // The dial and its greeting finish on back threads, later under load; the clock goes on meanwhile, in
  // steps far inside the time-out, so that whatever waits on it is not stopped by a frozen clock.
  ASSERT_TRUE(RunUntil([&] {
    if (client->Pipe().QueryService(kServer)) return true;
    os::AdvanceManualClock(10);
    return false;
  }));
  CEventUserBindResult hello(0, 77);
  ASSERT_EQ(client->app.SendEvent(kServer, &hello), 0);
  ASSERT_TRUE(RunUntil([&] { return !server->recorder.arrivals.empty(); }));
  EXPECT_EQ(server->recorder.arrivals.back().number, 77u);
  EXPECT_EQ(client->recorder.lost.size(), 1u);
}

// Each way: the client's frames go out from its back threads and the
// server's come in on them, so both hand-overs between threads are crossed.
// Every message's bytes are its number's, so that a damaged one shows.
TEST_F(PipeNetwork, AHundredThousandSmallMessagesAreAllDeliveredInOrder) {
  auto server = Server();
  auto client = ClientOf(*server);
  constexpr std::uint32_t kMessages = 100000;
  const auto argument_byte = [](std::uint32_t number, std::uint32_t b) {
    return static_cast<std::uint8_t>(number * 7 + b);
  };
  const auto send_all = [&](End& from, const ComponentUserID& to, const ComponentUserID& self, End& receiver) {
    const std::size_t before = receiver.recorder.arrivals.size();
    std::uint32_t sent = 0;
    // In bursts, as a frame would send them, with the frame loop between.
    const bool done = RunUntil(
        [&] {
          for (int burst = 0; burst < 2000 && sent < kMessages; ++burst, ++sent) {
            CDynamicStreamBuf arguments(16);
            for (std::uint32_t b = 0; b < 1 + sent % 24; ++b) {
              const std::uint8_t byte = argument_byte(sent, b);
              arguments.Write(&byte, b, 1);
            }
            CEventRemoteCall message(self, to, 0x88, sent, arguments);
            if (from.app.SendEvent(to, &message) != 0) return true;  // fails the checks below
          }
          return receiver.recorder.arrivals.size() - before == kMessages;
        },
        120000);
    ASSERT_TRUE(done);
    ASSERT_EQ(sent, kMessages);
    ASSERT_EQ(receiver.recorder.arrivals.size() - before, kMessages);
    for (std::uint32_t i = 0; i < kMessages; ++i) {
      const Arrival& a = receiver.recorder.arrivals[before + i];
      ASSERT_EQ(a.number, i);
      ASSERT_EQ(a.arguments.size(), 1 + i % 24) << i;
      for (std::uint32_t b = 0; b < a.arguments.size(); ++b) ASSERT_EQ(a.arguments[b], argument_byte(i, b)) << i;
    }
  };
  send_all(*client, kServer, kClient, *server);
  send_all(*server, kClient, kServer, *client);
  EXPECT_EQ(server->app.GetDroppedCount(), 0u);
  EXPECT_EQ(client->app.GetDroppedCount(), 0u);
}

TEST_F(PipeNetwork, RouterSecurityProtectsTheRouteAndRefusesOtherKeys) {
  g_GetRumoRegistry()->GetSettings()->SetNamedString(kRouterSecurityKeySetting, "the loopback test key, 32 chars");
  CRouterSecurity client_security, server_security(RouterSide::kServer);
  g_GetRumoRegistry()->GetSettings()->SetNamedString(kRouterSecurityKeySetting, "a key nobody else holds, 32 chr");
  CRouterSecurity stranger;
  g_GetRumoRegistry()->GetSettings()->SetNamedString(kRouterSecurityKeySetting, nullptr);

  auto server = std::make_unique<End>(2, kServer);
  server->Pipe().GetService()->SetRouterSecurity(&server_security);
  ASSERT_TRUE(server->Pipe().GetService()->Listen(0));
  auto client = std::make_unique<End>(0, kClient);
  client->Pipe().GetService()->SetRouterSecurity(&client_security);
  client->Pipe().AddGateway("127.0.0.1", server->Pipe().GetService()->GetListenPort());
  ASSERT_TRUE(RunUntil([&] { return client->Pipe().QueryService(kServer); }));
  CEventUserBindResult secret(0, 4242);
  ASSERT_EQ(client->app.SendEvent(kServer, &secret), 0);
  ASSERT_TRUE(RunUntil([&] { return server->recorder.arrivals.size() == 1; }));
  EXPECT_EQ(server->recorder.arrivals[0].number, 4242u);

  // Another key, or none at all, does not get through: the server's hello
  // already cannot be read without it.
  corekit::LogCapture log;
  const struct {
    IRouterSecurity* security;
    const char* line;
  } strangers[] = {{&stranger, "packet digest does not hold"}, {nullptr, "protected packet without a router security"}};
  for (const auto& s : strangers) {
    End intruder(0, ComponentUserID(1, 3, 666));
    intruder.Pipe().GetService()->SetRouterSecurity(s.security);
    intruder.Pipe().AddGateway("127.0.0.1", server->Pipe().GetService()->GetListenPort());
    EXPECT_TRUE(RunUntil([&] { return log.Contains(s.line); })) << s.line;
  }
  EXPECT_EQ(server->recorder.arrivals.size(), 1u);
  server->Pipe().GetService()->SetRouterSecurity(nullptr);
  client->Pipe().GetService()->SetRouterSecurity(nullptr);
}

TEST_F(PipeNetwork, TheGatewayPipeCarriesClientsToServersAndBack) {
  std::unique_ptr<CPipeAppBase> gateway(g_CreateStartedPipe(4, ComponentUserID(3, 0, 9), nullptr, Selector()));
  gateway->ListenPair(0, 0);
  auto& g = static_cast<CPipeGateway&>(*gateway);
  const std::uint32_t side_a = g.GetSideService(0)->GetListenPort(), side_b = g.GetSideService(1)->GetListenPort();
  ASSERT_NE(side_a, 0u);
  ASSERT_NE(side_b, 0u);

  End server(1, kServer);  // a dual server: its outer pipe dials the gateway
  server.Pipe().AddGateway("127.0.0.1", side_b);
  End client(0, kClient);
  client.Pipe().AddGateway("127.0.0.1", side_a);
  ASSERT_TRUE(RunUntil([&] {
    gateway->Update();
    return g.GetSideService(0)->QueryService(kClient) && g.GetSideService(1)->QueryService(kServer) &&
           client.Pipe().QueryService(kServer) && server.Pipe().QueryService(kClient);
  }));
  CEventUserBindResult up(0, 1);
  ASSERT_EQ(client.app.SendEvent(kServer, &up), 0);
  ASSERT_TRUE(RunUntil([&] { return server.recorder.arrivals.size() == 1; }));
  EXPECT_EQ(server.recorder.arrivals[0].from, kClient);
  CEventUserBindResult down(0, 2);
  ASSERT_EQ(server.app.SendEvent(kClient, &down), 0);
  ASSERT_TRUE(RunUntil([&] { return client.recorder.arrivals.size() == 1; }));
  EXPECT_EQ(client.recorder.arrivals[0].number, 2u);
}

}  // namespace
