#pragma once
// The inside of a connection, shared by the files of its three jobs:
//   connection_admission.cpp  which links come up and stay: accepting,
//                             dialling, the hello's verdict, the time
//                             limits and the budgets, closing;
//   connection_framing.cpp    the bytes of a link: frames cut from what it
//                             reads, its send queue written;
//   connection_delivery.cpp   the hand-over of what the links received to
//                             the service, on the selector's thread.
// Everything of Core but the atomics and the hand-over under its mutex
// belongs to the thread running its reactor.
#include <algorithm>
#include <asio/ip/tcp.hpp>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/budgets.h"
#include "net/connection.h"
#include "net/event_bytes.h"
#include "net/fifo.h"
#include "net/frame.h"
#include "net/reactor.h"
#include "net/repeat_log.h"
#include "net/wire_frame.h"

namespace corekit::net {

struct NetEvent {
  enum Kind : std::uint8_t { kUp, kFrame, kDown } kind = kUp;
  std::uint32_t link = 0;
  bool dialled = false;
  std::uint16_t port = 0;
  std::string text;  // the far address (up) or the reason (down)
  // The frame, in the EventBytes of the event's list.
  const std::uint8_t* bytes = nullptr;
  std::uint32_t size = 0;
};

inline constexpr std::size_t kTypes = 4;
// What a link writes at once, at most (a longer frame goes alone).
inline constexpr std::size_t kMaxWriteBytes = 64 << 10;
// What a read of a link that proved itself may take at once: a stream of
// small frames then costs a system call for many of them. A link that has
// not proved itself reads no more than its frame under way needs and a page.
inline constexpr std::uint32_t kProvedReadRoom = 64 << 10;
// What an event costs beside its bytes, as the buffers' total counts it.
inline constexpr std::size_t kEventCost = sizeof(NetEvent);
// The events' cost (bytes and kEventCost each) that may wait in the inbox
// before reading pauses until the next delivery (one frame always goes).
inline constexpr std::size_t kInboxAhead = 1 << 20;
// The frames' bytes of one read from which the reader's block goes to the
// inbox whole rather than the frames copied: past them a copy costs more
// than the block's room left unused.
inline constexpr std::size_t kHandOverBytes = 4096;
// The events and the outbox entries kept for the next hand-over: past them
// the memory of a burst goes back once it is delivered.
inline constexpr std::size_t kKeptEvents = 1024;
inline constexpr std::size_t kKeptSends = 4096;

struct Counter {
  std::atomic<std::uint64_t> frames{0}, bytes{0};
  void Add(std::uint64_t n) { Add(1, n); }
  void Add(std::uint64_t count, std::uint64_t n) {
    frames.fetch_add(count, std::memory_order_relaxed);
    bytes.fetch_add(n, std::memory_order_relaxed);
  }
};

// The frames and bytes of a run of frames by type, added to the counters at
// once.
struct Tally {
  std::uint64_t frames[kTypes] = {}, bytes[kTypes] = {};
  void Add(std::size_t type, std::uint64_t n) {
    ++frames[type];
    bytes[type] += n;
  }
  void AddTo(Counter (&counters)[kTypes]) const {
    for (std::size_t t = 0; t < kTypes; ++t)
      if (frames[t] > 0) counters[t].Add(frames[t], bytes[t]);
  }
  // The same for counters that one thread alone adds to (what the reactor's
  // thread reads): no locked instruction, the readers still see whole values.
  void AddAloneTo(Counter (&counters)[kTypes]) const {
    for (std::size_t t = 0; t < kTypes; ++t) {
      if (frames[t] == 0) continue;
      Counter& c = counters[t];
      c.frames.store(c.frames.load(std::memory_order_relaxed) + frames[t], std::memory_order_relaxed);
      c.bytes.store(c.bytes.load(std::memory_order_relaxed) + bytes[t], std::memory_order_relaxed);
    }
  }
};

inline std::size_t TypeIndex(const std::uint8_t* frame) {
  const std::size_t type = frame[routed_packet::kField10Offset];
  return type >= 1 && type <= kTypes ? type - 1 : 0;
}

inline bool Elapsed(std::uint32_t now, std::uint32_t since, std::uint32_t period) {
  const auto gone = static_cast<std::int32_t>(now - since);
  return gone >= 0 && static_cast<std::uint32_t>(gone) >= period;
}

// Per link, the bytes handed to Send and not yet written (sent - done, each
// counted by one thread alone, so that neither takes a lock or a locked
// instruction per frame), the budget they are held to, and its socket: the
// sender's view of the send queue. The sender keeps the one it sends to at
// hand; gone is set, under the connection's mutex, before the socket closes.
struct Backlog {
  std::atomic<std::uint64_t> sent{0};  // the sender's thread
  std::atomic<std::uint64_t> limit{0};
  std::atomic<int> descriptor{-1};
  std::atomic<bool> gone{false};
  // The io thread's, apart from what the sender reads at every send.
  alignas(64) std::atomic<std::uint64_t> done{0};
  std::uint64_t Bytes() const { return sent.load(std::memory_order_relaxed) - done.load(std::memory_order_acquire); }
};

// A link's socket, watched by its connection's reactor from its dial (or
// accept) until it closes.
struct Link final : Reactor::Watcher, std::enable_shared_from_this<Link> {
  Link(NetConnection::Core& owner, std::uint32_t link_id, bool was_dialled, std::uint32_t keep, std::uint32_t max_frame)
      : core(owner), id(link_id), dialled(was_dialled), reader(keep, max_frame) {}
  ~Link();
  void OnReady(std::uint32_t events) override;
  NetConnection::Core& core;
  std::uint32_t id;
  bool dialled;
  std::uint32_t up_since = 0;
  std::string address;
  std::uint16_t port = 0;
  int descriptor = -1;
  bool closed = false;
  // Until the dial's connect ends: the addresses left to try, and the last failure.
  bool connecting = false;
  std::vector<asio::ip::tcp::endpoint> endpoints;
  std::size_t next_endpoint = 0;
  std::error_code dial_error;
  // The kernel may hold bytes not read yet: set by an edge of input, cleared
  // by a read that did not fill its room.
  bool readable = false;
  bool hung_up = false;  // the far end closed, or the socket failed
  FrameReader reader;
  std::size_t counted = 0;  // the reader's capacity, as counted in the connection's buffers
  // Until its service admits it, a link hands out its first frame (the
  // hello) and then is not read until the service's verdict, which also
  // says whether it proved itself.
  bool admitted = false;
  bool proved = false;
  bool awaiting_verdict = false;
  bool stalled = false;     // not read while deliveries fill the buffers
  std::uint32_t taken = 0;  // frames handed to the inbox since the last delivery, while unproved
  // Since when a frame (or, before the first, the hello) is awaited.
  bool timing = false;
  std::uint32_t frame_since = 0;
  Fifo<WireFrame> queue;         // the frames waiting
  std::size_t queued_bytes = 0;  // waiting and being written
  // Frames sent while the queue was at its budget, in order after it; they
  // join it as writes make room.
  Fifo<WireFrame> held;
  std::size_t held_bytes = 0;
  std::uint32_t progress_since = 0;  // when the socket took only a part of the write under way
  // The bytes of the queue's first frame already written by its sender
  // (WriteNow), which the next write leaves out.
  std::uint32_t head_written = 0;
  // The write under way: the frames copied one after the other (or a long
  // frame alone, from long_from on), and the type and size of each; while
  // the socket took only a part, the rest waits for its next edge of room.
  bool write_pending = false;
  std::vector<std::uint8_t> write_buffer;
  WireFrame long_frame;
  std::uint32_t long_from = 0;
  const std::uint8_t* write_at = nullptr;
  std::size_t write_left = 0;
  std::vector<std::pair<std::size_t, std::size_t>> written;
  std::shared_ptr<Backlog> backlog;  // once the link is up
};

// The part of a connection that its pending socket operations keep alive.
class NetConnection::Core : public std::enable_shared_from_this<Core> {
 public:
  Core(Reactor* reactor, INetNotifier* to, std::uint32_t keep_bytes, bool relays)
      : loop(reactor), notifier(to), keep(keep_bytes), relay(relays) {}
  ~Core();

