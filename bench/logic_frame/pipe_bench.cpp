// Messages over loopback TCP through the pipes (a client pipe of kind 0 with
// its back threads, a server pipe of kind 2 on the selector's thread, this
// thread being the frame thread), beside the same over a bare Asio socket
// pair with TCP_NODELAY in the same program, so that the pipes' own cost
// shows. Each row has a second anchor that does by hand what the pipes do
// for each message: its frame written (a length, the routed header, the
// envelope, the bytes), kept until the far end acknowledges it (an
// acknowledgement frame back over the socket every sixteenth), read back
// out of the stream, checked and handed to a call of its own; the round
// trip's by hand also with the pipes' threads and system calls (an epoll
// wait on each side, a reader thread handing the reply over).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "core/registry/rumo_registry_access.h"
#include "module_base/pipe_app.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMessage = 64;
const ComponentUserID kServer(51, 0, 0x5155455545000000);
const ComponentUserID kClient(1, 3, 1001);

IEventSelector* Selector() { return g_GetRumoRegistry()->GetEventSelector(); }

void Put32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
std::uint32_t Get32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void PutId(std::uint8_t (&out)[12], const ComponentUserID& id) {
  const std::uint32_t first = id.FirstWord();
  std::memcpy(out, &first, 4);
  std::memcpy(out + 4, &id.value, 8);
}

// The wire layout of a frame: a u32 length, a 44-byte routed header, a
// 32-byte envelope repeating the sequence number, the session and both ids.
constexpr std::size_t kHeader = 44, kEnvelope = 32;

// A frame's length, routed header and envelope at f, as the pipes write
// them, for a body of body bytes; returns the envelope, the body after it.
// Inlined at every call, whose fields are constants mostly.
[[gnu::always_inline]] inline std::uint8_t* PutFrame(std::uint8_t* f, std::uint32_t sequence, std::uint32_t session,
                                                     std::uint8_t type, const std::uint8_t* from,
                                                     const std::uint8_t* to, std::uint32_t frame_number,
                                                     std::uint32_t body) {
  Put32(f, static_cast<std::uint32_t>(kHeader + kEnvelope) + body);
  std::uint8_t* h = f + 4;
  Put32(h, sequence);
  Put32(h + 4, session);
  h[8] = 0;
  h[9] = 1;  // the version
  h[10] = type;
  h[11] = 0;
  std::memcpy(h + 12, from, 12);
  std::memcpy(h + 24, to, 12);
  Put32(h + 36, frame_number);
  Put32(h + 40, kEnvelope + body);
  std::uint8_t* e = h + kHeader;
  Put32(e, sequence);
  Put32(e + 4, session);
  std::memcpy(e + 8, from, 12);
  std::memcpy(e + 20, to, 12);
  return e;
}

class Counter final : public IPipeNotifier {
 public:
  void OnReceive(const ComponentUserID& from, const std::uint8_t* bytes, std::uint32_t length) override {
    ++received;
    if (echo != nullptr) echo->Send(from, bytes, length);
  }
  void NotifyReSendConn(const ComponentUserID&) override {}
  IPipeSender* echo = nullptr;
  std::uint64_t received = 0;
};

// A server pipe listening on a free port and a client pipe linked to it.
struct Pipes {
  Pipes() {
    server.reset(g_CreateStartedPipe(2, kServer, &at_server, Selector()));
    server->GetService()->Listen(0);
    client.reset(g_CreateStartedPipe(0, kClient, &at_client, Selector()));
    client->AddGateway("127.0.0.1", server->GetService()->GetListenPort());
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!(client->QueryService(kServer) && server->QueryService(kClient)) && Clock::now() < end) {
      client->GetSender()->Send(kServer, nullptr, 0);  // the server learns the client
      Selector()->Run(10);
    }
  }
  void RunUntil(const Counter& counter, std::uint64_t count) {
    while (counter.received < count) Selector()->Run(1000);  // woken by readiness, not by time
  }
  Counter at_server, at_client;
  std::unique_ptr<CPipeAppBase> server, client;
};

