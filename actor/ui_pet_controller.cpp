/*
 * Watches the pet's channel 0 and, when its action is about to end, either removes the blend for a
 * looping action or starts the idle action.
 */
#include "actor/ui_pet_controller.h"

#include "actor/ui_pet_actor.h"

namespace KOV_CLIENT {

TUIPetControllerEx::TUIPetControllerEx(TUIPetActorEx* pet) : m_pet(pet) {}

TUIPetControllerEx::~TUIPetControllerEx() = default;

void TUIPetControllerEx::update(float elapsedMs) {
  if (m_pet == nullptr) return;
  const float seconds = elapsedMs / 1000.0f;
  // Looks one frame ahead: at 1.99 s of a 2 s action, a 16 ms frame gives 2.006 and counts as
  // ended.
  const bool ended = m_pet->getActionTime(0) + seconds >= m_pet->getActionLength(0);
  if (m_currentLoops) {
    if (ended) m_pet->setBlendTimeA(0, 0.0f);
    return;
  }
  m_elapsed += seconds;
  if (ended) {
    playAction(idleAction.c_str(), true);
    applyActions();
  }
}

void TUIPetControllerEx::playAction(const char* name, bool loop) {
  if (m_pet == nullptr || name == nullptr) return;
  m_currentAction = name;
  m_currentLoops = loop;
  m_pet->setBlendTimeA(0, kPetStartBlendTime);
  m_pet->playFormAction(0, name, loop, true);
  applyActions();
  m_elapsed = 0;
}

void TUIPetControllerEx::applyActions() {
  if (m_pet != nullptr) m_pet->applyActions();
}

}  // namespace KOV_CLIENT
