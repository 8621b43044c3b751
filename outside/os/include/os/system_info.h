#pragma once
// Figures of the machine and of the own process, as the quality-of-service
// probes read them: memory, CPU time, processors, the network adapter's
// hardware address and the running programs. Each call reads its source
// afresh; a source that cannot be read makes the call fail.
#include <cstdint>
#include <string>
#include <vector>

namespace os {

// The own process's working set (resident pages, /proc/self/statm) in bytes.
bool GetProcessWorkingSet(std::uint64_t* bytes);

// The machine's available physical memory (MemAvailable of /proc/meminfo) in
// bytes.
bool GetAvailablePhysicalMemory(std::uint64_t* bytes);

// The own process's CPU time in kernel and in user mode (/proc/self/stat), in
// units of 100 ns.
bool GetProcessTimes(std::uint64_t* kernel_time, std::uint64_t* user_time);

// The processors the kernel counts (the cpuN lines of /proc/stat); 0 when
// that cannot be read.
int GetProcessorCount();

// The hardware address of the first adapter, in the order the system lists
// them, that is not a loopback and has a six-byte address other than zero.
// False when there is none or the adapters cannot be listed.
bool GetFirstAdapterAddress(std::uint8_t (&address)[6]);

// The base name of the executable of every running process whose executable
// link can be read (other users' processes and kernel threads are left out),
// in no particular order. Nothing is opened besides procfs. False when the
// processes cannot be listed.
bool EnumProcessExecutables(std::vector<std::string>* names);

// The primary screen's width (index kScreenWidth) or height (kScreenHeight)
// in pixels: the mode of the first connected graphics output, 0 on a machine
// without one (a headless one). 0 for any other index.
constexpr int kScreenWidth = 0;
constexpr int kScreenHeight = 1;
int GetSystemMetrics(int index);

// The executable a program's Windows file name stands for: "kvzk2_game.exe"
// (".exe" in any case dropped) is the program kvzk2_game here.
std::string ExecutableFileName(const char* windows_name);

}  // namespace os