// The same over a bare socket pair: a length prefix and the message bytes.
struct Sockets {
  Sockets() : acceptor(io, {asio::ip::make_address("127.0.0.1"), 0}), near(io), far(io) {
    near.connect(acceptor.local_endpoint());
    acceptor.accept(far);
    near.set_option(asio::ip::tcp::no_delay(true));
    far.set_option(asio::ip::tcp::no_delay(true));
  }
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor;
  asio::ip::tcp::socket near, far;
};

// The one-way path by hand: each message framed as on the wire (a u32
// length, a 44-byte header, a 32-byte envelope repeating the sequence
// number, the session and both ids, the bytes) in a ring of frames, each
// kept until acknowledged and the batch written as the pipes' writer
// writes; a reader thread splits the stream into frames, checks each (the
// version, the type, the receiver, the envelope against the header, the
// sequence in order), hands it to a receiver's call and acknowledges every
// sixteenth with a frame of its own (a read's in one write), as the pipes'
// receivers do; a thread at the sending end reads those back, checks each
// and tells the sender how far it may let its kept frames go, as the
// pipes' back thread and delivery do.
class FramesByHand {
 public:
  static constexpr std::size_t kFrame = 4 + kHeader + kEnvelope + kMessage;
  static constexpr std::size_t kAckFrame = 4 + kHeader + kEnvelope + 8;  // the session and sequence acknowledged

  FramesByHand(Sockets& sockets, std::size_t batch) : s_(sockets), ring_(batch * kFrame) {
    PutId(from_, kClient);
    PutId(to_, kServer);
  }

  std::uint64_t bad = 0;       // frames that failed their checks
  std::uint64_t bad_acks = 0;  // acknowledgements that did

  // batch messages of bytes (kMessage each) from near to far.
  void Run(const std::uint8_t* bytes, std::size_t batch, IPipeNotifier& receiver) {
    std::thread reader([&] { Read(batch, receiver); });
    // The reader acknowledges every sixteenth and the last.
    std::thread acks([&] { ReadAcks((batch + 15) / 16); });
    std::size_t written = 0;
    for (std::size_t i = 0; i < batch; ++i) {
      const std::uint32_t sequence = next_sequence_++;
      std::uint8_t* e =
          PutFrame(&ring_[i * kFrame], sequence, kSession, 2, from_, to_, frame_number_++, kMessage);  // a message
      std::memcpy(e + kEnvelope, bytes, kMessage);
      kept_.push_back(sequence);
      if (i % 256 == 255 || i + 1 == batch) {
        asio::write(s_.near, asio::buffer(&ring_[written * kFrame], (i + 1 - written) * kFrame));
        written = i + 1;
        Drop();
      }
    }
    reader.join();
    acks.join();
    Drop();
  }

 private:
  static constexpr std::uint32_t kSession = 0x5e55, kFarSession = 0xfa55;

  // The kept frames the far end has acknowledged go.
  void Drop() {
    const std::uint32_t acknowledged = acknowledged_.load(std::memory_order_acquire);
    while (!kept_.empty() && static_cast<std::int32_t>(acknowledged - kept_.front()) >= 0) kept_.pop_front();
  }

  void Read(std::size_t batch, IPipeNotifier& receiver) {
    std::size_t have = 0, taken = 0;
    while (taken < batch) {
      have += s_.far.read_some(asio::buffer(&in_[have], in_.size() - have));
      std::size_t at = 0;
      while (have - at >= 4 && have - at >= 4 + Get32(&in_[at])) {
        const std::uint8_t* h = &in_[at + 4];
        const std::uint8_t* e = h + kHeader;
        const std::uint32_t sequence = Get32(h);
        const bool sound = h[9] == 1 && h[10] == 2 && std::memcmp(h + 24, to_, 12) == 0 && Get32(e) == sequence &&
                           Get32(e + 4) == Get32(h + 4) && std::memcmp(e + 8, h + 12, 24) == 0 && sequence == expected_;
        if (!sound) ++bad;  // reported: a block whose bytes went astray is no anchor
        expected_ = sequence + 1;
        receiver.OnReceive(kClient, e + kEnvelope, Get32(h + 40) - kEnvelope);
        if (++taken % 16 == 0 || taken == batch) PutAck(sequence);
        at += 4 + Get32(&in_[at]);
      }
      std::memmove(in_.data(), &in_[at], have - at);
      have -= at;
      if (acks_out_ > 0) asio::write(s_.far, asio::buffer(out_.data(), acks_out_ * kAckFrame));
      acks_out_ = 0;
    }
  }

