#include "net/connection.h"

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <thread>

#include "net/fifo.h"
#include "net/frame.h"
#include "net/handler_pool.h"
#include "net/net_log.h"
#include "net/repeat_log.h"
#include "net/selector.h"
#include "os/tick.h"

namespace corekit::net {

using asio::ip::tcp;

struct NetEvent {
  enum Kind : std::uint8_t { kUp, kFrame, kDown } kind = kUp;
  std::uint32_t link = 0;
  bool dialled = false;
  std::uint16_t port = 0;
  std::string text;  // the far address (up) or the reason (down)
  std::vector<std::uint8_t> bytes;
};

namespace {

constexpr const char* kTypeNames[] = {"hello", "data", "ack", "ping"};
constexpr std::size_t kTypes = 4;
// What a link writes at once, at most (a longer frame goes alone), and the
// longest frame whose event buffer is kept for the next.
constexpr std::size_t kMaxWriteBytes = 64 << 10;
constexpr std::size_t kKeptEventBytes = 64 << 10;

std::atomic<int> g_live_connections{0};
// Back threads still pumping or letting go of a connection. Nobody joins
// them, so the process waits for them when it exits: one that outlived the
// C++ runtime's statics would tear its sockets down on freed objects.
std::atomic<int> g_back_threads{0};
constexpr auto kBackThreadExitWait = std::chrono::seconds(5);

// The connections back threads pump, each kept alive by its thread's
// reference while it is in here. Never destroyed: a thread may end late.
std::mutex& PumpedMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::set<NetConnection*>& Pumped() {
  static auto* pumped = new std::set<NetConnection*>;
  return *pumped;
}

void WaitForBackThreads() {
  NetConnection::StopBackThreads();
  const auto end = std::chrono::steady_clock::now() + kBackThreadExitWait;
  while (g_back_threads.load() > 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Registers the exit wait. The error categories a back thread compares
// against are function-local statics destroyed at exit in the reverse order
// of their construction; made before the wait is registered, they outlive it.
int RegisterExitWait() {
  (void)std::system_category();
  (void)std::generic_category();
  (void)asio::error::get_misc_category();
  (void)asio::error::get_netdb_category();
  (void)asio::error::get_addrinfo_category();
  return std::atexit(WaitForBackThreads);
}

struct Counter {
  std::atomic<std::uint64_t> frames{0}, bytes{0};
  void Add(std::uint64_t n) {
    frames.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(n, std::memory_order_relaxed);
  }
};

std::size_t TypeIndex(const std::uint8_t* frame) {
  const std::size_t type = frame[routed_packet::kField10Offset];
  return type >= 1 && type <= kTypes ? type - 1 : 0;
}

bool Elapsed(std::uint32_t now, std::uint32_t since, std::uint32_t period) {
  const auto gone = static_cast<std::int32_t>(now - since);
  return gone >= 0 && static_cast<std::uint32_t>(gone) >= period;
}

}  // namespace

struct Link {
  Link(asio::io_context& io, std::uint32_t link_id, bool was_dialled, std::uint32_t keep, std::uint32_t max_frame)
      : id(link_id), dialled(was_dialled), socket(io), resolver(io), reader(keep, max_frame) {}
  std::uint32_t id;
  bool dialled;
  std::string address;
  std::uint16_t port = 0;
  tcp::socket socket;
  tcp::resolver resolver;
  FrameReader reader;
  std::size_t counted = 0;  // the reader's capacity, as counted in the connection's buffers
  // Until its service admits it, a link hands out its first frame (the
  // hello) and then is not read until the service's verdict.
  bool admitted = false;
  bool awaiting_verdict = false;
  bool stalled = false;  // not read while deliveries fill the buffers
  // Since when a frame (or, before the first, the hello) is awaited.
  bool timing = false;
  std::uint32_t frame_since = 0;
  Fifo<WireFrame> queue;         // the frames waiting
  std::size_t queued_bytes = 0;  // waiting and being written
  // The write under way: the frames copied one after the other (or a long
  // frame alone), and the type and size of each.
  bool write_pending = false;
  std::vector<std::uint8_t> write_buffer;
  WireFrame long_frame;
  std::vector<std::pair<std::size_t, std::size_t>> written;
};

// The part of a connection that its pending socket operations keep alive.
class NetConnection::Core : public std::enable_shared_from_this<Core> {
 public:
  Core(asio::io_context* context, INetNotifier* to, std::uint32_t keep_bytes, bool relays)
      : io(context), notifier(to), keep(keep_bytes), relay(relays) {}

  asio::io_context* io;
  INetNotifier* notifier;  // the selector's thread only
  const std::uint32_t keep;
  const bool relay;
  std::atomic<bool> running{true};
  std::atomic<IEventSelector*> waker{nullptr};
  std::atomic<std::uint32_t> next_link{1};
  std::atomic<std::uint32_t> listen_port{0};

  Counter in[kTypes], out[kTypes];
  std::atomic<std::uint32_t> open_links{0}, dropped{0}, connect_failures{0}, accept_failures{0};
  std::atomic<std::int64_t> accepted{0};
  // The bytes held for the links: receive buffers, frames waiting in the
  // inbox, send queues.
  std::atomic<std::uint64_t> buffered{0}, peak{0}, inbox_bytes{0};
  std::atomic<bool> any_stalled{false};
  std::atomic<std::uint32_t> failing_accepts{0};  // the tests' accept failures still to come

  // Cross-thread hand-over.
  std::mutex mutex;
  std::vector<NetEvent> inbox;  // the events waiting: inbox[0, inbox_count)
  std::size_t inbox_count = 0;
  std::vector<std::pair<std::uint32_t, WireFrame>> outbox;
  std::vector<std::pair<std::uint32_t, WireFrame>> sends;  // the io thread's half of the outbox

  // The io thread only.
  LinkBudgets budgets = LinkBudgets::Of(DefaultPipeConfig());
  std::shared_ptr<tcp::acceptor> acceptor;
  std::unique_ptr<asio::steady_timer> accept_timer;
  std::uint32_t accept_delay = 0;  // ms; 0 while accepting works
  std::map<std::uint32_t, std::shared_ptr<Link>> links;
  std::vector<std::uint32_t> stalled;
  RepeatLog repeats;

  void Count(std::uint64_t bytes) {
    const std::uint64_t now = buffered.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    for (std::uint64_t seen = peak.load(std::memory_order_relaxed);
         now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed);) {
    }
  }
  void Uncount(std::uint64_t bytes) { buffered.fetch_sub(bytes, std::memory_order_relaxed); }
  bool Fits(std::uint64_t more) const {
    return buffered.load(std::memory_order_relaxed) + more <= budgets.buffer_total;
  }

  // Queues an event for the selector's thread. The inbox's events are kept
  // from one delivery to the next, so that their buffers are filled again
  // rather than made anew.
  void Push(NetEvent::Kind kind, std::uint32_t link, bool dialled, std::uint16_t port, std::string_view text,
            const std::uint8_t* bytes = nullptr, std::size_t size = 0) {
    bool was_empty;
    {
      std::lock_guard lock(mutex);
      was_empty = inbox_count == 0;
      if (size > 0) {
        inbox_bytes.fetch_add(size, std::memory_order_relaxed);
        Count(size);
      }
      if (inbox_count == inbox.size()) inbox.emplace_back();
      NetEvent& event = inbox[inbox_count++];
      event.kind = kind;
      event.link = link;
      event.dialled = dialled;
      event.port = port;
      event.text.assign(text);
      event.bytes.assign(bytes, bytes + size);
    }
    // Input handled on the selector's own context is delivered in the same pass.
    IEventSelector* selector = waker.load(std::memory_order_acquire);
    if (was_empty && selector != nullptr) {
      Selector* own = AsOwnSelector(selector);
      if (own == nullptr || &own->Io() != io) selector->Wake();
    }
  }

  void StartAccept() {
    std::shared_ptr<tcp::acceptor> a = acceptor;
    if (!a) return;
    if (failing_accepts.load(std::memory_order_relaxed) > 0) {
      failing_accepts.fetch_sub(1, std::memory_order_relaxed);
      asio::post(*io, [self = shared_from_this(), a] {
        if (self->running && self->acceptor == a)
          self->AcceptFailed(a, std::make_error_code(std::errc::too_many_files_open));
      });
      return;
    }
    a->async_accept([self = shared_from_this(), a](std::error_code ec, tcp::socket socket) {
      if (ec == asio::error::operation_aborted || !self->running || self->acceptor != a) return;
      if (ec) return self->AcceptFailed(a, ec);
      self->accept_delay = 0;
      self->Accepted(std::move(socket));
      self->StartAccept();
    });
  }

  // Out of descriptors, most often: the pending connection stays, so
  // accepting again at once would only fail again, as fast as it can.
  void AcceptFailed(const std::shared_ptr<tcp::acceptor>& a, std::error_code ec) {
    accept_failures.fetch_add(1, std::memory_order_relaxed);
    accept_delay = accept_delay == 0 ? std::max(budgets.accept_retry_min, 1u)
                                     : std::min(2 * accept_delay, std::max(budgets.accept_retry_max, 1u));
    repeats.Warn(0, "accept", [&] {
      return "accept failed: " + ec.message() + "; accepting again in " + std::to_string(accept_delay) + " ms";
    });
    accept_timer->expires_after(std::chrono::milliseconds(accept_delay));
    accept_timer->async_wait([self = shared_from_this(), a](std::error_code e) {
      if (!e && self->running && self->acceptor == a) self->StartAccept();
    });
  }

  void Accepted(tcp::socket socket) {
    std::error_code ec;
    const tcp::endpoint far = socket.remote_endpoint(ec);
    if (ec) return;  // gone before we looked
    if (links.size() >= budgets.max_links) {
      dropped.fetch_add(1, std::memory_order_relaxed);
      repeats.Warn(0, "links full", [&] {
        return "link from " + far.address().to_string() + ":" + std::to_string(far.port()) +
               " refused: " + std::to_string(links.size()) + " links open";
      });
      socket.close(ec);
      return;
    }
    socket.set_option(tcp::no_delay(true), ec);
    auto link = std::make_shared<Link>(*io, next_link.fetch_add(1), false, keep, budgets.unproved_frame);
    link->socket = std::move(socket);
    link->address = far.address().to_string();
    link->port = far.port();
    accepted.fetch_add(1, std::memory_order_relaxed);
    Up(link);
  }

  void Up(const std::shared_ptr<Link>& link) {
    links[link->id] = link;
    open_links.fetch_add(1, std::memory_order_relaxed);
    link->timing = true;  // for the hello
    link->frame_since = os::GetTickCount();
    Push(NetEvent::kUp, link->id, link->dialled, link->port, link->address);
    StartRead(link);
  }

  void Dial(std::uint32_t id, const std::string& host, std::uint16_t port) {
    if (!running) return;
    auto link = std::make_shared<Link>(*io, id, true, keep, budgets.unproved_frame);
    link->address = host;
    link->port = port;
    const auto connected = [self = shared_from_this(), link](std::error_code ec) {
      if (!self->running) return;
      if (!ec) link->socket.set_option(tcp::no_delay(true), ec);
      if (ec) {
        self->connect_failures.fetch_add(1, std::memory_order_relaxed);
        self->Push(NetEvent::kDown, link->id, true, link->port,
                   "dialling " + link->address + ":" + std::to_string(link->port) + " failed: " + ec.message());
        return;
      }
      self->Up(link);
    };
    std::error_code ec;
    const asio::ip::address address = asio::ip::make_address(host, ec);
    if (!ec) {
      link->socket.async_connect(tcp::endpoint(address, port), [connected](std::error_code e) { connected(e); });
      return;
    }
    link->resolver.async_resolve(
        host, std::to_string(port), [link, connected](std::error_code e, tcp::resolver::results_type results) {
          if (e) return connected(e);
          asio::async_connect(link->socket, results,
                              [connected](std::error_code e2, const tcp::endpoint&) { connected(e2); });
        });
  }

  void StartRead(const std::shared_ptr<Link>& link) {
    if (link->awaiting_verdict || link->stalled) return;
    const std::size_t capacity = link->reader.RoomCapacity();
    if (capacity > link->counted && !Fits(capacity - link->counted)) {
      Drop(link, "the connection's buffers are full");
      return;
    }
    std::size_t room = 0;
    std::uint8_t* p = link->reader.Room(&room);
    Recount(*link);
    link->socket.async_read_some(
        asio::buffer(p, room),
        Pooled([self = shared_from_this(), link](std::error_code ec, std::size_t n) { self->OnRead(link, ec, n); }));
  }

  // The reader's capacity as counted now.
  void Recount(Link& link) {
    const std::size_t capacity = link.reader.Capacity();
    if (capacity > link.counted) Count(capacity - link.counted);
    if (capacity < link.counted) Uncount(link.counted - capacity);
    link.counted = capacity;
  }

  void OnRead(const std::shared_ptr<Link>& link, std::error_code ec, std::size_t n) {
    if (ec == asio::error::operation_aborted || links.count(link->id) == 0) return;
    if (ec) {
      const std::size_t pending = link->reader.Pending();
      std::string reason = ec == asio::error::eof ? "closed by the peer" : ec.message();
      if (pending > 0) {
        reason = "closed inside a frame (" + std::to_string(pending) + " bytes of it received)";
        LogNet(LogLevel::warning, "link " + Name(*link) + " dropped: " + reason);
        dropped.fetch_add(1, std::memory_order_relaxed);
      }
      CloseLink(link->id, reason);
      return;
    }
    link->reader.Commit(n);
    if (TakeFrames(link)) StartRead(link);
  }

  // Hands the link's whole frames to the inbox; false when it was closed.
  bool TakeFrames(const std::shared_ptr<Link>& link) {
    bool took = false;
    while (!link->awaiting_verdict) {
      if (const std::uint32_t size = link->reader.WholeFrameSize(); size > 0 && !Fits(size)) {
        // Delivery frees the buffers again; with nothing waiting it cannot.
        if (inbox_bytes.load(std::memory_order_relaxed) == 0) {
          Drop(link, "the connection's buffers are full");
          return false;
        }
        link->stalled = true;
        stalled.push_back(link->id);
        any_stalled.store(true, std::memory_order_release);
        break;
      }
      const std::uint8_t* frame = nullptr;
      std::uint32_t size = 0;
      const char* error = nullptr;
      const FrameReader::Status status = link->reader.Next(&frame, &size, &error);
      if (status == FrameReader::Status::kNeedMore) break;
      if (status == FrameReader::Status::kError) {
        Drop(link, error);
        return false;
      }
      took = true;
      in[TypeIndex(frame)].Add(size + kPrefixSize);
      Push(NetEvent::kFrame, link->id, link->dialled, 0, {}, frame, size);
      if (!link->admitted) link->awaiting_verdict = true;
    }
    // A frame's time runs from its first bytes; the service's verdict on the
    // hello is not the peer's to wait for.
    if (link->awaiting_verdict || link->reader.Pending() == 0) {
      link->timing = false;
    } else if (took || !link->timing) {
      link->timing = true;
      link->frame_since = os::GetTickCount();
    }
    return true;
  }

  void Admit(std::uint32_t id, std::uint32_t max_frame) {
    auto it = links.find(id);
    if (it == links.end()) return;
    const std::shared_ptr<Link> link = it->second;
    link->admitted = true;
    link->reader.SetMaxFrame(max_frame);
    if (!link->awaiting_verdict) return;
    link->awaiting_verdict = false;
    if (TakeFrames(link)) StartRead(link);
  }

  void Resume() {
    std::vector<std::uint32_t> ids;
    ids.swap(stalled);
    for (const std::uint32_t id : ids) {
      auto it = links.find(id);
      if (it == links.end() || !it->second->stalled) continue;
      const std::shared_ptr<Link> link = it->second;
      link->stalled = false;
      if (TakeFrames(link)) StartRead(link);
    }
  }

  void Upkeep(std::uint32_t now, const LinkBudgets& b) {
    budgets = b;
    std::vector<std::pair<std::uint32_t, bool>> late;
    for (const auto& [id, link] : links)
      if (link->timing && Elapsed(now, link->frame_since, budgets.frame_timeout)) late.emplace_back(id, link->admitted);
    const std::string limit = std::to_string(budgets.frame_timeout) + " ms";
    for (const auto& [id, admitted] : late)
      if (auto it = links.find(id); it != links.end())
        Drop(it->second, admitted ? "frame not whole within " + limit : "no hello within " + limit);
  }

  // Closes a link for what it did, with a line that says so.
  void Drop(const std::shared_ptr<Link>& link, const std::string& why) {
    LogNet(LogLevel::warning, "link " + Name(*link) + " dropped: " + why);
    dropped.fetch_add(1, std::memory_order_relaxed);
    CloseLink(link->id, why);
  }

  void Flush() {
    // The outbox and this list change hands, each keeping its room.
    {
      std::lock_guard lock(mutex);
      sends.swap(outbox);
    }
    for (auto& [id, frame] : sends) {
      auto it = links.find(id);
      if (it == links.end()) continue;  // the service hears of the link's end
      const std::shared_ptr<Link> link = it->second;
      const std::size_t size = frame.size();
      // A peer that never reads must not make us keep what it is sent.
      if (link->queued_bytes > 0 && link->queued_bytes + size > budgets.send_queue) {
        Drop(link, "over " + std::to_string(budgets.send_queue) + " bytes wait to be sent");
        continue;
      }
      if (link->queued_bytes > 0 && !Fits(size)) {
        Drop(link, "the connection's buffers are full");
        continue;
      }
      link->queued_bytes += size;
      Count(size);
      link->queue.push_back(std::move(frame));
      if (!link->write_pending) StartWrite(link);
    }
    sends.clear();
  }

  // Everything waiting goes in one write (up to kMaxWriteBytes), copied
  // into the link's write buffer: one system call for many small frames. A
  // longer frame is written alone, from where it lies.
  void StartWrite(const std::shared_ptr<Link>& link) {
    link->write_buffer.clear();
    link->written.clear();
    while (!link->queue.empty()) {
      WireFrame& f = link->queue.front();
      if (!link->written.empty() && link->write_buffer.size() + f.size() > kMaxWriteBytes) break;
      link->written.emplace_back(TypeIndex(f.data() + kPrefixSize), f.size());
      if (f.size() >= kMaxWriteBytes) {
        link->long_frame = std::move(f);
        link->queue.pop_front();
        break;
      }
      link->write_buffer.insert(link->write_buffer.end(), f.data(), f.data() + f.size());
      link->queue.pop_front();
    }
    if (link->written.empty()) return;
    link->write_pending = true;
    const asio::const_buffer bytes = link->long_frame ? asio::buffer(link->long_frame.data(), link->long_frame.size())
                                                      : asio::buffer(link->write_buffer);
    asio::async_write(link->socket, bytes, Pooled([self = shared_from_this(), link](std::error_code ec, std::size_t) {
                        if (ec == asio::error::operation_aborted || self->links.count(link->id) == 0) return;
                        link->write_pending = false;
                        link->long_frame.Reset();
                        if (ec) {
                          self->CloseLink(link->id, "sending failed: " + ec.message());
                          return;
                        }
                        for (const auto& [type, size] : link->written) {
                          self->out[type].Add(size);
                          link->queued_bytes -= size;
                          self->Uncount(size);
                        }
                        link->written.clear();
                        // A long frame's buffer is not kept for the next write.
                        if (link->write_buffer.capacity() > 2 * kMaxWriteBytes)
                          std::vector<std::uint8_t>().swap(link->write_buffer);
                        if (!link->queue.empty()) self->StartWrite(link);
                      }));
  }

  void CloseLink(std::uint32_t id, const std::string& reason) {
    auto it = links.find(id);
    if (it == links.end()) return;
    std::shared_ptr<Link> link = it->second;
    links.erase(it);
    std::error_code ignored;
    link->socket.shutdown(tcp::socket::shutdown_both, ignored);
    link->socket.close(ignored);
    Uncount(link->counted + link->queued_bytes);
    link->counted = link->queued_bytes = 0;
    open_links.fetch_sub(1, std::memory_order_relaxed);
    repeats.Forget(id);
    Push(NetEvent::kDown, id, link->dialled, link->port, reason);
  }

  void CloseEverything(const std::string& reason) {
    if (acceptor) {
      std::error_code ignored;
      acceptor->close(ignored);
      acceptor.reset();
    }
    if (accept_timer) accept_timer->cancel();
    std::vector<std::uint32_t> ids;
    for (const auto& [id, link] : links) ids.push_back(id);
    for (const std::uint32_t id : ids) CloseLink(id, reason);
  }

  static std::string Name(const Link& link) { return link.address + ":" + std::to_string(link.port); }
};

NetConnection::NetConnection(INetNotifier* notifier, std::uint32_t buffer_size, bool relay)
    : own_io_(std::make_unique<asio::io_context>(1)),
      own_io_waits_(asio::make_work_guard(*own_io_)),
      core_(std::make_shared<Core>(own_io_.get(), notifier, buffer_size, relay)) {
  g_live_connections.fetch_add(1);
}

int NetConnection::LiveCount() { return g_live_connections.load(); }

NetConnection::~NetConnection() {
  core_->notifier = nullptr;
  core_->running = false;
  if (core_->io == own_io_.get()) {
    // Nothing else runs this context any more: close here, and let the
    // aborted operations finish so that they give their references back.
    core_->CloseEverything("connection released");
    own_io_->restart();
    while (own_io_->poll() > 0) {
    }
  } else {
    asio::post(*core_->io, [core = core_] { core->CloseEverything("connection released"); });
  }
  own_io_waits_.reset();
  core_.reset();
  g_live_connections.fetch_sub(1);
}

asio::io_context& NetConnection::Io() {
  sockets_made_ = true;
  return *core_->io;
}

void NetConnection::ThreadBegin() {
  static const int registered = RegisterExitWait();
  (void)registered;
  g_back_threads.fetch_add(1);
  AddRef();
  back_thread_ = true;
  std::lock_guard lock(PumpedMutex());
  Pumped().insert(this);
}

void NetConnection::ThreadEnd() {
  {
    std::lock_guard lock(PumpedMutex());
    Pumped().erase(this);
  }
  Unref();
  g_back_threads.fetch_sub(1);
}

void NetConnection::StopBackThreads() {
  std::lock_guard lock(PumpedMutex());
  for (NetConnection* connection : Pumped()) {
    connection->core_->running = false;
    // Run on the thread's own context, which also wakes it from its wait.
    asio::post(*connection->core_->io, [core = connection->core_] { core->CloseEverything("process ending"); });
  }
}

bool NetConnection::IsRunning() { return core_->running.load(std::memory_order_acquire); }

bool NetConnection::Listen(std::uint32_t port, int backlog, IConnectParam* param) {
  const char* host = param != nullptr && param->GetBindAddress() != nullptr ? param->GetBindAddress() : "127.0.0.1";
  if (!IsRunning()) return false;
  std::error_code ec;
  const asio::ip::address address = asio::ip::make_address(host, ec);
  auto acceptor = std::make_shared<tcp::acceptor>(Io());
  const tcp::endpoint at(address, static_cast<std::uint16_t>(port));
  if (!ec) acceptor->open(at.protocol(), ec);
  if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec && port <= 0xFFFF) acceptor->bind(at, ec);
  if (!ec) acceptor->listen(backlog > 0 ? backlog : tcp::socket::max_listen_connections, ec);
  if (ec || port > 0xFFFF) {
    LogNet(LogLevel::error, std::string("cannot listen on ") + host + ":" + std::to_string(port) + ": " +
                                (ec ? ec.message() : "port out of range"));
    return false;
  }
  core_->listen_port = acceptor->local_endpoint(ec).port();
  asio::post(*core_->io, [core = core_, acceptor] {
    if (core->acceptor) {
      std::error_code ignored;
      core->acceptor->close(ignored);
    }
    core->acceptor = acceptor;
    // Made now: it is needed when descriptors have run out.
    if (!core->accept_timer) core->accept_timer = std::make_unique<asio::steady_timer>(*core->io);
    core->StartAccept();
  });
  return true;
}

std::uint32_t NetConnection::GetListenPort() { return core_->listen_port; }

void NetConnection::UpdateStats(int) {
  NetStats s;
  std::uint32_t e = 0;
  for (std::size_t t = 0; t < kTypes; ++t, ++e) {
    const Counter& in = core_->in[t];
    const Counter& out = core_->out[t];
    s.entries[e] = {kTypeNames[t], in.frames, out.frames, in.bytes, out.bytes};
    s.frames_in += in.frames;
    s.frames_out += out.frames;
    s.bytes_in += in.bytes;
    s.bytes_out += out.bytes;
  }
  s.entry_count = e;
  s.links = core_->open_links;
  s.dropped = core_->dropped;
  s.accepted = core_->accepted;
  s.connect_failures = core_->connect_failures;
  std::lock_guard lock(stats_mutex_);
  snapshot_ = s;
}

void NetConnection::FillStats(NetStats* stats) {
  if (stats == nullptr) return;
  std::lock_guard lock(stats_mutex_);
  *stats = snapshot_;
}

void NetConnection::Release() {
  core_->running = false;
  // Closing on the context's own thread also wakes a back thread waiting in it.
  asio::post(*core_->io, [core = core_] { core->CloseEverything("connection released"); });
  if (!back_thread_ && core_->io == own_io_.get()) own_io_->poll();
  if (attached_ != nullptr) attached_->RemoveSource(this);
  Unref();
}

void NetConnection::Unref() {
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void NetConnection::OnAttach(IEventSelector* selector) {
  attached_ = selector;
  Selector* own = AsOwnSelector(selector);
  if (own != nullptr && !sockets_made_ && !back_thread_) core_->io = &own->Io();
}

void NetConnection::OnDetach(IEventSelector* selector) {
  if (attached_ == selector) attached_ = nullptr;
}

void NetConnection::OnSelect() {
  char more = 0;
  ProcessIO(&more);
  Deliver(&more);
}

void NetConnection::Begin() { back_thread_ = true; }

void NetConnection::Wait(std::uint32_t timeout_ms) {
  if (!IsRunning() || core_->io != own_io_.get()) return;
  own_io_->run_one_for(std::chrono::milliseconds(timeout_ms));
  own_io_->poll();
}

void NetConnection::End() {
  // What was posted last (the closing of the links on release) runs here.
  if (core_->io == own_io_.get()) own_io_->poll();
}

void NetConnection::ProcessIO(char* more) {
  if (!back_thread_ && core_->io == own_io_.get() && IsRunning()) own_io_->poll();
  if (more != nullptr) *more = 0;
}

void NetConnection::Deliver(char* more) {
  // The events change hands with the inbox; their buffers come back to it
  // with the next hand-over. A delivery inside a delivery (a notifier that
  // asks for one) takes its events into a list of its own.
  std::vector<NetEvent> nested;
  std::vector<NetEvent>& events = delivering_ ? nested : delivered_;
  std::size_t count = 0;
  {
    std::lock_guard lock(core_->mutex);
    events.swap(core_->inbox);
    count = std::exchange(core_->inbox_count, 0);
  }
  const bool outer = !delivering_;
  delivering_ = true;
  AddRef();  // a notifier may let the last other reference go
  if (INetNotifier* notifier = core_->notifier) notifier->OnDelivering();
  for (std::size_t i = 0; i < count; ++i) {
    const NetEvent& e = events[i];
    INetNotifier* notifier = core_->notifier;
    if (notifier == nullptr) break;
    switch (e.kind) {
      case NetEvent::kUp: notifier->OnLinkUp(e.link, e.dialled, e.text, e.port); break;
      case NetEvent::kFrame:
        notifier->OnLinkFrame(e.link, e.bytes.data(), static_cast<std::uint32_t>(e.bytes.size()));
        break;
      case NetEvent::kDown: notifier->OnLinkDown(e.link, e.text); break;
    }
  }
  std::uint64_t delivered = 0;
  for (std::size_t i = 0; i < count; ++i) {
    delivered += events[i].bytes.size();
    // A long frame's buffer is not kept for the next.
    if (events[i].bytes.capacity() > kKeptEventBytes) std::vector<std::uint8_t>().swap(events[i].bytes);
  }
  if (outer) {
    delivering_ = false;
    // Back to the inbox when it has not grown meanwhile, so that it fills these buffers next.
    std::lock_guard lock(core_->mutex);
    if (core_->inbox_count == 0) events.swap(core_->inbox);
  }
  if (delivered > 0) {
    core_->inbox_bytes.fetch_sub(delivered, std::memory_order_relaxed);
    core_->Uncount(delivered);
  }
  if (core_->any_stalled.exchange(false, std::memory_order_acq_rel))
    asio::post(*core_->io, Pooled([core = core_] { core->Resume(); }));
  if (core_->notifier != nullptr) core_->notifier->OnDelivered();
  if (more != nullptr) {
    std::lock_guard lock(core_->mutex);
    *more = core_->inbox_count == 0 ? 0 : 1;
  }
  Unref();
}

void NetConnection::SetNotifier(INetNotifier* notifier) { core_->notifier = notifier; }

void NetConnection::Upkeep(std::uint32_t now, const LinkBudgets& budgets) {
  asio::post(*core_->io, Pooled([core = core_, now, budgets] { core->Upkeep(now, budgets); }));
}

void NetConnection::Admit(std::uint32_t link, std::uint32_t max_frame) {
  asio::post(*core_->io, [core = core_, link, max_frame] { core->Admit(link, max_frame); });
}

std::uint64_t NetConnection::BufferedBytes() const { return core_->buffered.load(); }
std::uint64_t NetConnection::PeakBufferedBytes() const { return core_->peak.load(); }
std::uint32_t NetConnection::AcceptFailures() const { return core_->accept_failures.load(); }
void NetConnection::FailAccepts(std::uint32_t n) { core_->failing_accepts.store(n); }

void NetConnection::SetWaker(IEventSelector* selector) { core_->waker = selector; }

bool NetConnection::Relay() const { return core_->relay; }

std::uint32_t NetConnection::Dial(const std::string& host, std::uint16_t port) {
  const std::uint32_t id = core_->next_link.fetch_add(1);
  Io();
  asio::post(*core_->io, [core = core_, id, host, port] { core->Dial(id, host, port); });
  return id;
}

void NetConnection::Send(std::uint32_t link, WireFrame frame) {
  bool was_empty;
  {
    std::lock_guard lock(core_->mutex);
    was_empty = core_->outbox.empty();
    core_->outbox.emplace_back(link, std::move(frame));
  }
  if (was_empty) asio::post(*core_->io, Pooled([core = core_] { core->Flush(); }));
}

void NetConnection::Close(std::uint32_t link, const std::string& reason) {
  asio::post(*core_->io, [core = core_, link, reason] { core->CloseLink(link, reason); });
}

void NetConnection::CloseAll(const std::string& reason) {
  asio::post(*core_->io, [core = core_, reason] {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, link] : core->links) ids.push_back(id);
    for (const std::uint32_t id : ids) core->CloseLink(id, reason);
  });
}

}  // namespace corekit::net
