#include <utility>

#include "net/connection_core.h"
#include "net/handler_pool.h"
#include "net/selector.h"

namespace corekit::net {

void NetConnection::Core::Push(NetEvent::Kind kind, std::uint32_t link, bool dialled, std::uint16_t port,
                               std::string_view text, const std::uint8_t* bytes, std::size_t size) {
  bool was_empty;
  {
    std::lock_guard lock(mutex);
    was_empty = inbox_count == 0;
    inbox_bytes.fetch_add(size + kEventCost, std::memory_order_relaxed);
    Count(size + kEventCost);
    if (inbox_count == inbox.size()) inbox.emplace_back();
    NetEvent& event = inbox[inbox_count++];
    event.kind = kind;
    event.link = link;
    event.dialled = dialled;
    event.port = port;
    event.text.assign(text);
    event.bytes = inbox_bytes_held.Add(bytes, size);
    event.size = static_cast<std::uint32_t>(size);
    inbox_filled.store(true, std::memory_order_release);
  }
  if (was_empty) WakeSelector();
}

void NetConnection::Core::PushFrames(Link& link,
                                     const std::vector<std::pair<const std::uint8_t*, std::uint32_t>>& frames,
                                     std::size_t cost) {
  const std::size_t events_cost = frames.size() * kEventCost;
  // The block counts whole in the inbox, and the reader's next one as well.
  const bool whole_block = cost - events_cost >= kHandOverBytes && Fits(events_cost + link.reader.Capacity());
  bool was_empty;
  {
    std::lock_guard lock(mutex);
    was_empty = inbox_count == 0;
    if (whole_block) {
      std::vector<std::uint8_t> block = inbox_bytes_held.TakeSpare();
      link.reader.HandOver(block);
      Uncount(link.counted);
      link.counted = 0;
      cost = events_cost + block.size();
      inbox_bytes_held.Adopt(std::move(block));
    }
    inbox_bytes.fetch_add(cost, std::memory_order_relaxed);
    Count(cost);
    for (const auto& [bytes, size] : frames) {
      if (inbox_count == inbox.size()) inbox.emplace_back();
      NetEvent& event = inbox[inbox_count++];
      event.kind = NetEvent::kFrame;
      event.link = link.id;
      event.dialled = link.dialled;
      event.port = 0;
      event.text.clear();
      event.bytes = whole_block ? bytes : inbox_bytes_held.Add(bytes, size);
      event.size = size;
    }
    inbox_filled.store(inbox_count > 0, std::memory_order_release);
  }
  if (whole_block) Recount(link);
  if (was_empty) WakeSelector();
}

void NetConnection::Core::WakeSelector() {
  const std::uintptr_t selector = waker.load(std::memory_order_acquire);
  if (selector != 0 && (selector & 1) == 0) reinterpret_cast<IEventSelector*>(selector)->Wake();
}

void NetConnection::Core::SetWaker(IEventSelector* selector) {
  // Input handled on the selector's own reactor is delivered in the same pass.
  Selector* own = AsOwnSelector(selector);
  const bool runs_here = own != nullptr && &own->Loop() == loop;
  waker.store(reinterpret_cast<std::uintptr_t>(selector) | (runs_here ? 1 : 0), std::memory_order_release);
}

void NetConnection::Core::Resume() {
  std::vector<std::uint32_t> ids;
  ids.swap(stalled);
  for (const std::uint32_t id : ids) {
    auto it = links.find(id);
    if (it == links.end() || !it->second->stalled) continue;
    const std::shared_ptr<Link> link = it->second;
    link->stalled = false;
    link->taken = 0;
    if (TakeFrames(link)) StartRead(link);
  }
}

void NetConnection::Deliver(char* more) {
  // A delivery inside a delivery (a notifier that asks for one) takes its
  // events into a list of its own; the outer one, at every pass, makes none.
  if (delivering_) {
    std::vector<NetEvent> nested;
    EventBytes nested_bytes;
    return DeliverWith(nested, nested_bytes, more);
  }
  DeliverWith(delivered_, delivered_bytes_, more);
}

void NetConnection::DeliverWith(std::vector<NetEvent>& events, EventBytes& bytes, char* more) {
  // The events and their frames' bytes change hands with the inbox; their
  // room comes back to it with the next hand-over.
  // A burst's last frames go before what the delivery may answer.
  if (!delivering_ && core_->batch_bytes > 0) WriteBatch();
  std::size_t count = 0;
  // Nothing waits (most passes): the lists stay where they are.
  const bool took = core_->inbox_filled.load(std::memory_order_acquire);
  if (took) {
    std::lock_guard lock(core_->mutex);
    events.swap(core_->inbox);
    bytes.swap(core_->inbox_bytes_held);
    count = std::exchange(core_->inbox_count, 0);
    core_->inbox_filled.store(false, std::memory_order_relaxed);
  }
  // An acknowledgement is not answered: after a delivery of nothing else
  // the sends are most often a burst's, which goes best in the io thread's
  // writes. (The count is the sender's: this thread's.)
  bool answerable = count == 0;
  for (std::size_t i = 0; i < count && !answerable; ++i)
    answerable = events[i].kind != NetEvent::kFrame || events[i].bytes[routed_packet::kField10Offset] != kAck;
  if (answerable) core_->writes_at_once = Core::kWritesAtOnce;
  const bool outer = !delivering_;
  delivering_ = true;
  AddRef();  // a notifier may let the last other reference go
  if (INetNotifier* notifier = core_->notifier; notifier != nullptr && count > 0) notifier->OnDelivering();
  for (std::size_t i = 0; i < count; ++i) {
    const NetEvent& e = events[i];
    INetNotifier* notifier = core_->notifier;
    if (notifier == nullptr) break;
    switch (e.kind) {
      case NetEvent::kUp: notifier->OnLinkUp(e.link, e.dialled, e.text, e.port); break;
      case NetEvent::kFrame: notifier->OnLinkFrame(e.link, e.bytes, e.size); break;
      case NetEvent::kDown: notifier->OnLinkDown(e.link, e.text); break;
    }
  }
  std::uint64_t delivered = 0;
  if (took) {
    delivered = count * kEventCost + bytes.Held();
    bytes.Clear();
    // The room of a burst of events is not kept either.
    if (events.size() > kKeptEvents) {
      events.resize(kKeptEvents);
      events.shrink_to_fit();
    }
  }
  if (outer) delivering_ = false;
  if (outer && took) {
    // Back to the inbox when it has not grown meanwhile, so that it fills this room next.
    std::lock_guard lock(core_->mutex);
    if (core_->inbox_count == 0) {
      events.swap(core_->inbox);
      bytes.swap(core_->inbox_bytes_held);
    }
  }
  if (delivered > 0) {
    core_->inbox_bytes.fetch_sub(delivered, std::memory_order_relaxed);
    core_->Uncount(delivered);
  }
  if (core_->any_stalled.load(std::memory_order_relaxed) &&
      core_->any_stalled.exchange(false, std::memory_order_acq_rel))
    core_->loop->Post(Pooled([core = core_] { core->Resume(); }));
  if (core_->notifier != nullptr) core_->notifier->OnDelivered();
  if (outer && core_->batch_bytes > 0) WriteBatch();
  if (outer && flush_after_delivery_) {
    flush_after_delivery_ = false;
    core_->Flush();
  }
  if (more != nullptr) *more = core_->inbox_filled.load(std::memory_order_acquire) ? 1 : 0;
  Unref();
}

}  // namespace corekit::net