  // An acknowledgement of sequence from the far end, as the pipes' receiver
  // frames it: sequence 0, its own session, from the receiver to the sender.
  void PutAck(std::uint32_t sequence) {
    std::uint8_t* e = PutFrame(&out_[acks_out_++ * kAckFrame], 0, kFarSession, 3, to_, from_, far_frame_number_++,
                               8);  // an acknowledgement
    Put32(e + kEnvelope, kSession);
    Put32(e + kEnvelope + 4, sequence);
  }

  // Reads count acknowledgements at the sending end, checks each (its
  // length, version and type, that it is for the sender, the envelope, the
  // session it acknowledges) and hands on the sequence acknowledged.
  void ReadAcks(std::size_t count) {
    std::size_t have = 0, seen = 0;
    // The sender writes on the same socket meanwhile: read from its
    // descriptor, which a write of another thread does not disturb.
    const int descriptor = s_.near.native_handle();
    while (seen < count) {
      const ssize_t n = ::recv(descriptor, &acks_in_[have], acks_in_.size() - have, 0);
      if (n <= 0) {
        ++bad_acks;
        return;
      }
      have += static_cast<std::size_t>(n);
      std::size_t at = 0;
      while (have - at >= 4 && have - at >= 4 + Get32(&acks_in_[at])) {
        const std::uint8_t* h = &acks_in_[at + 4];
        const std::uint8_t* e = h + kHeader;
        const bool sound = Get32(&acks_in_[at]) == kAckFrame - 4 && h[9] == 1 && h[10] == 3 &&
                           std::memcmp(h + 24, from_, 12) == 0 && std::memcmp(e, h, 8) == 0 &&
                           std::memcmp(e + 8, h + 12, 24) == 0 && Get32(e + kEnvelope) == kSession;
        if (sound) {
          acknowledged_.store(Get32(e + kEnvelope + 4), std::memory_order_release);
        } else {
          ++bad_acks;
        }
        ++seen;
        at += 4 + Get32(&acks_in_[at]);
      }
      std::memmove(acks_in_.data(), &acks_in_[at], have - at);
      have -= at;
    }
  }

  Sockets& s_;
  std::vector<std::uint8_t> ring_;
  std::vector<std::uint8_t> in_ = std::vector<std::uint8_t>(1 << 16);
  // A read's acknowledgements: one every sixteenth of the frames it holds, and the last.
  std::vector<std::uint8_t> out_ = std::vector<std::uint8_t>((in_.size() / kFrame / 16 + 2) * kAckFrame);
  std::size_t acks_out_ = 0;
  std::vector<std::uint8_t> acks_in_ = std::vector<std::uint8_t>(1 << 16);
  std::deque<std::uint32_t> kept_;
  std::atomic<std::uint32_t> acknowledged_{~0u};
  std::uint32_t next_sequence_ = 0, expected_ = 0, frame_number_ = 0, far_frame_number_ = 0;
  std::uint8_t from_[12], to_[12];
};

// The round trip by hand, with the pipes' threads, system calls, frames and
// checks. This thread is the client's sender, the server and the client's
// receiver: it frames a message and writes it on the client's socket itself
// under a lock (as a sender writes to a link with nothing waiting); it waits
// in an epoll that watches the server's socket and an event descriptor
// (the selector's wait); it reads what came at the server's end, copies its
// frames into the server's inbox under a lock, takes them out, checks each
// and writes the echo, kept until acknowledged, every sixteenth message with
// an acknowledgement before it in one write. A reader thread (the client's
// back thread) waits in an epoll of its own, reads the echo, copies it into
// the client's inbox under a lock and writes the event descriptor when this
// thread waits for it; this thread takes it out, checks it, acknowledges
// every sixteenth with a frame written under the lock and hands it to a
// receiver's call.
class TripsByHand {
 public:
  static constexpr std::size_t kFrame = 4 + kHeader + kEnvelope + kMessage;
  static constexpr std::size_t kAckFrame = 4 + kHeader + kEnvelope + 8;  // the session and sequence acknowledged

