#pragma once
// The named post-process parameters of a camera, as a stage applies them:
// effect name, then parameter name, to the value.
#include <map>
#include <string>

#include "engine/kov_types.h"

namespace KOV_CLIENT {

using PostProcessParams = std::map<std::string, std::map<std::string, KOVVec4>>;

}  // namespace KOV_CLIENT
