// Any text as the address-space description of a process, walked by the
// memory report: the walk ends, never counts a byte twice, and its free
// figures agree with each other.
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

#include "module_base/memory_report.h"
#include "os/process_stand_in.h"

namespace {

constexpr std::uint32_t kProcess = 4000000000u;
constexpr std::uint64_t kUserSpace = 0x800000000000ull;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  os::SimulateProcess(kProcess, std::string(reinterpret_cast<const char*>(data), size));
  MemoryStatistics stats;
  g_DumpMemoryReport(&stats, kProcess, nullptr);
  const std::uint64_t listed = std::accumulate(stats.free_sizes.begin(), stats.free_sizes.end(), std::uint64_t{0});
  Check(listed == stats.free);
  Check(stats.largest_free <= stats.free && stats.largest_free < 2000000000ull);
  Check(stats.committed + stats.reserved == stats.image + stats.mapped + stats.private_memory);
  Check(stats.committed + stats.reserved + stats.free <= kUserSpace);
  return 0;
}
