#pragma once
// An actor owns the controls it holds: AddOwnedControl hands one over
// (false, and the control deleted, when the actor refuses it: one of its
// name is there already), TakeOwnedControl takes one of them back out (null
// for a control the actor does not hold).
#include <memory>
#include <utility>

#include "scene/actor.h"
#include "scene/actor_control.h"

namespace KOV_CLIENT {

inline bool AddOwnedControl(Actor& actor, std::unique_ptr<IActorControl> control) {
  if (!actor.AddControl(control.get())) return false;
  (void)control.release();  // the actor's now
  return true;
}

inline std::unique_ptr<IActorControl> TakeOwnedControl(Actor& actor, IActorControl* control) {
  if (!actor.RemoveControl(control)) return nullptr;
  return std::unique_ptr<IActorControl>(control);
}

}  // namespace KOV_CLIENT
