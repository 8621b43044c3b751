#pragma once
// The follow lights' two properties and the stage's factory that knows
// them: "Follow_Type" (type id 90) hands its text to SetFollowType,
// "Target_Info" (91) to SetTargetInfo under the link's first fixed
// parameter. Both address an actor (a link naming an entity gets no
// modifier) and come as a constant or a text curve; an actor that is not a
// follow light gets a modifier that changes nothing.
#include <list>
#include <string>

#include "scene/property_modifier.h"
#include "stage/property/property_row.h"

namespace KOV_CLIENT {

class FollowLightDynamicEffectObject;

class FollowTypePropertyModifierCreator final : public TypedPropertyModifierCreator<90> {
 public:
  IPropertyModifier* CreateActorModifier(Actor* actor, const std::string& key, const std::list<std::string>& params,
                                         bool curve) override;
};

class FollowLightTargetInfoPropertyModifierCreator final : public TypedPropertyModifierCreator<91> {
 public:
  // The key is the first fixed parameter ("" without any).
  IPropertyModifier* CreateActorModifier(Actor* actor, const std::string& key, const std::list<std::string>& params,
                                         bool curve) override;
};

// The property table, then "Follow_Type" and "Target_Info"; the stage's
// object manager makes it (dyn_effect_object_manager.h).
class DynEffPropertyModifierFactory : public PropertyModifierFactory {
 public:
  DynEffPropertyModifierFactory();
};

}  // namespace KOV_CLIENT
