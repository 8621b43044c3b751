/*
 * Loads whole files into memory, from the packed store through VFS or from the local file system
 * through a POSIX descriptor. Both ReadPackedFile overloads share one template, ReadPacked, in
 * which the overloaded Make gives the buffer its room. Once a file is open, each outcome is kept
 * in a result variable so that the function reaches its close before returning.
 */
#include "xml/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "vfs/vfs.h"

bool FileBuffer::Allocate(std::size_t size, std::size_t spare) {
  size_ = 0;
  // The comparison keeps size + spare from wrapping: with spare 16, a size of SIZE_MAX - 15 is
  // refused instead of allocating 0 bytes. size_ is already 0 here, so a failure leaves the buffer
  // empty.
  bytes_.reset(size <= SIZE_MAX - spare ? new (std::nothrow) char[size + spare] : nullptr);
  if (bytes_ == nullptr) return false;
  size_ = size;
  return true;
}

namespace {

// Room for size bytes: a string's zeroed and without spare room, a file
// buffer's not zeroed and with spare more.
bool Make(std::string& bytes, std::size_t size, std::size_t /*spare*/) {
  try {
    bytes.assign(size, '\0');
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
bool Make(FileBuffer& bytes, std::size_t size, std::size_t spare) { return bytes.Allocate(size, spare); }

template <class Bytes>
PackedRead ReadPacked(const char* path, std::size_t min_size, Bytes& bytes, std::size_t max_size, std::size_t spare) {
  VFS::IFile* file = VFS::Hfopen(path, "rb", nullptr);
  if (file == nullptr) return PackedRead::kNotOpened;
  const std::size_t size = file->GetSize();
  PackedRead result = PackedRead::kRead;
  if (size < min_size) {
    result = PackedRead::kTooSmall;
  } else if (size > max_size) {
    result = PackedRead::kTooLarge;
  } else if (!Make(bytes, size, spare) || VFS::Hfread(bytes.data(), size, 1, file) != 1) {
    // The read asks for one item of size bytes, so a short read does not count as 1. The buffer
    // may already have its new size by then: callers must go by the result, not by bytes.
    result = PackedRead::kReadFailed;
  }
  VFS::Hfclose(file);
  return result;
}

}  // namespace

PackedRead ReadPackedFile(const char* path, std::size_t min_size, std::string& bytes, std::size_t max_size) {
  return ReadPacked(path, min_size, bytes, max_size, 0);
}

PackedRead ReadPackedFile(const char* path, std::size_t min_size, FileBuffer& bytes, std::size_t spare) {
  return ReadPacked(path, min_size, bytes, SIZE_MAX, spare);
}

long OpenFileSize(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return size;
}

LocalRead ReadLocalFile(const char* path, FileBuffer& bytes, std::size_t spare) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LocalRead::kNotOpened;
  LocalRead result = LocalRead::kReadFailed;
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0;
  if (regular && status.st_size == 0) {
    result = LocalRead::kEmpty;
  } else if (regular && bytes.Allocate(static_cast<std::size_t>(status.st_size), spare)) {
    std::size_t done = 0;
    // A read may return less than asked, so it goes on from done; an interrupted one is retried.
    // If a file of 10 bytes gives 6 and then ends, done stays 6 and the result remains
    // kReadFailed.
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    if (done == bytes.size()) result = LocalRead::kRead;
  }
  ::close(fd);
  return result;
}
