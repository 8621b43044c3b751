// The budgets of a connection's links against peers that never prove
// anything, never read, send slowly or come in floods: what the network
// configuration record sets, checked through the connection's own counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "corekit/stand_in.h"
#include "corekit/task_scheduler.h"
#include "net/connection.h"
#include "net_endpoint.h"
#include "os/tick.h"

namespace {

using corekit::net::NetConnection;
using nettest::Endpoint;
using nettest::RawPeer;
using nettest::RunUntil;

const ComponentUserID kServer(51, 0, 0x5155455545000000);  // "QUEUE"

NetConnection& Connection(const Endpoint& e) { return *dynamic_cast<NetConnection*>(e.connection); }

std::uint32_t Links(const Endpoint& e) {
  NetStats stats;
  e.connection->UpdateStats(0);
  e.connection->FillStats(&stats);
  return stats.links;
}

int LinesWith(const corekit::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const std::string& line : log.Texts()) n += line.find(text) != std::string::npos;
  return n;
}

// A server endpoint whose record the test sets before it listens.
struct Server {
  Server() : endpoint(5, kServer) {}
  PipeConfig& Config() { return *endpoint.service->GetConfig(); }
  std::uint32_t Listen() {
    EXPECT_TRUE(endpoint.service->Listen(0));
    return endpoint.service->GetListenPort();
  }
  Endpoint endpoint;
};

TEST(Budgets, ALinkLimitOfEightRefusesTheNinthAndKeepsTheEight) {
  Server server;
  server.Config().pipe_max_links = 8;
  server.Config().pipe_unproved_share = 100;  // the eight may all be saying their hellos at once
  const std::uint32_t port = server.Listen();
  corekit::LogCapture log;
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (int i = 0; i < 8; ++i) {
    peers.push_back(std::make_unique<RawPeer>(port));
    peers.back()->Hello(ComponentUserID(1, 0, 100 + i));
  }
  ASSERT_TRUE(RunUntil([&] { return Links(server.endpoint) == 8; }));
  RawPeer ninth(port);
  ASSERT_TRUE(RunUntil([&] { return ninth.Closed(); }));
  EXPECT_EQ(LinesWith(log, "refused: 8 links open"), 1);
  // The eight are still linked and still heard.
  EXPECT_EQ(Links(server.endpoint), 8u);
  for (auto& p : peers) EXPECT_FALSE(p->Closed());
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(server.endpoint.service->QueryService(ComponentUserID(1, 0, 100 + i)));
  // One gone makes room for one more.
  peers.pop_back();
  ASSERT_TRUE(RunUntil([&] { return Links(server.endpoint) == 7; }));
  RawPeer again(port);
  ASSERT_TRUE(RunUntil([&] { return Links(server.endpoint) == 8; }));
  EXPECT_FALSE(again.Closed());
}

// Accepting while out of descriptors fails until one is free; the retries
// back off instead of spinning, and their lines are counted, not repeated.
TEST(Budgets, AFailingAcceptBacksOffAndLogsABoundedNumberOfLines) {
  Server server;
  server.Config().pipe_accept_retry_min = 2;
  server.Config().pipe_accept_retry_max = 16;
  NetConnection& connection = Connection(server.endpoint);
  connection.FailAccepts(1000000);
  const std::uint32_t port = server.Listen();
  corekit::LogCapture log;
  std::vector<std::unique_ptr<RawPeer>> waiting;
  for (int i = 0; i < 5; ++i) waiting.push_back(std::make_unique<RawPeer>(port));
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  while (std::chrono::steady_clock::now() < end) nettest::Selector()->Run(5);
  const std::uint32_t failures = connection.AcceptFailures();
  // 400 ms of doubling waits up to 16 ms: a few dozen tries, where an accept
  // re-armed at once would have made hundreds of thousands.
  EXPECT_GE(failures, 5u);
  EXPECT_LE(failures, 40u);
  EXPECT_EQ(LinesWith(log, "accept failed"), 1);
  EXPECT_EQ(LinesWith(log, "accept failed: Too many open files; accepting again in 2 ms"), 1);
  // Accepting works again: the connections that waited are taken.
  connection.FailAccepts(0);
  ASSERT_TRUE(RunUntil([&] { return Links(server.endpoint) == 5; }));
}

