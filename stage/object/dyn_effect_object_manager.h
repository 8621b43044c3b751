#pragma once
// The stage's object manager: an actor manager whose property modifier
// factory also knows the follow lights' properties.
#include "scene/actor_manager.h"

namespace KOV_CLIENT {

class DynEffectObjectManager : public ActorManager {
 public:
  // A DynEffPropertyModifierFactory (follow_light_properties.h); Init makes it.
  PropertyModifierFactory* CreatePropertyModifierFactory() override;
};

}  // namespace KOV_CLIENT
