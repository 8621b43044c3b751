#include "os/launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

#include "os/launch_stand_in.h"

extern char** environ;

namespace os {
namespace {

std::mutex g_mutex;
bool g_recording = false;
std::vector<RecordedLaunch> g_recorded;

}  // namespace

std::string OwnExecutablePath() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  return std::string(path, static_cast<std::size_t>(n));
}

int LaunchProcess(const std::string& path, const std::vector<std::string>& arguments) {
  if (path.empty() || path.front() != '/') return -1;
  {
    std::lock_guard lock(g_mutex);
    if (g_recording) {
      g_recorded.push_back({path, arguments});
      return 0;
    }
  }
  std::vector<std::string> args{path};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? static_cast<int>(pid) : -1;
}

void RecordLaunches(bool on) {
  std::lock_guard lock(g_mutex);
  g_recording = on;
  g_recorded.clear();
}

std::vector<RecordedLaunch> RecordedLaunches() {
  std::lock_guard lock(g_mutex);
  return g_recorded;
}

}  // namespace os