  explicit TripsByHand(Sockets& sockets) : client_(sockets.near.native_handle()), server_(sockets.far.native_handle()) {
    PutId(client_id_, kClient);
    PutId(server_id_, kServer);
    Watch(selector_, server_, 0);
    Watch(selector_, wake_, kWakeTag);
    Watch(back_, client_, 0);
    Watch(back_, stop_, kWakeTag);
    reader_ = std::thread([this] { BackThread(); });
  }
  ~TripsByHand() {
    const std::uint64_t one = 1;
    if (::write(stop_, &one, sizeof one) != sizeof one) std::abort();
    reader_.join();
    for (const int descriptor : {selector_, back_, wake_, stop_}) ::close(descriptor);
  }

  std::uint64_t bad = 0;  // frames that failed their checks, at either end

  // One message of kMessage bytes to the server and its echo to receiver.
  void Trip(const std::uint8_t* bytes, IPipeNotifier& receiver) {
    const std::uint64_t before = received_;
    std::uint8_t* e = PutFrame(send_, client_sequence_, kClientSession, 2, client_id_, server_id_, frame_number_++,
                               kMessage);  // a message
    std::memcpy(e + kEnvelope, bytes, kMessage);
    at_client_.kept.push_back(client_sequence_++);
    SendLocked(client_, send_, kFrame);
    while (received_ == before) Pass(receiver);
  }

 private:
  static constexpr std::uint32_t kClientSession = 0xc5e5, kServerSession = 0x5e55;
  static constexpr std::uint64_t kWakeTag = 1;
  static constexpr std::uint32_t kAckEvery = 16;
  struct Inbox {
    std::mutex mutex;
    std::vector<std::uint8_t> frames;  // whole frames, one after the other
    std::atomic<bool> filled{false};   // as last set under the lock: most passes find nothing
  };
  // One end's reading: its stream and where the next frame starts.
  struct Stream {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(1 << 12);
    std::size_t have = 0;
  };
  // An end's view of its peer: the sequence it expects next, what it has not
  // acknowledged, and its own frames kept until the peer acknowledges them.
  struct Peer {
    std::uint32_t expected = 0, unacknowledged = 0;
    std::deque<std::uint32_t> kept;
  };

  // A socket is watched for input and output, an event descriptor for input, edge-triggered.
  static void Watch(int epoll, int descriptor, std::uint64_t tag) {
    epoll_event event{};
    event.events = tag == kWakeTag ? EPOLLIN | EPOLLET : EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
    event.data.u64 = tag;
    if (::epoll_ctl(epoll, EPOLL_CTL_ADD, descriptor, &event) != 0) std::abort();
  }

  void SendLocked(int descriptor, const std::uint8_t* bytes, std::size_t size) {
    std::lock_guard lock(send_mutex_);
    if (::send(descriptor, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL) != static_cast<ssize_t>(size)) ++bad;
  }

