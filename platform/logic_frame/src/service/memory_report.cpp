#include "module_base/memory_report.h"

#include <cstdio>
#include <cwchar>
#include <string>

#include "core/text/text_convert.h"
#include "core/text/time_text.h"
#include "os/memory.h"
#include "os/tick.h"

namespace {

constexpr std::uint64_t kCountedFreeLimit = 2000000000ull;
constexpr int kMaxHeaps = 100;

struct Block {
  std::uintptr_t base;
  std::uint32_t protect;
  std::size_t size;
  std::uint32_t storage;  // kMemReserve for reserved blocks, else the block's storage
};

struct Region {
  std::uintptr_t base = 0;
  std::uint32_t protect = 0;
  std::size_t size = 0;
  std::uint32_t storage = 0;
  std::uint32_t guard_blocks = 0;
  bool is_stack = false;
  std::vector<Block> blocks;
};

const wchar_t* StorageText(std::uint32_t storage) {
  switch (storage) {
    case os::kMemFree: return L"Free   ";
    case os::kMemReserve: return L"Reserve";
    case os::kMemImage: return L"Image  ";
    case os::kMemMapped: return L"Mapped ";
    case os::kMemPrivate: return L"Private";
    default: return L"Unknown";
  }
}

const wchar_t* ProtectText(std::uint32_t protect) {
  switch (protect & ~(os::kPageGuard | os::kPageNoCache | os::kPageWriteCombine)) {
    case os::kPageNoAccess: return L"----";
    case os::kPageReadOnly: return L"-R--";
    case os::kPageReadWrite: return L"-RW-";
    case os::kPageWriteCopy: return L"-RWC";
    case os::kPageExecute: return L"E---";
    case os::kPageExecuteRead: return L"ER--";
    case os::kPageExecuteReadWrite: return L"ERW-";
    case os::kPageExecuteWriteCopy: return L"ERWC";
    default: return L"Unknown";
  }
}

// The region that holds address: a free area alone, or every block of the
// allocation that holds it, each queried where the previous one ended.
bool QueryRegion(os::ProcessHandle process, std::uintptr_t address, Region* region) {
  os::MemoryBasicInformation info{};
  if (!os::VirtualQueryEx(process, address, &info)) return false;
  *region = Region{};
  if (info.state == os::kMemFree) {
    region->base = info.base_address;
    region->protect = info.protect;
    region->size = info.region_size;
    region->storage = os::kMemFree;
    return true;
  }
  region->base = info.allocation_base;
  region->protect = info.allocation_protect;
  std::uintptr_t at = info.allocation_base;
  while (os::VirtualQueryEx(process, at, &info) && info.state != os::kMemFree && info.allocation_base == region->base &&
         info.region_size > 0) {
    const std::uint32_t storage = info.state == os::kMemReserve ? os::kMemReserve : info.type;
    region->blocks.push_back(Block{info.base_address, info.protect, info.region_size, storage});
    region->size += info.region_size;
    if (info.protect & os::kPageGuard) ++region->guard_blocks;
    at = info.base_address + info.region_size;
  }
  if (region->blocks.empty()) return false;
  region->storage = region->blocks.front().storage;
  if (region->storage == os::kMemPrivate) {
    for (const Block& b : region->blocks) {
      if (b.storage == os::kMemImage || b.storage == os::kMemMapped) {
        region->storage = b.storage;
        break;
      }
    }
  }
  const std::size_t n = region->blocks.size();
  region->is_stack =
      region->guard_blocks > 0 ||
      (n >= 4 && region->blocks[n - 4].protect == 0 && region->blocks[n - 3].protect == os::kPageNoAccess &&
       region->blocks[n - 2].protect == os::kPageReadWrite && region->blocks[n - 1].protect == 0);
  return true;
}

void WriteWide(std::FILE* file, const std::wstring& text) {
  const WideToMultiByte narrow(text.c_str());
  if (narrow.multibyte() != nullptr) std::fputs(narrow.multibyte(), file);
}

std::wstring RegionLine(const Region& r, const std::string& module) {
  wchar_t buffer[256];
  std::swprintf(buffer, 256, L"%016llX     %ls  %16llu  ", static_cast<unsigned long long>(r.base),
                StorageText(r.storage), static_cast<unsigned long long>(r.size));
  std::wstring line = buffer;
  if (r.storage != os::kMemFree) {
    std::swprintf(buffer, 256, L"%5u  %ls", static_cast<unsigned>(r.blocks.size()), ProtectText(r.protect));
    line += buffer;
  }
  line += L"     ";
  if (!module.empty()) {
    const MultiByteToWide wide(module.c_str(), true);
    if (wide.wide() != nullptr) line += wide.wide();
  }
  if (r.is_stack) line += L"Thread Stack";
  return line;
}

std::wstring BlockLine(const Block& b) {
  wchar_t buffer[256];
  std::swprintf(buffer, 256, L"   %016llX  %ls  %16llu         ", static_cast<unsigned long long>(b.base),
                StorageText(b.storage), static_cast<unsigned long long>(b.size));
  std::wstring line = buffer;
  if (b.storage != os::kMemFree) {
    line += ProtectText(b.protect);
    line += L' ';
    line += (b.protect & os::kPageGuard) ? L'G' : L'-';
    line += (b.protect & os::kPageNoCache) ? L'N' : L'-';
    line += (b.protect & os::kPageWriteCombine) ? L'W' : L'-';
  }
  return line;
}

std::FILE* CreateReportFile(const char* stem) {
  static int counter = 0;
  const std::tm& t = g_LocalTime(os::GetUnixTime());
  char name[128];
  std::snprintf(name, sizeof name, "./%s-%04d-%02d-%02d-%02d-%02d-%02d-%d.txt", stem, t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, counter++);
  return std::fopen(name, "w");
}

}  // namespace

