#include "os/random.h"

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

}  // namespace os
