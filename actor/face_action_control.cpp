/*
 * Alternates between waiting and playing, told apart by one counter: a positive m_remaining means
 * the face action runs, otherwise m_elapsed counts the wait. The frame update moves the counters
 * and calls start and stop, which set or clear the channel's action and the effect group. All of
 * this needs a skeleton actor, an entity and a usable config, and until then update leaves the
 * counters alone.
 */
#include "actor/face_action_control.h"

#include "actor/skeleton_actor_ex.h"
#include "core/math/saturate.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

CAvatarFaceActionControl::CAvatarFaceActionControl(CSkeletonModelEntity* entity, Actor* actor)
    : m_entity(entity), m_actor(dynamic_cast<CSkeletonActorEx*>(actor)) {}

void CAvatarFaceActionControl::setActor(Actor* actor) {
  // A failed cast leaves m_actor null, so a later call can still bind.
  if (m_actor == nullptr) m_actor = dynamic_cast<CSkeletonActorEx*>(actor);
}

Actor* CAvatarFaceActionControl::getActor() { return m_actor; }

void CAvatarFaceActionControl::setConfig(const FaceActionConfig& config) {
  m_faceAction = config.faceAction;
  m_faceEffects = config.faceEffects;
  m_duration = config.duration;
}

void CAvatarFaceActionControl::stopFaceAction() {
  // Stopping depends on the current config through isReady, so this has to run before setConfig
  // replaces a running face.
  if (m_remaining > 0 && isReady()) stop();
  m_remaining = 0;
  m_elapsed = 0;
}

bool CAvatarFaceActionControl::isReady() const {
  return m_actor != nullptr && m_entity != nullptr && !m_faceAction.empty() && m_duration > 0;
}

void CAvatarFaceActionControl::update(float elapsedMs) {
  if (!isReady()) return;
  if (m_remaining > 0) {
    m_remaining = TruncateToInt32(static_cast<double>(m_remaining) - elapsedMs);
    if (m_remaining <= 0) {
      m_remaining = 0;
      stop();
    }
    return;
  }
  m_elapsed = TruncateToInt32(static_cast<double>(m_elapsed) + elapsedMs);
  // With interval 50, duration 100 and 20 ms frames, the wait reaches 60 on the third frame and
  // five frames of play follow.
  if (m_elapsed > m_interval) {
    m_remaining = m_duration;
    start();
    m_elapsed = 0;
  }
}

// Looped: the control, not the action's length, ends it.
void CAvatarFaceActionControl::start() {
  if (m_entity->GetSkeletonModel() != nullptr) {
    m_entity->PlayAction(kFaceActionChannel, m_faceAction.c_str(), true, true);
    m_entity->CommitOperations(true);
  }
  DancerEffectsMng* effects = m_actor->getDancerEffects();
  if (effects == nullptr) return;
  // Clears what an earlier start left, so that the effects do not pile up.
  effects->removeEffectGroup(kFaceActionGroup);
  for (const std::string& name : m_faceEffects) {
    if (name.empty()) continue;
    effects->addEffect(name.c_str(), kFaceActionGroup, -1.0f, 0, 0, 0, nullptr, false, true, true, true, 1, 1, 1);
  }
}

void CAvatarFaceActionControl::stop() {
  if (m_entity->GetSkeletonModel() != nullptr) {
    m_entity->PlayAction(kFaceActionChannel, "", true, true);
    m_entity->CommitOperations(true);
  }
  if (DancerEffectsMng* effects = m_actor->getDancerEffects()) effects->removeEffectGroup(kFaceActionGroup);
}

}  // namespace KOV_CLIENT
