#pragma once
// Test control of the process queries: an address space described in the
// /proc/<pid>/maps text form stands in for a real process, so that what a
// walk over it must find is known exactly. The module never includes this.
#include <cstdint>
#include <string>

namespace os {

// From now on OpenProcess(process_id) opens a process whose address space is
// maps_text. Malformed, empty, unordered or overlapping lines are skipped.
void SimulateProcess(std::uint32_t process_id, std::string maps_text);
void ForgetSimulatedProcesses();

}  // namespace os
