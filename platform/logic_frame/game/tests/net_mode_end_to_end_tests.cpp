// The client in net mode against the stand-in server, over loopback TCP
// (net_mode_fixture.h): the queue's registration and its lost server, the
// connection lost after the login, refused accounts, and what the router key
// opens on a relayed link.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corekit/network_service.h"
#include "host/headless_ui.h"
#include "module_base/router_security.h"
#include "net_mode_fixture.h"
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"

namespace {

using net_mode_test::kTestAccount;
using net_mode_test::NetModeTest;
using os::ServerProcess;

constexpr const char* kUnknownAccount = "424242";

// A port nothing listens on now.
std::uint32_t FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(s);
  return ntohs(address.sin_port);
}

// A peer between the client and the server that holds the router key, as
// every client does: it passes each frame on whole, keeps a copy of each,
// and can put frames of its own into the client's stream to the server.
// Frames are a u32 length and the bytes it counts.
class RouterKeyRelay {
 public:
  using Bytes = std::vector<std::uint8_t>;
  explicit RouterKeyRelay(std::uint32_t server_port) : server_port_(server_port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~RouterKeyRelay() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::uint32_t Port() const { return port_; }
  // The frames passed so far one way, without their lengths.
  std::vector<Bytes> Frames(bool to_server) {
    std::lock_guard lock(mutex_);
    return to_server ? to_server_ : to_client_;
  }
  // A frame (without its length) for the server, after the next whole frame.
  void Inject(const Bytes& frame) {
    std::lock_guard lock(mutex_);
    injected_.push_back(frame);
  }

 private:
  void Run() {
    pollfd wait{listener_, POLLIN, 0};
    while (!stop_ && ::poll(&wait, 1, 10) == 0) {
    }
    if (stop_) return;
    const int client = ::accept(listener_, nullptr, nullptr);
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(server_port_));
    if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      Bytes from_client, from_server;
      while (!stop_) {
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(ends, 2, 10) < 0) break;
        if ((ends[0].revents & (POLLIN | POLLHUP)) != 0 && !Pass(client, server, from_client, true)) break;
        if ((ends[1].revents & (POLLIN | POLLHUP)) != 0 && !Pass(server, client, from_server, false)) break;
      }
    }
    ::close(server);
    ::close(client);
  }
  // Reads what came from one end and writes the whole frames on.
  bool Pass(int from, int to, Bytes& pending, bool to_server) {
    std::uint8_t buffer[65536];
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending.insert(pending.end(), buffer, buffer + n);
    while (pending.size() >= 4) {
      const std::uint32_t length = pending[0] | pending[1] << 8 | pending[2] << 16 | std::uint32_t{pending[3]} << 24;
      if (pending.size() < 4 + std::size_t{length}) break;
      Bytes out(pending.begin(), pending.begin() + 4 + length);
      std::vector<Bytes> extra;
      {
        std::lock_guard lock(mutex_);
        (to_server ? to_server_ : to_client_).emplace_back(out.begin() + 4, out.end());
        if (to_server) extra.swap(injected_);
      }
      for (const Bytes& frame : extra) {
        const auto size = static_cast<std::uint32_t>(frame.size());
        const std::uint8_t prefix[4] = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                                        static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
        out.insert(out.end(), prefix, prefix + 4);
        out.insert(out.end(), frame.begin(), frame.end());
      }
      for (std::size_t written = 0; written < out.size();) {
        const ssize_t w = ::write(to, out.data() + written, out.size() - written);
        if (w <= 0) return false;
        written += static_cast<std::size_t>(w);
      }
      pending.erase(pending.begin(), pending.begin() + 4 + length);
    }
    return true;
  }

  const std::uint32_t server_port_;
  int listener_;
  std::uint32_t port_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Bytes> to_server_, to_client_, injected_;
  std::thread thread_;
};

