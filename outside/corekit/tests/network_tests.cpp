#include <gtest/gtest.h>

#include <algorithm>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "corekit/stand_in.h"
#include "net/connection_core.h"
#include "net/frame.h"
#include "net_endpoint.h"
#include "os/tick.h"

namespace {

using nettest::Endpoint;
using nettest::RunUntil;

const ComponentUserID kServer(51, 0, 0x5155455545000000);  // "QUEUE"
const ComponentUserID kClient(1, 3, 1001);

bool Same(const ComponentUserID& a, const ComponentUserID& b) {
  return a.FirstWord() == b.FirstWord() && a.value == b.value;
}

// Runs the selector for a while, so that what is in flight arrives.
void Settle(int ms = 50) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) nettest::Selector()->Run(5);
}

struct Pair {
  // The securities, when given, are the ends' from their first link on.
  explicit Pair(IRouterSecurity* server_security = nullptr, IRouterSecurity* client_security = nullptr) {
    server = std::make_unique<Endpoint>(5, kServer);
    server->service->SetRouterSecurity(server_security);
    EXPECT_TRUE(server->service->Listen(0));
    port = server->service->GetListenPort();
    client = std::make_unique<Endpoint>(0, kClient);
    client->service->SetRouterSecurity(client_security);
    client->service->AddGateway("127.0.0.1", port);
    EXPECT_TRUE(RunUntil([&] { return Linked(); }));
  }
  bool Linked() { return client->service->QueryService(kServer); }
  std::unique_ptr<Endpoint> server, client;
  std::uint32_t port;
};

TEST(Network, MessagesArriveWholeAndInOrderBothWays) {
  Pair pair;
  std::vector<std::string> sent;
  for (int i = 0; i < 200; ++i) {
    std::string m = "m" + std::to_string(i);
    if (i == 7) m.clear();
    if (i == 8) m = std::string(70000, 'x');  // longer than one read
    sent.push_back(m);
    ASSERT_EQ(pair.client->Send(kServer, m), 0);
  }
  ASSERT_TRUE(RunUntil([&] { return pair.server->recorder.received.size() == sent.size(); }));
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(pair.server->recorder.received[i].bytes, sent[i]) << i;
    EXPECT_TRUE(Same(pair.server->recorder.received[i].from, kClient));
  }
  // The server answers over the link the client's hello came on.
  ASSERT_EQ(pair.server->Send(kClient, "answer"), 0);
  ASSERT_TRUE(RunUntil([&] { return pair.client->recorder.received.size() == 1; }));
  EXPECT_EQ(pair.client->recorder.received[0].bytes, "answer");
  EXPECT_TRUE(Same(pair.client->recorder.received[0].from, kServer));

  // No route: the server dials nothing, so an unknown peer cannot be reached.
  EXPECT_EQ(pair.server->Send(ComponentUserID(1, 0, 42), "x"), 1);
  EXPECT_FALSE(pair.server->service->QueryService(ComponentUserID(1, 0, 42)));
  const std::string too_long(corekit::net::kMaxMessage + 1, 'y');
  EXPECT_EQ(pair.client->Send(kServer, too_long), 3);

  NetStats stats;
  pair.server->connection->UpdateStats(0);
  pair.server->connection->FillStats(&stats);
  EXPECT_EQ(stats.accepted, 1);
  EXPECT_EQ(stats.links, 1u);
  EXPECT_GE(stats.entries[1].frames_in, 200u);
  EXPECT_STREQ(stats.entries[1].name, "data");
}