using BudgetClock = nettest::ManualClockTest;

std::vector<std::uint8_t> Length(std::uint32_t n) {
  std::vector<std::uint8_t> bytes(4);
  corekit::net::Put32(bytes.data(), n);
  return bytes;
}

TEST_F(BudgetClock, APeerThatDeclaresAHugeFrameHoldsLittleAndIsClosed) {
  Server server;
  const std::uint32_t unproved = server.Config().pipe_unproved_frame;
  const std::uint32_t limit = server.Config().pipe_frame_timeout;
  const std::uint32_t port = server.Listen();
  corekit::LogCapture log;
  NetConnection& connection = Connection(server.endpoint);

  // Before its hello a link may not even announce a long frame.
  RawPeer unproved_peer(port);
  unproved_peer.Write(Length(16u << 20));
  ASSERT_TRUE(RunUntil([&] { return unproved_peer.Closed(); }));
  EXPECT_TRUE(log.Contains("dropped: frame length over the limit of a link that has not proved itself"));
  EXPECT_LE(connection.PeakBufferedBytes(), unproved + 1024);  // and the events that tell of the link

  // A link that says nothing, or half a hello, is closed after the limit.
  RawPeer silent(port), half(port);
  half.Write({100, 0, 0, 0, 1, 2, 3});
  Advance(limit - 500);
  EXPECT_FALSE(silent.Closed());
  EXPECT_FALSE(half.Closed());
  Advance(1000);
  ASSERT_TRUE(RunUntil([&] { return silent.Closed() && half.Closed(); }));
  // One line for the two, which says how many more it stood for once its
  // second has passed.
  EXPECT_EQ(LinesWith(log, "dropped: no hello within 10000 ms"), 1);
  Advance(1000);
  EXPECT_TRUE(log.Contains("dropped: no hello within 10000 ms (1 more)"));

  // After its hello a 16 MiB frame may come, but only as fast as its bytes:
  // one that stops after its length costs a small buffer, for a limited time.
  RawPeer proved(port);
  proved.Hello(ComponentUserID(1, 0, 5));
  ASSERT_TRUE(RunUntil([&] { return server.endpoint.service->QueryService(ComponentUserID(1, 0, 5)); }));
  proved.Write(Length(16u << 20));
  std::vector<std::uint8_t> some(100000, 0);
  proved.Write(some);
  RunUntil([] { return false; }, 50);
  EXPECT_LE(connection.BufferedBytes(), 2 * (4 + some.size()) + 65536);
  Advance(limit - 500);
  EXPECT_FALSE(proved.Closed());
  Advance(1000);
  ASSERT_TRUE(RunUntil([&] { return proved.Closed(); }));
  EXPECT_TRUE(log.Contains("dropped: frame not whole within 10000 ms"));
  EXPECT_TRUE(RunUntil([&] { return connection.BufferedBytes() == 0; }));
}

// Secrets for every account, so that a hello without a proof leaves its
// link unproved.
class EveryAccount final : public IAccountSecrets {
 public:
  const char* FindSecret(std::int64_t) override { return "the secret of every account, 32"; }
};

// A proved peer that never reads is closed once the writes to it make no
// progress for the time limit; one that has not proved itself as soon as
// more than its small budget waits.
TEST(Budgets, APeerThatNeverReadsIsClosedOnceTheWritesToItStall) {
  for (const bool proved : {true, false}) {
    Server server;
    EveryAccount accounts;
    if (!proved) server.endpoint.service->SetAccountSecrets(&accounts);
    server.Config().pipe_link_send_queue = 64 << 10;
    server.Config().pipe_link_send_timeout = 300;
    const std::uint32_t port = server.Listen();
    corekit::LogCapture log;
    RawPeer peer(port);
    peer.Socket().set_option(asio::socket_base::receive_buffer_size(4096));
    const ComponentUserID id(1, 0, 9);
    const ComponentUserID speaks_as = proved ? id : UnprovedForm(id);
    peer.Hello(id);
    ASSERT_TRUE(RunUntil([&] { return server.endpoint.service->QueryService(speaks_as); })) << proved;
    // More than the sockets' buffers take: the writes stop, and what is
    // sent meanwhile waits.
    const std::string block(3000, 'x');
    for (int i = 0; i < 2000 && !log.Contains("dropped"); ++i) {
      ASSERT_EQ(server.endpoint.Send(speaks_as, block), 0) << proved;
      nettest::Selector()->Run(0);
    }
    const char* line =
        proved ? "dropped: nothing written for 300 ms while " : "dropped: over 65536 bytes wait to be sent";
    EXPECT_TRUE(RunUntil([&] { return log.Contains(line); })) << proved;
    EXPECT_TRUE(RunUntil([&] { return Connection(server.endpoint).BufferedBytes() == 0; })) << proved;
    server.endpoint.service->SetAccountSecrets(nullptr);
  }
}

