#pragma once
// Test control of os/launch.h: while recording, LaunchProcess keeps what it
// was asked to start and starts nothing (answering 0).
#include <string>
#include <vector>

namespace os {

struct RecordedLaunch {
  std::string path;
  std::vector<std::string> arguments;
};

void RecordLaunches(bool on);
std::vector<RecordedLaunch> RecordedLaunches();

}  // namespace os
