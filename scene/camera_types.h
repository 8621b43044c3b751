#pragma once
// The camera entity's two kinds, kept apart from the entity so that the
// property system can read and write them as values without linking it.

#include <cstdint>

namespace KOV_CLIENT {

// Which targets the camera follows.
enum TargetType : std::int32_t {
  TargetType_ALL_TARGET = 0,
  TargetType_SPECIFIED_TARGET = 1,
};

// How the camera's offset follows its target: not at all, by the mean of the
// recent positions, or once when the target is first sampled.
enum SmoothType : std::int32_t {
  SmoothType_NONE = 0,
  SmoothType_AVERAGE_SMOOTH = 1,
  SmoothType_ON_ENTER = 2,
};

}  // namespace KOV_CLIENT
