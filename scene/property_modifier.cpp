#include "scene/property_modifier.h"

#include <tuple>

namespace KOV_CLIENT {
namespace {

PropertyModifierFactoryMaker g_factory_maker = nullptr;

}  // namespace

bool StageClipRecordOrder::operator()(const StageClipRecord& a, const StageClipRecord& b) const {
  return std::tie(a.key, a.entityName, a.actorPath, a.fixedParam, a.curve) >
         std::tie(b.key, b.entityName, b.actorPath, b.fixedParam, b.curve);
}

IPropertyModifier* PropertyModifierFactory::CreateModifier(Actor*, const StageClipRecord&) { return nullptr; }

bool PropertyModifierFactory::DestroyModifier(IPropertyModifier*) { return false; }

void SetPropertyModifierFactoryMaker(PropertyModifierFactoryMaker maker) { g_factory_maker = maker; }
PropertyModifierFactoryMaker GetPropertyModifierFactoryMaker() { return g_factory_maker; }

}  // namespace KOV_CLIENT
