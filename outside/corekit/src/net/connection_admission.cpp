#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <chrono>

#include "net/connection_core.h"
#include "net/net_log.h"
#include "os/tick.h"

namespace corekit::net {

using asio::ip::tcp;

void NetConnection::Core::StartAccept() {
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

void NetConnection::Core::AcceptFailed(const std::shared_ptr<tcp::acceptor>& a, std::error_code ec) {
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

void NetConnection::Core::Accepted(tcp::socket socket) {
  std::error_code ec;
  const tcp::endpoint far = socket.remote_endpoint(ec);
  if (ec) return;  // gone before we looked
  // Every accepted link starts unproved: past the limit or the unproved
  // share it takes the oldest unproved link's slot, never a proved one's.
  if ((links.size() >= budgets.max_links || unproved >= budgets.UnprovedSlots()) && !MakeRoom()) {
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
  StartRead(link);
}

void NetConnection::Core::Dial(std::uint32_t id, const std::string& host, std::uint16_t port) {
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
  backlog->descriptor.store(link.socket.native_handle(), std::memory_order_relaxed);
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
  std::error_code ignored;
  link->socket.shutdown(tcp::socket::shutdown_both, ignored);
  link->socket.close(ignored);
  Uncount(link->counted + link->queued_bytes + link->held_bytes);
  link->counted = link->queued_bytes = link->held_bytes = 0;
  link->held.clear();
  open_links.fetch_sub(1, std::memory_order_relaxed);
  repeats.Forget(id);
  Push(NetEvent::kDown, id, link->dialled, link->port, reason);
}

void NetConnection::Core::CloseEverything(const std::string& reason) {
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

}  // namespace corekit::net