// Bursts of more frames than the outbox keeps at once, sent without a pass
// between them: the sender's thread flushes where it runs the sockets, and
// waits for the back thread where one does.
TEST(Network, BurstsLongerThanTheOutboxArriveWholeAndInOrder) {
  constexpr int kBurst = 5000;
  for (const bool back_thread : {false, true}) {
    SCOPED_TRACE(back_thread ? "client pumped by a back thread" : "client pumped by the selector");
    Endpoint server(5, kServer);
    ASSERT_TRUE(server.service->Listen(0));
    Endpoint client(0, kClient, back_thread);
    client.service->AddGateway("127.0.0.1", server.service->GetListenPort());
    ASSERT_TRUE(RunUntil([&] { return client.service->QueryService(kServer); }));
    for (int i = 0; i < kBurst; ++i) ASSERT_EQ(client.Send(kServer, "c" + std::to_string(i)), 0);
    ASSERT_TRUE(RunUntil([&] { return server.recorder.received.size() == kBurst; }));
    for (int i = 0; i < kBurst; ++i) ASSERT_EQ(server.recorder.received[i].bytes, "c" + std::to_string(i));
    for (int i = 0; i < kBurst; ++i) ASSERT_EQ(server.Send(kClient, "s" + std::to_string(i)), 0);
    ASSERT_TRUE(RunUntil([&] { return client.recorder.received.size() == kBurst; }));
    for (int i = 0; i < kBurst; ++i) ASSERT_EQ(client.recorder.received[i].bytes, "s" + std::to_string(i));
    // Delivered, a burst holds no more than its link's read room (the
    // readers' blocks the inboxes took whole went back as they were
    // counted), and nothing once the link is gone.
    const auto buffered = [](const Endpoint& end) {
      return dynamic_cast<const corekit::net::NetConnection&>(*end.connection).BufferedBytes();
    };
    for (const Endpoint* end : {&server, &client})
      EXPECT_TRUE(RunUntil([&] { return buffered(*end) <= 2 * corekit::net::kProvedReadRoom; })) << buffered(*end);
    client.StopConnection();
    EXPECT_TRUE(RunUntil([&] { return buffered(server) == 0; })) << buffered(server);
  }
}

// Writes raw bytes to a port from a socket of its own, then closes it.
void RawSend(std::uint32_t port, const std::vector<std::uint8_t>& bytes) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<std::uint16_t>(port)});
  if (!bytes.empty()) asio::write(socket, asio::buffer(bytes));
  socket.close();
}

using nettest::WithPrefix;

TEST(Network, BadInputDropsItsLinkWithALogLineAndSparesTheOthers) {
  Pair pair;
  corekit::LogCapture log;
  corekit::net::PacketHeader data;
  data.type = corekit::net::kData;
  data.from = kClient;
  data.to = kServer;
  data.payload_length = 3;
  const std::uint8_t body[] = {1, 2, 3};
  const std::vector<std::uint8_t> good = corekit::net::MakePacket(data, body);

  std::vector<std::uint8_t> huge(4);
  corekit::net::Put32(huge.data(), 0x7FFFFFFF);
  std::vector<std::uint8_t> garbage(4 + 60, 0xEE);
  corekit::net::Put32(garbage.data(), 60);
  std::vector<std::uint8_t> truncated = WithPrefix(good);
  truncated.resize(truncated.size() - 2);

  const struct {
    std::vector<std::uint8_t> bytes;
    const char* line;
  } cases[] = {
      {huge, "dropped: frame length over the limit"},
      {garbage, "dropped: unknown frame version"},
      {truncated, "dropped: closed inside a frame (81 bytes of it received)"},
      {WithPrefix(good), "dropped: message before the hello"},
      {{}, "down: closed by the peer"},  // connected and gone at once
  };
  for (const auto& c : cases) {
    log.Clear();
    RawSend(pair.port, c.bytes);
    EXPECT_TRUE(RunUntil([&] { return log.Contains(c.line); })) << c.line;
    // The link that behaved goes on.
    const std::size_t before = pair.server->recorder.received.size();
    ASSERT_EQ(pair.client->Send(kServer, "still here"), 0);
    ASSERT_TRUE(RunUntil([&] { return pair.server->recorder.received.size() == before + 1; })) << c.line;
    EXPECT_TRUE(pair.Linked());
  }
}

// A protected data frame whose digest is digest (PassSecurity takes 0).
std::vector<std::uint8_t> ProtectedData(const ComponentUserID& from, const ComponentUserID& to, std::uint32_t sequence,
                                        std::uint64_t digest) {
  using namespace routed_packet;
  corekit::net::PacketHeader h;
  h.type = corekit::net::kData;
  h.flags = kProtected;
  h.from = from;
  h.to = to;
  h.sequence = sequence;
  h.payload_length = 3;
  const std::uint8_t body[] = {'b', 'a', 'd'};
  std::vector<std::uint8_t> p = corekit::net::MakePacket(h, body);
  p.resize(kHeaderSize + PaddedLength(corekit::net::kEnvelopeSize + 3));
  for (int i = 0; i < 8; ++i) p.push_back(static_cast<std::uint8_t>(digest >> (8 * i)));
  return nettest::WithPrefix(p);
}

