#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "net/connection_core.h"
#include "net/net_log.h"
#include "os/tick.h"

namespace corekit::net {

using asio::ip::tcp;

namespace {

std::error_code LastError() { return {errno, std::system_category()}; }

void CloseDescriptor(Reactor& loop, int& descriptor) {
  if (descriptor < 0) return;
  loop.Forget(descriptor);
  ::close(descriptor);
  descriptor = -1;
}

}  // namespace

NetConnection::Core::~Core() {
  // Never taken by the reactor's thread (the connection went first).
  if (acceptor.descriptor >= 0) ::close(acceptor.descriptor);
  if (accept_timer.descriptor >= 0) ::close(accept_timer.descriptor);
}

void NetConnection::Core::TakeAcceptor(int descriptor) {
  CloseDescriptor(*loop, acceptor.descriptor);
  if (!running) {
    ::close(descriptor);
    return;
  }
  // Made now: it is needed when descriptors have run out.
  if (accept_timer.descriptor < 0) {
    accept_timer.descriptor = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (!loop->Watch(accept_timer.descriptor, &accept_timer)) {
      if (accept_timer.descriptor >= 0) ::close(accept_timer.descriptor);
      accept_timer.descriptor = -1;
    }
  }
  acceptor.descriptor = descriptor;
  if (!loop->Watch(descriptor, &acceptor)) {
    LogNet(LogLevel::error, "cannot watch the listening socket: " + LastError().message());
    ::close(descriptor);
    acceptor.descriptor = -1;
    return;
  }
  accept_waiting = false;
  StartAccept();
}

void NetConnection::Core::StartAccept() {
  // Edge-triggered: every connection waiting is taken, until none is.
  while (acceptor.descriptor >= 0 && running && !accept_waiting) {
    if (failing_accepts.load(std::memory_order_relaxed) > 0) {
      failing_accepts.fetch_sub(1, std::memory_order_relaxed);
      accept_waiting = true;
      loop->Post([self = shared_from_this(), a = acceptor.descriptor] {
        if (self->running && self->acceptor.descriptor == a)
          self->AcceptFailed(std::make_error_code(std::errc::too_many_files_open));
      });
      return;
    }
    const int descriptor = ::accept4(acceptor.descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor >= 0) {
      accept_delay = 0;
      Accepted(descriptor);
      continue;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    // Gone before it was taken, or a signal: the next one.
    if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
    accept_waiting = true;
    return AcceptFailed(LastError());
  }
}

void NetConnection::Core::AcceptFailed(std::error_code ec) {
  accept_failures.fetch_add(1, std::memory_order_relaxed);
  accept_delay = accept_delay == 0 ? std::max(budgets.accept_retry_min, 1u)
                                   : std::min(2 * accept_delay, std::max(budgets.accept_retry_max, 1u));
  repeats.Warn(0, "accept", [&] {
    return "accept failed: " + ec.message() + "; accepting again in " + std::to_string(accept_delay) + " ms";
  });
  itimerspec when{};
  when.it_value.tv_sec = accept_delay / 1000;
  when.it_value.tv_nsec = static_cast<long>(accept_delay % 1000) * 1000000;
  // Without a timer to wait with, the next connection to come is tried.
  if (accept_timer.descriptor < 0 || ::timerfd_settime(accept_timer.descriptor, 0, &when, nullptr) != 0)
    accept_waiting = false;
}

void NetConnection::Core::AcceptWaited() {
  std::uint64_t expired = 0;
  if (::read(accept_timer.descriptor, &expired, sizeof expired) <= 0) return;  // not due
  accept_waiting = false;
  StartAccept();
}

void NetConnection::Core::Accepted(int descriptor) {
  tcp::endpoint far;
  socklen_t length = static_cast<socklen_t>(far.capacity());
  if (::getpeername(descriptor, far.data(), &length) != 0) {
    ::close(descriptor);  // gone before we looked
    return;
  }
  far.resize(length);
  // Every accepted link starts unproved: past the limit or the unproved
  // share it takes the oldest unproved link's slot, never a proved one's.
  if ((links.size() >= budgets.max_links || unproved >= budgets.UnprovedSlots()) && !MakeRoom()) {
    dropped.fetch_add(1, std::memory_order_relaxed);
    repeats.Warn(0, "links full", [&] {
      return "link from " + far.address().to_string() + ":" + std::to_string(far.port()) +
             " refused: " + std::to_string(links.size()) + " links open";
    });
    ::close(descriptor);
    return;
  }
  const int one = 1;
  ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  auto link = std::make_shared<Link>(*this, next_link.fetch_add(1), false, keep, budgets.unproved_frame);
  link->descriptor = descriptor;
  link->address = far.address().to_string();
  link->port = far.port();
  if (!loop->Watch(descriptor, link.get())) return;  // the link closes its socket
  accepted.fetch_add(1, std::memory_order_relaxed);
  ++unproved;
  Up(link);
}

bool NetConnection::Core::MakeRoom() {
  for (const auto& [id, link] : links) {
    if (!Unproved(*link)) continue;
    const std::shared_ptr<Link> oldest = link;
    Drop(oldest, "its slot goes to a newer link, as it has not proved itself");
    return true;
  }
  return false;
}

void NetConnection::Core::Up(const std::shared_ptr<Link>& link) {
  links[link->id] = link;
  open_links.fetch_add(1, std::memory_order_relaxed);
  link->timing = true;  // for the hello
  link->frame_since = link->up_since = os::GetTickCount();
  SetBacklogLimit(*link);
  Push(NetEvent::kUp, link->id, link->dialled, link->port, link->address);
  // Read at once (a hello sent with the connect is most often there), not
  // after the next wait: a link that has been up for a pass has said its
  // hello if its peer did, before a link accepted later asks for its slot.
  link->readable = true;
  StartRead(link);
}

void NetConnection::Core::Dial(std::uint32_t id, const std::string& host, std::uint16_t port) {
  if (!running) return;
  auto link = std::make_shared<Link>(*this, id, true, keep, budgets.unproved_frame);
  link->address = host;
  link->port = port;
  std::error_code ec;
  const asio::ip::address address = asio::ip::make_address(host, ec);
  if (!ec) {
    link->endpoints.emplace_back(address, port);
  } else {
    // A name (rare: the configurations give addresses) is looked up here,
    // on a context of its own that nothing else runs.
    asio::io_context lookup;
    tcp::resolver resolver(lookup);
    const tcp::resolver::results_type results = resolver.resolve(host, std::to_string(port), ec);
    if (ec) return DialFailed(link, ec);
    for (const auto& entry : results) link->endpoints.push_back(entry.endpoint());
  }
  link->dial_error = asio::error::not_found;
  dialling[id] = link;
  ConnectNext(link);
}

void NetConnection::Core::ConnectNext(const std::shared_ptr<Link>& link) {
  while (link->next_endpoint < link->endpoints.size()) {
    const tcp::endpoint& to = link->endpoints[link->next_endpoint++];
    const int descriptor = ::socket(to.protocol().family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
      link->dial_error = LastError();
      continue;
    }
    int done;
    do {
      done = ::connect(descriptor, to.data(), static_cast<socklen_t>(to.size()));
    } while (done != 0 && errno == EINTR);
    // Either way the end is told by the socket's first edge of room.
    if ((done == 0 || errno == EINPROGRESS) && loop->Watch(descriptor, link.get())) {
      link->descriptor = descriptor;
      link->connecting = true;
      return;
    }
    link->dial_error = LastError();
    ::close(descriptor);
  }
  DialFailed(link, link->dial_error);
}

void NetConnection::Core::Connected(const std::shared_ptr<Link>& link, std::uint32_t events) {
  if ((events & (EPOLLOUT | EPOLLERR | EPOLLHUP)) == 0) return;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(link->descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error == 0) {
    const int one = 1;
    if (::setsockopt(link->descriptor, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0) error = errno;
  }
  if (error != 0) {
    link->dial_error = std::error_code(error, std::system_category());
    CloseDescriptor(*loop, link->descriptor);
    if (running) return ConnectNext(link);
  }
  link->connecting = false;
  dialling.erase(link->id);
  if (!running) {
    CloseDescriptor(*loop, link->descriptor);
    return;
  }
  link->hung_up = (events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0;
  Up(link);
}

void NetConnection::Core::DialFailed(const std::shared_ptr<Link>& link, std::error_code ec) {
  link->connecting = false;
  dialling.erase(link->id);
  if (!running) return;
  connect_failures.fetch_add(1, std::memory_order_relaxed);
  Push(NetEvent::kDown, link->id, true, link->port,
       "dialling " + link->address + ":" + std::to_string(link->port) + " failed: " + ec.message());
}

void NetConnection::Core::Admit(std::uint32_t id, std::uint32_t max_frame, bool proved) {
  auto it = links.find(id);
  if (it == links.end()) return;
  const std::shared_ptr<Link> link = it->second;
  link->admitted = true;
  if (Unproved(*link) && proved) --unproved;
  link->proved = proved;
  link->reader.SetMaxFrame(max_frame);
  if (proved) link->reader.SetReadRoom(kProvedReadRoom);
  SetBacklogLimit(*link);
  if (const std::uint64_t budget = SendBudget(*link); !proved && link->queued_bytes + link->held_bytes > budget) {
    Drop(link, "over " + std::to_string(budget) + " bytes wait to be sent");
    return;
  }
  if (!link->awaiting_verdict) return;
  link->awaiting_verdict = false;
  if (TakeFrames(link)) StartRead(link);
}

void NetConnection::Core::Upkeep(std::uint32_t now, const LinkBudgets& b) {
  const bool new_budgets = b.send_queue != budgets.send_queue || b.unproved_frame != budgets.unproved_frame;
  budgets = b;
  std::vector<std::pair<std::uint32_t, std::string>> late;
  const std::string limit = std::to_string(budgets.frame_timeout) + " ms";
  for (const auto& [id, link] : links) {
    if (new_budgets) SetBacklogLimit(*link);
    if (link->timing && Elapsed(now, link->frame_since, budgets.frame_timeout)) {
      late.emplace_back(id, link->admitted ? "frame not whole within " + limit : "no hello within " + limit);
    } else if (Unproved(*link) && Elapsed(now, link->up_since, budgets.prove_timeout)) {
      late.emplace_back(id, "not proved within " + std::to_string(budgets.prove_timeout) + " ms");
    } else if (link->write_pending && Elapsed(now, link->progress_since, budgets.send_timeout)) {
      late.emplace_back(id, "nothing written for " + std::to_string(budgets.send_timeout) + " ms while " +
                                std::to_string(link->queued_bytes + link->held_bytes) + " bytes wait");
    }
  }
  for (const auto& [id, why] : late)
    if (auto it = links.find(id); it != links.end()) Drop(it->second, why);
}

void NetConnection::Core::SetBacklogLimit(Link& link) {
  std::lock_guard lock(mutex);
  std::shared_ptr<Backlog>& backlog = backlogs[link.id];
  if (backlog == nullptr) backlog = std::make_shared<Backlog>();
  link.backlog = backlog;
  backlog->limit.store(SendBudget(link), std::memory_order_relaxed);
  backlog->descriptor.store(link.descriptor, std::memory_order_relaxed);
}

void NetConnection::Core::Drop(const std::shared_ptr<Link>& link, const std::string& why) {
  LogBounded(LogLevel::warning, "link " + Name(*link) + " dropped: " + why);
  dropped.fetch_add(1, std::memory_order_relaxed);
  CloseLink(link->id, why);
}

void NetConnection::Core::CloseLink(std::uint32_t id, const std::string& reason) {
  auto it = links.find(id);
  if (it == links.end()) return;
  std::shared_ptr<Link> link = it->second;
  links.erase(it);
  if (Unproved(*link)) --unproved;
  {
    // No sender writes to the socket from here on.
    std::lock_guard lock(mutex);
    if (auto b = backlogs.find(id); b != backlogs.end()) {
      b->second->gone.store(true, std::memory_order_release);
      backlogs.erase(b);
    }
  }
  link->closed = true;
  link->write_pending = false;
  loop->Forget(link->descriptor);
  ::shutdown(link->descriptor, SHUT_RDWR);
  ::close(link->descriptor);
  link->descriptor = -1;
  Uncount(link->counted + link->queued_bytes + link->held_bytes);
  link->counted = link->queued_bytes = link->held_bytes = 0;
  link->held.clear();
  open_links.fetch_sub(1, std::memory_order_relaxed);
  repeats.Forget(id);
  Push(NetEvent::kDown, id, link->dialled, link->port, reason);
}

void NetConnection::Core::CloseEverything(const std::string& reason) {
  CloseDescriptor(*loop, acceptor.descriptor);
  CloseDescriptor(*loop, accept_timer.descriptor);
  // A dial under way ends without a word, as nothing hears of it any more.
  for (auto& [id, link] : dialling) CloseDescriptor(*loop, link->descriptor);
  dialling.clear();
  std::vector<std::uint32_t> ids;
  for (const auto& [id, link] : links) ids.push_back(id);
  for (const std::uint32_t id : ids) CloseLink(id, reason);
}

}  // namespace corekit::net
