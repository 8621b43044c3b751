// The transport's URLs, addresses, socket layer and server choice, as case
// tables; the sockets are real, on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "os/random.h"
#include "os/socket_stand_in.h"
#include "qos/tests/transport/transport_test_support.h"
#include "qos/transport/rqos_internal.h"
#include "qos/transport/sock.h"
#include "qos/transport/url.h"

namespace {

// Pairs(2) gives "k0=v&k1=v". The & goes before each pair but the first, because an empty pair
// would end the query and spoil the count.
std::string Pairs(int n) {
  std::string query;
  for (int i = 0; i < n; ++i) query += (i ? "&k" : "k") + std::to_string(i) + "=v";
  return query;
}

TEST(Url, SchemesAddressesAndQueriesWithinTheirLimits) {
  // Each limit is tried on both sides: 15 and 16 characters of scheme, 127 and 128 of address, 31
  // and 32 of key, 255 and 256 of value, 16 and 17 pairs. One more than the limit refuses the
  // whole URL; nothing is cut short to fit.
  const struct {
    std::string url;
    int result;
    const char* scheme;
    std::string address;
    int pairs;
  } cases[] = {
      {"udp://127.0.0.1:8000", 0, "udp", "127.0.0.1:8000", 0},
      {"127.0.0.1:80", 0, "tcp", "127.0.0.1:80", 0},  // no "://": tcp
      {"rhttp://host?a=1&b&=c", 0, "rhttp", "host", 3},
      {"udp://h?a=1&&b=2", 0, "udp", "h", 1},  // an empty pair ends the query
      {"abcdefghijklmno://h", 0, "abcdefghijklmno", "h", 0},
      {"abcdefghijklmnop://h", -1, "", "", 0},  // a scheme of 16 characters
      {"://h", -1, "", "", 0},
      {"udp://" + std::string(127, 'a'), 0, "udp", std::string(127, 'a'), 0},
      {"udp://" + std::string(128, 'a'), -1, "", "", 0},
      {"udp://h?" + Pairs(16), 0, "udp", "h", 16},
      {"udp://h?" + Pairs(17), -1, "", "", 0},  // no room for a 17th pair
      {"udp://h?" + std::string(31, 'k') + "=v", 0, "udp", "h", 1},
      {"udp://h?" + std::string(32, 'k') + "=v", -1, "", "", 0},
      {"udp://h?k=" + std::string(255, 'v'), 0, "udp", "h", 1},
      {"udp://h?k=" + std::string(256, 'v'), -1, "", "", 0},
  };
  for (const auto& c : cases) {
    url_parsed url;
    ASSERT_EQ(url_parse(c.url.c_str(), &url), c.result) << c.url;
    if (c.result != 0) continue;
    EXPECT_STREQ(url.scheme, c.scheme) << c.url;
    EXPECT_EQ(url.address, c.address) << c.url;
    EXPECT_EQ(url.pair_count, c.pairs) << c.url;
  }
  // The count of 3 above doesn't show what the pairs hold. A key without = gets an empty value and
  // a pair starting with = an empty key; both still count, unlike the pair with nothing in it that
  // ends a query.
  url_parsed url;
  ASSERT_EQ(url_parse("rhttp://host?a=1&b&=c", &url), 0);
  EXPECT_STREQ(url.pairs[0].key, "a");
  EXPECT_STREQ(url.pairs[0].value, "1");
  EXPECT_STREQ(url.pairs[1].key, "b");
  EXPECT_STREQ(url.pairs[1].value, "");
  EXPECT_STREQ(url.pairs[2].key, "");
  EXPECT_STREQ(url.pairs[2].value, "c");

  const struct {
    const char* scheme;
    int kind;
  } schemes[] = {{"tcp", 1}, {"udp", 2},   {"unix", 3}, {"pipe", 4},  {"file", 5},
                 {"shm", 6}, {"rhttp", 7}, {"TCP", -1}, {"http", -1}, {"", -1}};
  for (const auto& s : schemes) EXPECT_EQ(url_find_scheme(s.scheme), s.kind) << s.scheme;
}

TEST(SockParseAddr, DottedHostsNamesAndPorts) {
  os::UseHostNames({{"localhost", 0x7F000001}, {"report-server", 0x7F000002}});
  // A missing port is allowed and reads as 0, while a colon with nothing after it is refused.
  const struct {
    std::string text;
    int result;
    std::uint32_t ip;
    std::uint16_t port;
  } cases[] = {
      {"127.0.0.1", 0, 0x7F000001, 0},
      {"127.0.0.1:8000", 0, 0x7F000001, 8000},
      {"127.0.0.1:65535", 0, 0x7F000001, 65535},
      {"report-server:9", 0, 0x7F000002, 9},
      {"127.0.0.1:65536", -1, 0, 0},  // ports are below 65536
      {"127.0.0.1:-1", -1, 0, 0},
      {"127.0.0.1:8o", -1, 0, 0},
      {"127.0.0.1:", -1, 0, 0},
      {"127.0.0.1:99999999999", -1, 0, 0},
      {"1.2.3", -1, 0, 0},  // dotted but no address: never looked up by name
      {"300.0.0.1", -1, 0, 0},
      {":80", -1, 0, 0},
      {"unknown-name", -1, 0, 0},
      {std::string(127, '1'), -1, 0, 0},
      {std::string(128, 'a'), -1, 0, 0},
  };
  for (const auto& c : cases) {
    os::SocketAddress address{};
    ASSERT_EQ(sock_parse_addr(c.text.c_str(), &address), c.result) << c.text;
    if (c.result != 0) continue;
    EXPECT_EQ(address.ip, c.ip) << c.text;
    EXPECT_EQ(address.port, c.port) << c.text;
  }
  os::UseSystemNameResolution();
}

// Fails a test that leaves a socket open. gtest makes a new fixture object for each test, so the
// count to return to is taken before SetUp and the test body run, and checked after the body's
// locals are gone.
class SockTest : public testing::Test {
 protected:
  void SetUp() override { os::SocketStartup(2); }
  void TearDown() override {
    EXPECT_EQ(os::OpenSocketCount(), sockets_before_);
    os::SocketCleanup();
  }
  const int sockets_before_ = os::OpenSocketCount();
};

// A listening TCP socket on loopback that never accepts.
struct Listening {
  // The port is left 0, so the kernel picks a free one and getsockname reads it back. With a
  // backlog the kernel completes connections by itself, which is why a client can connect though
  // nobody accepts.
  Listening() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), n);
    ::listen(fd, 4);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~Listening() { ::close(fd); }
  int fd;
  int port;
};