void g_DumpMemoryReport(MemoryStatistics* stats, std::uint32_t process_id, const char* stem) {
  if (stats == nullptr) return;
  *stats = MemoryStatistics{};
  std::FILE* file = stem != nullptr ? CreateReportFile(stem) : nullptr;
  if (file != nullptr) std::fputs("BeginMemOutput.\n", file);

  os::ProcessHandle process = os::OpenProcess(process_id);
  if (process != nullptr) {
    std::uintptr_t heaps[kMaxHeaps] = {};
    const int heap_count = os::GetProcessHeaps(process, heaps, kMaxHeaps);
    const std::uintptr_t default_heap = heap_count > 0 ? heaps[0] : 0;

    Region region;
    std::uintptr_t at = 0;
    while (QueryRegion(process, at, &region)) {
      if (region.storage == os::kMemFree && region.size < kCountedFreeLimit) {
        stats->free += region.size;
        if (region.size > stats->largest_free) stats->largest_free = region.size;
        stats->free_sizes.push_back(static_cast<std::uint32_t>(region.size));
      }
      if (file != nullptr) {
        WriteWide(file, RegionLine(region, os::ModuleFileNameAt(process, region.base)));
        if (heap_count > 0 && region.base == default_heap)
          std::fputs("Default heap", file);
        else
          for (int i = 1; i < heap_count; ++i)
            if (region.base == heaps[i]) std::fputs("Shared heap", file);
        std::fputs("\n", file);
      }
      for (const Block& b : region.blocks) {
        if (region.storage != os::kMemFree) {
          (b.storage == os::kMemReserve ? stats->reserved : stats->committed) += b.size;
          if (region.storage == os::kMemImage)
            stats->image += b.size;
          else if (region.storage == os::kMemMapped)
            stats->mapped += b.size;
          else
            stats->private_memory += b.size;
        }
        if (file != nullptr) {
          WriteWide(file, BlockLine(b));
          std::fputs("\n", file);
        }
      }
      const std::uintptr_t next = region.base + region.size;
      if (next <= at) break;
      at = next;
    }
    os::CloseProcess(process);
  }
  if (file != nullptr) {
    std::fputs("EndMemOutput.\n", file);
    std::fclose(file);
  }
}

void g_PrintMemoryUsage(const char* label) {
  std::FILE* marker = std::fopen("memprint.conf", "r");
  if (marker == nullptr) return;
  std::fclose(marker);
  os::ProcessHandle self = os::OpenProcess(os::GetCurrentProcessId());
  if (self == nullptr) return;

  MemoryStatistics stats;
  g_DumpMemoryReport(&stats, 0, nullptr);
  const std::string text = "virtual newmem: =" + std::to_string(stats.committed + stats.reserved) + " \n" +
                           "file newmem: =" + std::to_string(stats.image + stats.mapped) + " \n" +
                           "programe newmem: =" + std::to_string(stats.private_memory) + " \n";
  std::FILE* log = std::fopen("../logs/a_client_memlog.log", "a");
  if (log != nullptr) {
    std::fprintf(log, "%s\n", label != nullptr ? label : "");
    std::fputs(text.c_str(), log);
    std::fputs("\n\n", log);
    std::fclose(log);
  }
  os::CloseProcess(self);
}
