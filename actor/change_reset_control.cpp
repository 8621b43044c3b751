/*
 * Keeps owned listeners in a map by kind and fires them to put back what they saved from an actor.
 * Adding a listener binds it, which is when the scale listener takes its snapshot; arming is a
 * separate step. Calls that take an id search the map in kind order, while findListener goes
 * straight to the kind.
 */
#include "actor/change_reset_control.h"

#include "actor/human_actor_ex.h"

namespace KOV_CLIENT {

void CActorChangeScaleResetListener::setActor(Actor* actor) {
  m_humanActor = dynamic_cast<CHumanActorEx*>(actor);
  // After a failed cast the saved values stay as they were, and reset only disarms.
  if (m_humanActor == nullptr) return;
  m_humanActor->Actor::GetScale(&m_savedScale);
  m_savedOffset = m_humanActor->Actor::GetZOffset();
}

void CActorChangeScaleResetListener::reset() {
  if (isArmed() && m_humanActor != nullptr) {
    // The avatar's own setters would record these instead of applying them.
    m_humanActor->Actor::SetScale(&m_savedScale);
    m_humanActor->Actor::SetZOffset(m_savedOffset);
  }
  setArmed(false);
}

CActorChangeResetControl::CActorChangeResetControl(Actor* actor, std::string name)
    : m_actor(dynamic_cast<CSkeletonActorEx*>(actor)), m_name(std::move(name)) {}

CActorChangeResetControl::~CActorChangeResetControl() {
  m_resetListeners.clear();  // while the control is still whole
}

void CActorChangeResetControl::setActor(Actor* actor) {
  // A failed cast leaves null, so a later call can still bind.
  if (m_actor == nullptr) m_actor = dynamic_cast<CSkeletonActorEx*>(actor);
}

Actor* CActorChangeResetControl::getActor() { return m_actor; }

void CActorChangeResetControl::update(float /*elapsedMs*/) {}

void CActorChangeResetControl::addResetListener(IActorChangeResetListener* listener) {
  if (listener == nullptr) return;
  std::unique_ptr<IActorChangeResetListener> owned(listener);
  const std::int32_t kind = listener->getKind();
  const auto old = m_resetListeners.find(kind);
  if (old != m_resetListeners.end()) {
    const std::unique_ptr<IActorChangeResetListener> previous = std::move(old->second);
    m_resetListeners.erase(old);
    // Firing the old listener before binding the new one matters: if it is armed with scale 1 and
    // the actor now has 2, the actor returns to 1 and the new listener saves 1, not 2.
    previous->reset();
  }
  listener->setActor(m_actor);
  m_resetListeners[kind] = std::move(owned);
}

// Ids are not unique, and a listener never given one matches -1. The iterator is written only on a
// match.
IActorChangeResetListener* CActorChangeResetControl::findById(std::int32_t id, Listeners::iterator* at) {
  for (auto it = m_resetListeners.begin(); it != m_resetListeners.end(); ++it) {
    if (it->second->getId() != id) continue;
    if (at != nullptr) *at = it;
    return it->second.get();
  }
  return nullptr;
}

void CActorChangeResetControl::resetAndRemove(std::int32_t id) {
  Listeners::iterator at;
  if (findById(id, &at) == nullptr) return;
  // Taken out of the map before it is fired, so code reached from reset no longer finds it in the
  // control.
  const std::unique_ptr<IActorChangeResetListener> listener = std::move(at->second);
  m_resetListeners.erase(at);
  listener->reset();
}

void CActorChangeResetControl::resetListener(std::int32_t id) {
  if (IActorChangeResetListener* listener = findById(id, nullptr)) listener->reset();
}

void CActorChangeResetControl::setArmed(std::int32_t id, bool armed) {
  if (IActorChangeResetListener* listener = findById(id, nullptr)) listener->setArmed(armed);
}

IActorChangeResetListener* CActorChangeResetControl::findListener(std::int32_t kind) const {
  const auto it = m_resetListeners.find(kind);
  return it != m_resetListeners.end() ? it->second.get() : nullptr;
}

}  // namespace KOV_CLIENT