TEST_F(NetModeTest, TheQueueRegistersLosesItsServerAndTheStageSaysTheServerIsBusy) {
  auto server = std::make_unique<ServerProcess>("kvzk2_server", std::vector<std::string>{"--port", "0"});
  ASSERT_TRUE(server->Started());
  const std::uint32_t port = server->Port();
  ASSERT_NE(port, 0u) << server->Output();
  StartGame(kTestAccount, port);

  ASSERT_TRUE(SeenUntil(component_signal::kRegistered, 1)) << server->Output();
  EXPECT_EQ(signals_.front(), std::make_pair(component_signal::kRegistered, 0u));
  EXPECT_EQ(queue_->GetState(), client_state::kRegistered);
  EXPECT_TRUE(log_.Contains("ComponentClient registered OK: QUEUE"));
  EXPECT_TRUE(server->WaitFor("[kvzk2_server] accepted the request of user 10001"));
  EXPECT_TRUE(server->WaitFor("[kvzk2_server] user 10001 logged in to QUEUE"));

  // The server stops cleanly; the client logs the lost connection and goes on.
  EXPECT_EQ(server->Stop(), 0);
  EXPECT_TRUE(server->Contains("kvzk2_server: stopped"));
  ASSERT_TRUE(SeenUntil(component_signal::kLinkEnded, 1));
  EXPECT_EQ(LastEnd(), link_end::kConnectionTimeout);
  EXPECT_TRUE(log_.Contains("ComponentClient client timeout: QUEUE"));
  EXPECT_TRUE(log_.Contains("OnQueueClosed: 5"));
  // The user is told and the host is handed the decision: nothing
  // registers again behind the user's back.
  EXPECT_TRUE(HostToldOfAnErrorBox());
  RunUntil([] { return false; }, 300);  // frames go on without a server
  EXPECT_EQ(Seen(component_signal::kRegistered), 1);
}

// A server back within seconds knows nothing of the client; the client
// hears of it at the first hello of the new run, long before any time-out.
TEST_F(NetModeTest, AServerRestartedWithinSecondsIsLostAndTheQueueRegistersAgainAtOnce) {
  auto server = std::make_unique<ServerProcess>("kvzk2_server", std::vector<std::string>{"--port", "0"});
  const std::uint32_t port = server->Port();
  ASSERT_NE(port, 0u) << server->Output();
  StartGame(kTestAccount, port);
  game_->GetService()->GetApplication()->GetPipeService()->GetConfig()->pipe_route_timeout = 30000;
  ASSERT_TRUE(SeenUntil(component_signal::kRegistered, 1)) << server->Output();

  EXPECT_EQ(server->Stop(), 0);
  RunUntil([] { return false; }, 500);
  server = std::make_unique<ServerProcess>("kvzk2_server", std::vector<std::string>{"--port", std::to_string(port)});
  ASSERT_EQ(server->Port(), port) << server->Output();
  const auto back = std::chrono::steady_clock::now();
  // The next dial comes within the reconnect period (2 s) and meets the
  // new run, long before the route's time-out of 30 s.
  ASSERT_TRUE(SeenUntil(component_signal::kLinkEnded, 1)) << server->Output();
  EXPECT_LT(std::chrono::steady_clock::now() - back, std::chrono::seconds(5));
  EXPECT_TRUE(log_.Contains("ComponentClient client timeout: QUEUE"));
  EXPECT_TRUE(log_.Contains("OnQueueClosed: 5"));
  EXPECT_EQ(std::count(signals_.begin(), signals_.end(), std::make_pair(component_signal::kLinkEnded, 5u)), 1);
  EXPECT_TRUE(HostToldOfAnErrorBox());
  EXPECT_EQ(server->Stop(), 0);
}

// The connection-close box the stage made, found among the kit's windows.
KOV_CLIENT::TUIMiniGame_ConnectionCloseMessageBox* ConnectionCloseBox() {
  for (const auto& [native, window] : *KOV_CLIENT::TUIWnd::GetHostWndMap())
    if (auto* box = dynamic_cast<KOV_CLIENT::TUIMiniGame_ConnectionCloseMessageBox*>(window)) return box;
  return nullptr;
}

TEST_F(NetModeTest, AServerStoppedAfterTheLoginShowsTheLostConnectionAndItsAcknowledgementHandsOver) {
  auto server = std::make_unique<ServerProcess>("kvzk2_server", std::vector<std::string>{"--port", "0"});
  const std::uint32_t port = server->Port();
  ASSERT_NE(port, 0u) << server->Output();
  const std::string servers = net_mode_test::PrintedServerList(*server);
  ASSERT_FALSE(servers.empty()) << server->Output();
  StartGame(kTestAccount, port, servers);
  // The home page asked for (without the UI-main module the switch stops
  // there).
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("login step 10"); })) << server->Output();

  EXPECT_EQ(server->Stop(), 0);
  ASSERT_TRUE(RunUntil([&] { return log_.Contains("ConnectionClosed: 5，m_conn_stat： 2"); }));
  KOV_CLIENT::TUIMiniGame_ConnectionCloseMessageBox* box = ConnectionCloseBox();
  ASSERT_NE(box, nullptr);
  KOV_CLIENT::TUIWnd* text = nullptr;
  for (KOV_CLIENT::TUIWnd* child : box->GetChildren())
    if (child->GetName() == "rv_des") text = child;
  ASSERT_NE(text, nullptr);
  const std::string* shown = dynamic_cast<headless_host::NativeWindow*>(text->GetNativeWnd())->Value("Shown");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(headless_host::Wide(*shown), L"您已经与服务器断开连接!");

  const int leaves = HostCount("engine.NotifyLeave");
  const int messages = HostCount("engine.PostMessage(1125,0,0)");
  box->OnOnlyOkClick(box->GetInstanceID());
  EXPECT_TRUE(log_.Contains("ConnectionClosedNotify type="));
  EXPECT_EQ(HostCount("engine.NotifyLeave"), leaves + 3);
  EXPECT_EQ(HostCount("engine.PostMessage(1125,0,0)"), messages + 1);
}

