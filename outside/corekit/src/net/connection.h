#pragma once
// A connection: the TCP links of one service. Socket work runs on one
// reactor (net/reactor.h) at a time: its own, pumped by a back thread
// (poller) or by ProcessIO, or the selector's when its poller is added to
// the registry's selector before any socket exists. What the links receive is queued and
// handed to the notifier by Deliver, on the selector's thread; the service
// asks for dials, sends and closes from that thread. Reference-counted: the
// module's reference (Release), the service's and a back thread's.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "corekit/net_connection.h"
#include "net/budgets.h"
#include "net/event_bytes.h"
#include "net/notifier.h"
#include "net/wire_frame.h"

namespace corekit::net {

struct NetEvent;
struct Backlog;
class Reactor;

class NetConnection final : public INetConnection, public INetPoller, public INetMessageQueue {
 public:
  NetConnection(INetNotifier* notifier, std::uint32_t buffer_size, bool relay);

  INetPoller* GetPoller() override { return this; }
  INetMessageQueue* GetMessageQueue() override { return this; }
  void ThreadBegin() override;
  void ThreadEnd() override;
  bool IsRunning() override;
  bool Listen(std::uint32_t port, int backlog, IConnectParam* param) override;
  std::uint32_t GetListenPort() override;
  void UpdateStats(int flags) override;
  void FillStats(NetStats* stats) override;
  void Release() override;

  void OnAttach(IEventSelector* selector) override;
  void OnDetach(IEventSelector* selector) override;
  void OnSelect() override;
  void Begin() override;
  void Wait(std::uint32_t timeout_ms) override;
  void End() override;

  void ProcessIO(char* more) override;
  void Deliver(char* more) override;

  // The service's side, on the selector's thread.
  void AddRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
  void Unref();
  void SetNotifier(INetNotifier* notifier);
  // Which selector to wake when input arrives on another thread.
  void SetWaker(IEventSelector* selector);
  // Whether the connection's poller is a source of selector (non-null),
  // delivering at its turn in every pass.
  bool IsSourceOf(const IEventSelector* selector) const { return selector != nullptr && attached_ == selector; }
  bool Relay() const;
  // Starts dialling; the link's id comes back at once, its OnLinkUp (or, on
  // failure, its OnLinkDown alone) later.
  std::uint32_t Dial(const std::string& host, std::uint16_t port);
  // Whether link is still under its budget with frame (HasRoom). A send
  // takes a lock only to find a link other than the last one sent to, or
  // to write its frame itself. Where a back thread pumps the sockets, the
  // first two frames sent after a delivery to a link with nothing waiting
  // are written by the caller, as far as the socket takes them at once; the
  // rest of such a burst is written by the caller too, 48 KiB at a time and
  // what is left at the next delivery (the selector's next pass, whose wait
  // the send cuts short); frames to a link with something waiting, and
  // what the socket did not take, by the io thread. Where
  // the selector's thread pumps them, what a delivery sends is written in
  // one go when it ends, and the first two sends after a delivery that find
  // nothing waiting write what waits at once; later ones, in the next pass.
  // A delivery that hands over acknowledgements alone owes no answer: the
  // sends after it are left to the io thread.
  bool Send(std::uint32_t link, WireFrame frame);
  // Whether bytes more fit in what may wait to be written on link (a link
  // not up has room; bytes 0: whether it is under its budget).
  bool HasRoom(std::uint32_t link, std::size_t bytes = 0);
  // The same for an answer the peer asked for (a ping's): whatever it
  // proved, a link holds no more of them than a few frames, an unproved
  // link's budget, so that a peer that asks and never reads costs that much.
  bool HasRoomForAnswer(std::uint32_t link, std::size_t bytes);
  // Holds the sender back while link is over its budget: a task of the
  // registry's scheduler sleeps from pass to pass; the thread of a
  // connection a back thread pumps waits, running the selector's reactor
  // meanwhile when it is the registry's own, so that a peer in this process
  // reads. A sender on the thread the sockets run on goes on at once (the
  // frames wait), so that its other links do not wait with it. Ends too
  // when the link closes or the connection stops.
  void AwaitRoom(std::uint32_t link, IEventSelector* selector);
  void Close(std::uint32_t link, const std::string& reason);
  void CloseAll(const std::string& reason);
  // The budgets its links are held to from now on; closes the links whose
  // frame (or hello) is late at now.
  void Upkeep(std::uint32_t now, const LinkBudgets& budgets);
  // The service's verdict on a link's hello: its frames up to max_frame are
  // read from now on; proved: the link proved itself (or was not asked to).
  void Admit(std::uint32_t link, std::uint32_t max_frame, bool proved);
  // The bytes held for the links now, the most held at once, and the
  // accepts that failed (the tests' view of the budgets).
  std::uint64_t BufferedBytes() const;
  std::uint64_t PeakBufferedBytes() const;
  std::uint32_t AcceptFailures() const;
  // The frames whose sender wrote only their first part, leaving the rest
  // to the io thread (the tests' view of the write from Send).
  std::uint32_t FramesBegunBySenders() const;
  // The events kept for the next hand-over, with their buffers' room.
  std::size_t KeptEventBytes();
  // The next n accepts fail as they do when descriptors have run out (the
  // connection waiting stays pending).
  void FailAccepts(std::uint32_t n);

  // Connections not yet freed, in the process.
  static int LiveCount();
  // The process is ending: every connection a back thread still pumps stops,
  // as the end of a process stops its threads, so that they end soon.
  static void StopBackThreads();

  class Core;

 private:
  ~NetConnection();
  // The reactor sockets are made on, chosen for good by the first socket.
  Reactor& Loop();
  // The backlog of the link sent to, kept from one send to the next while
  // the link stays; null while the link is not up.
  Backlog* BacklogOf(std::uint32_t link);
  Backlog* LookUpBacklog(std::uint32_t link);  // the part of BacklogOf that most sends skip
  bool HasRoomUnder(std::uint32_t link, std::size_t bytes, std::uint64_t cap);
  // Hands a frame to the io thread (its first written bytes already
  // written by the sender): whether the link is under its budget.
  bool Enqueue(std::uint32_t link, Backlog* backlog, WireFrame frame, std::uint32_t written);
  // Writes the sender's batch as far as the socket takes it at once; the
  // rest goes to the io thread, frame by frame. Whether the link has room.
  bool WriteBatch();
  // Deliver's work, into the lists given: the connection's own, or a
  // nested delivery's.
  void DeliverWith(std::vector<NetEvent>& events, EventBytes& bytes, char* more);

  std::atomic<int> refs_{1};
  std::unique_ptr<Reactor> own_;
  std::shared_ptr<Core> core_;
  IEventSelector* attached_ = nullptr;
  std::atomic<bool> back_thread_{false};
  bool sockets_made_ = false;
  // The events of the delivery under way (the selector's thread).
  std::vector<NetEvent> delivered_;
  EventBytes delivered_bytes_;
  bool delivering_ = false;
  bool flush_after_delivery_ = false;  // the delivery sent on sockets the selector's thread runs
  std::uint32_t backlog_link_ = 0;     // the sender's
  std::shared_ptr<Backlog> backlog_;
  // Its bytes written, as last read: they only grow, so that what it says
  // waits is never less than what does, and the io thread's count is read
  // again only when the link seems over its budget.
  std::uint64_t backlog_done_ = 0;
  std::mutex stats_mutex_;
  NetStats snapshot_;
  LinkBudgets budgets_ = LinkBudgets::Of(DefaultPipeConfig());  // the last upkeep's (the selector's thread)
};

}  // namespace corekit::net
