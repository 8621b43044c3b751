#include "xml/file_read.h"

#include <new>

#include "vfs/vfs.h"

PackedRead ReadPackedFile(const char* path, std::size_t min_size, std::string& bytes, std::size_t max_size) {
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
