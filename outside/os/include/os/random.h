#pragma once
// The C library's rand contract the system's formulas were written for:
// values 0..32767, reproducible from a seed. Each thread has its own state.

namespace os {

constexpr int kRandMax = 0x7FFF;

void SeedRand15(unsigned seed);
int Rand15();  // 0..kRandMax

}  // namespace os
