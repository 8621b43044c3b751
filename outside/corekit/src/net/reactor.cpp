#include "net/reactor.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <stdexcept>

namespace corekit::net {
namespace {

// The events one wait takes; the rest stay ready for the next.
constexpr int kEvents = 64;
// The wake's event carries no descriptor's slot.
constexpr std::uint64_t kWakeTag = ~std::uint64_t{0};

std::uint64_t Tag(int descriptor, std::uint32_t generation) {
  return static_cast<std::uint32_t>(descriptor) | std::uint64_t{generation} << 32;
}

}  // namespace

Reactor::Reactor() : queue_waits_(asio::make_work_guard(queue_)) {
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event event{};
  event.events = EPOLLIN | EPOLLET;
  event.data.u64 = kWakeTag;
  if (epoll_ < 0 || wake_ < 0 || ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event) != 0) {
    if (epoll_ >= 0) ::close(epoll_);
    if (wake_ >= 0) ::close(wake_);
    throw std::runtime_error("the network layer's reactor could not be made");
  }
}

Reactor::~Reactor() {
  queue_waits_.reset();
  ::close(wake_);
  ::close(epoll_);
}

bool Reactor::Watch(int descriptor, Watcher* watcher) {
  if (descriptor < 0) return false;
  if (static_cast<std::size_t>(descriptor) >= slots_.size()) slots_.resize(descriptor + 1);
  Slot& slot = slots_[descriptor];
  epoll_event event{};
  event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
  event.data.u64 = Tag(descriptor, ++slot.generation);
  if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, descriptor, &event) != 0) return false;
  slot.watcher = watcher;
  return true;
}

void Reactor::Forget(int descriptor) {
  if (descriptor < 0 || static_cast<std::size_t>(descriptor) >= slots_.size()) return;
  Slot& slot = slots_[descriptor];
  if (slot.watcher == nullptr) return;
  slot.watcher = nullptr;
  ++slot.generation;
  epoll_event ignored{};
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, descriptor, &ignored);
}

void Reactor::Run(std::uint32_t timeout_ms) {
  int timeout = 0;
  if (timeout_ms > 0) {
    // Either this sees a Wake's mark, or the Wake sees this wait and writes
    // the descriptor: a Wake while the thread is busy costs no call.
    waiting_.store(true, std::memory_order_seq_cst);
    if (!woken_.exchange(false, std::memory_order_seq_cst))
      timeout = timeout_ms > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(timeout_ms);
  }
  epoll_event events[kEvents];
  const int n = ::epoll_wait(epoll_, events, kEvents, timeout);
  if (timeout_ms > 0) waiting_.store(false, std::memory_order_relaxed);
  // What a Wake before this point asked for is this pass's: taken here, it
  // ends no later wait early (and what it published is seen from here on).
  woken_.exchange(false, std::memory_order_acq_rel);
  // What was posted before the descriptors got ready goes first (a link's
  // verdict before the next link's accept), what their watchers post after.
  RunPosted();
  for (int i = 0; i < n; ++i) {
    const std::uint64_t tag = events[i].data.u64;
    if (tag == kWakeTag) {
      wake_pending_.store(false, std::memory_order_release);
      continue;
    }
    const auto descriptor = static_cast<std::uint32_t>(tag);
    // An earlier watcher of the pass may have forgotten it.
    if (descriptor >= slots_.size()) continue;
    const Slot& slot = slots_[descriptor];
    if (slot.watcher == nullptr || slot.generation != static_cast<std::uint32_t>(tag >> 32)) continue;
    slot.watcher->OnReady(events[i].events);
  }
  RunPosted();
}

void Reactor::RunPosted() {
  const std::uint64_t posted = posted_.load(std::memory_order_acquire);
  if (posted == ran_) return;
  ran_ = posted;
  queue_.poll();
}

void Reactor::Drain() {
  queue_.restart();
  while (queue_.poll() > 0) {
  }
  ran_ = posted_.load(std::memory_order_acquire);
}

void Reactor::Wake() {
  woken_.store(true, std::memory_order_seq_cst);
  if (!waiting_.load(std::memory_order_seq_cst)) return;  // its next wait is cut short
  if (wake_pending_.exchange(true, std::memory_order_acq_rel)) return;
  // Edge-triggered: every write raises an event, so the counter is never
  // read (it would take 2^64 wakes to fill).
  const std::uint64_t one = 1;
  ssize_t n;
  do {
    n = ::write(wake_, &one, sizeof one);
  } while (n < 0 && errno == EINTR);
}

}  // namespace corekit::net
