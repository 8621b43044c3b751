/*
 * Gives the os layer its clocks and sleeps from one of two sources, picked at each call by
 * g_manual: the system's clocks, or a counter that moves only when told to. UseManualClock fills
 * the counter and its starting points before it switches over, and AdvanceManualClock or Sleep
 * then moves the counter on. Tick count, file time and processor clock follow that counter, while
 * GetUnixTime keeps reading the system.
 */
#include "os/tick.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "os/file_time.h"

namespace os {
namespace {

std::atomic<bool> g_manual{false};
std::atomic<std::uint64_t> g_manual_now{0};
std::atomic<std::uint64_t> g_manual_start{0};
std::atomic<std::uint64_t> g_manual_start_file_time{0};

std::uint64_t RealFileTime() {
  using namespace std::chrono;
  const auto ticks = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  return kFileTimeUnixEpoch + static_cast<std::uint64_t>(ticks);
}

}  // namespace

std::uint64_t GetTickCount64() {
  if (g_manual.load(std::memory_order_acquire)) return g_manual_now.load(std::memory_order_acquire);
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint64_t>(ms);
}

// Keeps the low 32 bits, which wrap to 0 after about 49.7 days, so callers should compare ticks by
// unsigned difference.
std::uint32_t GetTickCount() { return static_cast<std::uint32_t>(GetTickCount64()); }

std::int64_t GetUnixTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::uint64_t GetSystemTimeAsFileTime() {
  if (!g_manual.load(std::memory_order_acquire)) return RealFileTime();
  // Milliseconds since the switch become 100 ns units: 1500 ms moved adds 15000000, which is 1.5
  // s.
  const std::uint64_t moved = g_manual_now.load(std::memory_order_acquire) - g_manual_start.load();
  return g_manual_start_file_time.load() + moved * 10000;
}

std::int64_t Time64() {
  return static_cast<std::int64_t>((GetSystemTimeAsFileTime() - kFileTimeUnixEpoch) / kFileTimeTicksPerSecond);
}

std::uint32_t SleepEx(std::uint32_t ms, bool) {
  if (!g_manual.load(std::memory_order_acquire)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return 0;
  }
  // On the manual clock this waits until another thread advances it. The unsigned difference
  // survives the wrap: start 0xFFFFFFF0 and now 0x10 give 32.
  const std::uint32_t start = GetTickCount();
  while (GetTickCount() - start < ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 0;
}

void Sleep(std::uint32_t ms) {
  if (g_manual.load(std::memory_order_acquire)) {
    AdvanceManualClock(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint32_t ProcessorClockMs() {
  if (g_manual.load(std::memory_order_acquire)) return GetTickCount();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC);
}

void UseManualClock(std::uint32_t start_ms) {
  g_manual_start_file_time.store(RealFileTime());
  g_manual_start.store(start_ms);
  g_manual_now.store(start_ms, std::memory_order_release);
  // Stored last with release, so a reader that sees true also sees the three values above.
  g_manual.store(true, std::memory_order_release);
}

void AdvanceManualClock(std::uint64_t ms) { g_manual_now.fetch_add(ms, std::memory_order_acq_rel); }

void UseRealClock() { g_manual.store(false, std::memory_order_release); }

bool IsManualClock() { return g_manual.load(std::memory_order_acquire); }

}  // namespace os
