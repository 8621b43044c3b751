#pragma once
// What a scene keeps of its avatars' action-period files (LoadAvatarActionPeriods,
// tui_scene_periods.cpp): the gradient periods of each action, which no
// action record or controller table carries, by avatar and action. Each
// becomes the avatar's listener when it starts that action.
#include <map>
#include <string>

#include "actor/action_period_data.h"

namespace KOV_CLIENT {

struct SceneActionPeriods {
  using ByAction = std::map<std::string, ActionControlHumanGradientData, std::less<>>;
  std::map<std::string, ByAction, std::less<>> gradients;
};

}  // namespace KOV_CLIENT
