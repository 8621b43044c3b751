#pragma once
// Test control of the system figures (os/system_info.h): each source can be
// given a text or a list in its own form, or be made unreadable, so that what
// a probe must make of it is known exactly. The module never includes this.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace os {

enum class SystemSource {
  kProcessStatm,   // /proc/self/statm
  kMemInfo,        // /proc/meminfo
  kProcessStat,    // /proc/self/stat
  kProcessorStat,  // /proc/stat
  kAdapters,       // getifaddrs
  kProcessList,    // /proc/<pid>/exe of every process
};

// From now on the text source reads as text (the adapters and the process
// list are given below).
void SimulateSystemSource(SystemSource source, std::string text);

struct SimulatedAdapter {
  std::string name;
  bool loopback = false;
  std::vector<std::uint8_t> hardware_address;  // empty: none
};
void SimulateAdapters(std::vector<SimulatedAdapter> adapters);

// Each entry is the target of one process's executable link; an empty one
// cannot be read.
void SimulateProcessList(std::vector<std::string> executables);

// From now on the source cannot be read at all.
void RemoveSystemSource(SystemSource source);

// The primary screen's size (os::GetSystemMetrics) from now on.
void SimulateScreenSize(int width, int height);

// Every source reads the running system again.
void UseRealSystemSources();

// How often the process list was asked for (EnumProcessExecutables) in this
// process so far, and a wait, at most wait, until it was at least count
// times; whether it was.
int ProcessListings();
bool WaitForProcessListings(int count, std::chrono::milliseconds wait);

}  // namespace os
