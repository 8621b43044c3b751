#pragma once
// The fuzz targets a g++ build replays, all in the one program fuzz_replays:
// each target's entry point under its name (the table is made by
// fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>

struct ReplayTarget {
  const char* name;
  int (*run)(const std::uint8_t* data, std::size_t size);
};

extern const ReplayTarget kReplayTargets[];
extern const std::size_t kReplayTargetCount;