  Reactor* loop;
  INetNotifier* notifier;  // the selector's thread only
  const std::uint32_t keep;
  const bool relay;
  std::atomic<bool> running{true};
  // The selector to wake when input is queued, with its low bit set when
  // that selector runs this connection's reactor (no wake is owed then):
  // one word, so that a back thread reads the two together.
  std::atomic<std::uintptr_t> waker{0};
  std::atomic<std::uint32_t> next_link{1};
  std::atomic<std::uint32_t> listen_port{0};

  Counter in[kTypes], out[kTypes];  // in: added to by the reactor's thread alone
  std::atomic<std::uint32_t> open_links{0}, dropped{0}, connect_failures{0}, accept_failures{0};
  std::atomic<std::int64_t> accepted{0};
  // The bytes held for the links: receive buffers, frames waiting in the
  // inbox, send queues.
  std::atomic<std::uint64_t> buffered{0}, peak{0}, inbox_bytes{0};
  std::atomic<bool> any_stalled{false};
  std::atomic<std::uint32_t> failing_accepts{0};   // the tests' accept failures still to come
  std::atomic<std::uint32_t> begun_by_senders{0};  // frames a sender wrote a part of (WriteNow)

  // Cross-thread hand-over.
  std::mutex mutex;
  std::vector<NetEvent> inbox;  // the events waiting: inbox[0, inbox_count)
  std::size_t inbox_count = 0;
  // Whether inbox_count is above 0, as last set under the mutex: a delivery
  // sees without it that nothing waits (most passes).
  std::atomic<bool> inbox_filled{false};
  EventBytes inbox_bytes_held;  // their frames
  struct Outgoing {
    std::uint32_t link;
    WireFrame frame;
    std::uint32_t written;  // its first bytes, written by its sender
  };
  // The outbox: a ring the one sender fills and the io thread empties,
  // without a lock. waiting counts what the sender added and the io thread
  // has not taken; whoever raises it from 0 owes the flush (posts it, or
  // runs it where the sockets run on the sender's thread), and a flush
  // goes on until it brings it back to 0, so that no send waits unseen.
  static constexpr std::size_t kRing = 2048;
  std::unique_ptr<Outgoing[]> ring = std::make_unique<Outgoing[]>(kRing);
  alignas(64) std::atomic<std::size_t> waiting{0};
  alignas(64) std::atomic<std::size_t> ring_head{0};  // the io thread's next, for the sender to see room
  std::size_t ring_taken = 0;                         // the io thread's next
  alignas(64) std::size_t ring_tail = 0;              // the sender's next
  std::size_t ring_head_seen = 0;                     // the sender's last look at ring_head
  // The io thread's from here on, on lines of their own.
  alignas(64) std::vector<Outgoing> sends;      // what the io thread took of the outbox
  std::vector<std::shared_ptr<Link>> to_write;  // the links a flush starts writing
  // The links' backlogs by id, for the sender to find a link's (under the
  // mutex). The entry goes before the socket closes.
  std::unordered_map<std::uint32_t, std::shared_ptr<Backlog>> backlogs;
  // How many more Sends to a link with nothing waiting write their frame
  // themselves (where a back thread pumps the sockets): a few a delivery,
  // so that an answer, and the acknowledgement the delivery may owe before
  // it, go out without waking the back thread, while the frames of a burst
  // still go in one write from it.
  static constexpr std::uint8_t kWritesAtOnce = 2;
  std::uint8_t writes_at_once = kWritesAtOnce;
  // The sender's batch (where a back thread pumps the sockets): the frames
  // of a burst to a link with nothing waiting elsewhere, copied one after
  // the other and written by the sender itself once kBatchBytes are in, or
  // at its next delivery. Frames handed to the io thread are read there, on
  // another processor, and each such frame's buffer costs its sender a wait
  // for the cache line back when it is filled again; the batch stays with
  // the sender's processor.
  static constexpr std::size_t kBatchBytes = 48 << 10;
  std::vector<std::uint8_t> batch;  // its room; the frames are its first batch_bytes
  std::size_t batch_bytes = 0;
  std::vector<std::uint32_t> batch_sizes;  // of its frames, in order
  std::uint32_t batch_link = 0;
  // Adds a frame to the batch: a burst's frames come by the ten thousand,
  // and a vector's insert costs more than the copy.
  void Batch(const WireFrame& frame) {
    const std::size_t size = frame.size();
    if (batch_bytes + size > batch.size()) GrowBatch(size);
    std::memcpy(batch.data() + batch_bytes, frame.data(), size);
    batch_bytes += size;
    batch_sizes.push_back(static_cast<std::uint32_t>(size));
  }
  void GrowBatch(std::size_t more);

