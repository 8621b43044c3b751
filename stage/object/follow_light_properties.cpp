#include "stage/object/follow_light_properties.h"

#include <memory>

#include "stage/curve/curve_serializer.h"
#include "stage/object/follow_light_object.h"
#include "stage/property/property_table.h"

namespace KOV_CLIENT {
namespace {

using FollowLight = FollowLightDynamicEffectObject;
using FollowTypeApplier = HelpFuncApplierConst<FollowLight, void, std::string>;
using TargetInfoApplier = HelpFuncApplierConstFix1Const1<FollowLight, void, std::string, std::string>;

void ApplyFollowType(FollowLight* light, const std::string& type) { light->SetFollowType(type.c_str()); }

void ApplyTargetInfo(FollowLight* light, const std::string& key, const std::string& value) {
  light->SetTargetInfo(key.c_str(), value.c_str());
}

template <class A>
IPropertyModifier* MakeFollowLightModifier(Actor* actor, std::unique_ptr<A> applier, int type, bool curve) {
  auto* light = dynamic_cast<FollowLight*>(actor);
  if (!curve) return new PropertyModifierUsingTemplate<FollowLight, A, std::string>(light, std::move(applier), type);
  return new PropertyCurvModifierStreambleFrame<FollowLight, A, NormalCurvSerializer<std::string>, std::string>(
      light, std::move(applier), type);
}

}  // namespace

IPropertyModifier* FollowTypePropertyModifierCreator::CreateActorModifier(Actor* actor, const std::string&,
                                                                          const std::list<std::string>&, bool curve) {
  return MakeFollowLightModifier(actor, std::make_unique<FollowTypeApplier>(&ApplyFollowType), kType, curve);
}

IPropertyModifier* FollowLightTargetInfoPropertyModifierCreator::CreateActorModifier(
    Actor* actor, const std::string&, const std::list<std::string>& params, bool curve) {
  const std::string key = params.empty() ? std::string() : params.front();
  return MakeFollowLightModifier(actor, std::make_unique<TargetInfoApplier>(&ApplyTargetInfo, key), kType, curve);
}

DynEffPropertyModifierFactory::DynEffPropertyModifierFactory() {
  RegisterPropertyTable(*this);
  RegisterCreator("Follow_Type", new FollowTypePropertyModifierCreator());
  RegisterCreator("Target_Info", new FollowLightTargetInfoPropertyModifierCreator());
}

}  // namespace KOV_CLIENT
