#include "os/system_info.h"

#include <dirent.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "drm.h"
#include "os/system_stand_in.h"

namespace os {
namespace {

constexpr std::size_t kSourceCount = static_cast<std::size_t>(SystemSource::kProcessList) + 1;

struct Simulation {
  bool simulated = false;
  bool removed = false;
  std::string text;
  std::vector<SimulatedAdapter> adapters;
  std::vector<std::string> executables;
};

struct Simulations {
  std::mutex mutex;
  std::array<Simulation, kSourceCount> sources;
  std::optional<DrmMode> screen;
  int listings = 0;
  std::condition_variable listed;
};

// Never destroyed: the QoS reporter thread may list the processes while the
// process ends.
Simulations& TheSimulations() {
  static auto* simulations = new Simulations;
  return *simulations;
}

Simulation& SimulationOf(SystemSource source) { return TheSimulations().sources[static_cast<std::size_t>(source)]; }

bool ReadWholeFile(const char* path, std::string* text) {
  std::ifstream file(path);
  if (!file) return false;
  std::ostringstream all;
  all << file.rdbuf();
  *text = all.str();
  return !file.bad();
}

// The text of a file source: the simulated one, or the file itself.
bool ReadSource(SystemSource source, const char* path, std::string* text) {
  {
    std::lock_guard lock(TheSimulations().mutex);
    const Simulation& s = SimulationOf(source);
    if (s.removed) return false;
    if (s.simulated) {
      *text = s.text;
      return true;
    }
  }
  return ReadWholeFile(path, text);
}

bool ParseUnsigned(std::string_view text, std::uint64_t* value) {
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc() && next == end && !text.empty();
}

// The whitespace-separated words of text, from its start.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Clock ticks (sysconf's unit of /proc times) to 100-ns units, without
// overflow for any count the kernel can give.
std::uint64_t TicksTo100ns(std::uint64_t ticks) {
  long per_second = sysconf(_SC_CLK_TCK);
  if (per_second <= 0) per_second = 100;
  const auto hz = static_cast<std::uint64_t>(per_second);
  return ticks / hz * 10000000u + ticks % hz * 10000000u / hz;
}

bool IsUsableAddress(const std::uint8_t* bytes, std::size_t length) {
  if (length != 6) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (bytes[i] != 0) return true;
  return false;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool GetProcessWorkingSet(std::uint64_t* bytes) {
  std::string text;
  if (!ReadSource(SystemSource::kProcessStatm, "/proc/self/statm", &text)) return false;
  const auto words = Words(text);
  std::uint64_t pages = 0;
  if (words.size() < 2 || !ParseUnsigned(words[1], &pages)) return false;
  const long page_size = sysconf(_SC_PAGESIZE);
  *bytes = pages * static_cast<std::uint64_t>(page_size > 0 ? page_size : 4096);
  return true;
}

bool GetAvailablePhysicalMemory(std::uint64_t* bytes) {
  std::string text;
  if (!ReadSource(SystemSource::kMemInfo, "/proc/meminfo", &text)) return false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto words = Words(line);
    std::uint64_t kib = 0;
    if (words.size() == 3 && words[0] == "MemAvailable:" && words[2] == "kB" && ParseUnsigned(words[1], &kib) &&
        kib <= UINT64_MAX / 1024) {
      *bytes = kib * 1024;
      return true;
    }
  }
  return false;
}

bool GetProcessTimes(std::uint64_t* kernel_time, std::uint64_t* user_time) {
  std::string text;
  if (!ReadSource(SystemSource::kProcessStat, "/proc/self/stat", &text)) return false;
  // The command name in parentheses may hold spaces and parentheses itself.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return false;
  const auto words = Words(std::string_view(text).substr(close + 1));
  // Fields 14 (utime) and 15 (stime); the words begin at field 3.
  std::uint64_t user = 0, kernel = 0;
  if (words.size() < 13 || !ParseUnsigned(words[11], &user) || !ParseUnsigned(words[12], &kernel)) return false;
  *user_time = TicksTo100ns(user);
  *kernel_time = TicksTo100ns(kernel);
  return true;
}

int GetProcessorCount() {
  std::string text;
  if (!ReadSource(SystemSource::kProcessorStat, "/proc/stat", &text)) return 0;
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line))
    if (line.size() > 3 && line.compare(0, 3, "cpu") == 0 && std::isdigit(static_cast<unsigned char>(line[3])) &&
        count < INT_MAX)
      ++count;
  return count;
}

