#include "os/process.h"

#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "os/memory.h"
#include "os/process_stand_in.h"

namespace os {
namespace {

// The top of the user address space of an x86-64 process (47-bit addresses).
constexpr std::uintptr_t kUserTop = 0x800000000000ull;
constexpr std::uintptr_t kPage = 4096;

std::mutex g_simulated_mutex;
std::map<std::uint32_t, std::string> g_simulated;

struct Mapping {
  std::uintptr_t start;
  std::uintptr_t end;
  std::uint32_t state;
  std::uint32_t protect;
  std::uint32_t type;
  std::uintptr_t allocation_base;
  std::uint32_t allocation_protect;
  std::string path;
};

struct RawLine {
  std::uintptr_t start;
  std::uintptr_t end;
  bool read, write, execute, shared;
  std::string path;
};

bool ParseLine(const std::string& line, RawLine* out) {
  unsigned long long start = 0, end = 0, offset = 0, inode = 0;
  char perms[8] = {};
  unsigned major = 0, minor = 0;
  int consumed = 0;
  if (std::sscanf(line.c_str(), "%llx-%llx %7s %llx %x:%x %llu%n", &start, &end, perms, &offset, &major, &minor, &inode,
                  &consumed) != 7)
    return false;
  if (std::char_traits<char>::length(perms) != 4 || start >= end || end > kUserTop) return false;
  std::string path = line.substr(static_cast<std::size_t>(consumed));
  const auto first = path.find_first_not_of(" \t");
  path = first == std::string::npos ? std::string() : path.substr(first);
  while (!path.empty() && (path.back() == '\r' || path.back() == ' ')) path.pop_back();
  *out = RawLine{static_cast<std::uintptr_t>(start),
                 static_cast<std::uintptr_t>(end),
                 perms[0] == 'r',
                 perms[1] == 'w',
                 perms[2] == 'x',
                 perms[3] == 's',
                 std::move(path)};
  return true;
}

bool IsAnonymousName(const std::string& path) {
  return path.empty() || path == "[heap]" || path == "[stack]" || path.rfind("[anon", 0) == 0;
}

std::uint32_t Protection(const RawLine& m, bool copy_on_write) {
  if (m.execute) {
    if (m.write) return copy_on_write ? kPageExecuteWriteCopy : kPageExecuteReadWrite;
    return m.read ? kPageExecuteRead : kPageExecute;
  }
  if (m.write) return copy_on_write ? kPageWriteCopy : kPageReadWrite;
  return kPageReadOnly;
}

// Turns the lines of a maps text into blocks with their allocations: runs of
// adjacent mappings of one file, or of unnamed anonymous memory, belong to one
// allocation (a loaded library with its segments, a stack below its guard, an
// arena with its reserved tail).
std::vector<Mapping> ParseMaps(const std::string& text) {
  std::vector<RawLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    RawLine raw;
    if (!ParseLine(line, &raw)) continue;
    if (!lines.empty() && raw.start < lines.back().end) continue;
    lines.push_back(std::move(raw));
  }
  std::set<std::string> executable_files;
  for (const auto& m : lines)
    if (m.execute && !m.path.empty()) executable_files.insert(m.path);

  std::vector<Mapping> mappings;
  mappings.reserve(lines.size());
  for (const auto& m : lines) {
    Mapping b{m.start, m.end, kMemCommit, 0, kMemPrivate, m.start, 0, m.path};
    if (!IsAnonymousName(m.path))
      b.type = (m.path[0] == '[' || executable_files.count(m.path) != 0) ? kMemImage : kMemMapped;
    if (!m.read && !m.write && !m.execute)
      b.state = kMemReserve;
    else
      b.protect = Protection(m, b.type != kMemPrivate && !m.shared);
    if (!mappings.empty()) {
      const Mapping& previous = mappings.back();
      if (previous.end == b.start && previous.path == b.path) b.allocation_base = previous.allocation_base;
    }
    b.allocation_protect = b.allocation_base == b.start ? b.protect : mappings.back().allocation_protect;
    mappings.push_back(std::move(b));
  }
  return mappings;
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream file(path);
  if (!file) return false;
  std::ostringstream all;
  all << file.rdbuf();
  *text = all.str();
  return true;
}

}  // namespace

class Process {
 public:
  explicit Process(std::vector<Mapping> blocks) : mappings(std::move(blocks)) {}
  std::vector<Mapping> mappings;
};

std::uint32_t GetCurrentProcessId() { return static_cast<std::uint32_t>(getpid()); }

ProcessHandle OpenProcess(std::uint32_t process_id) {
  if (process_id == 0) process_id = GetCurrentProcessId();
  std::string text;
  {
    std::lock_guard lock(g_simulated_mutex);
    auto it = g_simulated.find(process_id);
    if (it != g_simulated.end()) return new Process(ParseMaps(it->second));
  }
  const bool self = process_id == GetCurrentProcessId();
  const std::string path = self ? "/proc/self/maps" : "/proc/" + std::to_string(process_id) + "/maps";
  if (!ReadFile(path, &text) || text.empty()) return nullptr;
  return new Process(ParseMaps(text));
}

void CloseProcess(ProcessHandle process) { delete process; }

bool VirtualQueryEx(ProcessHandle process, std::uintptr_t address, MemoryBasicInformation* info) {
  if (process == nullptr || info == nullptr || address >= kUserTop) return false;
  const auto& maps = process->mappings;
  auto it =
      std::upper_bound(maps.begin(), maps.end(), address, [](std::uintptr_t a, const Mapping& m) { return a < m.end; });
  const std::uintptr_t page = address & ~(kPage - 1);
  if (it == maps.end() || it->start > address) {
    const std::uintptr_t base = std::max(page, it == maps.begin() ? 0 : std::prev(it)->end);
    const std::uintptr_t end = it == maps.end() ? kUserTop : it->start;
    *info = MemoryBasicInformation{base, 0, 0, end - base, kMemFree, kPageNoAccess, 0};
    return true;
  }
  const std::uintptr_t base = std::max(page, it->start);
  std::uintptr_t end = it->end;
  for (auto next = std::next(it); next != maps.end(); ++next) {
    if (next->start != end || next->allocation_base != it->allocation_base || next->state != it->state ||
        next->protect != it->protect || next->type != it->type)
      break;
    end = next->end;
  }
  *info = MemoryBasicInformation{
      base, it->allocation_base, it->allocation_protect, end - base, it->state, it->protect, it->type};
  return true;
}

int GetProcessHeaps(ProcessHandle process, std::uintptr_t* heaps, int max) {
  if (process == nullptr || heaps == nullptr || max < 1) return 0;
  for (const auto& m : process->mappings) {
    if (m.path == "[heap]") {
      heaps[0] = m.allocation_base;
      return 1;
    }
  }
  return 0;
}

std::string ModuleFileNameAt(ProcessHandle process, std::uintptr_t base) {
  if (process == nullptr) return {};
  for (const auto& m : process->mappings) {
    if (m.start > base) break;
    if (m.start == base && m.allocation_base == base && m.type == kMemImage && !m.path.empty() && m.path[0] != '[')
      return m.path;
  }
  return {};
}

void SimulateProcess(std::uint32_t process_id, std::string maps_text) {
  std::lock_guard lock(g_simulated_mutex);
  g_simulated[process_id] = std::move(maps_text);
}

void ForgetSimulatedProcesses() {
  std::lock_guard lock(g_simulated_mutex);
  g_simulated.clear();
}

}  // namespace os
