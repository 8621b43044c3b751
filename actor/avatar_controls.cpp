/*
 * Binds a control to an actor by a checked cast, so getActor returns null after a non-human one.
 */
#include "actor/avatar_controls.h"

#include "actor/human_actor_ex.h"

namespace KOV_CLIENT {

void AvatarControlBaseEx::setActor(Actor* actor) { m_humanActor = dynamic_cast<CHumanActorEx*>(actor); }

Actor* AvatarControlBaseEx::getActor() { return m_humanActor; }

}  // namespace KOV_CLIENT
