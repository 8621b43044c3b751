#pragma once
// The network layer's own epoll reactor, under the pipes' sockets and the
// selector's wake. Each descriptor is registered once, edge-triggered, for
// input and output alike: a pass is one epoll_wait, with no re-arm and no
// read of the wake's counter, and a watcher reads a socket again only while
// its last read filled the room it had (a short read leaves the kernel's
// queue empty, and the next bytes raise a new edge). Handlers posted from
// any thread run on the reactor's thread after its wait, from an io_context
// that holds no descriptor (so running it asks no other reactor).
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace corekit::net {

class Reactor {
 public:
  class Watcher {
   public:
    // events: the epoll bits that came (EPOLLIN, EPOLLOUT, EPOLLERR, ...).
    virtual void OnReady(std::uint32_t events) = 0;

   protected:
    ~Watcher() = default;
  };

  Reactor();
  ~Reactor();
  Reactor(const Reactor&) = delete;
  Reactor& operator=(const Reactor&) = delete;

  // The reactor's thread only. Watches descriptor for input and output
  // until Forget, which must come before the descriptor closes; an event
  // already taken for a forgotten descriptor is not handed out. False when
  // the kernel refused.
  bool Watch(int descriptor, Watcher* watcher);
  void Forget(int descriptor);

  // From any thread: handler runs on the reactor's thread after a wait.
  template <class Handler>
  void Post(Handler&& handler) {
    asio::post(queue_, std::forward<Handler>(handler));
    posted_.fetch_add(1, std::memory_order_release);
    Wake();
  }
  // One wait of up to timeout_ms (0: none) that ends early when a watched
  // descriptor is ready or a Wake or a post comes, then what was posted,
  // the watchers of what is ready, and what they posted.
  void Run(std::uint32_t timeout_ms);
  // From any thread: ends the current wait, or else the next one.
  void Wake();
  // Runs what was posted until nothing is (a connection's last handlers).
  void Drain();

 private:
  struct Slot {
    Watcher* watcher = nullptr;
    std::uint32_t generation = 0;
  };
  void RunPosted();

  int epoll_ = -1;
  int wake_ = -1;  // an event descriptor, written by Wake and never read
  asio::io_context queue_{1};
  asio::executor_work_guard<asio::io_context::executor_type> queue_waits_;
  std::atomic<std::uint64_t> posted_{0};
  std::uint64_t ran_ = 0;  // posted_ as the last run of the queue saw it
  // The watchers by descriptor, each with a generation that an event must
  // match, so that a descriptor forgotten (or closed and reused) while its
  // event waits in a pass's list is passed over (the reactor's thread).
  std::vector<Slot> slots_;
  std::atomic<bool> wake_pending_{false};  // written, and its event not yet taken
  std::atomic<bool> waiting_{false};       // a pass is in (or entering) its wait
  std::atomic<bool> woken_{false};         // a Wake came since a wait last began
};

}  // namespace corekit::net