int LinesWith(const corekit::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const std::string& line : log.Texts()) n += line.find(text) != std::string::npos;
  return n;
}

TEST(Network, BadFramesInARowCloseTheLinkAfterAFewLines) {
  nettest::PassSecurity security;
  Endpoint server(5, kServer);
  server.service->SetRouterSecurity(&security);
  ASSERT_TRUE(server.service->Listen(0));
  const std::uint32_t port = server.service->GetListenPort();
  const ComponentUserID peer(1, 0, 31);
  const std::uint32_t limit = server.service->GetConfig()->pipe_conn_max_bad_frames;

  // 10 000 frames whose digest does not hold, and 5 000 for somebody else.
  for (const bool misaddressed : {false, true}) {
    corekit::LogCapture log;
    nettest::RawPeer raw(port);
    raw.Hello(peer);
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < (misaddressed ? 5000 : 10000); ++i) {
      const auto one =
          misaddressed ? ProtectedData(peer, ComponentUserID(1, 0, 99), i, 0) : ProtectedData(peer, kServer, i, 0xBAD);
      stream.insert(stream.end(), one.begin(), one.end());
    }
    raw.Write(stream);
    ASSERT_TRUE(RunUntil([&] { return raw.Closed(); })) << misaddressed;
    Settle();
    const std::string why = misaddressed ? "who is not here, dropped" : "packet digest does not hold";
    EXPECT_TRUE(log.Contains(why + " (" + std::to_string(limit) + " bad frames in a row)")) << misaddressed;
    EXPECT_LE(log.Texts().size(), 5u) << misaddressed;
    EXPECT_TRUE(server.recorder.received.empty());
  }

  // Now and then a bad one among good ones: each written (a second apart),
  // the link kept.
  os::UseManualClock(1000);
  corekit::LogCapture log;
  nettest::RawPeer raw(port);
  raw.Hello(peer, 8);
  for (std::uint32_t i = 0; i < 3 * limit; ++i) {
    raw.Write(ProtectedData(peer, kServer, i, i % 2 == 0 ? 0xBAD : 0));
    RunUntil([&] { return server.recorder.received.size() == (i + 1) / 2; });
    os::AdvanceManualClock(i % 4 == 0 ? 1000 : 0);
  }
  os::UseRealClock();
  EXPECT_EQ(server.recorder.received.size(), 3 * limit / 2);
  EXPECT_FALSE(raw.Closed());
  EXPECT_GE(LinesWith(log, "packet digest does not hold"), 2);
  EXPECT_LE(LinesWith(log, "packet digest does not hold"), static_cast<int>(limit));
  EXPECT_TRUE(log.Contains("more)"));
  server.service->SetRouterSecurity(nullptr);
}

// A link of its own from a raw socket: a hello and one message of a session.
std::vector<std::uint8_t> RunOfSession(const ComponentUserID& from, std::uint32_t session, std::uint32_t sequence,
                                       const std::string& text) {
  corekit::net::PacketHeader data;
  data.type = corekit::net::kData;
  data.from = from;
  data.session = session;
  data.to = kServer;
  data.sequence = sequence;
  std::vector<std::uint8_t> bytes = nettest::RawPeer::HelloFrame(from, session);
  const std::vector<std::uint8_t> message = nettest::Frame(data, text);
  bytes.insert(bytes.end(), message.begin(), message.end());
  return bytes;
}

TEST(Network, ReplayedFramesOfAnEarlierSessionLeaveTheReceiversStreamAlone) {
  Endpoint server(5, kServer);
  ASSERT_TRUE(server.service->Listen(0));
  const std::uint32_t port = server.service->GetListenPort();
  const ComponentUserID peer(1, 3, 2002);
  corekit::LogCapture log;
  const auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& r : server.recorder.received) out.push_back(r.bytes);
    return out;
  };
  const std::vector<std::uint8_t> first = RunOfSession(peer, 11, 100, "first run");
  const std::vector<std::uint8_t> second = RunOfSession(peer, 22, 500, "second run");
  RawSend(port, first);
  ASSERT_TRUE(RunUntil([&] { return texts().size() == 1; }));
  RawSend(port, second);
  ASSERT_TRUE(RunUntil([&] { return texts().size() == 2; }));
  // The first run again, byte for byte: refused at its hello; its message
  // after the second run's hello: dropped. The second run's stream still
  // stands, so that its old message is not taken again.
  RawSend(port, first);
  EXPECT_TRUE(RunUntil([&] { return log.Contains("dropped: hello of an earlier session of 1:3:2002"); }));
  std::vector<std::uint8_t> mixed = nettest::RawPeer::HelloFrame(peer, 22);
  mixed.insert(mixed.end(), first.begin() + static_cast<std::ptrdiff_t>(mixed.size()), first.end());
  RawSend(port, mixed);
  EXPECT_TRUE(RunUntil([&] { return log.Contains("frame of an earlier session of 1:3:2002 dropped"); }));
  RawSend(port, second);
  RawSend(port, RunOfSession(peer, 22, 501, "second run, next"));
  ASSERT_TRUE(RunUntil([&] { return texts().size() >= 3; }));
  Settle();
  EXPECT_EQ(texts(), (std::vector<std::string>{"first run", "second run", "second run, next"}));
}