  // Reads what the socket holds; false once it is closed.
  static bool Read(int descriptor, Stream& stream) {
    for (;;) {
      const std::size_t room = stream.bytes.size() - stream.have;
      const ssize_t n = ::recv(descriptor, &stream.bytes[stream.have], room, MSG_DONTWAIT);
      if (n <= 0) return n < 0 && errno == EAGAIN;
      stream.have += static_cast<std::size_t>(n);
      if (static_cast<std::size_t>(n) < room) return true;  // the kernel's queue is empty
    }
  }
  // Moves the stream's whole frames to the inbox, under its lock, and
  // whether the inbox was empty before.
  static bool Push(Stream& stream, Inbox& inbox) {
    std::size_t at = 0;
    while (stream.have - at >= 4 && stream.have - at >= 4 + Get32(&stream.bytes[at]))
      at += 4 + Get32(&stream.bytes[at]);
    bool was_empty = false;
    if (at > 0) {
      std::lock_guard lock(inbox.mutex);
      was_empty = inbox.frames.empty();
      inbox.frames.insert(inbox.frames.end(), stream.bytes.begin(),
                          stream.bytes.begin() + static_cast<std::ptrdiff_t>(at));
      inbox.filled.store(true, std::memory_order_release);
    }
    std::memmove(stream.bytes.data(), &stream.bytes[at], stream.have - at);
    stream.have -= at;
    return was_empty && at > 0;
  }
  void Take(Inbox& inbox) {
    taken_.clear();
    if (!inbox.filled.load(std::memory_order_acquire)) return;
    std::lock_guard lock(inbox.mutex);
    taken_.swap(inbox.frames);
    inbox.filled.store(false, std::memory_order_relaxed);
  }
  // Checks a frame for the end whose id is to (the version, the type, the
  // receiver, the envelope against the header); a message's sequence must
  // come in order. Returns the body, or null.
  const std::uint8_t* Check(const std::uint8_t* f, const std::uint8_t* to, Peer& peer) {
    const std::uint8_t* h = f + 4;
    const std::uint8_t* e = h + kHeader;
    const std::uint32_t sequence = Get32(h);
    const bool message = h[10] == 2;
    const bool sound = h[9] == 1 && (message || h[10] == 3) && std::memcmp(h + 24, to, 12) == 0 &&
                       std::memcmp(e, h, 8) == 0 && std::memcmp(e + 8, h + 12, 24) == 0 &&
                       (!message || sequence == peer.expected);
    if (!sound) {
      ++bad;
      return nullptr;
    }
    if (message) peer.expected = sequence + 1;
    return e + kEnvelope;
  }
  // An acknowledgement's body: the kept frames it covers go.
  void Acknowledged(const std::uint8_t* body, std::uint32_t session, Peer& peer) {
    if (Get32(body) != session) {
      ++bad;
      return;
    }
    const std::uint32_t upto = Get32(body + 4);
    while (!peer.kept.empty() && static_cast<std::int32_t>(upto - peer.kept.front()) >= 0) peer.kept.pop_front();
  }
  // An acknowledgement frame at out from the end whose id is from.
  std::uint8_t* PutAck(std::uint8_t* out, std::uint32_t own_session, const std::uint8_t* from, const std::uint8_t* to,
                       std::uint32_t acknowledged_session, const Peer& peer) {
    std::uint8_t* e = PutFrame(out, 0, own_session, 3, from, to, frame_number_++, 8);  // an acknowledgement
    Put32(e + kEnvelope, acknowledged_session);
    Put32(e + kEnvelope + 4, peer.expected - 1);
    return out + kAckFrame;
  }

  // The selector's pass: a wait, the server's input, then the client's.
  void Pass(IPipeNotifier& receiver) {
    waiting_.store(true, std::memory_order_seq_cst);
    const int timeout = woken_.exchange(false, std::memory_order_seq_cst) ? 0 : 1000;
    epoll_event events[64];
    const int n = ::epoll_wait(selector_, events, 64, timeout);
    waiting_.store(false, std::memory_order_relaxed);
    woken_.exchange(false, std::memory_order_acq_rel);
    for (int i = 0; i < n; ++i) {
      if (events[i].data.u64 == kWakeTag) {
        wake_pending_.store(false, std::memory_order_release);
      } else if (Read(server_, server_stream_)) {
        Push(server_stream_, server_inbox_);
      }
    }
    AtServer();
    AtClient(receiver);
  }

  void AtServer() {
    Take(server_inbox_);
    std::uint8_t* out = echo_;
    for (std::size_t at = 0; at < taken_.size(); at += 4 + Get32(&taken_[at])) {
      const std::uint8_t* body = Check(&taken_[at], server_id_, at_server_);
      if (body == nullptr) continue;
      if (taken_[at + 4 + 10] == 3) {
        Acknowledged(body, kServerSession, at_server_);
        continue;
      }
      if (++at_server_.unacknowledged == kAckEvery) {
        at_server_.unacknowledged = 0;
        out = PutAck(out, kServerSession, server_id_, client_id_, kClientSession, at_server_);
      }
      std::uint8_t* e = PutFrame(out, server_sequence_, kServerSession, 2, server_id_, client_id_, frame_number_++,
                                 kMessage);  // the echo
      std::memcpy(e + kEnvelope, body, kMessage);
      at_server_.kept.push_back(server_sequence_++);
      out = e + kEnvelope + kMessage;
    }
    if (out != echo_) SendLocked(server_, echo_, static_cast<std::size_t>(out - echo_));
  }

