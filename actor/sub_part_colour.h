#pragma once
// The colour a sub-part (adornment) is shown in: six colour values and
// whether they apply. All zero, not valid, when no colour applies. The
// appearance builder hands one over with each sub-part; the avatar keeps
// the last one of each sub-part index and answers it back.
#include <cstdint>

namespace KOV_CLIENT {

struct SubPartColour {
  float values[6] = {};
  std::uint8_t valid = 0;
};

}  // namespace KOV_CLIENT
