/*
 * Turns a body-part position into the engine's index: position 10 becomes 12, while 9 becomes -1.
 */
#include "appearance/appearance_build_record.h"

namespace KOV_CLIENT {

std::int32_t EngineBodyPartIndex(std::int32_t position) {
  if ((position >= 0 && position <= 8) || position == 55 || position == 56) return position;
  if (position >= 10 && position <= 22) return position + 2;
  if (position == 57) return 25;
  return -1;
}

}  // namespace KOV_CLIENT