TEST_F(SockTest, OpeningByUrlMakesTheKindsSocketAndLeavesNothingOpenOnFailure) {
  Listening listening;
  const int streams = os::SocketsCreated(os::SocketKind::kStream);
  const int locals = os::SocketsCreated(os::SocketKind::kLocalStream);

  // No "://": a tcp socket, connected.
  const os::Socket tcp = sock_open_url(("127.0.0.1:" + std::to_string(listening.port)).c_str(), 2000);
  ASSERT_NE(tcp, os::kInvalidSocket);
  EXPECT_EQ(os::SocketsCreated(os::SocketKind::kStream), streams + 1);
  // Connecting again counts as connected.
  EXPECT_EQ(sock_connect(tcp, {0x7F000001, static_cast<std::uint16_t>(listening.port)}, 0), 0);
  sock_close(tcp);

  // "rhttp" makes a stream socket, then fails.
  EXPECT_EQ(sock_open_url("rhttp://127.0.0.1:1", 0), os::kInvalidSocket);
  // One for tcp and one for rhttp: the failure came after the socket was made, so it must also be
  // closed on the way out.
  EXPECT_EQ(os::SocketsCreated(os::SocketKind::kStream), streams + 2);
  EXPECT_EQ(sock_open_url("unix://somewhere", 0), os::kInvalidSocket);
  EXPECT_EQ(os::SocketsCreated(os::SocketKind::kLocalStream), locals + 1);
  EXPECT_EQ(sock_open_url("ftp://127.0.0.1:1", 0), os::kInvalidSocket);
  EXPECT_EQ(sock_open_url("udp://127.0.0.1:99999", 0), os::kInvalidSocket);
  // Four failed opens and one closed tcp socket later, the open count is back where it began.
  EXPECT_EQ(os::OpenSocketCount(), sockets_before_);

  const os::Socket udp = sock_open_url("udp://127.0.0.1:9", 0);
  EXPECT_NE(udp, os::kInvalidSocket);
  sock_close(udp);
}