// A burst far over the link's send budget, to a reader slower than its
// sender: nothing is lost and the link stays. Where the sender can be held
// back it is, so that the connection holds little more than the budget.
TEST(Budgets, ABurstReachesASlowReaderWholeAndTheSenderWaitsForIt) {
  constexpr std::uint32_t kBudget = 64 << 10;
  constexpr int kMessages = 5000;  // 900 KB
  const struct {
    const char* name;
    bool back_thread;
    bool task;
  } cases[] = {
      {"a thread, the sockets pumped by a back thread", true, false},
      {"a task, the sockets on the selector's thread", false, true},
      {"the selector's thread, the sockets on it", false, false},
  };
  for (const auto& c : cases) {
    nettest::SlowReader reader(kServer);
    Endpoint client(0, ComponentUserID(1, 3, 1001), c.back_thread);
    PipeConfig& config = *client.service->GetConfig();
    config.pipe_link_send_queue = kBudget;
    config.pipe_conn_ack = 0xFFFFFFFF;  // a stream: what a dropped link held would be lost
    corekit::LogCapture log;
    client.service->AddGateway("127.0.0.1", reader.Port());
    ASSERT_TRUE(RunUntil([&] { return client.service->QueryService(kServer); })) << c.name;
    const auto message = [](int i) {
      std::string m = "message " + std::to_string(i);
      m.resize(100, '.');
      return m;
    };
    bool all_sent = true;
    const auto burst = [&] {
      for (int i = 0; i < kMessages; ++i) all_sent = client.Send(kServer, message(i)) == 0 && all_sent;
    };
    if (c.task) {
      ILoopSource* loop = _GetRumoRegistry()->GetLoopSource();
      nettest::Selector()->AddSource(loop->GetSource(0), 0);
      bool done = false;
      corekit::StartTask([&](TaskToken&) {
        burst();
        done = true;
      });
      const bool ended = RunUntil([&] { return done; }, 20000);
      loop->Stop();
      ASSERT_TRUE(ended) << c.name;
    } else {
      burst();
    }
    EXPECT_TRUE(all_sent) << c.name;
    ASSERT_TRUE(RunUntil([&] { return reader.Count() >= kMessages; }, 20000)) << c.name << ": " << reader.Count();
    const std::vector<std::string> got = reader.Payloads();
    for (int i = 0; i < kMessages; ++i) ASSERT_EQ(got[i], message(i)) << c.name;
    EXPECT_FALSE(log.Contains("dropped")) << c.name;
    EXPECT_TRUE(client.service->QueryService(kServer)) << c.name;
    const std::uint64_t peak = Connection(client).PeakBufferedBytes();
    if (c.task || c.back_thread) {
      EXPECT_LE(peak, 3u * kBudget) << c.name;
    } else {
      EXPECT_GT(peak, 3u * kBudget) << c.name;  // the frames waited in the connection instead
    }
  }
}

// Past the first two after a delivery, a burst's frames wait in their
// sender's batch for the selector's next pass (the sockets are a back
// thread's). Here nothing else would end that pass's wait (the peer says
// nothing): the batch must, or the pass waits for an hour.
TEST(Budgets, ABurstsLastFramesGoInTheNextPassThoughNothingElseEndsItsWait) {
  Endpoint server(5, kServer, /*back_thread=*/true);
  ASSERT_TRUE(server.service->Listen(0));
  RawPeer peer(server.service->GetListenPort());
  const ComponentUserID id(1, 0, 9);
  peer.Hello(id);
  ASSERT_TRUE(RunUntil([&] { return server.service->QueryService(id); }));
  constexpr int kBurst = 10;
  for (int i = 0; i < kBurst; ++i) ASSERT_EQ(server.Send(id, "m" + std::to_string(i)), 0);
  nettest::Selector()->Run(3600 * 1000);
  int got = 0;
  corekit::net::PacketHeader h;
  std::string payload;
  while (got < kBurst && peer.Read(&h, &payload)) {
    if (h.type != corekit::net::kData) continue;
    EXPECT_EQ(payload, "m" + std::to_string(got));
    ++got;
  }
  EXPECT_EQ(got, kBurst);
}

