#include "os/random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

namespace os {
namespace {
thread_local std::uint32_t t_state = 1;
}

void SeedRand15(unsigned seed) { t_state = seed; }

int Rand15() {
  t_state = t_state * 214013u + 2531011u;
  return static_cast<int>((t_state >> 16) & kRandMax);
}

bool GenRandom(void* bytes, std::size_t size) {
  auto* at = static_cast<unsigned char*>(bytes);
  while (size > 0) {
    const ssize_t n = getrandom(at, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace os