TEST_F(SockTest, ASendWithoutWaitOnAFullSocketReturnsZeroAtOnce) {
  // Declared before the threads, so destroyed after them: the real clock comes back when no send
  // is waiting on the manual one any more.
  qos_test::ManualClock clock;
  Listening listening;
  const os::Socket tcp = sock_open_url(("tcp://127.0.0.1:" + std::to_string(listening.port)).c_str(), 2000);
  ASSERT_NE(tcp, os::kInvalidSocket);
  // Nothing reads the other end, so chunks of 65536 bytes fill the buffers. The cap of 100000
  // sends ends the loop even if they never fill.
  std::vector<char> chunk(1 << 16, 'x');
  // A sleep on the frozen clock would never end: the send is on a thread of
  // its own, and the clock moves only when the test says.
  int result = 1;
  int sends = 0;
  qos_test::Background fill([&] {
    while (sends < 100000 && (result = sock_send(tcp, chunk.data(), static_cast<int>(chunk.size()), 0)) > 0) ++sends;
  });
  // Wait(0) leaves the clock still. It also joins the thread, which is what makes result and sends
  // readable here without a lock.
  EXPECT_TRUE(fill.Wait(0));
  EXPECT_EQ(result, 0);
  EXPECT_GT(sends, 0);
  // With a wait, the full socket is waited on for that long on the os clock.
  qos_test::Background waiting([&] { result = sock_send(tcp, chunk.data(), static_cast<int>(chunk.size()), 100); });
  // The clock moves 20 ms at each step, so about five steps use up the 100 ms; running out of time
  // gives 0, not an error.
  EXPECT_TRUE(waiting.Wait(20));
  EXPECT_EQ(result, 0);
  sock_close(tcp);
}

TEST_F(SockTest, ADatagramLongerThanTheBufferIsAReceiveErrorAndIsDropped) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), n), 0);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  const os::Socket udp = sock_open_url(("udp://127.0.0.1:" + std::to_string(ntohs(a.sin_port))).c_str(), 0);
  ASSERT_NE(udp, os::kInvalidSocket);
  // The peer learns the socket's address from a first datagram.
  ASSERT_EQ(sock_send(udp, "hi", 2, 0), 2);
  char buffer[200];
  sockaddr_in from{};
  socklen_t from_size = sizeof from;
  ASSERT_EQ(::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_size), 2);
  std::memset(buffer, 'y', sizeof buffer);
  ::sendto(fd, buffer, 100, 0, reinterpret_cast<sockaddr*>(&from), from_size);
  ::sendto(fd, buffer, 10, 0, reinterpret_cast<sockaddr*>(&from), from_size);

  // 50 lies between the two lengths sent: the datagram of 100 can't fit and the one of 10 can.
  char small[50];
  EXPECT_EQ(sock_recv(udp, small, sizeof small, -1), -1);
  EXPECT_EQ(os::GetLastSocketError(), os::kWsaEMessageSize);
  // A result of 50 here would be the tail of the first datagram; 10 shows that the next one starts
  // afresh.
  EXPECT_EQ(sock_recv(udp, small, sizeof small, -1), 10);  // the long one is gone
  EXPECT_EQ(sock_recv(udp, small, sizeof small, 0), 0);    // nothing more: it would block
  sock_close(udp);
  ::close(fd);
}

TEST(RqosChoice, IpMatchByMaskOrGameServerList) {
  const char games[2][32] = {"10.9.9.9", "game.example"};
  const struct {
    const char* client;
    const char* server;
    const char* mask;
    bool match;
  } cases[] = {
      {"10.1.2.3", "10.1.9.9", "255.255.0.0", true},
      {"10.2.2.3", "10.1.9.9", "255.255.0.0", false},
      {"10.2.2.3", "10.1.9.9", "0.0.0.0", true},  // the default mask matches every client
      {"not-an-address", "10.1.9.9", "0.0.0.0", true},
      {"10.9.9.9", "10.1.9.9", "255.255.255.255", true},  // on the game-server list
      {"game.example", "10.1.9.9", "255.255.255.255", true},
      {"10.9.9.8", "10.1.9.9", "255.255.255.255", false},
  };
  for (const auto& c : cases) EXPECT_EQ(rqos_ip_match(c.client, c.server, c.mask, 2, games), c.match) << c.client;
  EXPECT_FALSE(rqos_ip_match("10.9.9.9", "10.1.9.9", "255.255.255.255", 0, games));
}

