#pragma once
// One end of the network layer as a pipe wires it, pumped by the selector's
// thread (the test's), and what it received.
#include <gtest/gtest.h>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "corekit/component_user_id.h"
#include "corekit/rumo_registry.h"
#include "net/account_proof.h"
#include "net/frame.h"
#include "os/tick.h"

namespace nettest {

struct Received {
  ComponentUserID from;
  std::string bytes;
};

class Recorder : public IPipeNotifier, public IPipeTimeoutHandler {
 public:
  void OnReceive(const ComponentUserID& from, const std::uint8_t* bytes, std::uint32_t length) override {
    received.push_back({from, std::string(reinterpret_cast<const char*>(bytes), length)});
  }
  void NotifyReSendConn(const ComponentUserID& peer) override { resent.push_back(peer); }
  std::int32_t OnPipeTimeout(const ComponentUserID& peer) override {
    lost.push_back(peer);
    return 0;
  }
  std::vector<Received> received;
  std::vector<ComponentUserID> resent, lost;
};

inline IEventSelector* Selector() { return _GetRumoRegistry()->GetEventSelector(); }

// Runs the selector until done() holds or (real) time runs out.
inline bool RunUntil(const std::function<bool()>& done, int max_ms = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Selector()->Run(5);
  }
  return true;
}

struct Endpoint {
  // back_thread: the connection is pumped by a thread of its own, as a
  // client pipe's is; else by the selector's thread.
  Endpoint(int kind, const ComponentUserID& self, bool back_thread = false) {
    IRumoRegistry* r = _GetRumoRegistry();
    service = r->GetNetworkService(kind);
    connection = r->CreateNetConnection(service->GetNotifier(), 0x10000, kind == 1 ? 0 : 1, 0);
    if (back_thread) {
      connection->ThreadBegin();
      pump = std::thread([c = connection] {
        INetPoller* poller = c->GetPoller();
        poller->Begin();
        while (c->IsRunning()) poller->Wait(10);
        poller->End();
        c->ThreadEnd();
      });
    } else {
      Selector()->AddSource(connection->GetPoller(), 0);
    }
    service->AttachConnection(connection, back_thread);
    service->SetSelfId(self);
    channel = r->CreatePipeChannel(service, &recorder, Selector(), 0);
  }
  ~Endpoint() {
    StopConnection();
    channel->Release();
    service->Release();
  }
  // Stops the connection as a pipe's destruction would, keeping the rest.
  void StopConnection() {
    if (connection != nullptr) connection->Release();
    connection = nullptr;
    if (pump.joinable()) pump.join();
  }
  std::int32_t Send(const ComponentUserID& to, const std::string& text) {
    return channel->GetSender()->Send(to, reinterpret_cast<const std::uint8_t*>(text.data()),
                                      static_cast<std::uint32_t>(text.size()));
  }

  INetworkService* service;
  INetConnection* connection;
  IPipeChannel* channel;
  Recorder recorder;
  std::thread pump;
};

// Tests on the manual clock.
class ManualClockTest : public ::testing::Test {
 protected:
  void SetUp() override { os::UseManualClock(50000); }
  void TearDown() override { os::UseRealClock(); }
  // Moves the clock on in steps short enough for no link to time out.
  static void Advance(std::uint32_t ms) {
    while (ms > 0) {
      const std::uint32_t step = std::min<std::uint32_t>(ms, 250);
      os::AdvanceManualClock(step);
      ms -= step;
      Selector()->Run(0);
    }
  }
};

// A protection that changes no byte (it only marks and pads), whose digest
// is always 0, and which notes the frame number (field 36) of every packet
// it is asked to protect. Its links do the same and agree with any key.
class PassSecurity final : public IRouterSecurity {
 public:
  class Link final : public IRouterLinkSecurity {
   public:
    explicit Link(PassSecurity& owner) : owner_(owner) {}
    void Release() override { delete this; }
    const std::uint8_t* GetPublicKey() override { return key_; }
    bool Agree(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*) override { return true; }
    bool Protect(const std::uint8_t*& p) override { return owner_.Protect(p); }
    std::uint64_t SentDigest(const std::uint8_t*) override { return 0; }
    bool Unprotect(const std::uint8_t*& p, std::uint32_t size) override { return owner_.Unprotect(p, size); }
    std::uint64_t ReceivedDigest(const std::uint8_t*) override { return 0; }