  // The io thread only.
  LinkBudgets budgets = LinkBudgets::Of(DefaultPipeConfig());
  // The listening socket and the timer of the wait after a failed accept,
  // each watched by the reactor while it is open.
  struct Descriptor final : Reactor::Watcher {
    Descriptor(Core& owner, void (Core::*on_ready)()) : core(owner), ready(on_ready) {}
    void OnReady(std::uint32_t) override { (core.*ready)(); }
    Core& core;
    void (Core::*ready)();
    int descriptor = -1;
  };
  Descriptor acceptor{*this, &Core::StartAccept};
  Descriptor accept_timer{*this, &Core::AcceptWaited};
  std::uint32_t accept_delay = 0;                        // ms; 0 while accepting works
  bool accept_waiting = false;                           // for the timer, after a failed accept
  std::map<std::uint32_t, std::shared_ptr<Link>> links;  // by id: the oldest first
  std::map<std::uint32_t, std::shared_ptr<Link>> dialling;
  std::uint32_t unproved = 0;  // accepted links not proved yet
  std::vector<std::uint32_t> stalled;
  std::vector<std::pair<const std::uint8_t*, std::uint32_t>> taking;  // TakeFrames' frames of one read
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

  // Delivery (connection_delivery.cpp).
  // Queues an event for the selector's thread. The inbox's events are kept
  // from one delivery to the next, so that their buffers are filled again
  // rather than made anew.
  void Push(NetEvent::Kind kind, std::uint32_t link, bool dialled, std::uint16_t port, std::string_view text,
            const std::uint8_t* bytes = nullptr, std::size_t size = 0);
  // The frames of one read of link, together (cost: their bytes and
  // kEventCost each). The frames of a long read go in the reader's block,
  // which the inbox takes whole while the reader goes on in another.
  void PushFrames(Link& link, const std::vector<std::pair<const std::uint8_t*, std::uint32_t>>& frames,
                  std::size_t cost);
  void WakeSelector();
  // Sets the waker, telling once whether it runs this connection's reactor.
  void SetWaker(IEventSelector* selector);
  IEventSelector* Waker() const {
    return reinterpret_cast<IEventSelector*>(waker.load(std::memory_order_acquire) & ~std::uintptr_t{1});
  }
  void Resume();

