#pragma once
// Test support: a stand-in server program (kvzk2_server, kvzk2_qos_server)
// as a child of a test, started from the test's own directory (dist/bin,
// where it finds its configuration) with its standard input empty and its
// output, log lines included, collected; stopped with SIGTERM, and killed
// when a test ends without stopping it. The module never includes this.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "os/module.h"

extern char** environ;

namespace os {

class ServerProcess {
 public:
  // The directory of the test executable, where the servers lie too.
  static std::string BinDirectory() {
    static const int anchor = 0;
    return os::ModuleDirectoryOf(&anchor);
  }

  ServerProcess(const std::string& name, const std::vector<std::string>& arguments) : name_(name) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    const std::string bin = BinDirectory();
    const std::string program = bin + "/" + name;
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its log lines on its standard error, whatever the test's environment says.
    std::vector<std::string> env{"KOV_LOG_CONSOLE=1"};
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind("KOV_LOG_CONSOLE=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, bin.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    reader_ = std::thread([this, fd = ends[0]] {
      char buffer[4096];
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        std::lock_guard lock(mutex_);
        output_.append(buffer, static_cast<std::size_t>(n));
      }
      ::close(fd);
    });
  }
  ~ServerProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool Started() const { return pid_ > 0; }

  // Waits until the output holds text, for at most max_ms of real time.
  bool WaitFor(const std::string& text, int max_ms = 20000) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
    while (!Contains(text)) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  int Count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto at = output_.find(text); at != std::string::npos; at = output_.find(text, at + text.size())) ++n;
    return n;
  }
  std::string Output() const {
    std::lock_guard lock(mutex_);
    return output_;
  }

  // The port of its "<name>: listening on <address>:<port>" line (waited
  // for); 0 when it never printed one.
  std::uint32_t Port() const {
    const std::string line = name_ + ": listening on ";
    if (!WaitFor(line)) return 0;
    const std::string out = Output();
    const std::size_t end = out.find('\n', out.find(line));
    const std::size_t colon = out.rfind(':', end);
    return colon == std::string::npos ? 0 : static_cast<std::uint32_t>(std::atoi(out.c_str() + colon + 1));
  }

  // SIGTERM, then its exit code once it ended within max_ms; -1 when it had
  // to be killed or did not exit normally. Its whole output is in Output()
  // once it returns.
  int Stop(int max_ms = 20000) {
    if (pid_ <= 0 || exited_) return -1;
    ::kill(pid_, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        if (reader_.joinable()) reader_.join();
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    exited_ = true;
    // Its last lines may still be in the pipe: the reader ends when the pipe does.
    if (reader_.joinable()) reader_.join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string name_;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::string output_;
};

}  // namespace os