  void AtClient(IPipeNotifier& receiver) {
    Take(client_inbox_);
    for (std::size_t at = 0; at < taken_.size(); at += 4 + Get32(&taken_[at])) {
      const std::uint8_t* body = Check(&taken_[at], client_id_, at_client_);
      if (body == nullptr) continue;
      if (taken_[at + 4 + 10] == 3) {
        Acknowledged(body, kClientSession, at_client_);
        continue;
      }
      if (++at_client_.unacknowledged == kAckEvery) {
        at_client_.unacknowledged = 0;
        SendLocked(client_, ack_,
                   PutAck(ack_, kClientSession, client_id_, server_id_, kServerSession, at_client_) - ack_);
      }
      receiver.OnReceive(kServer, body, kMessage);
      ++received_;
    }
  }

  // The client's back thread: waits for its socket, reads what came, hands
  // its frames over and wakes this thread when it waits.
  void BackThread() {
    for (;;) {
      epoll_event events[64];
      const int n = ::epoll_wait(back_, events, 64, 10000);
      for (int i = 0; i < n; ++i) {
        if (events[i].data.u64 == kWakeTag) return;  // stopped
        if (!Read(client_, client_stream_)) return;
        if (!Push(client_stream_, client_inbox_)) continue;
        woken_.store(true, std::memory_order_seq_cst);
        if (!waiting_.load(std::memory_order_seq_cst) || wake_pending_.exchange(true, std::memory_order_acq_rel))
          continue;
        const std::uint64_t one = 1;
        if (::write(wake_, &one, sizeof one) != sizeof one) std::abort();
      }
    }
  }

  const int client_, server_;  // the sockets' descriptors
  const int selector_ = ::epoll_create1(EPOLL_CLOEXEC), back_ = ::epoll_create1(EPOLL_CLOEXEC);
  const int wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), stop_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  std::atomic<bool> waiting_{false}, woken_{false}, wake_pending_{false};
  std::mutex send_mutex_;
  Stream server_stream_, client_stream_;
  Inbox server_inbox_, client_inbox_;
  std::vector<std::uint8_t> taken_;
  Peer at_server_, at_client_;
  std::uint8_t send_[kFrame], echo_[kAckFrame + kFrame], ack_[kAckFrame];
  std::uint8_t client_id_[12], server_id_[12];
  std::uint32_t client_sequence_ = 0, server_sequence_ = 0, frame_number_ = 0;
  std::uint64_t received_ = 0;
  std::thread reader_;
};

double Percentile(std::vector<double>& values, std::size_t per_hundred) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * per_hundred / 100)];
}