// Each message is the first after a delivery, so its sender writes it
// itself while the link has nothing waiting (the sockets are a back
// thread's). Once the socket of a peer that does not read is full, one of
// them is written only in part: its rest, and the messages after it, must
// follow it whole and in order.
TEST(Budgets, AMessageItsSenderCouldWriteOnlyInPartArrivesWholeBeforeTheNext) {
  Endpoint server(5, kServer, /*back_thread=*/true);
  ASSERT_TRUE(server.service->Listen(0));
  RawPeer peer(server.service->GetListenPort());
  const ComponentUserID id(1, 0, 9);
  peer.Hello(id);
  ASSERT_TRUE(RunUntil([&] { return server.service->QueryService(id); }));
  const auto message = [](int i) {
    std::string m(20000, static_cast<char>('a' + i % 26));
    m.replace(0, 6, std::to_string(100000 + i));
    return m;
  };
  NetConnection& connection = Connection(server);
  int sent = 0;
  for (; sent < 1000 && connection.FramesBegunBySenders() == 0; ++sent) {
    ASSERT_EQ(server.Send(id, message(sent)), 0);
    nettest::Selector()->Run(0);
  }
  ASSERT_GT(connection.FramesBegunBySenders(), 0u) << sent << " sent";
  for (const int end = sent + 3; sent < end; ++sent) ASSERT_EQ(server.Send(id, message(sent)), 0);
  // Read as fast as it comes.
  peer.Socket().non_blocking(true);
  corekit::net::FrameReader reader(0);
  int got = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (got < sent && std::chrono::steady_clock::now() < end) {
    std::size_t room = 0;
    std::uint8_t* p = reader.Room(&room);
    std::error_code ec;
    reader.Commit(peer.Socket().read_some(asio::buffer(p, room), ec));
    const std::uint8_t* frame = nullptr;
    std::uint32_t size = 0;
    const char* error = nullptr;
    while (reader.Next(&frame, &size, &error) == corekit::net::FrameReader::Status::kFrame) {
      const corekit::net::PacketHeader h = corekit::net::ReadHeader(frame);
      if (h.type != corekit::net::kData) continue;
      const std::string payload(reinterpret_cast<const char*>(corekit::net::Payload(frame)), h.payload_length);
      ASSERT_TRUE(payload == message(got)) << "message " << got << " differs";
      ++got;
    }
    nettest::Selector()->Run(0);
  }
  EXPECT_EQ(got, sent);
}

TEST(Budgets, TheConnectionHoldsNoMoreThanItsTotalForAllItsLinks) {
  Server server;
  server.Config().pipe_buffer_total = 512 << 10;
  const std::uint32_t port = server.Listen();
  corekit::LogCapture log;
  // Proved links that each send most of a long frame, more than the total
  // together.
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (int i = 0; i < 8; ++i) {
    peers.push_back(std::make_unique<RawPeer>(port));
    peers.back()->Hello(ComponentUserID(1, 0, 200 + i));
  }
  ASSERT_TRUE(RunUntil([&] { return server.endpoint.service->QueryService(ComponentUserID(1, 0, 207)); }));
  const std::vector<std::uint8_t> part(200 << 10, 0);
  for (auto& p : peers) {
    p->Write(Length(1u << 20));
    p->Write(part);
  }
  ASSERT_TRUE(RunUntil([&] { return LinesWith(log, "the connection's buffers are full") >= 3; }));
  RunUntil([] { return false; }, 200);
  NetConnection& connection = Connection(server.endpoint);
  EXPECT_LE(connection.PeakBufferedBytes(), 512u << 10);
  EXPECT_GE(Links(server.endpoint), 1u);
  // The links that fit go on.
  int open = 0;
  for (auto& p : peers) open += !p->Closed();
  EXPECT_EQ(static_cast<std::uint32_t>(open), Links(server.endpoint));
}

