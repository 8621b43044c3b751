#pragma once
// The process's event selector over the network layer's reactor: its wait
// is the reactor's wait, so the sockets of connections pumped by the
// selector's thread wake it directly, and a Wake from another thread is a
// write to an event descriptor that the reactor watches.
#include <cstdint>
#include <map>
#include <vector>

#include "corekit/event_selector.h"
#include "net/reactor.h"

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

  // The reactor whose wait the selector's passes are; sockets of connections
  // pumped on the selector's thread live on it.
  Reactor& Loop() { return reactor_; }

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
  // Sets earliest_due_ from the timers (after any of them changed).
  void FindEarliestDue();
  // due: where the ids of the timers due go.
  int FireDueTimers(std::vector<std::uint64_t>& due);

  Reactor reactor_;
  std::vector<IEventSelectorCallback*> callbacks_;
  std::vector<IEventSource*> sources_;
  // A pass's copies of the lists and its due timers, kept with their room.
  bool running_ = false;
  std::vector<IEventSelectorCallback*> callbacks_copy_;
  std::vector<IEventSource*> sources_copy_;
  std::vector<std::uint64_t> due_;
  std::map<std::uint64_t, Timer> timers_;
  std::uint32_t earliest_due_ = 0;  // of timers_, while there are any
  // Counts the changes of the callbacks and sources, so that a pass looks
  // up its copies' entries only once a list changed under it.
  std::uint64_t changes_ = 0;
  std::uint64_t next_timer_id_ = 1;
};

// Whether a selector is the registry's own (and so has a reactor).
Selector* AsOwnSelector(IEventSelector* selector);

}  // namespace corekit::net
