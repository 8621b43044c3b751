#pragma once
// StageSixFloatRecord: six values of a stage, all -1 until set; the stage
// keeps three of them.
namespace KOV_CLIENT {

struct StageSixFloatRecord {
  float values[6] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
};

}  // namespace KOV_CLIENT
