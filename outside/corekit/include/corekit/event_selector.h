#pragma once
// The registry's event selector: one loop, run by one thread (the host's
// frame thread), that sleeps until something is ready, fires repeating
// timers on the registry clock (os::GetTickCount) and gives every source a
// turn on each pass. Everything but Wake runs on the selector's thread.
#include <cstdint>

class IEventSelector;

// Told once at the start of every pass.
class IEventSelectorCallback {
 public:
  virtual void OnSelect(int reserved1, int reserved2) = 0;

 protected:
  ~IEventSelectorCallback() = default;
};

class ITimerCallback {
 public:
  // The timer's period has passed; user_data is what the timer was added with.
  virtual void OnTimer(void* user_data) = 0;
  // The selector is done with the callback (its timer was removed).
  virtual void Release() = 0;

 protected:
  ~ITimerCallback() = default;
};

class IEventSource {
 public:
  // The source now belongs to selector / no longer does.
  virtual void OnAttach(IEventSelector* selector) = 0;
  virtual void OnDetach(IEventSelector* selector) = 0;
  // Its turn in a pass.
  virtual void OnSelect() = 0;

 protected:
  ~IEventSource() = default;
};

class IEventSelector {
 public:
  // One pass: the callbacks, then a wait of up to wait_ms that ends early
  // when network input or a Wake arrives or the next timer falls due, then
  // the due timers and every source's turn. Returns the timers fired.
  virtual int Run(std::uint32_t wait_ms) = 0;
  virtual void AddCallback(IEventSelectorCallback* callback, int reserved) = 0;
  virtual void RemoveCallback(IEventSelectorCallback* callback) = 0;
  // A source added twice is kept once.
  virtual void AddSource(IEventSource* source, int reserved) = 0;
  virtual void RemoveSource(IEventSource* source) = 0;
  // A timer that fires every period_ms (at least 1) of the registry clock,
  // first period_ms from now; a pass fires a late timer once and counts the
  // next period from then. group is kept with the timer and not read.
  // Returns the timer's id, never 0.
  virtual std::uint64_t AddRepeatingTimer(std::uint32_t period_ms, int group, ITimerCallback* callback,
                                          void* user_data) = 0;
  // Removes the timer and releases its callback; an unknown id does nothing.
  virtual void RemoveTimer(std::uint64_t id) = 0;
  // From any thread: ends the wait of the current or the next pass.
  virtual void Wake() = 0;

 protected:
  ~IEventSelector() = default;
};
