/*
 * Connects two named stage properties to the follow light's setters, as constants or as text
 * curves. A creator picks the setter's wrapper, and MakeFollowLightModifier builds the modifier
 * that will call it. Follow_Type has to take effect before Target_Info, because SetTargetInfo
 * drops its parameter while the light has no target position.
 */
#include "stage/object/follow_light_properties.h"

#include <memory>
#include <utility>

#include "stage/curve/curve_serializer.h"
#include "stage/object/follow_light_object.h"
#include "stage/property/property_table.h"

namespace KOV_CLIENT {
namespace {

using FollowLight = FollowLightDynamicEffectObject;
using FollowTypeApplier = HelpFuncApplierConst<FollowLight, void, std::string>;
using TargetInfoApplier = HelpFuncApplierConstFix1Const1<FollowLight, void, std::string, std::string>;

// Applying a type the light already has is harmless: SetFollowType returns early and keeps the
// target position with its parameters.
void ApplyFollowType(FollowLight* light, const std::string& type) { light->SetFollowType(type.c_str()); }

void ApplyTargetInfo(FollowLight* light, const std::string& key, const std::string& value) {
  light->SetTargetInfo(key.c_str(), value.c_str());
}

// The applier arguments are the wrapper function and, for Target_Info, the key fixed in front of
// the value. Just one of the two branches runs, so they are forwarded once.
template <class A, class... ApplierArgs>
IPropertyModifier* MakeFollowLightModifier(Actor* actor, int type, bool curve, ApplierArgs&&... applierArgs) {
  // The cast gives null for an actor of another class, and the modifier is still made, with no
  // light to act on.
  auto* light = dynamic_cast<FollowLight*>(actor);
  if (!curve) {
    return new PropertyModifierUsingTemplate<FollowLight, A, std::string>(light, type,
                                                                          std::forward<ApplierArgs>(applierArgs)...);
  }
  return new PropertyCurvModifierStreambleFrame<FollowLight, A, NormalCurvSerializer<std::string>, std::string>(
      light, type, std::forward<ApplierArgs>(applierArgs)...);
}

}  // namespace

IPropertyModifier* FollowTypePropertyModifierCreator::CreateActorModifier(Actor* actor, const std::string&,
                                                                          const std::list<std::string>&, bool curve) {
  return MakeFollowLightModifier<FollowTypeApplier>(actor, kType, curve, &ApplyFollowType);
}

IPropertyModifier* FollowLightTargetInfoPropertyModifierCreator::CreateActorModifier(
    Actor* actor, const std::string&, const std::list<std::string>& params, bool curve) {
  // Copied out here because the modifier needs the key later: parameters "a", "b" give the key
  // "a", and "b" is ignored.
  const std::string key = params.empty() ? std::string() : params.front();
  return MakeFollowLightModifier<TargetInfoApplier>(actor, kType, curve, &ApplyTargetInfo, key);
}

DynEffPropertyModifierFactory::DynEffPropertyModifierFactory() {
  RegisterPropertyTable(*this);
  AdoptCreator("Follow_Type", std::make_unique<FollowTypePropertyModifierCreator>());
  AdoptCreator("Target_Info", std::make_unique<FollowLightTargetInfoPropertyModifierCreator>());
}

}  // namespace KOV_CLIENT
