/*
 * Starts the UI-camera data with the identity as its saved actor matrix.
 */
#include "actor/action_period_data.h"

#include "core/math/mat4.h"

namespace KOV_CLIENT {

ActionControlHumanUICameraAnimationData::ActionControlHumanUICameraAnimationData()
    : savedActorMatrix(identity_mat4()) {}

}  // namespace KOV_CLIENT
