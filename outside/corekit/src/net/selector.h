#pragma once
// The process's event selector over an Asio io_context: its wait is the
// context's wait, so the sockets of connections pumped by the selector's
// thread wake it directly, and a Wake from another thread is a write to an
// event descriptor that the context watches.
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "corekit/event_selector.h"

namespace corekit::net {

class Selector final : public IEventSelector {
 public:
  Selector();
  int Run(std::uint32_t wait_ms) override;
  void AddCallback(IEventSelectorCallback* callback, int reserved) override;
  void RemoveCallback(IEventSelectorCallback* callback) override;
  void AddSource(IEventSource* source, int reserved) override;
  void RemoveSource(IEventSource* source) override;
  std::uint64_t AddRepeatingTimer(std::uint32_t period_ms, int group, ITimerCallback* callback,
                                  void* user_data) override;
  void RemoveTimer(std::uint64_t id) override;
  void Wake() override;

  // The context whose wait the selector's passes are; sockets of connections
  // pumped on the selector's thread live on it.
  asio::io_context& Io() { return io_; }

 private:
  struct Timer {
    std::uint32_t period;
    std::uint32_t due;
    int group;
    ITimerCallback* callback;
    void* user_data;
  };
  // Milliseconds until the earliest timer is due (0 when one is), capped at cap.
  std::uint32_t UntilNextTimer(std::uint32_t now, std::uint32_t cap) const;
  // due: where the ids of the timers due go.
  int FireDueTimers(std::vector<std::uint64_t>& due);
  void AwaitWake();

  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> keep_waiting_;
  // A wake is a write to this descriptor, without the context's lock: a
  // post would hold it while interrupting the wait, and the woken thread,
  // reaching for it at once, would sleep again until it is let go.
  asio::posix::stream_descriptor wake_;
  std::uint64_t wake_count_ = 0;
  std::atomic<bool> wake_pending_{false};  // written and not yet read
  std::atomic<bool> waiting_{false};       // a pass is in (or entering) its wait
  std::atomic<bool> woken_{false};         // a Wake came since a wait last began
  std::vector<IEventSelectorCallback*> callbacks_;
  std::vector<IEventSource*> sources_;
  // A pass's copies of the lists and its due timers, kept with their room.
  bool running_ = false;
  std::vector<IEventSelectorCallback*> callbacks_copy_;
  std::vector<IEventSource*> sources_copy_;
  std::vector<std::uint64_t> due_;
  std::map<std::uint64_t, Timer> timers_;
  std::uint64_t next_timer_id_ = 1;
};

// Whether a selector is the registry's own (and so has an io_context).
Selector* AsOwnSelector(IEventSelector* selector);

}  // namespace corekit::net
