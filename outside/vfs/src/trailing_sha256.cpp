#include "trailing_sha256.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace VFS {
namespace {

// As large as a few of curl's writes: one wake and one read a piece.
constexpr std::uint64_t kPiece = 64 << 10;

struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Reads size bytes at offset whole; false on an error or an early end.
bool ReadAt(int fd, unsigned char* to, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, to, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    to += got;
    size -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

}  // namespace

std::string LowerHex(const unsigned char* bytes, unsigned size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

TrailingSha256::TrailingSha256(int fd) : fd_(fd), thread_([this] { Run(); }) {}

TrailingSha256::~TrailingSha256() {
  if (!thread_.joinable()) return;
  written_.fetch_or(kStop);
  written_.notify_one();
  thread_.join();
}

void TrailingSha256::Written(std::uint64_t total) {
  written_.store(total);
  if (total >= wanted_.load()) written_.notify_one();
}

bool TrailingSha256::Finish(std::uint64_t total, std::string* hex) {
  written_.store(total | kEnd);
  written_.notify_one();
  thread_.join();
  *hex = hex_;
  return read_back_;
}

void TrailingSha256::Run() {
  std::unique_ptr<EVP_MD_CTX, ContextFree> sha(EVP_MD_CTX_new());
  if (!sha || EVP_DigestInit_ex(sha.get(), EVP_sha256(), nullptr) != 1) return;
  std::vector<unsigned char> piece(kPiece);
  std::uint64_t hashed = 0;
  for (;;) {
    std::uint64_t seen = written_.load();
    if (seen & kStop) return;
    const std::uint64_t total = seen & ~kEnd;
    if (total == hashed) {
      if (seen & kEnd) break;
      // Set before the second look: a writer that still read the old mark
      // wrote before that look, which sees its bytes; one that reads the
      // new mark wakes the wait once a piece is there.
      wanted_.store(hashed + kPiece);
      if (written_.load() == seen) written_.wait(seen);
      continue;
    }
    const std::size_t size = static_cast<std::size_t>(std::min(total - hashed, kPiece));
    if (!ReadAt(fd_, piece.data(), size, hashed)) return;
    EVP_DigestUpdate(sha.get(), piece.data(), size);
    hashed += size;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned digest_size = 0;
  if (EVP_DigestFinal_ex(sha.get(), digest, &digest_size) != 1) return;
  hex_ = LowerHex(digest, digest_size);
  read_back_ = true;
}

}  // namespace VFS
