#include "os/message_box.h"

#include <deque>
#include <mutex>
#include <string>

#include "os/debug.h"
#include "os/message_box_stand_in.h"

namespace os {
namespace {

constexpr std::size_t kKept = 64;

std::mutex g_mutex;
std::deque<std::string> g_shown;

}  // namespace

int MessageBox(const char* text, const char* caption) {
  const std::string shown = text != nullptr ? text : "";
  {
    std::lock_guard lock(g_mutex);
    g_shown.push_back(shown);
    if (g_shown.size() > kKept) g_shown.pop_front();
  }
  std::string line = "[MessageBox] ";
  if (caption != nullptr) line += std::string(caption) + ": ";
  OutputDebugString((line + shown).c_str());
  return kMessageBoxOk;
}

std::vector<std::string> ShownMessageBoxes() {
  std::lock_guard lock(g_mutex);
  return {g_shown.begin(), g_shown.end()};
}

void ClearMessageBoxes() {
  std::lock_guard lock(g_mutex);
  g_shown.clear();
}

}  // namespace os
