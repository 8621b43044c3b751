/*
 * Supplies a newly allocated property modifier factory, whose constructor has already registered
 * its creators.
 */
#include "stage/object/dyn_effect_object_manager.h"

#include "stage/object/follow_light_properties.h"

namespace KOV_CLIENT {

PropertyModifierFactory* DynEffectObjectManager::CreatePropertyModifierFactory() {
  return new DynEffPropertyModifierFactory();
}

}  // namespace KOV_CLIENT