// A link that has not proved itself and pings without reading the answers
// costs a few frames' worth: its answers stop at its small send budget, and
// it is read a few frames per delivery. What it cost goes once it closes.
TEST(Budgets, AnUnprovedLinkPingingWithoutReadingHoldsLittle) {
  Server server;
  EveryAccount accounts;
  server.endpoint.service->SetAccountSecrets(&accounts);
  server.Config().pipe_prove_timeout = 1500;
  const std::uint32_t port = server.Listen();
  NetConnection& connection = Connection(server.endpoint);
  corekit::LogCapture log;
  RawPeer peer(port);
  peer.Socket().set_option(asio::socket_base::receive_buffer_size(4096));
  const ComponentUserID id(1, 0, 8);
  peer.Hello(id);
  corekit::net::PacketHeader ping;
  ping.type = corekit::net::kPing;
  ping.from = id;
  std::vector<std::uint8_t> pings;
  for (int i = 0; i < 1000; ++i) {
    const std::vector<std::uint8_t> one = nettest::Frame(ping);
    pings.insert(pings.end(), one.begin(), one.end());
  }
  // 200 000 pings, as fast as the server takes them.
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (int i = 0; i < 200 && writing && peer.Write(pings); ++i) {
    }
  });
  ASSERT_TRUE(RunUntil([&] { return log.Contains("dropped: not proved within 1500 ms"); }, 20000));
  writing = false;
  std::error_code ignored;
  peer.Socket().shutdown(asio::socket_base::shutdown_both, ignored);
  writer.join();
  EXPECT_LE(connection.PeakBufferedBytes(), 256u << 10);
  ASSERT_TRUE(RunUntil([&] { return connection.BufferedBytes() == 0; }));
  EXPECT_LE(connection.KeptEventBytes(), 128u << 10);
  server.endpoint.service->SetAccountSecrets(nullptr);
}

// A proved link that pings without reading the answers costs little more
// than one that has not proved itself: its answers stop at the same few
// frames, and what it sends is read little ahead of its delivery, however
// fast it comes. What it cost goes once it closes.
TEST(Budgets, AProvedLinkPingingWithoutReadingHoldsLittle) {
  Server server;
  const std::uint32_t port = server.Listen();
  NetConnection& connection = Connection(server.endpoint);
  RawPeer peer(port);
  peer.Socket().set_option(asio::socket_base::receive_buffer_size(4096));
  const ComponentUserID id(1, 0, 8);
  peer.Hello(id);
  ASSERT_TRUE(RunUntil([&] { return server.endpoint.service->QueryService(id); }));
  corekit::net::PacketHeader ping;
  ping.type = corekit::net::kPing;
  ping.from = id;
  std::vector<std::uint8_t> pings;
  for (int i = 0; i < 1000; ++i) {
    const std::vector<std::uint8_t> one = nettest::Frame(ping);
    pings.insert(pings.end(), one.begin(), one.end());
  }
  // 200 000 pings, as fast as the server takes them, all read.
  std::thread writer([&] {
    for (int i = 0; i < 200 && peer.Write(pings); ++i) {
    }
  });
  const auto pings_read = [&] {
    NetStats stats;
    server.endpoint.connection->UpdateStats(0);
    server.endpoint.connection->FillStats(&stats);
    return stats.frames_in >= 200001;
  };
  const bool all_read = RunUntil(pings_read, 180000);
  std::error_code ignored;
  // A writer still blocked on a full socket ends once the peer's side closes.
  if (!all_read) peer.Socket().shutdown(asio::socket_base::shutdown_both, ignored);
  writer.join();
  ASSERT_TRUE(all_read);
  EXPECT_LE(connection.PeakBufferedBytes(), 2u << 20);
  peer.Socket().shutdown(asio::socket_base::shutdown_both, ignored);
  ASSERT_TRUE(RunUntil([&] { return connection.BufferedBytes() == 0; }));
  EXPECT_LE(connection.KeptEventBytes(), 256u << 10);
}

