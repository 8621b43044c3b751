#pragma once
// The registry's services for threads the module starts.

class IThreadSetup {
 public:
  // Prepares the calling thread for a role. 2, a network back thread: the
  // process's stop signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and SIGPIPE are
  // blocked on it, so that they reach the host's main thread.
  virtual void Setup(int role) = 0;

 protected:
  ~IThreadSetup() = default;
};

class IThreadPump {
 public:
  // Once per pass of a thread's loop: counts the passes of the calling
  // thread under the name it registered with (RegisterThread).
  virtual void Pump() = 0;

 protected:
  ~IThreadPump() = default;
};
