#pragma once
// The module's QoS reporter opens its sender on a thread of its own, and a
// report sent before the open has ended is refused with an error line. A
// host that takes its time to start gives the reporter that time anyway;
// this one waits for the reporter's word that its open has ended (the line
// "CRQosManger::Init end <result>") before init, at most a bounded while.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "corekit/logger.h"

namespace kvzk2_game {

class ReporterWatch final : public ILogSink {
 public:
  // The process's one watch, attached to SystemLog on first use; it lives as
  // long as the process, since the logger keeps it.
  static ReporterWatch& Watch(ILogger& logger);

  // Whether the reporter's open ended within the wait.
  bool WaitForOpen(std::chrono::milliseconds wait);

  const char* GetName() const override { return "kvzk2_game reporter watch"; }
  void WriteLine(int category, int level, const char* line) override;
  void Configure(int, int, int) override {}

 private:
  ReporterWatch() = default;
  ~ReporterWatch() = default;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool opened_ = false;
};

}  // namespace kvzk2_game