TEST_F(NetModeTest, AnAccountTheServerDoesNotKnowIsRefused) {
  ServerProcess server("kvzk2_server", {"--port", "0"});
  const std::uint32_t port = server.Port();
  ASSERT_NE(port, 0u) << server.Output();
  StartGame(kUnknownAccount, port);
  ASSERT_TRUE(SeenUntil(component_signal::kLinkEnded, 1)) << server.Output();
  EXPECT_EQ(LastEnd(), link_end::kRefused);
  EXPECT_EQ(Seen(component_signal::kRegistered), 0);
  EXPECT_TRUE(server.WaitFor("[kvzk2_server] refused the request of 424242: not a test account"));
  // A refusal is final: the client does not ask again.
  RunUntil([] { return false; }, 1500);
  EXPECT_EQ(queue_->GetState(), client_state::kIdle);
  EXPECT_EQ(server.Count("refused the request of 424242"), 1);
  EXPECT_EQ(server.Stop(), 0);
}

// The shipped options hold test account 10001's secret: as 10002 the
// client's link cannot prove its account, and the server refuses it as it
// refuses a stranger, although the router key is the right one.
TEST_F(NetModeTest, AnAccountWhoseLinkDoesNotProveItIsRefused) {
  ServerProcess server("kvzk2_server", {"--port", "0"});
  const std::uint32_t port = server.Port();
  ASSERT_NE(port, 0u) << server.Output();
  StartGame("10002", port);
  ASSERT_TRUE(SeenUntil(component_signal::kLinkEnded, 1)) << server.Output();
  EXPECT_EQ(LastEnd(), link_end::kRefused);
  EXPECT_EQ(Seen(component_signal::kRegistered), 0);
  EXPECT_TRUE(server.WaitFor("[kvzk2_server] refused the request of 10002: its link did not prove the account"));
  EXPECT_FALSE(server.Contains("accepted the request"));
  // The client says why, where its host looks for what ended the run.
  EXPECT_TRUE(log_.Contains("QUEUE, user 10002: refused: the account did not prove itself"));
  EXPECT_EQ(server.Stop(), 0);
}

