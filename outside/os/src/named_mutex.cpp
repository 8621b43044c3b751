#include "os/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "os/launch.h"

namespace os {

class NamedMutex {
 public:
  NamedMutex(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  ~NamedMutex() { ::close(fd_); }
  const std::string& name() const { return name_; }
  int references = 1;

 private:
  std::string name_;
  int fd_;
};

namespace {

std::mutex g_mutex;
// Owned here: what the process still holds at its end goes with it.
std::map<std::string, std::unique_ptr<NamedMutex>> g_held;

bool PlainName(const char* name) {
  if (name == nullptr || *name == '\0' || *name == '.') return false;
  for (const char* p = name; *p != '\0'; ++p) {
    const char c = *p;
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!plain || p - name >= 200) return false;
  }
  return true;
}

std::string FileOf(const char* name) { return NamedObjectFolder() + "/" + name + ".lock"; }

}  // namespace

std::string NamedObjectFolder() {
  if (const char* folder = std::getenv("KOV_NAMED_OBJECTS"); folder != nullptr && *folder != '\0') return folder;
  const std::string program = OwnExecutablePath();
  const std::string::size_type slash = program.rfind('/');
  return NamedObjectFolderOf(slash == std::string::npos ? std::string() : program.substr(0, slash));
}

std::string NamedObjectFolderOf(const std::string& program_folder) {
  // FNV-1a: the same key in every program of the tree, whatever built it.
  std::uint64_t key = 0xcbf29ce484222325ull;
  for (const char c : program_folder) key = (key ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return "/tmp/kov-named-" + std::to_string(::getuid()) + "-" + hex;
}

NamedMutexHandle CreateNamedMutex(const char* name) {
  if (!PlainName(name)) return nullptr;
  std::lock_guard lock(g_mutex);
  if (auto it = g_held.find(name); it != g_held.end()) {
    ++it->second->references;
    return it->second.get();
  }
  const std::string folder = NamedObjectFolder();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return nullptr;
  const int fd = ::open(FileOf(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  auto& held = g_held[name];
  held = std::make_unique<NamedMutex>(name, fd);
  return held.get();
}

bool NamedMutexExists(const char* name) {
  if (!PlainName(name)) return false;
  {
    std::lock_guard lock(g_mutex);
    if (g_held.count(name) != 0) return true;
  }
  const int fd = ::open(FileOf(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Another process holds it exactly when a shared lock cannot be had.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

void CloseNamedMutex(NamedMutexHandle mutex) {
  if (mutex == nullptr) return;
  std::lock_guard lock(g_mutex);
  if (--mutex->references > 0) return;
  const std::string name = mutex->name();
  g_held.erase(name);
}

}  // namespace os
