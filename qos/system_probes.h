#pragma once
// Figures of the machine and of the own process that the reports carry. Each
// call queries the system afresh and gives its failure value when the figure
// cannot be read.
#include <cstdint>
#include <map>
#include <string>

// The named setting whose text keys the machine's address hash.
inline constexpr const char* kQosMacKeySetting = "Qos.MacKey";

// The own process's working set in MiB, or in KiB; 0 when it cannot be read.
std::uint32_t GetProcessMemoryMB();
std::uint32_t GetProcessMemoryKB();

// The machine's available physical memory in MiB; 0 when it cannot be read.
std::uint32_t GetAvailPhysMemoryMB();

// Stands for the hardware address of the first network adapter: the first six
// bytes of its HMAC-SHA-256 keyed by the setting kQosMacKeySetting, in the
// form "%02X-%02X-%02X-%02X-%02X-%02X", so that the report servers can tell
// machines apart without ever seeing an address. Empty without an adapter or
// without a key.
std::string GetMacAddressText();

// Counts the running processes by executable base name into processes (names
// compared exactly). Processes that cannot be inspected are not counted. When
// the processes cannot be listed, logs an error and leaves the map unchanged.
void PrintEnumProcess(std::map<std::string, int>& processes);