// What the router key opens: a relayed link's hellos, whose keys make the
// link's own; not one packet after them, nor a packet forged with it.
TEST_F(NetModeTest, ARelayHoldingTheRouterKeyReadsAndForgesNothingOnTheLink) {
  using namespace routed_packet;
  using Bytes = RouterKeyRelay::Bytes;
  ServerProcess server("kvzk2_server", {"--port", "0"});
  const std::uint32_t port = server.Port();
  ASSERT_NE(port, 0u) << server.Output();
  RouterKeyRelay relay(port);
  StartGame(kTestAccount, relay.Port());
  // The client and the server still talk, through the relay.
  ASSERT_TRUE(SeenUntil(component_signal::kRegistered, 1)) << server.Output();

  // The relay's own protection of the routes, as any client or server has it.
  CRouterSecurity as_server(RouterSide::kServer), as_client(RouterSide::kClient);
  const auto get32 = [](const std::uint8_t* p) {
    return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
  };
  // Whether the router key opens a protected packet: its digest holds, and
  // its clear body starts with the envelope, which repeats the header's
  // sequence number and session (header words 0 and 1) and both ids.
  const auto opens = [&](CRouterSecurity& security, const Bytes& frame, Bytes* clear) {
    const auto size = static_cast<std::uint32_t>(frame.size() - 8);
    const std::uint64_t digest = get32(frame.data() + size) | std::uint64_t{get32(frame.data() + size + 4)} << 32;
    const std::uint8_t* p = frame.data();
    if (security.Digest(p) != digest || !security.Unprotect(p, size)) return false;
    clear->assign(p, p + kHeaderSize + get32(p + kLengthOffset));
    return std::memcmp(clear->data() + kHeaderSize, clear->data(), 8) == 0 &&
           std::memcmp(clear->data() + kHeaderSize + 8, clear->data() + 12, 24) == 0;
  };
  constexpr std::uint16_t kHelloType = 1;
  Bytes client_hello;
  for (const bool to_server : {true, false}) {
    int hellos = 0, others = 0;
    for (const Bytes& frame : relay.Frames(to_server)) {
      ASSERT_NE(frame[kFlagsOffset] & kProtected, 0) << "every packet goes protected";
      Bytes clear;
      const bool opened = opens(to_server ? as_server : as_client, frame, &clear);
      if ((frame[kField10Offset] | frame[kField10Offset + 1] << 8) == kHelloType) {
        EXPECT_TRUE(opened) << "the router key is the one the ends hold";
        ++hellos;
        if (to_server) client_hello = clear;
      } else {
        EXPECT_FALSE(opened) << "a packet after the hellos opens under the router key";
        ++others;
      }
    }
    EXPECT_EQ(hellos, 1) << to_server;
    EXPECT_GE(others, 1) << to_server;  // the register request and its answer among them
  }

  // A message of the client's forged with the router key, from the client's
  // own hello: its ids and session, the next sequence numbers. The server
  // drops each as a packet whose digest does not hold.
  ASSERT_FALSE(client_hello.empty());
  for (std::uint32_t sequence = 1; sequence <= 3; ++sequence) {
    Bytes forged(client_hello.begin(), client_hello.begin() + kHeaderSize);
    forged[kField10Offset] = 2;  // data
    std::uint32_t last_sequence = 0;
    for (const Bytes& frame : relay.Frames(true)) last_sequence = get32(frame.data());
    for (int i = 0; i < 4; ++i) forged[i] = static_cast<std::uint8_t>((last_sequence + sequence) >> (8 * i));
    const Bytes payload = {1, 2, 3, 4, 5, 6, 7, 8};
    forged.insert(forged.end(), forged.begin(), forged.begin() + 8);
    forged.insert(forged.end(), forged.begin() + 12, forged.begin() + 36);
    forged.insert(forged.end(), payload.begin(), payload.end());
    const auto length = static_cast<std::uint32_t>(forged.size() - kHeaderSize);
    for (int i = 0; i < 4; ++i) forged[kLengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
    const std::uint8_t* p = forged.data();
    ASSERT_TRUE(as_client.Protect(p));
    Bytes frame(p, p + kHeaderSize + PaddedLength(length));
    const std::uint64_t digest = as_client.Digest(frame.data());
    for (int i = 0; i < 8; ++i) frame.push_back(static_cast<std::uint8_t>(digest >> (8 * i)));
    relay.Inject(frame);
  }
  // Frames pass on only as the client sends: it pings.
  EXPECT_TRUE(RunUntil([&] { return server.Contains("packet digest does not hold"); }, 20000)) << server.Output();
  // The link stays, and still carries the client's own.
  EXPECT_EQ(queue_->GetState(), client_state::kRegistered);
  // Nothing of the link was dropped. (The login server the queue names is
  // not behind the relay: what the client sends it finds nobody there.)
  const std::string output = server.Output();
  for (std::size_t at = 0, end = 0; at < output.size(); at = end + 1) {
    end = std::min(output.find('\n', at), output.size());
    const std::string line = output.substr(at, end - at);
    if (line.find("who is not here") != std::string::npos) continue;
    EXPECT_EQ(line.find("dropped"), std::string::npos) << line;
  }
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(NetModeTest, AClientStartedBeforeItsServerSaysTheServerIsBusy) {
  const std::uint32_t port = FreePort();
  StartGame(kTestAccount, port);
  // Nobody answers within the register time-out: the client says so and waits.
  ASSERT_TRUE(SeenUntil(component_signal::kLinkEnded, 1));
  EXPECT_EQ(LastEnd(), link_end::kRegisterTimeout);
  EXPECT_TRUE(log_.Contains("ComponentClient register timeout: QUEUE"));
  EXPECT_TRUE(log_.Contains("OnQueueClosed: 4"));
  EXPECT_TRUE(log_.Contains("could not connect: the server did not answer the login in time"));
  EXPECT_TRUE(HostToldOfAnErrorBox());
  EXPECT_EQ(Seen(component_signal::kRegistered), 0);
}

}  // namespace