bool GetFirstAdapterAddress(std::uint8_t (&address)[6]) {
  {
    std::lock_guard lock(TheSimulations().mutex);
    const Simulation& s = SimulationOf(SystemSource::kAdapters);
    if (s.removed) return false;
    if (s.simulated) {
      for (const SimulatedAdapter& adapter : s.adapters) {
        if (adapter.loopback || !IsUsableAddress(adapter.hardware_address.data(), adapter.hardware_address.size()))
          continue;
        std::memcpy(address, adapter.hardware_address.data(), sizeof address);
        return true;
      }
      return false;
    }
  }
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    if (!IsUsableAddress(link->sll_addr, link->sll_halen)) continue;
    std::memcpy(address, link->sll_addr, sizeof address);
    found = true;
  }
  freeifaddrs(list);
  return found;
}

int ProcessListings() {
  std::lock_guard lock(TheSimulations().mutex);
  return TheSimulations().listings;
}

bool WaitForProcessListings(int count, std::chrono::milliseconds wait) {
  Simulations& all = TheSimulations();
  std::unique_lock lock(all.mutex);
  return all.listed.wait_for(lock, wait, [&] { return all.listings >= count; });
}

bool EnumProcessExecutables(std::vector<std::string>* names) {
  {
    std::lock_guard lock(TheSimulations().mutex);
    ++TheSimulations().listings;
    TheSimulations().listed.notify_all();
    const Simulation& s = SimulationOf(SystemSource::kProcessList);
    if (s.removed) return false;
    if (s.simulated) {
      for (const std::string& executable : s.executables)
        if (!executable.empty()) names->push_back(BaseName(executable));
      return true;
    }
  }
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return false;
  while (const dirent* entry = readdir(proc)) {
    std::uint64_t pid = 0;
    if (!ParseUnsigned(entry->d_name, &pid)) continue;
    const std::string link = std::string("/proc/") + entry->d_name + "/exe";
    char target[PATH_MAX];
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) continue;
    names->push_back(BaseName(std::string(target, static_cast<std::size_t>(n))));
  }
  closedir(proc);
  return true;
}

int GetSystemMetrics(int index) {
  if (index != kScreenWidth && index != kScreenHeight) return 0;
  std::optional<DrmMode> screen;
  {
    std::lock_guard lock(TheSimulations().mutex);
    screen = TheSimulations().screen;
  }
  if (!screen)
    for (const DrmCard& card : ReadDrmCards())
      if (card.mode) {
        screen = card.mode;
        break;
      }
  if (!screen) return 0;
  return static_cast<int>(index == kScreenWidth ? screen->width : screen->height);
}

std::string ExecutableFileName(const char* windows_name) {
  std::string name = windows_name != nullptr ? windows_name : "";
  if (name.size() >= 4) {
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ".exe") name.resize(name.size() - 4);
  }
  return name;
}

void SimulateSystemSource(SystemSource source, std::string text) {
  std::lock_guard lock(TheSimulations().mutex);
  Simulation& s = SimulationOf(source);
  s = Simulation{};
  s.simulated = true;
  s.text = std::move(text);
}

void SimulateAdapters(std::vector<SimulatedAdapter> adapters) {
  std::lock_guard lock(TheSimulations().mutex);
  Simulation& s = SimulationOf(SystemSource::kAdapters);
  s = Simulation{};
  s.simulated = true;
  s.adapters = std::move(adapters);
}

void SimulateProcessList(std::vector<std::string> executables) {
  std::lock_guard lock(TheSimulations().mutex);
  Simulation& s = SimulationOf(SystemSource::kProcessList);
  s = Simulation{};
  s.simulated = true;
  s.executables = std::move(executables);
}

void RemoveSystemSource(SystemSource source) {
  std::lock_guard lock(TheSimulations().mutex);
  Simulation& s = SimulationOf(source);
  s = Simulation{};
  s.removed = true;
}

void SimulateScreenSize(int width, int height) {
  std::lock_guard lock(TheSimulations().mutex);
  TheSimulations().screen = DrmMode{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}

void UseRealSystemSources() {
  std::lock_guard lock(TheSimulations().mutex);
  for (Simulation& s : TheSimulations().sources) s = Simulation{};
  TheSimulations().screen.reset();
}

}  // namespace os
