#pragma once
// Reading a whole file the way both forms load one: from the packed store,
// or from an open file of the local file system.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// A whole file's bytes in a buffer that is not zeroed before they are read
// over it, with room for more bytes after them.
class FileBuffer {
 public:
  // Room for size bytes and spare more; false, and empty, without the memory.
  bool Allocate(std::size_t size, std::size_t spare);
  // Keeps the first size bytes (no more than it holds).
  void Shrink(std::size_t size) { size_ = size < size_ ? size : size_; }
  void Clear() {
    bytes_.reset();
    size_ = 0;
  }
  char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return bytes_ == nullptr; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

enum class PackedRead { kNotOpened, kTooSmall, kTooLarge, kReadFailed, kRead };

// Opens path in the packed store and reads it whole into bytes with one
// read. kTooSmall when the file has fewer than min_size bytes, kTooLarge
// (nothing read) when it has more than max_size. spare bytes of room are
// kept after the bytes read into a FileBuffer, for what the caller adds.
PackedRead ReadPackedFile(const char* path, std::size_t min_size, std::string& bytes, std::size_t max_size = SIZE_MAX);
PackedRead ReadPackedFile(const char* path, std::size_t min_size, FileBuffer& bytes, std::size_t spare);

enum class LocalRead { kNotOpened, kEmpty, kReadFailed, kRead };

// Reads the regular file at path of the local file system whole into bytes:
// one open, one size query and one read, where a C stream would seek and
// read in buffer-sized steps. kEmpty for a file of no bytes; kReadFailed
// for one that is not a regular file or that reads short. spare as above.
LocalRead ReadLocalFile(const char* path, FileBuffer& bytes, std::size_t spare);

// The size of an open file found by seeking to its end and back to its
// start; -1 when the file cannot be seeked.
long OpenFileSize(FILE* file);