// A thousand links that say an unproved hello and keep pinging hold no
// more than their share of the slots, and only for their time to prove;
// a client that proves its account links while they ping.
TEST(Budgets, AProvedClientLinksWhileAThousandUnprovedLinksPing) {
  Server server;
  EveryAccount accounts;
  server.endpoint.service->SetAccountSecrets(&accounts);
  server.Config().pipe_prove_timeout = 1500;
  const std::uint32_t port = server.Listen();
  const std::uint32_t share = server.Config().pipe_max_links / 4;
  corekit::net::PacketHeader ping;
  ping.type = corekit::net::kPing;
  std::vector<std::unique_ptr<RawPeer>> hostile;
  const auto ping_all = [&] {
    for (std::size_t i = 0; i < hostile.size(); ++i) {
      ping.from = ComponentUserID(1, 0, 7000 + static_cast<std::int64_t>(i));
      hostile[i]->Write(nettest::Frame(ping));
    }
  };
  for (int i = 0; i < 1024; ++i) {
    hostile.push_back(std::make_unique<RawPeer>(port));
    hostile.back()->Hello(ComponentUserID(1, 0, 7000 + i));
    if (i % 64 == 63) nettest::Selector()->Run(0);
  }
  ping_all();
  RunUntil([] { return false; }, 100);
  EXPECT_LE(Links(server.endpoint), share);

  // The client that proves its account gets a slot and keeps it.
  const ComponentUserID account(1, 0, 10002);
  RawPeer client(port);
  ASSERT_FALSE(client.ProvedHello(account, "the secret of every account, 32").empty());
  ASSERT_TRUE(RunUntil([&] {
    ping_all();
    return server.endpoint.service->QueryService(account);
  }));
  EXPECT_FALSE(server.endpoint.service->QueryService(UnprovedForm(account)));
  // Past their time to prove the pinging links are gone; the client stays.
  ASSERT_TRUE(RunUntil(
      [&] {
        ping_all();
        return Links(server.endpoint) == 1;
      },
      10000));
  EXPECT_FALSE(client.Closed());
  EXPECT_TRUE(server.endpoint.service->QueryService(account));
  server.endpoint.service->SetAccountSecrets(nullptr);
}

// Two thousand links that say an unproved hello and go: each would write
// its link up, its hello and its link down; together they write of each
// kind a line a second, each saying how many it stands for, however long a
// loaded machine takes over the flood.
TEST(Budgets, AFloodOfUnprovedHellosWritesABoundedNumberOfLines) {
  Server server;
  EveryAccount accounts;
  server.endpoint.service->SetAccountSecrets(&accounts);
  const std::uint32_t port = server.Listen();
  corekit::LogCapture log;
  const auto start = std::chrono::steady_clock::now();
  constexpr int kLinks = 2000;
  for (int i = 0; i < kLinks; ++i) {
    RawPeer peer(port);
    peer.Hello(ComponentUserID(1, 0, 5000 + i));
    if (i % 50 == 49) nettest::Selector()->Run(0);
  }
  NetStats stats;
  ASSERT_TRUE(RunUntil(
      [&] {
        server.endpoint.connection->UpdateStats(0);
        server.endpoint.connection->FillStats(&stats);
        return stats.accepted == kLinks && stats.links == 0;
      },
      20000));
  RunUntil([] { return false; }, 1100);  // the counts of the last second said
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  // A line's kind: its text with every run of digits as one, without the
  // count of those it stands for.
  std::map<std::string, int> kinds;
  for (const std::string& line : log.Texts()) {
    std::string kind;
    for (const char c : line)
      if (!std::isdigit(static_cast<unsigned char>(c)) || kind.empty() || kind.back() != '#')
        kind += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
    if (const std::size_t more = kind.rfind(" (# more)"); more != std::string::npos) kind.erase(more);
    ++kinds[kind];
  }
  EXPECT_LE(kinds.size(), 8u);
  // The first of a second, and the count of the last said after it.
  for (const auto& [kind, lines] : kinds) EXPECT_LE(lines, seconds + 2) << kind;
  EXPECT_GE(LinesWith(log, "does not prove the account"), 1);
  EXPECT_TRUE(log.Contains(" more)"));
  server.endpoint.service->SetAccountSecrets(nullptr);
}

}  // namespace