// A peer whose every message names a new session: the first few are taken
// as restarts (each reported, the lines bounded), then the link is closed.
TEST(Network, ALinkWhoseSessionKeepsChangingWithoutAHelloIsClosed) {
  Endpoint server(5, kServer);
  ASSERT_TRUE(server.service->Listen(0));
  const ComponentUserID peer(1, 3, 3003);
  server.channel->WatchUser(peer, &server.recorder);
  corekit::LogCapture log;
  nettest::RawPeer raw(server.service->GetListenPort());
  raw.Hello(peer, 10);
  std::vector<std::uint8_t> stream;
  for (std::uint32_t i = 0; i < 1000; ++i) {
    corekit::net::PacketHeader data;
    data.type = corekit::net::kData;
    data.from = peer;
    data.to = kServer;
    data.session = 11 + i;
    data.sequence = i;
    const std::vector<std::uint8_t> one = nettest::Frame(data, "run " + std::to_string(i));
    stream.insert(stream.end(), one.begin(), one.end());
  }
  raw.Write(stream);
  ASSERT_TRUE(RunUntil([&] { return raw.Closed(); }));
  Settle();
  EXPECT_TRUE(log.Contains("dropped: its sessions changed 4 times without a hello"));
  EXPECT_LE(server.recorder.received.size(), 4u);
  EXPECT_LE(server.recorder.lost.size(), 3u);
  EXPECT_LE(LinesWith(log, "came back under a new session"), 1);
  EXPECT_LE(log.Texts().size(), 6u);
}

// What a receiver is handed stays whole while the service protects what it
// sends meanwhile (an acknowledgement every pipe_conn_ack messages), though
// both pass through the protection's one work buffer.
TEST(Network, ProtectedMessagesArriveWholeAcrossTheAcknowledgementsSentMeanwhile) {
  nettest::PassSecurity server_side, client_side;
  Pair pair(&server_side, &client_side);
  std::vector<std::string> sent;
  for (int i = 0; i < 40; ++i) {
    sent.push_back("message " + std::to_string(i) +
                   std::string(static_cast<std::size_t>(100 + i), static_cast<char>('a' + i % 26)));
    ASSERT_EQ(pair.client->Send(kServer, sent.back()), 0);
  }
  ASSERT_TRUE(RunUntil([&] { return pair.server->recorder.received.size() == sent.size(); }));
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(pair.server->recorder.received[i].bytes, sent[i]) << i;
  EXPECT_FALSE(server_side.numbers.empty());  // it did protect acknowledgements
  pair.server->service->SetRouterSecurity(nullptr);
  pair.client->service->SetRouterSecurity(nullptr);
}

