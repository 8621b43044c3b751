#pragma once
// Queries of a process's address space, in the terms of the memory report:
// allocations (runs of blocks that belong together), blocks of uniform state,
// protection and storage, and the free space between allocations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "os/process.h"

namespace os {

// Protection of a block; the three modifier bits may be or-ed onto one value.
constexpr std::uint32_t kPageNoAccess = 0x01;
constexpr std::uint32_t kPageReadOnly = 0x02;
constexpr std::uint32_t kPageReadWrite = 0x04;
constexpr std::uint32_t kPageWriteCopy = 0x08;
constexpr std::uint32_t kPageExecute = 0x10;
constexpr std::uint32_t kPageExecuteRead = 0x20;
constexpr std::uint32_t kPageExecuteReadWrite = 0x40;
constexpr std::uint32_t kPageExecuteWriteCopy = 0x80;
constexpr std::uint32_t kPageGuard = 0x100;
constexpr std::uint32_t kPageNoCache = 0x200;
constexpr std::uint32_t kPageWriteCombine = 0x400;

// State of a block.
constexpr std::uint32_t kMemCommit = 0x1000;
constexpr std::uint32_t kMemReserve = 0x2000;
constexpr std::uint32_t kMemFree = 0x10000;

// Storage of a block: anonymous memory, a mapped file, an executable image.
constexpr std::uint32_t kMemPrivate = 0x20000;
constexpr std::uint32_t kMemMapped = 0x40000;
constexpr std::uint32_t kMemImage = 0x1000000;

struct MemoryBasicInformation {
  std::uintptr_t base_address;     // first byte of the block (page aligned)
  std::uintptr_t allocation_base;  // first byte of its allocation; 0 for free space
  std::uint32_t allocation_protect;
  std::size_t region_size;  // bytes from base_address with the same state, protection and storage
  std::uint32_t state;
  std::uint32_t protect;  // 0 for reserved blocks, kPageNoAccess for free space
  std::uint32_t type;     // 0 for free space
};

// Describes the block that contains address. Reserved memory (mapped without
// any access) is kMemReserve with protection 0. False above the top of the
// user address space and for a null handle.
bool VirtualQueryEx(ProcessHandle process, std::uintptr_t address, MemoryBasicInformation* info);

// The bases of the process's heaps, the default heap first; returns how many
// were written (at most max).
int GetProcessHeaps(ProcessHandle process, std::uintptr_t* heaps, int max);

// The full path of the module whose image starts at base, or "" when none does.
std::string ModuleFileNameAt(ProcessHandle process, std::uintptr_t base);

}  // namespace os
