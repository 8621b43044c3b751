#pragma once
// What made a run of kvzk2_game fail, as a person needs to read it: every
// distinct line the client logged at error level or worse in the categories
// ClientLog (the client's word on its connection: refused, replaced, no
// answer) and NetLog (its network layer: a router key that does not match),
// and what the host adds itself (a module that would not load).
#include <mutex>
#include <string>
#include <vector>

#include "corekit/logger.h"

namespace kvzk2_game {

class RunFailures final : public ILogSink {
 public:
  // The process's one watch, attached to those categories of logger on first
  // use; it lives as long as the process, since the logger keeps it.
  static RunFailures& Watch(ILogger& logger);

  // A failure in the host's own words (UTF-8).
  void Add(const std::string& text);
  // In the order they came, each once, at most kKept; UTF-8.
  std::vector<std::string> Texts() const;

  const char* GetName() const override { return "kvzk2_game failures"; }
  void WriteLine(int category, int level, const char* line) override;
  void Configure(int, int, int) override {}

  static constexpr std::size_t kKept = 8;

 private:
  RunFailures() = default;
  ~RunFailures() = default;

  mutable std::mutex mutex_;
  std::vector<std::string> texts_;
};

}  // namespace kvzk2_game