// Round trips by turns: the pipes' (client to server, echoed back) beside
// the same work by hand (TripsByHand: the pipes' threads, system calls,
// frames and checks), and beside the bare pair's (the limit: the frames'
// bytes echoed by a thread blocked in its read). The pair carries the
// pipes' frames as they go on the wire: each message a frame of its
// length, routed header and envelope, and every sixteenth message an end
// receives answered with an acknowledgement frame (the echoing end's in one
// write with the echo, as the pipes' server writes what a delivery sends).
// Reports the ratios of the medians (to the same work, and to the limit)
// and of the 99th percentiles, and the heap allocations per pipe round trip
// once warm.
void BM_Goal_PipeRoundTrip(benchmark::State& state) {
  constexpr std::size_t kFrame = TripsByHand::kFrame, kAckFrame = TripsByHand::kAckFrame;
  constexpr std::uint64_t kAckEvery = 16;
  Pipes pipes;
  pipes.at_server.echo = pipes.server->GetSender();
  Sockets s, by_hand_sockets;
  TripsByHand by_hand(by_hand_sockets);
  Counter by_hand_receiver;
  std::thread echo([&] {
    // What a read brings is split into frames, as the pipes' reader splits it.
    std::vector<std::uint8_t> in(1 << 12), out(kAckFrame + kFrame);
    Put32(out.data(), kAckFrame - 4);
    std::size_t have = 0;
    std::uint64_t messages = 0;
    std::error_code ec;
    for (;;) {
      have += s.far.read_some(asio::buffer(&in[have], in.size() - have), ec);
      if (ec) return;
      std::size_t at = 0;
      while (have - at >= 4 && have - at >= 4 + Get32(&in[at])) {
        const std::size_t size = 4 + Get32(&in[at]);
        if (size == kFrame) {
          std::memcpy(&out[kAckFrame], &in[at], kFrame);
          const std::size_t from = ++messages % kAckEvery == 0 ? 0 : kAckFrame;
          asio::write(s.far, asio::buffer(&out[from], out.size() - from), ec);
        }
        at += size;
      }
      std::memmove(in.data(), &in[at], have - at);
      have -= at;
    }
  });
  const std::vector<std::uint8_t> message(kMessage, 7);
  std::vector<std::uint8_t> out(kFrame, 7), ack(kAckFrame, 3), in(kAckFrame + kFrame);
  Put32(out.data(), kFrame - 4);
  Put32(ack.data(), kAckFrame - 4);
  std::uint64_t replies = 0;
  const auto pipe_trip = [&] {
    const std::uint64_t before = pipes.at_client.received;
    pipes.client->GetSender()->Send(kServer, message.data(), kMessage);
    pipes.RunUntil(pipes.at_client, before + 1);
  };
  const auto bare_trip = [&] {
    asio::write(s.near, asio::buffer(out));
    // The echo's acknowledgement comes with every sixteenth reply, in one read.
    const bool acknowledged = ++replies % kAckEvery == 0;
    asio::read(s.near, asio::buffer(in.data(), (acknowledged ? kAckFrame : 0) + kFrame));
    if (acknowledged) asio::write(s.near, asio::buffer(ack));
  };
  for (int i = 0; i < 100; ++i) {  // warm: buffers grown, routes known
    pipe_trip();
    by_hand.Trip(message.data(), by_hand_receiver);
  }
  // Each anchor's trips alternate with the pipes' in a half of the
  // iterations of its own: the bare pair's first, as it always was, then
  // the same work's. A third kind of trip between them would leave each
  // side's threads idle twice as long between their turns, and a thread
  // woken from a longer idle wakes later.
  std::vector<double> pipe_us, by_hand_us, pipe_beside_bare_us, asio_us;
  std::int64_t allocations = 0;
  const auto timed = [](std::vector<double>& times, auto&& trip) {
    const auto start = Clock::now();
    trip();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  };
  const auto timed_pipe = [&](std::vector<double>& times) {
    const std::int64_t count = AllocationCount();
    timed(times, pipe_trip);
    allocations += AllocationCount() - count;
  };
  const auto by_hand_trip = [&] { by_hand.Trip(message.data(), by_hand_receiver); };
  const std::uint64_t half = static_cast<std::uint64_t>(state.max_iterations) / 2;
  std::uint64_t iteration = 0;
  for (auto _ : state) {
    if (iteration < half) {
      timed_pipe(pipe_beside_bare_us);
      timed(asio_us, bare_trip);
    } else {
      if (iteration == half)
        for (int i = 0; i < 100; ++i) by_hand_trip();  // warm again after its idle half
      timed_pipe(pipe_us);
      timed(by_hand_us, by_hand_trip);
    }
    ++iteration;
  }
  s.near.shutdown(asio::ip::tcp::socket::shutdown_both);
  echo.join();
  if (pipe_us.empty() || asio_us.empty()) return;
  const double pipe_median = Percentile(pipe_us, 50), by_hand_median = Percentile(by_hand_us, 50);
  const double pipe_beside_bare_median = Percentile(pipe_beside_bare_us, 50), asio_median = Percentile(asio_us, 50);
  state.counters["pipe_median_us"] = pipe_median;
  state.counters["by_hand_median_us"] = by_hand_median;
  state.counters["pipe_beside_bare_median_us"] = pipe_beside_bare_median;
  state.counters["asio_median_us"] = asio_median;
  state.counters["ratio"] = pipe_median / by_hand_median;
  state.counters["limit_ratio"] = pipe_beside_bare_median / asio_median;
  state.counters["p99_ratio"] = Percentile(pipe_us, 99) / Percentile(by_hand_us, 99);
  state.counters["goal"] = 1.3;
  state.counters["by_hand_bad_frames"] = static_cast<double>(by_hand.bad);
  state.counters["allocs_per_trip"] =
      AllocationCount() < 0
          ? -1.0
          : static_cast<double>(allocations) / static_cast<double>(pipe_us.size() + pipe_beside_bare_us.size());
}
BENCHMARK(BM_Goal_PipeRoundTrip)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// 20,000 messages one way, by turns: through the pipes (the frame going on
// meanwhile), framed, kept and checked by hand over a bare pair (the same
// work), and over another bare pair as bytes written 256 messages at a
// time with a reader thread (the limit; neither encrypted nor
// authenticated, as the pipes' are not without a router key).
void BM_Goal_PipeOneWay(benchmark::State& state) {
  Pipes pipes;
  Sockets s, by_hand_sockets;
  constexpr std::size_t kBatch = 20000;
  const std::vector<std::uint8_t> message(kMessage, 7);
  std::vector<std::uint8_t> stream(kBatch * (4 + kMessage), 7);
  for (std::size_t i = 0; i < kBatch; ++i) std::memset(&stream[i * (4 + kMessage)], 0, 4);
  // The processor time of the whole process (every thread) beside the
  // clock's: the part of a block's time spent waiting for another thread.
  double project_cpu_ns = 0, anchor_cpu_ns = 0, limit_cpu_ns = 0;
  std::int64_t allocations = 0;
  FramesByHand by_hand(by_hand_sockets, kBatch);
  Counter by_hand_receiver;
  // All a message costs past the by-hand work is the network stand-in's (the
  // pipes hand each message straight to its service): 3x, not 2x.
  bench::CompareWithAnchors(
      state, 3,
      [&] {
        const bench::ProcessCpuTime cpu(project_cpu_ns);
        const std::int64_t count = AllocationCount();
        const std::uint64_t target = pipes.at_server.received + kBatch;
        for (std::uint64_t i = 0; i < kBatch; ++i) {
          pipes.client->GetSender()->Send(kServer, message.data(), kMessage);
          if (i % 256 == 255) Selector()->Run(0);
        }
        pipes.RunUntil(pipes.at_server, target);
        allocations += AllocationCount() - count;
      },
      [&] {
        const bench::ProcessCpuTime cpu(anchor_cpu_ns);
        by_hand.Run(message.data(), kBatch, by_hand_receiver);
      },
      [&] {
        const bench::ProcessCpuTime cpu(limit_cpu_ns);
        std::thread reader([&] {
          std::vector<std::uint8_t> received(stream.size());
          asio::read(s.far, asio::buffer(received));
        });
        for (std::size_t i = 0; i < kBatch; i += 256) {
          const std::size_t n = std::min<std::size_t>(256, kBatch - i);
          asio::write(s.near, asio::buffer(&stream[i * (4 + kMessage)], n * (4 + kMessage)));
        }
        reader.join();
      });
  const double n = static_cast<double>(state.iterations());
  state.counters["project_cpu_ns"] = project_cpu_ns / n;
  state.counters["anchor_cpu_ns"] = anchor_cpu_ns / n;
  state.counters["limit_cpu_ns"] = limit_cpu_ns / n;
  state.counters["cpu_ratio"] = anchor_cpu_ns > 0 ? project_cpu_ns / anchor_cpu_ns : 0;
  state.counters["by_hand_bad_frames"] = static_cast<double>(by_hand.bad + by_hand.bad_acks);
  // The heap allocations a message costs the whole process (every thread) once warm.
  state.counters["allocs_per_message"] =
      AllocationCount() < 0 ? -1.0 : static_cast<double>(allocations) / (n * static_cast<double>(kBatch));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch * 2));
}
BENCHMARK(BM_Goal_PipeOneWay)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
