#pragma once
// The transport's tests: the stand-in QoS server run in this process on its
// own thread, records counted by listener and kind, the manual clock, and an
// open run on a thread of its own so that the test can move the clock while
// the transport waits on it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "os/tick.h"
#include "qos/transport/rqos_internal.h"
#include "qos_server/server.h"

namespace qos_test {

class InProcessServer {
 public:
  explicit InProcessServer(qos_server::Config config) : server_(std::move(config)) {
    started_ = server_.Start(&error_);
    if (started_) thread_ = std::thread([this] { server_.Run(); });
  }
  ~InProcessServer() {
    server_.Stop();
    if (thread_.joinable()) thread_.join();
  }
  bool Started() const { return started_; }
  const std::string& Error() const { return error_; }
  int Port() const { return server_.Bound()[0].port; }
  // "address:port" of listener i (0 the directory).
  std::string Where(std::size_t i) const {
    const auto bound = server_.Bound();
    return bound[i].address + ":" + std::to_string(bound[i].port);
  }
  std::vector<qos_server::Record> Records() const { return server_.Records(); }

  int Count(std::size_t listener, const std::string& kind) const {
    int n = 0;
    for (const auto& r : Records()) n += r.listener == Where(listener) && r.kind == kind;
    return n;
  }
  // Waits, for at most 20 s of real time, until listener has seen n of kind.
  bool WaitForCount(std::size_t listener, const std::string& kind, int n) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Count(listener, kind) < n) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  qos_server::Server server_;
  bool started_ = false;
  std::string error_;
  std::thread thread_;
};

inline qos_server::Listener ServerAt(const std::string& address, qos_server::Behaviour behaviour = {}) {
  qos_server::Listener l;
  l.address = address;
  l.behaviour = std::move(behaviour);
  return l;
}

// The manual clock for the test's lifetime.
class ManualClock {
 public:
  ManualClock() { os::UseManualClock(1000000); }
  ~ManualClock() { os::UseRealClock(); }
};

// Runs work on a thread of its own. Wait moves the manual clock by step_ms
// each millisecond of real time until the work is done (0: only waits), and
// gives up after 20 s of real time, moving the clock on until the work ends.
class Background {
 public:
  explicit Background(std::function<void()> work)
      : thread_([this, work = std::move(work)] {
          work();
          done_ = true;
        }) {}
  ~Background() { Wait(1000); }
  bool Done() const { return done_; }
  // True when the work ended within the real-time limit.
  bool Wait(std::uint32_t step_ms) {
    if (!thread_.joinable()) return true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool in_time = true;
    while (!done_) {
      if (std::chrono::steady_clock::now() > end) {
        in_time = false;
        step_ms = 1000;
      }
      if (step_ms != 0) os::AdvanceManualClock(step_ms);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
    return in_time;
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// rqos_open on its own thread.
struct Opening {
  Opening(int business_id, const std::string& addr, int port)
      : run([this, business_id, addr, port] {
          result = rqos_open(&handle, business_id, addr.c_str(), port, error, sizeof error);
        }) {}
  ~Opening() { rqos_close(&handle); }
  rqos_protohandle* handle = nullptr;
  int result = 1;
  char error[128] = {};
  Background run;
};

}  // namespace qos_test