// The frame number is half of the protection's nonce: two connections of
// one id in one process (the dual client pipe) draw from one counter and so
// never send the same one.
TEST(Network, TwoConnectionsOfOneIdNeverShareAFrameNumber) {
  // Each with a receiver of its own, as the dual client pipe's two parts
  // reach two servers: one receiver takes a second session of an id for a
  // restart of its sender.
  nettest::PassSecurity server_side, a_side, b_side;
  Endpoint server_a(5, kServer), server_b(5, kServer);
  for (Endpoint* server : {&server_a, &server_b}) {
    server->service->SetRouterSecurity(&server_side);
    ASSERT_TRUE(server->service->Listen(0));
  }
  Endpoint a(0, kClient), b(0, kClient);
  a.service->SetRouterSecurity(&a_side);
  b.service->SetRouterSecurity(&b_side);
  a.service->AddGateway("127.0.0.1", server_a.service->GetListenPort());
  b.service->AddGateway("127.0.0.1", server_b.service->GetListenPort());
  ASSERT_TRUE(RunUntil([&] { return a.service->QueryService(kServer) && b.service->QueryService(kServer); }));
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ((i % 2 == 0 ? a : b).Send(kServer, "m" + std::to_string(i)), 0);
  }
  ASSERT_TRUE(
      RunUntil([&] { return server_a.recorder.received.size() == 10 && server_b.recorder.received.size() == 10; }));
  std::vector<std::uint32_t> all = a_side.numbers;
  all.insert(all.end(), b_side.numbers.begin(), b_side.numbers.end());
  ASSERT_GE(a_side.numbers.size(), 10u);
  ASSERT_GE(b_side.numbers.size(), 10u);
  // No number is used twice, by either.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  a.service->SetRouterSecurity(nullptr);
  b.service->SetRouterSecurity(nullptr);
  server_a.service->SetRouterSecurity(nullptr);
  server_b.service->SetRouterSecurity(nullptr);
}

// What a peer's users would see after a long outage, at once: a peer that
// comes back under a new session (it restarted) is reported lost, and is
// reached again.
TEST(Network, APeerBackUnderANewSessionIsReportedLostAndReachedAgain) {
  Pair pair;
  corekit::LogCapture log;
  pair.client->channel->WatchPeer(kServer, &pair.client->recorder);
  ASSERT_EQ(pair.client->Send(kServer, "to the first run"), 0);
  ASSERT_TRUE(RunUntil([&] { return pair.server->recorder.received.size() == 1; }));
  pair.server->channel->WatchUser(kClient, &pair.server->recorder);

  // The same runs linked again: nothing to report.
  pair.client->service->ServiceHookB();
  ASSERT_TRUE(RunUntil([&] { return !pair.Linked(); }));
  pair.client->service->ServiceHookA();
  ASSERT_TRUE(RunUntil([&] { return pair.Linked(); }));
  Settle();
  EXPECT_TRUE(pair.client->recorder.lost.empty());
  EXPECT_TRUE(pair.server->recorder.lost.empty());

  // The server restarts on its port, well within the route time-out.
  pair.server.reset();
  ASSERT_TRUE(RunUntil([&] { return !pair.Linked(); }));
  pair.server = std::make_unique<Endpoint>(5, kServer);
  ASSERT_TRUE(pair.server->service->Listen(pair.port));
  pair.client->service->ServiceHookA();
  ASSERT_TRUE(RunUntil([&] { return pair.client->recorder.lost.size() == 1; }));
  EXPECT_TRUE(Same(pair.client->recorder.lost[0], kServer));
  EXPECT_TRUE(pair.Linked());
  EXPECT_TRUE(
      log.Contains("peer 51:0:" + std::to_string(kServer.value) + " came back under a new session: reported lost"));
  // What the first run did not acknowledge goes to the second, before what
  // follows.
  ASSERT_EQ(pair.client->Send(kServer, "to the second run"), 0);
  const auto& received = pair.server->recorder.received;
  ASSERT_TRUE(RunUntil([&] { return !received.empty() && received.back().bytes == "to the second run"; }));
  EXPECT_LE(received.size(), 2u);

  // The client restarts: the server's watch of it hears the same.
  pair.server->channel->WatchUser(kClient, &pair.server->recorder);
  pair.client = std::make_unique<Endpoint>(0, kClient);
  pair.client->service->AddGateway("127.0.0.1", pair.port);
  ASSERT_TRUE(RunUntil([&] { return pair.server->recorder.lost.size() == 1; }));
  EXPECT_TRUE(Same(pair.server->recorder.lost[0], kClient));
  Settle();
  EXPECT_EQ(pair.client->recorder.lost.size(), 0u);
}

using ManualClock = nettest::ManualClockTest;

