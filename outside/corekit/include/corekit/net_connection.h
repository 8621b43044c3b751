#pragma once
// A network connection of the registry's network layer: the TCP links of one
// network service (those it dials and those it accepts), pumped either by a
// back thread (poller) or by the selector's thread, and delivering what it
// received to its notifier on the selector's thread.
#include <cstdint>

#include "corekit/event_selector.h"

// The service side of a connection (opaque to the module, which only hands
// the service's notifier to CreateNetConnection).
class INetNotifier;

// Where a connection listens: what GetConnectParams gives for listen modes 1
// and 2. Without one, a connection listens on 127.0.0.1 only.
class IConnectParam {
 public:
  // A numeric IPv4 or IPv6 address.
  virtual const char* GetBindAddress() = 0;

 protected:
  ~IConnectParam() = default;
};

class IConnectParams {
 public:
  // Mode 1: the loopback interface only (127.0.0.1).
  virtual IConnectParam* GetMode1() = 0;
  // Mode 2: every interface (0.0.0.0).
  virtual IConnectParam* GetMode2() = 0;

 protected:
  ~IConnectParams() = default;
};

// As a selector source (without a back thread) it handles the connection's
// network input on the selector's thread and delivers it.
class INetPoller : public IEventSource {
 public:
  // The calling thread pumps the connection from now on.
  virtual void Begin() = 0;
  // Handles network activity, waiting up to timeout_ms for some; returns
  // early when the connection stops.
  virtual void Wait(std::uint32_t timeout_ms) = 0;
  virtual void End() = 0;

 protected:
  ~INetPoller() = default;
};

class INetMessageQueue {
 public:
  // The network side: handles pending input and output without waiting,
  // when no back thread pumps the connection (with one, the poller's wait
  // has done it). *more is set to 0.
  virtual void ProcessIO(char* more) = 0;
  // The delivery side, on the selector's thread: hands received frames and
  // link changes to the notifier. *more is set to 1 when more arrived
  // meanwhile, else 0.
  virtual void Deliver(char* more) = 0;

 protected:
  ~INetMessageQueue() = default;
};

// One line of the statistics: a text and four counters (40 bytes).
struct NetStatsEntry {
  const char* name;
  std::uint64_t frames_in, frames_out, bytes_in, bytes_out;
};

// The statistics record of a connection, built in place (10296 bytes).
struct NetStats {
  NetStats()
      : frames_in(0),
        frames_out(0),
        bytes_in(0),
        bytes_out(0),
        links(0),
        dropped(0),
        accepted(0),
        connect_failures(0),
        entry_count(0) {
    for (auto& e : entries) e = {"", 0, 0, 0, 0};
  }
  std::uint64_t frames_in, frames_out, bytes_in, bytes_out;
  std::uint32_t links;    // open now
  std::uint32_t dropped;  // links closed for bad input or a time-out
  std::int64_t accepted;  // links accepted since the connection was made
  std::uint32_t connect_failures;
  std::uint32_t entry_count;  // entries in use
  NetStatsEntry entries[256];
};
static_assert(sizeof(NetStatsEntry) == 40 && sizeof(NetStats) == 10296);

class INetConnection {
 public:
  virtual INetPoller* GetPoller() = 0;
  virtual INetMessageQueue* GetMessageQueue() = 0;
  // A back thread is about to pump the connection: the connection stays
  // alive (even after Release) until the matching ThreadEnd.
  virtual void ThreadBegin() = 0;
  virtual void ThreadEnd() = 0;
  // True until Release.
  virtual bool IsRunning() = 0;
  // Starts accepting links on port (0: a free port the system picks) at the
  // parameter's address. backlog 0 takes the system's default. False when
  // the address cannot be bound or the connection was released.
  virtual bool Listen(std::uint32_t port, int backlog, IConnectParam* param) = 0;
  // The port it listens on, 0 while it does not.
  virtual std::uint32_t GetListenPort() = 0;
  // Brings the counters up to date before FillStats; flags 0.
  virtual void UpdateStats(int flags) = 0;
  virtual void FillStats(NetStats* stats) = 0;
  // Closes every link, stops the connection and gives up the caller's
  // reference.
  virtual void Release() = 0;

 protected:
  ~INetConnection() = default;
};
