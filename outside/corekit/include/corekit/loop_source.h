#pragma once
// The registry's loop source: what makes the frame thread's selector run
// the task scheduler. Its source, added to a selector, runs one scheduler
// pass (the sleepers whose time has come, then every queued task) on each
// selector pass.
class IEventSource;

class ILoopSource {
 public:
  // The source of index 0 (null for any other); it runs again after a Stop.
  virtual IEventSource* GetSource(int index) = 0;
  // The source leaves its selector and runs nothing until it is asked for
  // again.
  virtual void Stop() = 0;

 protected:
  ~ILoopSource() = default;
};