// A handle holding servers made by the test.
struct Table {
  // h points into the two vectors, so they must keep their size, and a copied Table would still
  // point into the old one. Link i is tied to server i, which lets a test name the expected link
  // by its server's index.
  explicit Table(int n) : links(n), servers(n) {
    h.server_num = n;
    h.links = links.data();
    h.servers = servers.data();
    for (int i = 0; i < n; ++i) links[i].server = i;
  }
  rqos_protohandle h{};
  std::vector<rqos_server_link> links;
  std::vector<rqos_server> servers;
};

TEST(RqosChoice, ByAddressAndAtRandom) {
  Table none(0);
  EXPECT_EQ(rqos_pick_server_by_ip(&none.h, "10.0.0.1"), nullptr);  // no servers: none, no division by zero
  EXPECT_EQ(rqos_pick_server_random(&none.h), nullptr);

  Table t(3);
  std::strcpy(t.servers[0].addr, "10.0.0.1");
  std::strcpy(t.servers[0].mask, "0.0.0.0");  // no game-server list: never by address
  t.servers[1].flags = QOS_RESFLAG_GAMESVR_LIST;
  std::strcpy(t.servers[1].addr, "10.0.0.1");
  std::strcpy(t.servers[1].mask, "255.255.255.0");
  t.servers[2].flags = QOS_RESFLAG_GAMESVR_LIST;
  std::strcpy(t.servers[2].addr, "10.1.0.1");
  std::strcpy(t.servers[2].mask, "255.255.255.255");
  t.servers[2].gamesvr_num = 1;
  std::strcpy(t.servers[2].gamesvr_list[0], "10.9.9.9");
  for (unsigned seed = 1; seed < 20; ++seed) {
    os::SeedRand15(seed);
    EXPECT_EQ(rqos_pick_server_by_ip(&t.h, "10.0.0.7"), &t.links[1]);
    EXPECT_EQ(rqos_pick_server_by_ip(&t.h, "10.9.9.9"), &t.links[2]);
    EXPECT_EQ(rqos_pick_server_by_ip(&t.h, "10.5.5.5"), nullptr);
  }

  // Without the 2 in flags the score is ignored and a timeout rules the server out. With it the
  // score alone decides: 20 is too low, 21 is enough, even after a timeout.
  const struct {
    std::uint32_t flags;
    std::uint16_t score;
    bool eligible;
  } cases[] = {
      {16, 0, true},      {16 | kRqosTimedOut, 0, false},     {16 | 2, 20, false},
      {16 | 2, 21, true}, {16 | 2 | kRqosTimedOut, 21, true}, {16 | 2, 0, false},
  };
  for (const auto& c : cases) {
    Table one(2);
    one.servers[0].flags = 16 | kRqosTimedOut;  // never eligible: the case decides
    one.servers[1].flags = c.flags;
    one.servers[1].score = c.score;
    os::SeedRand15(7);
    EXPECT_EQ(rqos_pick_server_random(&one.h), c.eligible ? &one.links[1] : nullptr) << c.flags << " " << c.score;
  }
}

TEST(RqosTime, ElapsedMillisecondsBorrowASecond) {
  // One second less 800000 microseconds is 200 ms.
  EXPECT_EQ(rqos_elapsed_ms({10, 900000}, {11, 100000}), 200);
  // 3 s and 1500 microseconds make 3001.5 ms; the half is dropped.
  EXPECT_EQ(rqos_elapsed_ms({10, 0}, {13, 1500}), 3001);
  rqos_time now;
  // The clock must be manual before the first reading: both readings then come from it and differ
  // by exactly the step.
  qos_test::ManualClock clock;
  qos_gettimeofday(&now);
  os::AdvanceManualClock(3001);
  rqos_time later;
  qos_gettimeofday(&later);
  EXPECT_EQ(rqos_elapsed_ms(now, later), 3001);
}

}  // namespace
