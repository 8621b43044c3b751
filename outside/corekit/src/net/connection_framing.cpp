#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "net/connection_core.h"
#include "net/net_log.h"
#include "os/tick.h"

namespace corekit::net {

Link::~Link() {
  if (descriptor >= 0) ::close(descriptor);
}

void Link::OnReady(std::uint32_t events) { core.OnReady(shared_from_this(), events); }

void NetConnection::Core::OnReady(const std::shared_ptr<Link>& link, std::uint32_t events) {
  if (link->connecting) return Connected(link, events);
  if ((events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0) link->readable = true;
  // The end of the stream raises no edge of its own once it came with bytes:
  // it is read after them, however short their read.
  if ((events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0) link->hung_up = true;
  if (link->write_pending && (events & (EPOLLOUT | EPOLLHUP | EPOLLERR)) != 0) GoOnWriting(link);
  if (link->readable && !link->closed) StartRead(link);
}

void NetConnection::Core::StartRead(const std::shared_ptr<Link>& link) {
  for (;;) {
    if (link->awaiting_verdict || link->stalled || link->closed) return;
    const std::size_t capacity = link->reader.RoomCapacity();
    if (capacity > link->counted && !Fits(capacity - link->counted)) {
      Drop(link, "the connection's buffers are full");
      return;
    }
    std::size_t room = 0;
    std::uint8_t* p = link->reader.Room(&room);
    Recount(*link);
    // The room stays ready (and counted) until the next edge of input.
    if (!link->readable) return;
    ssize_t n;
    do {
      n = ::recv(link->descriptor, p, room, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      link->readable = false;
      return;
    }
    if (n <= 0) return ReadFailed(link, n == 0 ? "closed by the peer" : std::system_category().message(errno));
    // A short read emptied the kernel's queue: the next bytes raise an edge.
    if (static_cast<std::size_t>(n) < room && !link->hung_up) link->readable = false;
    link->reader.Commit(static_cast<std::size_t>(n));
    if (!TakeFrames(link)) return;
  }
}

void NetConnection::Core::Recount(Link& link) {
  const std::size_t capacity = link.reader.Capacity();
  if (capacity > link.counted) Count(capacity - link.counted);
  if (capacity < link.counted) Uncount(link.counted - capacity);
  link.counted = capacity;
}

void NetConnection::Core::ReadFailed(const std::shared_ptr<Link>& link, std::string reason) {
  const std::size_t pending = link->reader.Pending();
  if (pending > 0) {
    reason = "closed inside a frame (" + std::to_string(pending) + " bytes of it received)";
    LogBounded(LogLevel::warning, "link " + Name(*link) + " dropped: " + reason);
    dropped.fetch_add(1, std::memory_order_relaxed);
  }
  CloseLink(link->id, reason);
}

bool NetConnection::Core::TakeFrames(const std::shared_ptr<Link>& link) {
  // The frames of one read go to the inbox together, under one lock; they
  // stay where they are in the reader until its next Room, or in its block
  // when the inbox takes that whole.
  taking.clear();
  std::size_t taking_bytes = 0;
  Tally tally;
  const auto hand_over = [&] {
    tally.AddAloneTo(in);
    tally = Tally{};
    if (!taking.empty()) PushFrames(*link, taking, taking_bytes);
    taking.clear();
    taking_bytes = 0;
  };
  bool took = false;
  // An unproved link's frames count against its few a delivery; whether it
  // proved itself changes with the service's verdict only, not while its
  // frames are taken.
  const bool counts_frames = Unproved(*link);
  while (!link->awaiting_verdict) {
    const std::uint32_t whole = link->reader.WholeFrameSize();
    if (whole > 0 && !Fits(taking_bytes + whole + kEventCost)) {
      // Delivery frees the buffers again; with nothing waiting it cannot.
      if (taking.empty() && inbox_bytes.load(std::memory_order_relaxed) == 0) {
        Drop(link, "the connection's buffers are full");
        return false;
      }
      Stall(link);
      break;
    }
    // Input is read little ahead of its delivery: a stream of small frames
    // read as fast as it comes would hold its events by the hundred
    // thousand before the service saw the first.
    if (whole > 0 && (!taking.empty() || inbox_bytes.load(std::memory_order_relaxed) > 0) &&
        inbox_bytes.load(std::memory_order_relaxed) + taking_bytes + whole + kEventCost > kInboxAhead) {
      Stall(link);
      break;
    }
    if (whole > 0 && counts_frames && link->admitted && link->taken >= LinkBudgets::kUnprovedFrames) {
      Stall(link);
      break;
    }
    const std::uint8_t* frame = nullptr;
    std::uint32_t size = whole;
    const char* error = nullptr;
    // A whole frame is checked without being cut again; otherwise Next
    // tells whether more is needed or the stream is refused.
    const FrameReader::Status status =
        whole > 0 ? link->reader.TakeWhole(whole, &frame, &error) : link->reader.Next(&frame, &size, &error);
    if (status == FrameReader::Status::kNeedMore) break;
    if (status == FrameReader::Status::kError) {
      hand_over();
      Drop(link, error);
      return false;
    }
    took = true;
    if (counts_frames) ++link->taken;
    tally.Add(TypeIndex(frame), size + kPrefixSize);
    taking.emplace_back(frame, size);
    taking_bytes += size + kEventCost;
    if (!link->admitted) link->awaiting_verdict = true;
  }
  hand_over();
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

void NetConnection::Core::Stall(const std::shared_ptr<Link>& link) {
  link->stalled = true;
  stalled.push_back(link->id);
  any_stalled.store(true, std::memory_order_release);
}

void NetConnection::Core::Flush() {
  // Until nothing waits: what the sender adds meanwhile is this flush's too.
  for (;;) {
    const std::size_t n = waiting.load(std::memory_order_acquire);
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) sends.push_back(std::move(ring[ring_taken++ % kRing]));
    ring_head.store(ring_taken, std::memory_order_release);
    FlushSends();
    if (waiting.fetch_sub(n, std::memory_order_acq_rel) == n) return;
  }
}

void NetConnection::Core::FlushSends() {
  // A burst goes to one link: it is looked up once for its run of frames
  // (and again after a drop, which closes it).
  std::uint32_t run_id = 0;
  std::shared_ptr<Link> run;
  for (auto& [id, frame, written] : sends) {
    if (id != run_id || run == nullptr) {
      auto it = links.find(id);
      run_id = id;
      run = it != links.end() ? it->second : nullptr;
    }
    if (run == nullptr) continue;  // the service hears of the link's end
    const std::shared_ptr<Link>& link = run;
    // A frame its sender began to write had nothing of the link before it:
    // it goes first, at once.
    const std::size_t size = frame.size() - written;
    if (link->queued_bytes > 0 && !Fits(size)) {
      Drop(link, "the connection's buffers are full");
      run = nullptr;
      continue;
    }
    Count(size);
    const std::uint64_t budget = SendBudget(*link);
    if (link->held.empty() && (link->queued_bytes == 0 || link->queued_bytes + size <= budget)) {
      link->queued_bytes += size;
      if (link->queue.empty()) link->head_written = written;
      link->queue.push_back(std::move(frame));
      // Written once the whole outbox is queued, so that a burst goes in one write.
      if (!link->write_pending && link->queue.size() == 1) to_write.push_back(link);
      continue;
    }
    // A burst waits for its reader, who is seen to read by the writes'
    // progress (Upkeep); a link that has not proved itself gets no credit
    // (one whose verdict is on its way is judged when it comes).
    if (link->admitted && !link->proved) {
      Uncount(size);
      Drop(link, "over " + std::to_string(budget) + " bytes wait to be sent");
      run = nullptr;
      continue;
    }
    link->held_bytes += size;
    link->held.push_back(std::move(frame));
  }
  sends.clear();
  if (sends.capacity() > kKeptSends) std::vector<Outgoing>().swap(sends);
  for (const std::shared_ptr<Link>& link : to_write)
    if (!link->write_pending && links.count(link->id) != 0) StartWrite(link);
  to_write.clear();
}

void NetConnection::Core::StartWrite(const std::shared_ptr<Link>& link) {
  // A loop rather than a call from each write's end: a long burst to a fast reader
  // would otherwise nest a call per write.
  while (WriteSome(link)) {
  }
}

bool NetConnection::Core::WriteSome(const std::shared_ptr<Link>& link) {
  link->write_buffer.clear();
  link->written.clear();
  std::size_t copied = 0;  // let go of together, after the loop
  // A frame alone (an answer, most often) is written from where it lies, as
  // a long one is: only frames that go together are copied.
  const bool alone = link->queue.size() == 1;
  for (WireFrame& f : link->queue) {
    const std::uint32_t from = std::exchange(link->head_written, 0);
    const std::size_t size = f.size() - from;
    if (!link->written.empty() && link->write_buffer.size() + size > kMaxWriteBytes) break;
    link->written.emplace_back(TypeIndex(f.data() + kPrefixSize), size);
    ++copied;
    if (alone || size >= kMaxWriteBytes) {
      link->long_frame = std::move(f);
      link->long_from = from;
      break;
    }
    link->write_buffer.insert(link->write_buffer.end(), f.data() + from, f.data() + f.size());
  }
  link->queue.pop_front(copied);
  if (link->written.empty()) return false;
  const std::uint8_t* bytes = link->long_frame ? link->long_frame.data() + link->long_from : link->write_buffer.data();
  const std::size_t size = link->long_frame ? link->long_frame.size() - link->long_from : link->write_buffer.size();
  ssize_t n;
  do {
    n = ::send(link->descriptor, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  if (n > 0 && static_cast<std::size_t>(n) == size) {
    link->long_frame.Reset();
    return Wrote(*link);
  }
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
    link->long_frame.Reset();
    CloseLink(link->id, "sending failed: " + std::system_category().message(errno));
    return false;
  }
  const std::size_t taken = n > 0 ? static_cast<std::size_t>(n) : 0;
  // The write's time to finish runs from here: one that went whole at once
  // never needs it.
  link->progress_since = os::GetTickCount();
  link->write_pending = true;
  link->write_at = bytes + taken;
  link->write_left = size - taken;
  return false;
}

void NetConnection::Core::GoOnWriting(const std::shared_ptr<Link>& link) {
  ssize_t n;
  do {
    n = ::send(link->descriptor, link->write_at, link->write_left, MSG_DONTWAIT | MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (n < 0) {
    link->write_pending = false;
    link->long_frame.Reset();
    CloseLink(link->id, "sending failed: " + std::system_category().message(errno));
    return;
  }
  link->write_at += n;
  link->write_left -= static_cast<std::size_t>(n);
  if (link->write_left > 0) return;
  link->write_pending = false;
  link->long_frame.Reset();
  if (Wrote(*link)) StartWrite(link);
}

std::size_t NetConnection::Core::WriteNow(const Backlog& backlog, const std::uint8_t* bytes, std::size_t size) {
  std::lock_guard lock(mutex);
  if (backlog.gone.load(std::memory_order_relaxed)) return 0;
  const int descriptor = backlog.descriptor.load(std::memory_order_relaxed);
  ssize_t n;
  do {
    n = ::send(descriptor, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  // Refused (would block, or the link failed): the io thread's write tries
  // again, and closes the link on a failure.
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void NetConnection::Core::Begun(const std::uint8_t* frame, std::size_t written) {
  if (written == 0) return;
  out[TypeIndex(frame + kPrefixSize)].bytes.fetch_add(written, std::memory_order_relaxed);  // the rest counts the frame
  begun_by_senders.fetch_add(1, std::memory_order_relaxed);
}

bool NetConnection::Core::Wrote(Link& link) {
  std::size_t bytes = 0;
  Tally tally;
  for (const auto& [type, size] : link.written) {
    tally.Add(type, size);
    bytes += size;
  }
  tally.AddTo(out);
  link.written.clear();
  link.queued_bytes -= bytes;
  Uncount(bytes);
  if (link.backlog != nullptr)
    link.backlog->done.store(link.backlog->done.load(std::memory_order_relaxed) + bytes, std::memory_order_release);
  // What waited joins the queue as far as the budget allows.
  const std::uint64_t budget = SendBudget(link);
  while (!link.held.empty() && (link.queued_bytes == 0 || link.queued_bytes + link.held.front().size() <= budget)) {
    const std::size_t size = link.held.front().size();
    link.held_bytes -= size;
    link.queued_bytes += size;
    link.queue.push_back(std::move(link.held.front()));
    link.held.pop_front();
  }
  // A long frame's buffer is not kept for the next write.
  if (link.write_buffer.capacity() > 2 * kMaxWriteBytes) std::vector<std::uint8_t>().swap(link.write_buffer);
  return !link.queue.empty();
}

}  // namespace corekit::net