TEST_F(ManualClock, ALostPeerIsReportedOnceAfterTheRouteTimeoutAndReachedAgain) {
  Pair pair;
  PipeConfig& config = *pair.client->service->GetConfig();
  config.pipe_route_timeout = 5000;
  config.pipe_route_reconnect = 1000;
  pair.client->channel->WatchPeer(kServer, &pair.client->recorder);
  Advance(10000);  // a quiet link stays: pings keep it
  EXPECT_TRUE(pair.Linked());
  EXPECT_TRUE(pair.client->recorder.lost.empty());

  pair.server.reset();
  ASSERT_TRUE(RunUntil([&] { return !pair.Linked(); }));
  // Waits for the peer while it is away.
  EXPECT_EQ(pair.client->Send(kServer, "while away"), 0);
  Advance(4500);
  EXPECT_TRUE(pair.client->recorder.lost.empty());
  Advance(1000);
  ASSERT_EQ(pair.client->recorder.lost.size(), 1u);
  EXPECT_TRUE(Same(pair.client->recorder.lost[0], kServer));
  Advance(6000);
  EXPECT_EQ(pair.client->recorder.lost.size(), 1u);  // once per loss

  pair.server = std::make_unique<Endpoint>(5, kServer);
  ASSERT_TRUE(pair.server->service->Listen(pair.port));
  Advance(1000);  // the next dial
  ASSERT_TRUE(RunUntil([&] { return pair.Linked(); }));
  ASSERT_EQ(pair.client->Send(kServer, "back"), 0);
  ASSERT_TRUE(RunUntil([&] { return pair.server->recorder.received.size() == 2; }));
  EXPECT_EQ(pair.server->recorder.received[0].bytes, "while away");
  EXPECT_EQ(pair.server->recorder.received[1].bytes, "back");
  ASSERT_EQ(pair.client->recorder.resent.size(), 1u);
  EXPECT_TRUE(Same(pair.client->recorder.resent[0], kServer));
}

TEST_F(ManualClock, AServerOfALinkOfItsOwnIsLostWithThatLinkWhileAnotherStands) {
  // The client reaches the queue on the first link it dialled and a login
  // server on one of its own, as the world's servers each listen apart.
  Pair pair;
  const ComponentUserID login_id = [] {
    ComponentUserID id(52, 0, 0);
    id.SetName("LOGIN1");
    return id;
  }();
  auto login = std::make_unique<Endpoint>(5, login_id);
  ASSERT_TRUE(login->service->Listen(0));
  pair.client->service->AddGateway("127.0.0.1", login->service->GetListenPort());
  ASSERT_EQ(pair.client->Send(login_id, "register"), 0);
  ASSERT_TRUE(RunUntil([&] { return login->recorder.received.size() == 1; }));
  ASSERT_EQ(login->Send(kClient, "registered"), 0);
  ASSERT_TRUE(RunUntil([&] { return pair.client->recorder.received.size() == 1; }));
  PipeConfig& config = *pair.client->service->GetConfig();
  config.pipe_route_timeout = 5000;
  pair.client->channel->WatchPeer(login_id, &pair.client->recorder);
  pair.client->channel->WatchPeer(kServer, &pair.client->recorder);

  corekit::LogCapture log;
  login.reset();
  // The queue's link does not reach it: it is unrouted, and what is sent to
  // it waits rather than going to the queue.
  ASSERT_TRUE(RunUntil([&] { return !pair.client->service->QueryService(login_id); }));
  EXPECT_TRUE(pair.Linked());
  EXPECT_EQ(pair.client->Send(login_id, "while away"), 0);
  Advance(4500);
  EXPECT_TRUE(pair.client->recorder.lost.empty());
  Advance(1000);
  ASSERT_EQ(pair.client->recorder.lost.size(), 1u);
  EXPECT_TRUE(Same(pair.client->recorder.lost[0], login_id));
  EXPECT_TRUE(pair.server->recorder.received.empty());
  EXPECT_FALSE(log.Contains("misaddressed"));
  EXPECT_FALSE(log.Contains("who is not here"));
}

