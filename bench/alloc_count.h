#pragma once
// Heap allocations made by the process so far (malloc, calloc and realloc,
// which operator new uses too). -1 in sanitizer builds, whose allocator
// cannot be wrapped.
#include <cstdint>

std::int64_t AllocationCount();
