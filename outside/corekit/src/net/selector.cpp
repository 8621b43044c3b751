/*
 * Runs one thread's event pass in a fixed order: callbacks, then the reactor's wait, then the
 * timers due, then the sources. The wait is cut to the earliest timer, so timers need no
 * descriptor of their own. A callback, timer or source may change the lists or start a nested
 * pass; copies of the lists, looked up again once changes_ has moved, keep the walk valid.
 */
#include "net/selector.h"

#include <algorithm>

#include "os/tick.h"

namespace corekit::net {
namespace {

// Signed distance on the wrapping 32-bit clock: >= 0 once t is reached.
std::int32_t Since(std::uint32_t now, std::uint32_t t) { return static_cast<std::int32_t>(now - t); }

}  // namespace

Selector::Selector() = default;

int Selector::Run(std::uint32_t wait_ms) {
  // Over copies, as a callback or source may add or remove others; the
  // copies keep their room from pass to pass (a nested pass takes its own).
  std::vector<IEventSelectorCallback*> nested_callbacks;
  std::vector<IEventSelectorCallback*>& callbacks = running_ ? nested_callbacks : callbacks_copy_;
  const bool outer = !running_;
  running_ = true;
  callbacks.assign(callbacks_.begin(), callbacks_.end());
  // A list unchanged since its copy holds every entry of it: most passes look none up.
  const std::uint64_t changes = changes_;
  for (auto* callback : callbacks)
    if (changes_ == changes || std::find(callbacks_.begin(), callbacks_.end(), callback) != callbacks_.end())
      callback->OnSelect(0, 0);

  reactor_.Run(UntilNextTimer(os::GetTickCount(), wait_ms));

  std::vector<std::uint64_t> nested_due;
  const int fired = FireDueTimers(outer ? due_ : nested_due);
  std::vector<IEventSource*> nested_sources;
  std::vector<IEventSource*>& sources = outer ? sources_copy_ : nested_sources;
  sources.assign(sources_.begin(), sources_.end());
  const std::uint64_t source_changes = changes_;
  for (auto* source : sources)
    if (changes_ == source_changes || std::find(sources_.begin(), sources_.end(), source) != sources_.end())
      source->OnSelect();
  if (outer) running_ = false;
  return fired;
}

std::uint32_t Selector::UntilNextTimer(std::uint32_t now, std::uint32_t cap) const {
  if (timers_.empty()) return cap;
  // The distance is signed, so a timer already past gives zero or less and the pass does not
  // block. With 30 ms left and a cap of 100 the wait is 30.
  const std::int32_t left = -Since(now, earliest_due_);
  return left <= 0 ? 0 : std::min(cap, static_cast<std::uint32_t>(left));
}

void Selector::FindEarliestDue() {
  if (timers_.empty()) return;
  // Earliest on the wrapping clock: the one the others are all at or after.
  earliest_due_ = timers_.begin()->second.due;
  for (const auto& [id, timer] : timers_)
    if (Since(timer.due, earliest_due_) < 0) earliest_due_ = timer.due;
}

int Selector::FireDueTimers(std::vector<std::uint64_t>& due) {
  const std::uint32_t now = os::GetTickCount();
  due.clear();
  if (timers_.empty() || Since(now, earliest_due_) < 0) return 0;
  for (const auto& [id, timer] : timers_)
    if (Since(now, timer.due) >= 0) due.push_back(id);
  int fired = 0;
  for (const std::uint64_t id : due) {
    auto it = timers_.find(id);  // an earlier callback may have removed it
    if (it == timers_.end()) continue;
    // Counted from now and not from the old due time, so a late pass fires once: period 100, due
    // at 1000, run at 1250 gives 1350 next. It is set before the callback, so a nested pass does
    // not find the same timer still due.
    it->second.due = now + it->second.period;
    ++fired;
    it->second.callback->OnTimer(it->second.user_data);
  }
  FindEarliestDue();
  return fired;
}

void Selector::AddCallback(IEventSelectorCallback* callback, int) {
  if (callback != nullptr && std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end()) {
    callbacks_.push_back(callback);
    ++changes_;
  }
}

void Selector::RemoveCallback(IEventSelectorCallback* callback) {
  if (std::erase(callbacks_, callback) > 0) ++changes_;
}

void Selector::AddSource(IEventSource* source, int) {
  if (source == nullptr || std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;
  sources_.push_back(source);
  ++changes_;
  // Called last, when the source is already listed, so OnAttach may itself add or remove sources.
  source->OnAttach(this);
}

void Selector::RemoveSource(IEventSource* source) {
  auto it = std::find(sources_.begin(), sources_.end(), source);
  if (it == sources_.end()) return;
  sources_.erase(it);
  ++changes_;
  source->OnDetach(this);
}

std::uint64_t Selector::AddRepeatingTimer(std::uint32_t period_ms, int group, ITimerCallback* callback,
                                          void* user_data) {
  if (callback == nullptr) return 0;
  // A period of 0 would leave the timer due at every pass, and the reactor's wait would be 0 each
  // time.
  const std::uint32_t period = std::max<std::uint32_t>(period_ms, 1);
  const std::uint64_t id = next_timer_id_++;
  timers_[id] = Timer{period, os::GetTickCount() + period, group, callback, user_data};
  FindEarliestDue();
  return id;
}

void Selector::RemoveTimer(std::uint64_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // Kept aside, because the erase destroys the timer that holds it. Release comes last, when the
  // timers and earliest_due_ agree again.
  ITimerCallback* callback = it->second.callback;
  timers_.erase(it);
  FindEarliestDue();
  callback->Release();
}

void Selector::Wake() { reactor_.Wake(); }

Selector* AsOwnSelector(IEventSelector* selector) { return dynamic_cast<Selector*>(selector); }

}  // namespace corekit::net