TEST_F(ManualClock, AWatchedUserIsReportedAfterTheUnregisterTimeout) {
  Pair pair;
  pair.server->service->GetConfig()->pipe_route_unregister_timeout = 8000;
  ASSERT_EQ(pair.client->Send(kServer, "hello"), 0);
  ASSERT_TRUE(RunUntil([&] { return pair.server->recorder.received.size() == 1; }));
  pair.server->channel->WatchUser(kClient, &pair.server->recorder);
  pair.server->channel->WatchPeer(ComponentUserID(1, 0, 99), &pair.server->recorder);  // never seen
  pair.client.reset();
  ASSERT_TRUE(RunUntil([&] { return !pair.server->service->QueryService(kClient); }));
  // A message waiting for it is dropped at the same time-out, which must not
  // put the report off.
  EXPECT_EQ(pair.server->Send(kClient, "after it left"), 0);
  Advance(7500);
  EXPECT_TRUE(pair.server->recorder.lost.empty());
  Advance(1000);
  ASSERT_EQ(pair.server->recorder.lost.size(), 1u);
  EXPECT_TRUE(Same(pair.server->recorder.lost[0], kClient));
  pair.server->channel->UnwatchUser(kClient);
  // The peer never seen counts from its watch: pipe_route_timeout (30000).
  Advance(22000);
  ASSERT_EQ(pair.server->recorder.lost.size(), 2u);
  EXPECT_EQ(pair.server->recorder.lost[1].value, 99);
}

TEST_F(ManualClock, UnacknowledgedMessagesAreSentAgainDeliveredOnceAndFinallyGiveUp) {
  Pair pair;
  corekit::LogCapture log;
  pair.server->service->GetConfig()->pipe_conn_ack = 0xFFFFFFFF;  // never acknowledges
  PipeConfig& config = *pair.client->service->GetConfig();
  config.pipe_conn_resend = 1000;
  config.pipe_conn_max_resend = 2;
  ASSERT_EQ(pair.client->Send(kServer, "once"), 0);
  ASSERT_TRUE(RunUntil([&] { return pair.server->recorder.received.size() == 1; }));
  for (int i = 0; i < 2; ++i) {
    Advance(1000);
    Settle();
  }
  EXPECT_EQ(pair.server->recorder.received.size(), 1u);  // the copies were recognised
  Advance(1000);
  EXPECT_TRUE(RunUntil([&] { return log.Contains("lost: messages not acknowledged"); }));
  EXPECT_TRUE(RunUntil([&] { return !pair.Linked(); }));
  // The dialled link comes back, and with it the route.
  Advance(2500);
  EXPECT_TRUE(RunUntil([&] { return pair.Linked(); }));
  EXPECT_EQ(pair.server->recorder.received.size(), 1u);
}

TEST(Network, GatewaySidesPassMessagesBetweenTheirLinks) {
  Endpoint side_a(2, ComponentUserID(3, 0, 1)), side_b(1, ComponentUserID(3, 0, 1));
  side_a.service->Link(side_b.service);
  side_b.service->Link(side_a.service);
  ASSERT_TRUE(side_a.service->Listen(0));
  ASSERT_TRUE(side_b.service->Listen(0));
  Endpoint client(0, kClient), server(4, kServer);
  client.service->AddGateway("127.0.0.1", side_a.service->GetListenPort());
  server.service->AddGateway("127.0.0.1", side_b.service->GetListenPort());
  ASSERT_TRUE(RunUntil([&] {
    return client.service->QueryService(kServer) && server.service->QueryService(kClient) &&
           side_b.service->QueryService(kServer) && side_a.service->QueryService(kClient);
  }));
  ASSERT_EQ(client.Send(kServer, "up"), 0);
  ASSERT_TRUE(RunUntil([&] { return server.recorder.received.size() == 1; }));
  EXPECT_TRUE(Same(server.recorder.received[0].from, kClient));
  ASSERT_EQ(server.Send(kClient, "down"), 0);
  ASSERT_TRUE(RunUntil([&] { return client.recorder.received.size() == 1; }));
  EXPECT_EQ(client.recorder.received[0].bytes, "down");
  EXPECT_TRUE(side_a.recorder.received.empty());
}

}  // namespace

namespace {

// A connection that a back thread pumps and nobody releases, as the
// client's logic service leaves its own: the end of the process stops the
// thread rather than waiting out the 5 s it allows back threads to end.
TEST(NetworkExit, AProcessEndsPromptlyWhileBackThreadsStillPump) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EXIT(
      {
        IRumoRegistry* registry = _GetRumoRegistry();
        INetworkService* service = registry->GetNetworkService(0);
        INetConnection* connection = registry->CreateNetConnection(service->GetNotifier(), 0x10000, 1, 0);
        connection->ThreadBegin();
        std::thread([connection] {
          INetPoller* poller = connection->GetPoller();
          poller->Begin();
          while (connection->IsRunning()) poller->Wait(10000);
          poller->End();
          connection->ThreadEnd();
        }).detach();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

}  // namespace
