#include "os/process_end.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "os/process_end_stand_in.h"

namespace os {
namespace {

std::atomic<ProcessEndHandler> g_handler{nullptr};
std::mutex g_mutex;
bool g_recording = false;
std::vector<std::uint32_t> g_recorded;

}  // namespace

void EndProcess(std::uint32_t exit_code) {
  {
    std::lock_guard lock(g_mutex);
    if (g_recording) {
      g_recorded.push_back(exit_code);
      return;
    }
  }
  if (ProcessEndHandler handler = g_handler.load()) handler(exit_code);
  std::_Exit(static_cast<int>(exit_code));
}

void SetProcessEndHandler(ProcessEndHandler handler) { g_handler.store(handler); }

void RecordProcessEnds(bool on) {
  std::lock_guard lock(g_mutex);
  g_recording = on;
  g_recorded.clear();
}

std::vector<std::uint32_t> RecordedProcessEnds() {
  std::lock_guard lock(g_mutex);
  return g_recorded;
}

}  // namespace os
