#include "os/tick.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace os {
namespace {

std::atomic<bool> g_manual{false};
std::atomic<std::uint32_t> g_manual_now{0};

}  // namespace

std::uint32_t GetTickCount() {
  if (g_manual.load(std::memory_order_acquire)) return g_manual_now.load(std::memory_order_acquire);
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(ms);
}

std::int64_t GetUnixTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

void UseManualClock(std::uint32_t start_ms) {
  g_manual_now.store(start_ms, std::memory_order_release);
  g_manual.store(true, std::memory_order_release);
}

void AdvanceManualClock(std::uint32_t ms) { g_manual_now.fetch_add(ms, std::memory_order_acq_rel); }

void UseRealClock() { g_manual.store(false, std::memory_order_release); }

bool IsManualClock() { return g_manual.load(std::memory_order_acquire); }

}  // namespace os
