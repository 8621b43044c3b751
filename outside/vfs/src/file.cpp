// Files of the store are read whole when opened: the store is small, and a
// file then stays the same while it is open.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "store.h"
#include "vfs/stand_in.h"
#include "vfs/vfs.h"

namespace VFS {
namespace {

std::atomic<bool> g_failing_reads{false};

// The names asked for, for the tests' OpenedNames.
std::mutex g_opened_mutex;
std::deque<std::string> g_opened;
constexpr std::size_t kOpenedKept = 4096;

void NoteOpened(const char* path) {
  const std::lock_guard<std::mutex> lock(g_opened_mutex);
  g_opened.emplace_back(path != nullptr ? path : "");
  if (g_opened.size() > kOpenedKept) g_opened.pop_front();
}

class StoreFile final : public IFile {
 public:
  explicit StoreFile(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

  std::size_t GetSize() const override { return bytes_.size(); }

  std::size_t Read(void* buffer, std::size_t size, std::size_t count) {
    if (size == 0 || count == 0) return 0;
    const std::size_t items = std::min(count, (bytes_.size() - position_) / size);
    std::memcpy(buffer, bytes_.data() + position_, items * size);
    position_ += items * size;
    return items;
  }

 private:
  std::vector<char> bytes_;
  std::size_t position_ = 0;
};

}  // namespace

namespace {

// The store's regular file at relative, read whole; null when there is none.
// missing tells a file that is not there from one that does not read.
StoreFile* ReadStoreFile(const std::string& relative, bool& missing) {
  // One path lookup: the size and the kind come from the open file.
  const int fd = ::open((StoreRoot() + "/" + relative).c_str(), O_RDONLY | O_CLOEXEC);
  missing = fd < 0 && errno == ENOENT;
  if (fd < 0) return nullptr;
  struct stat info {};
  std::vector<char> bytes;
  bool read_whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (read_whole) bytes.resize(static_cast<std::size_t>(info.st_size));
  for (std::size_t done = 0; read_whole && done < bytes.size();) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) read_whole = false;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return read_whole ? new StoreFile(std::move(bytes)) : nullptr;
}

}  // namespace

IFile* Hfopen(const char* path, const char* mode, void* /*reserved*/) {
  NoteOpened(path);
  if (mode == nullptr || std::strcmp(mode, "rb") != 0) return nullptr;
  const std::string relative = StoreRelativePath(path);
  if (relative.empty()) return nullptr;
  bool missing = false;
  if (StoreFile* file = ReadStoreFile(relative, missing); file != nullptr || !missing) return file;
  const std::string packed = PackedRelativePath(path);
  if (packed.empty() || packed == relative) return nullptr;
  return ReadStoreFile(packed, missing);
}

std::size_t Hfread(void* buffer, std::size_t size, std::size_t count, IFile* file) {
  if (buffer == nullptr || file == nullptr || g_failing_reads.load(std::memory_order_relaxed)) return 0;
  return static_cast<StoreFile*>(file)->Read(buffer, size, count);
}

void Hfclose(IFile* file) { delete static_cast<StoreFile*>(file); }

void SetFailingReads(bool failing) { g_failing_reads.store(failing, std::memory_order_relaxed); }

std::vector<std::string> OpenedNames() {
  const std::lock_guard<std::mutex> lock(g_opened_mutex);
  return {g_opened.begin(), g_opened.end()};
}

void ClearOpenedNames() {
  const std::lock_guard<std::mutex> lock(g_opened_mutex);
  g_opened.clear();
}

}  // namespace VFS
