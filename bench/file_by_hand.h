#pragma once
// A piece of the anchors that do a path's work by hand: a document's file
// read as the module reads one, its packed (.xm6) and text forms asked of
// the VFS's store first and, when the store has neither, the text read
// from the disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "vfs/vfs.h"

namespace bench {

// False when the file cannot be read whole.
inline bool ReadFileByHand(const std::string& path, std::vector<char>& bytes) {
  const std::string packed = path.substr(0, path.rfind('.')) + ".xm6";
  for (const std::string& name : {packed, path}) {
    if (VFS::IFile* file = VFS::Hfopen(name.c_str(), "rb", nullptr)) {
      bytes.resize(file->GetSize());
      const bool whole = VFS::Hfread(bytes.data(), bytes.size(), 1, file) == 1;
      VFS::Hfclose(file);
      return whole;
    }
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  ::fstat(fd, &status);
  bytes.resize(static_cast<std::size_t>(status.st_size));
  const bool whole = ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return whole;
}

}  // namespace bench