   private:
    PassSecurity& owner_;
    std::uint8_t key_[router_link::kKeySize] = {};
  };
  IRouterLinkSecurity* NewLink(bool) override { return new Link(*this); }
  void Release() override {}
  std::uint64_t Digest(const std::uint8_t*) override { return 0; }
  bool Protect(const std::uint8_t*& p) override {
    using namespace routed_packet;
    numbers.push_back(corekit::net::Get32(p + kField36Offset));
    const std::uint32_t n = corekit::net::Get32(p + kLengthOffset);
    work.assign(p, p + kHeaderSize + n);
    work.resize(kHeaderSize + PaddedLength(n));
    work[kFlagsOffset] |= kProtected;
    p = work.data();
    return true;
  }
  bool Unprotect(const std::uint8_t*& p, std::uint32_t size) override {
    work.assign(p, p + size);
    work[routed_packet::kFlagsOffset] &= ~routed_packet::kProtected;
    p = work.data();
    return true;
  }
  bool IsRouteAllowed(const std::uint8_t*) override { return true; }
  bool HasRoute(std::uint32_t) override { return true; }
  void SetRoutes(std::set<std::uint32_t>) override {}
  const std::set<std::uint32_t>& GetRoutes() override { return routes; }
  bool SetSwitchA(bool on) override { return on; }
  bool SetSwitchB(bool on) override { return on; }
  bool GetSwitchA() override { return true; }
  bool GetSwitchB() override { return true; }

  std::vector<std::uint32_t> numbers;
  std::vector<std::uint8_t> work;
  std::set<std::uint32_t> routes;
};

// The frame of a packet: its length, then the packet.
inline std::vector<std::uint8_t> WithPrefix(std::vector<std::uint8_t> packet) {
  std::vector<std::uint8_t> out(corekit::net::kPrefixSize + packet.size());
  corekit::net::Put32(out.data(), static_cast<std::uint32_t>(packet.size()));
  std::copy(packet.begin(), packet.end(), out.begin() + corekit::net::kPrefixSize);
  return out;
}

// The frame of a clear packet from the header and payload.
inline std::vector<std::uint8_t> Frame(const corekit::net::PacketHeader& header, const std::string& payload = "") {
  corekit::net::PacketHeader h = header;
  h.payload_length = static_cast<std::uint32_t>(payload.size());
  return WithPrefix(corekit::net::MakePacket(h, reinterpret_cast<const std::uint8_t*>(payload.data())));
}

// A peer of its own over a plain socket, which writes what a test makes it
// write and reads only when told to.
class RawPeer {
 public:
  explicit RawPeer(std::uint32_t port) : socket_(io_) {
    socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<std::uint16_t>(port)});
  }
  // The hello of id, as a dialling end without an account's secret sends
  // it (without waiting for the other's).
  void Hello(const ComponentUserID& id, std::uint32_t session = 7) { Write(HelloFrame(id, session)); }
  static std::vector<std::uint8_t> HelloFrame(const ComponentUserID& id, std::uint32_t session) {
    corekit::net::PacketHeader h;
    h.type = corekit::net::kHello;
    h.from = id;
    h.session = session;
    return Frame(h, std::string(corekit::net::kNonceSize, 'n') + std::string(corekit::net::kLinkKeySize, '\0'));
  }
  // False once the far end has closed the link.
  bool Write(const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    asio::write(socket_, asio::buffer(bytes), ec);
    return !ec;
  }
  // The next frame the far end sent (clear), the selector run meanwhile;
  // false when none came within max_ms.
  bool Read(corekit::net::PacketHeader* header, std::string* payload, int max_ms = 5000) {
    socket_.non_blocking(true);
    const std::uint8_t* frame = nullptr;
    std::uint32_t size = 0;
    const bool got = RunUntil(
        [&] {
          const char* error = nullptr;
          if (reader_.Next(&frame, &size, &error) == corekit::net::FrameReader::Status::kFrame) return true;
          std::size_t room = 0;
          std::uint8_t* p = reader_.Room(&room);
          std::error_code ec;
          reader_.Commit(socket_.read_some(asio::buffer(p, room), ec));
          return false;
        },
        max_ms);
    if (!got) return false;
    *header = corekit::net::ReadHeader(frame);
    payload->assign(reinterpret_cast<const char*>(corekit::net::Payload(frame)), header->payload_length);
    return true;
  }
  // The hello of id in answer to the far end's, with the proof of secret;
  // the hello frame written (empty when the far end's hello did not come).
  // proved_key: the key the proof names as this end's, where a relay would
  // have put its own (empty: the one the hello carries).
  std::vector<std::uint8_t> ProvedHello(const ComponentUserID& id, const std::string& secret, std::uint32_t session = 7,
                                        std::string proved_key = "") {
    corekit::net::PacketHeader theirs;
    std::string their_hello;
    if (!Read(&theirs, &their_hello) || theirs.type != corekit::net::kHello) return {};
    const std::string nonce(corekit::net::kNonceSize, 'm'), key(corekit::net::kLinkKeySize, '\0');
    if (proved_key.empty()) proved_key = key;
    const auto bytes = [](const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); };
    std::uint8_t proof[corekit::net::kProofSize];
    corekit::net::MakeAccountProof(secret,
                                   {id, theirs.from, session, theirs.session, bytes(nonce), bytes(their_hello),
                                    bytes(proved_key), bytes(their_hello) + corekit::net::kNonceSize},
                                   proof);
    corekit::net::PacketHeader h;
    h.type = corekit::net::kHello;
    h.from = id;
    h.session = session;
    const std::vector<std::uint8_t> hello =
        Frame(h, nonce + key + std::string(reinterpret_cast<char*>(proof), sizeof proof));
    Write(hello);
    return hello;
  }
  // Whether the far end closed the link: reads (and drops) what it sent.
  bool Closed() {
    socket_.non_blocking(true);
    std::uint8_t buffer[4096];
    for (;;) {
      std::error_code ec;
      socket_.read_some(asio::buffer(buffer), ec);
      if (ec == asio::error::would_block) return false;
      if (ec) return true;
    }
  }
  asio::ip::tcp::socket& Socket() { return socket_; }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  corekit::net::FrameReader reader_{0};
};

