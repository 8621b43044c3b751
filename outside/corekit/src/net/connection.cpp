#include "net/connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <thread>

#include "net/connection_core.h"
#include "net/handler_pool.h"
#include "net/net_log.h"
#include "net/reactor.h"
#include "net/selector.h"
#include "os/tick.h"
#include "task_scheduler.h"

namespace corekit::net {

using asio::ip::tcp;

namespace {

constexpr const char* kTypeNames[] = {"hello", "data", "ack", "ping"};
// How often a sender waiting for room has the links' time limits checked.
constexpr std::uint32_t kAwaitUpkeepMs = 100;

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

}  // namespace

NetConnection::NetConnection(INetNotifier* notifier, std::uint32_t buffer_size, bool relay)
    : own_(std::make_unique<Reactor>()), core_(std::make_shared<Core>(own_.get(), notifier, buffer_size, relay)) {
  g_live_connections.fetch_add(1);
}

int NetConnection::LiveCount() { return g_live_connections.load(); }

NetConnection::~NetConnection() {
  core_->notifier = nullptr;
  core_->running = false;
  if (core_->loop == own_.get()) {
    // Nothing else runs this reactor any more: close here, and run what was
    // posted so that it gives its references back.
    core_->CloseEverything("connection released");
    own_->Drain();
  } else {
    core_->loop->Post([core = core_] { core->CloseEverything("connection released"); });
  }
  core_.reset();
  g_live_connections.fetch_sub(1);
}

Reactor& NetConnection::Loop() {
  sockets_made_ = true;
  return *core_->loop;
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
    // Run on the thread's own reactor, which also wakes it from its wait.
    connection->core_->loop->Post([core = connection->core_] { core->CloseEverything("process ending"); });
  }
}

bool NetConnection::IsRunning() { return core_->running.load(std::memory_order_acquire); }

bool NetConnection::Listen(std::uint32_t port, int backlog, IConnectParam* param) {
  const char* host = param != nullptr && param->GetBindAddress() != nullptr ? param->GetBindAddress() : "127.0.0.1";
  if (!IsRunning()) return false;
  std::error_code ec;
  const asio::ip::address address = asio::ip::make_address(host, ec);
  tcp::endpoint at(address, static_cast<std::uint16_t>(port));
  int descriptor = -1;
  if (!ec && port <= 0xFFFF) {
    const int one = 1;
    descriptor = ::socket(at.protocol().family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0 || ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
        ::bind(descriptor, at.data(), static_cast<socklen_t>(at.size())) != 0 ||
        ::listen(descriptor, backlog > 0 ? backlog : SOMAXCONN) != 0)
      ec = std::error_code(errno, std::system_category());
  }
  if (ec || port > 0xFFFF) {
    if (descriptor >= 0) ::close(descriptor);
    LogNet(LogLevel::error, std::string("cannot listen on ") + host + ":" + std::to_string(port) + ": " +
                                (ec ? ec.message() : "port out of range"));
    return false;
  }
  socklen_t length = static_cast<socklen_t>(at.capacity());
  if (::getsockname(descriptor, at.data(), &length) == 0) at.resize(length);
  core_->listen_port = at.port();
  Loop();
  core_->loop->Post([core = core_, descriptor] { core->TakeAcceptor(descriptor); });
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
  WriteBatch();
  core_->running = false;
  // Closing on the reactor's own thread also wakes a back thread waiting in it.
  core_->loop->Post([core = core_] { core->CloseEverything("connection released"); });
  if (!back_thread_ && core_->loop == own_.get()) own_->Run(0);
  if (attached_ != nullptr) attached_->RemoveSource(this);
  Unref();
}