  // Admission (connection_admission.cpp).
  // Takes a listening socket made on the caller's thread (the one before it closes).
  void TakeAcceptor(int descriptor);
  // Accepts every connection waiting.
  void StartAccept();
  // Out of descriptors, most often: the pending connection stays, so
  // accepting again at once would only fail again, as fast as it can.
  void AcceptFailed(std::error_code ec);
  void AcceptWaited();
  void Accepted(int descriptor);
  // Closes the oldest accepted link that has not proved itself; false when
  // there is none.
  bool MakeRoom();
  static bool Unproved(const Link& link) { return !link.dialled && !link.proved; }
  void Up(const std::shared_ptr<Link>& link);
  void Dial(std::uint32_t id, const std::string& host, std::uint16_t port);
  // Connects to the dial's next address; its link says when it ends.
  void ConnectNext(const std::shared_ptr<Link>& link);
  void Connected(const std::shared_ptr<Link>& link, std::uint32_t events);
  void DialFailed(const std::shared_ptr<Link>& link, std::error_code ec);
  void Admit(std::uint32_t id, std::uint32_t max_frame, bool proved);
  // Closes the links that are late: with a frame (or the hello), or with
  // their writes.
  void Upkeep(std::uint32_t now, const LinkBudgets& b);
  // The senders' view of the link's budget and socket, as they stand now.
  void SetBacklogLimit(Link& link);
  // The sender's side of the outbox: false when the ring is full.
  bool TryPut(Outgoing& outgoing) {
    // The io thread's mark is read again only when the ring seems full.
    if (ring_tail - ring_head_seen == kRing) {
      ring_head_seen = ring_head.load(std::memory_order_acquire);
      if (ring_tail - ring_head_seen == kRing) return false;
    }
    ring[ring_tail++ % kRing] = std::move(outgoing);
    return true;
  }
  // Closes a link for what it did, with a line that says so.
  void Drop(const std::shared_ptr<Link>& link, const std::string& why);
  void CloseLink(std::uint32_t id, const std::string& reason);
  void CloseEverything(const std::string& reason);