// A far end of its own that accepts one link, says its hello and then
// reads what it is sent on a thread of its own, slowly: through a small
// receive buffer, a few KiB at a time with a pause between reads. It keeps
// the payloads of the data frames.
class SlowReader {
 public:
  explicit SlowReader(const ComponentUserID& self) : self_(self), acceptor_(io_) {
    const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(at.protocol());
    acceptor_.set_option(asio::socket_base::receive_buffer_size(4096));  // the accepted link's too
    acceptor_.bind(at);
    acceptor_.listen();
    thread_ = std::thread([this] { Serve(); });
  }
  ~SlowReader() {
    stop_ = true;
    std::error_code ignored;
    acceptor_.close(ignored);
    thread_.join();
  }
  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }
  std::size_t Count() const { return count_.load(); }
  // Once Count has reached what the test waits for.
  std::vector<std::string> Payloads() {
    std::lock_guard lock(mutex_);
    return payloads_;
  }

 private:
  void Serve() {
    std::error_code ec;
    asio::ip::tcp::socket socket(io_);
    acceptor_.accept(socket, ec);
    if (ec) return;
    corekit::net::PacketHeader hello;
    hello.type = corekit::net::kHello;
    hello.from = self_;
    asio::write(socket,
                asio::buffer(Frame(
                    hello, std::string(corekit::net::kNonceSize, 's') + std::string(corekit::net::kLinkKeySize, '\0'))),
                ec);
    socket.non_blocking(true);
    corekit::net::FrameReader reader(0);
    while (!stop_ && !ec) {
      std::size_t room = 0;
      std::uint8_t* p = reader.Room(&room);
      const std::size_t n = socket.read_some(asio::buffer(p, std::min<std::size_t>(room, 4096)), ec);
      if (ec == asio::error::would_block) ec.clear();
      reader.Commit(n);
      const std::uint8_t* frame = nullptr;
      std::uint32_t size = 0;
      const char* error = nullptr;
      while (reader.Next(&frame, &size, &error) == corekit::net::FrameReader::Status::kFrame) {
        const corekit::net::PacketHeader h = corekit::net::ReadHeader(frame);
        if (h.type != corekit::net::kData) continue;
        std::lock_guard lock(mutex_);
        payloads_.emplace_back(reinterpret_cast<const char*>(corekit::net::Payload(frame)), h.payload_length);
        count_ = payloads_.size();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  const ComponentUserID self_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> count_{0};
  std::mutex mutex_;
  std::vector<std::string> payloads_;
  std::thread thread_;
};

}  // namespace nettest
