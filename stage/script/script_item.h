#pragma once
// One item of a level animation script: which clip plays over which span of
// script time. The script owns its items; clips only point at them.
#include <string>

#include "stage/clip/kept_clip_lookup.h"

namespace KOV_CLIENT {

struct ScriptItem {
  std::string name;  // the id of the stage effect or camera clip
  int type = 0;      // 0 common, 1 camera
  float begin = 0;   // script time
  float end = 0;
  bool is_loop = false;
  // The clip the script pass last found by name, kept for the next frame.
  KeptClipLookup clip;
  // Set while the item is in its player's active set: the script pass asks
  // every item each frame whether it runs already.
  bool active = false;
};

}  // namespace KOV_CLIENT