void NetConnection::Unref() {
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void NetConnection::OnAttach(IEventSelector* selector) {
  attached_ = selector;
  Selector* own = AsOwnSelector(selector);
  if (own != nullptr && !sockets_made_ && !back_thread_) {
    core_->loop = &own->Loop();
    core_->SetWaker(core_->Waker());  // whether the waker runs the reactor may have changed
  }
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
  if (!IsRunning() || core_->loop != own_.get()) return;
  own_->Run(timeout_ms);
}

void NetConnection::End() {
  // What was posted last (the closing of the links on release) runs here.
  if (core_->loop == own_.get()) own_->Run(0);
}

void NetConnection::ProcessIO(char* more) {
  if (!back_thread_ && core_->loop == own_.get() && IsRunning()) own_->Run(0);
  if (more != nullptr) *more = 0;
}

void NetConnection::SetNotifier(INetNotifier* notifier) { core_->notifier = notifier; }

void NetConnection::Upkeep(std::uint32_t now, const LinkBudgets& budgets) {
  budgets_ = budgets;
  core_->loop->Post(Pooled([core = core_, now, budgets] { core->Upkeep(now, budgets); }));
}

void NetConnection::Admit(std::uint32_t link, std::uint32_t max_frame, bool proved) {
  core_->loop->Post([core = core_, link, max_frame, proved] { core->Admit(link, max_frame, proved); });
}

std::uint64_t NetConnection::BufferedBytes() const { return core_->buffered.load(); }
std::uint64_t NetConnection::PeakBufferedBytes() const { return core_->peak.load(); }
std::uint32_t NetConnection::AcceptFailures() const { return core_->accept_failures.load(); }
std::uint32_t NetConnection::FramesBegunBySenders() const { return core_->begun_by_senders.load(); }

std::size_t NetConnection::KeptEventBytes() {
  std::lock_guard lock(core_->mutex);
  std::size_t bytes = 0;
  for (const std::vector<NetEvent>* events : {&core_->inbox, &delivered_}) {
    bytes += events->capacity() * sizeof(NetEvent);
    for (const NetEvent& e : *events) bytes += e.text.capacity();
  }
  bytes += core_->inbox_bytes_held.Capacity() + delivered_bytes_.Capacity();
  return bytes;
}
void NetConnection::FailAccepts(std::uint32_t n) { core_->failing_accepts.store(n); }

void NetConnection::SetWaker(IEventSelector* selector) { core_->SetWaker(selector); }

bool NetConnection::Relay() const { return core_->relay; }

std::uint32_t NetConnection::Dial(const std::string& host, std::uint16_t port) {
  const std::uint32_t id = core_->next_link.fetch_add(1);
  Loop();
  core_->loop->Post([core = core_, id, host, port] { core->Dial(id, host, port); });
  return id;
}

Backlog* NetConnection::BacklogOf(std::uint32_t link) {
  if (link != backlog_link_ || backlog_ == nullptr || backlog_->gone.load(std::memory_order_acquire))
    return LookUpBacklog(link);
  return backlog_.get();
}

Backlog* NetConnection::LookUpBacklog(std::uint32_t link) {
  std::lock_guard lock(core_->mutex);
  auto it = core_->backlogs.find(link);
  backlog_link_ = link;
  backlog_ = it != core_->backlogs.end() ? it->second : nullptr;
  backlog_done_ = backlog_ != nullptr ? backlog_->done.load(std::memory_order_acquire) : 0;
  return backlog_.get();
}

bool NetConnection::Send(std::uint32_t link, WireFrame frame) {
  Core& core = *core_;
  if (!back_thread_.load(std::memory_order_relaxed)) return Enqueue(link, BacklogOf(link), std::move(frame), 0);
  // Another link's batch goes first: a batch holds one link's frames.
  if (core.batch_bytes > 0 && core.batch_link != link) WriteBatch();
  Backlog* backlog = BacklogOf(link);
  // Unless nothing of the link waits with the io thread, the frame joins
  // what does; else the sender writes it itself, in order: at once (the
  // first frames after a delivery), or with the batch.
  if (backlog == nullptr ||
      (core.batch_bytes == 0 && !(core.waiting.load(std::memory_order_acquire) == 0 && backlog->Bytes() == 0)))
    return Enqueue(link, backlog, std::move(frame), 0);
  const bool room = backlog->limit.load(std::memory_order_relaxed) > 0;
  if (core.batch_bytes == 0 && core.writes_at_once > 0) {
    --core.writes_at_once;
    const std::size_t written = core.WriteNow(*backlog, frame.data(), frame.size());
    if (written == frame.size()) {
      core.out[TypeIndex(frame.data() + kPrefixSize)].Add(written);
      return room;
    }
    core.Begun(frame.data(), written);
    return Enqueue(link, backlog, std::move(frame), static_cast<std::uint32_t>(written));
  }
  core.batch_link = link;
  core.Batch(frame);
  if (core.batch_bytes >= Core::kBatchBytes) return WriteBatch();
  // The batch goes at the delivery of the selector's next pass, which must
  // not wait for anything first: nothing else may come to end its wait.
  if (core.batch_sizes.size() == 1) core.WakeSelector();
  return room;
}

void NetConnection::Core::GrowBatch(std::size_t more) { batch.resize(std::max(kBatchBytes, batch_bytes + more)); }

bool NetConnection::WriteBatch() {
  Core& core = *core_;
  if (core.batch_bytes == 0) return true;
  const std::uint32_t link = core.batch_link;
  Backlog* backlog = BacklogOf(link);
  const std::size_t written = backlog != nullptr ? core.WriteNow(*backlog, core.batch.data(), core.batch_bytes) : 0;
  bool room = backlog != nullptr && backlog->limit.load(std::memory_order_relaxed) > 0;
  Tally tally;
  std::size_t at = 0;
  for (const std::uint32_t size : core.batch_sizes) {
    const std::uint8_t* frame = core.batch.data() + at;
    if (at + size <= written) {
      tally.Add(TypeIndex(frame + kPrefixSize), size);
    } else if (backlog != nullptr) {
      // The rest goes to the io thread frame by frame.
      const std::size_t head = written > at ? written - at : 0;
      core.Begun(frame, head);
      WireFrame rest = WireFrame::Make(size);
      std::memcpy(rest.data(), frame, size);
      room = Enqueue(link, backlog, std::move(rest), static_cast<std::uint32_t>(head));
    }
    at += size;
  }
  tally.AddTo(core.out);
  core.batch_bytes = 0;
  core.batch_sizes.clear();
  // A long frame's room is not kept.
  if (core.batch.size() > 2 * Core::kBatchBytes) std::vector<std::uint8_t>().swap(core.batch);
  return room;
}

bool NetConnection::Enqueue(std::uint32_t link, Backlog* backlog, WireFrame frame, std::uint32_t written) {
  const bool back_thread = back_thread_.load(std::memory_order_relaxed);
  const bool selector_pumps = !back_thread && core_->loop != own_.get();
  Core& core = *core_;
  bool room = true;
  if (backlog != nullptr) {
    const std::uint64_t sent = backlog->sent.load(std::memory_order_relaxed) + frame.size() - written;
    backlog->sent.store(sent, std::memory_order_relaxed);
    const std::uint64_t limit = backlog->limit.load(std::memory_order_relaxed);
    if (sent - backlog_done_ >= limit) backlog_done_ = backlog->done.load(std::memory_order_acquire);
    room = sent - backlog_done_ < limit;
  }
  Core::Outgoing out{link, std::move(frame), written};
  while (!core.TryPut(out)) {
    // Where the sockets run on this thread, the flush that empties the ring is this thread's.
    if (!back_thread) {
      core.Flush();
    } else if (!IsRunning()) {
      return room;  // nothing takes the outbox any more
    } else {
      std::this_thread::yield();
    }
  }
  const bool first = core.waiting.fetch_add(1, std::memory_order_acq_rel) == 0;
  // The selector's thread runs the sockets of a connection it pumps: what
  // a delivery sends (answers, acknowledgements) goes in one write at its
  // end, and the first frame after a delivery now rather than in the next
  // pass; a burst after it still goes in one write then.
  if (selector_pumps && delivering_) {
    flush_after_delivery_ = true;
  } else if (first && selector_pumps && core.writes_at_once > 0) {
    --core.writes_at_once;
    core.Flush();
  } else if (first) {
    core.loop->Post(Pooled([core = core_] { core->Flush(); }));
  }
  return room;
}

bool NetConnection::HasRoom(std::uint32_t link, std::size_t bytes) {
  return HasRoomUnder(link, bytes, std::numeric_limits<std::uint64_t>::max());
}

bool NetConnection::HasRoomForAnswer(std::uint32_t link, std::size_t bytes) {
  return HasRoomUnder(link, bytes, budgets_.UnprovedQueue());
}

bool NetConnection::HasRoomUnder(std::uint32_t link, std::size_t bytes, std::uint64_t cap) {
  std::lock_guard lock(core_->mutex);
  auto it = core_->backlogs.find(link);
  if (it == core_->backlogs.end()) return true;
  const std::uint64_t waiting = it->second->Bytes();
  const std::uint64_t limit = std::min(it->second->limit.load(std::memory_order_relaxed), cap);
  return bytes == 0 ? waiting < limit : waiting + bytes <= limit;
}

void NetConnection::AwaitRoom(std::uint32_t link, IEventSelector* selector) {
  if (HasRoom(link)) return;
  if (ITask* task = TheScheduler().GetCurrentTask()) {
    TaskToken token(task);
    while (IsRunning() && !HasRoom(link)) task->Sleep(token, 0);
    return;
  }
  if (!back_thread_) return;
  Selector* own = AsOwnSelector(selector);
  std::uint32_t last_upkeep = os::GetTickCount();
  while (IsRunning() && !HasRoom(link)) {
    if (own != nullptr) {
      own->Loop().Run(1);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The service's upkeep waits with its sender: the link's time limits
    // must not.
    if (const std::uint32_t now = os::GetTickCount(); Elapsed(now, last_upkeep, kAwaitUpkeepMs)) {
      last_upkeep = now;
      Upkeep(now, budgets_);
    }
  }
}

void NetConnection::Close(std::uint32_t link, const std::string& reason) {
  WriteBatch();  // what was sent before the close goes before it
  core_->loop->Post([core = core_, link, reason] { core->CloseLink(link, reason); });
}

void NetConnection::CloseAll(const std::string& reason) {
  WriteBatch();
  core_->loop->Post([core = core_, reason] {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, link] : core->links) ids.push_back(id);
    for (const std::uint32_t id : ids) core->CloseLink(id, reason);
  });
}

}  // namespace corekit::net
