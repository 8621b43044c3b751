#pragma once
// The SHA-256 of a file being written, taken on a thread of its own that
// reads the file back behind its writer, so that a large body's hashing does
// not hold up the thread receiving it. The writer says how far the file is
// written (every byte it reports must be in the file already); Finish gives
// the digest of exactly the bytes written.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace VFS {

class TrailingSha256 {
 public:
  // fd: the file, open for reading, written from offset 0; it must stay open
  // until Finish or the destructor returns.
  explicit TrailingSha256(int fd);
  // Stops the thread without a digest when Finish did not run.
  ~TrailingSha256();
  TrailingSha256(const TrailingSha256&) = delete;
  TrailingSha256& operator=(const TrailingSha256&) = delete;

  // The file holds its first total bytes.
  void Written(std::uint64_t total);
  // The digest of the first total bytes as 64 lower-case hex digits; false
  // when they could not all be read back.
  bool Finish(std::uint64_t total, std::string* hex);

 private:
  void Run();

  // The bytes written; kEnd once the writer is done, kStop to give up.
  static constexpr std::uint64_t kEnd = 1ull << 62;
  static constexpr std::uint64_t kStop = 1ull << 63;
  const int fd_;
  std::atomic<std::uint64_t> written_{0};
  // The writer wakes the thread only once this much is written, so that it
  // wakes once a piece and not once a write.
  std::atomic<std::uint64_t> wanted_{0};
  bool read_back_ = false;
  std::string hex_;
  std::thread thread_;
};

// A digest's bytes as lower-case hex digits, as the index writes them.
std::string LowerHex(const unsigned char* bytes, unsigned size);

}  // namespace VFS
