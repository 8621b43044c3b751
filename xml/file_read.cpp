#include "xml/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "vfs/vfs.h"

PackedRead ReadPackedFile(const char* path, std::size_t min_size, std::string& bytes, std::size_t max_size,
                          std::size_t spare) {
  VFS::IFile* file = VFS::Hfopen(path, "rb", nullptr);
  if (file == nullptr) return PackedRead::kNotOpened;
  const std::size_t size = file->GetSize();
  PackedRead result = PackedRead::kRead;
  if (size < min_size) {
    result = PackedRead::kTooSmall;
  } else if (size > max_size) {
    result = PackedRead::kTooLarge;
  } else {
    try {
      bytes.reserve(size + spare);
      bytes.assign(size, '\0');
      if (VFS::Hfread(bytes.data(), size, 1, file) != 1) result = PackedRead::kReadFailed;
    } catch (const std::bad_alloc&) {
      result = PackedRead::kReadFailed;
    }
  }
  VFS::Hfclose(file);
  return result;
}

long OpenFileSize(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return size;
}

LocalRead ReadLocalFile(const char* path, std::string& bytes, std::size_t spare) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LocalRead::kNotOpened;
  LocalRead result = LocalRead::kRead;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
    result = LocalRead::kReadFailed;
  } else if (status.st_size == 0) {
    result = LocalRead::kEmpty;
  } else {
    try {
      bytes.reserve(static_cast<std::size_t>(status.st_size) + spare);
      bytes.assign(static_cast<std::size_t>(status.st_size), '\0');
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
      }
      if (done != bytes.size()) result = LocalRead::kReadFailed;
    } catch (const std::bad_alloc&) {
      result = LocalRead::kReadFailed;
    }
  }
  ::close(fd);
  return result;
}
