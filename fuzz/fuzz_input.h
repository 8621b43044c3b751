#pragma once
// What the fuzz targets share: the failure check, a folder for the files of
// each input, and for the client flow's
// targets a reader that hands out the input's bytes as the values a
// scripted lobby answers with. Past the end every read gives zeros, so a
// short input still runs its whole scenario.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace KOV_CLIENT::fuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// A folder of memory where there is one, else the temporary folder: for
// files a target writes anew for every input, since a disk's file system
// would flush each truncation.
inline std::filesystem::path ScratchFolder() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int32_t Int() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  // Up to 23 bytes, its length the next byte.
  std::string Text() {
    std::string text;
    for (std::uint8_t n = Byte() % 24; n > 0; --n) text.push_back(static_cast<char>(Byte()));
    return text;
  }
  // Up to n bytes of what is left.
  std::string Bytes(std::size_t n) {
    const std::size_t take = n < size_ - at_ ? n : size_ - at_;
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), take);
    at_ += take;
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace KOV_CLIENT::fuzz