  // Framing (connection_framing.cpp).
  // The link's readiness, as its edges tell it.
  void OnReady(const std::shared_ptr<Link>& link, std::uint32_t events);
  // Makes the reader's room ready and, while the kernel may hold bytes for
  // it, reads them into it and takes their frames.
  void StartRead(const std::shared_ptr<Link>& link);
  // The reader's capacity as counted now.
  void Recount(Link& link);
  void ReadFailed(const std::shared_ptr<Link>& link, std::string reason);
  // Hands the link's whole frames to the inbox; false when it was closed.
  // A link that has not proved itself hands a few frames per delivery.
  bool TakeFrames(const std::shared_ptr<Link>& link);
  // The link is not read until the next delivery.
  void Stall(const std::shared_ptr<Link>& link);
  // Queues what the outbox holds, and what it gets meanwhile, on the links.
  void Flush();
  void FlushSends();
  // Everything waiting goes in one write (up to kMaxWriteBytes), copied
  // into the link's write buffer: one system call for many small frames. A
  // longer frame is written alone, from where it lies.
  void StartWrite(const std::shared_ptr<Link>& link);
  // One write of what waits (see StartWrite): true when it went whole at
  // once and more waits, false when nothing waits or the rest waits for room.
  bool WriteSome(const std::shared_ptr<Link>& link);
  // The rest of a write the socket took only a part of, once it has room.
  void GoOnWriting(const std::shared_ptr<Link>& link);
  // Accounts for the write that ended and lets held frames join the queue;
  // whether anything waits to be written.
  bool Wrote(Link& link);
  // A sender's write to a link with nothing waiting (under the mutex, so
  // that the socket stays open meanwhile), as much as the socket takes
  // without waiting: the bytes written.
  std::size_t WriteNow(const Backlog& backlog, const std::uint8_t* bytes, std::size_t size);
  // Counts the first written bytes of a frame its sender began (the io
  // thread counts the frame when it has written the rest).
  void Begun(const std::uint8_t* frame, std::size_t written);
  // The bytes a link may have waiting to be written: an unproved one gets
  // its hello's answer, pings and refusals, no more.
  std::uint64_t SendBudget(const Link& link) const {
    return link.proved ? budgets.send_queue : std::min<std::uint64_t>(budgets.send_queue, budgets.UnprovedQueue());
  }

  static std::string Name(const Link& link) { return link.address + ":" + std::to_string(link.port); }
};

}  // namespace corekit::net
