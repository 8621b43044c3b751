#pragma once
// The C library's rand contract the system's formulas were written for:
// values 0..32767, reproducible from a seed. Each thread has its own state.
// Numbers that must not be guessed come from the system's generator instead.
#include <cstddef>

namespace os {

constexpr int kRandMax = 0x7FFF;

void SeedRand15(unsigned seed);
int Rand15();  // 0..kRandMax

// Fills bytes from the system's cryptographic generator; false when it
// cannot.
bool GenRandom(void* bytes, std::size_t size);

}  // namespace os
