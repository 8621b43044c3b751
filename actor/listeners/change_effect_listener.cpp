/*
 * Hides some of a dancer's effects and attaches others during an action's periods, then reverses
 * both. Both directions run through applyChange, and m_handled flips only when it returns true. It
 * returns false only before touching any effect, so a failed attempt leaves nothing half done. The
 * time and action tests are the base's standard ones, given the action name from the copied data.
 */
#include "actor/listeners/change_effect_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/avatar_controls.h"
#include "actor/human_actor_ex.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Create(ActionPeriodEventBaseData* data) {
  return new CActionHumanChangeEffectActionControlListener(data);
}
// Registers Create during static initialisation. Nothing reads the constant, so the attribute
// keeps compilers from warning about it.
[[maybe_unused]] const bool kInstalled =
    (g_SetActionPeriodListenerCreator(action_period_kind::kChangeEffect, &Create), true);

}  // namespace

CActionHumanChangeEffectActionControlListener::CActionHumanChangeEffectActionControlListener(
    ActionPeriodEventBaseData* data) {
  // Set before the cast, so the kind is right even when data is of another class and m_data keeps
  // its defaults.
  m_kind = action_period_kind::kChangeEffect;
  if (const auto* own = dynamic_cast<const ActionControlHumanChangeEffectPeriodEventBaseData*>(data)) m_data = *own;
}

void CActionHumanChangeEffectActionControlListener::onActionChange(const std::string& oldAction,
                                                                   const std::string& newAction) {
  standardOnActionChange(oldAction, newAction, m_data.actionName);
}

bool CActionHumanChangeEffectActionControlListener::needHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedHandle(actionName, timeMs, m_data.actionName);
}

bool CActionHumanChangeEffectActionControlListener::needUndoHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedUndoHandle(actionName, timeMs, m_data.actionName);
}

void CActionHumanChangeEffectActionControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_handled) return;
  if (applyChange(true)) m_handled = true;
}

void CActionHumanChangeEffectActionControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled) return;
  if (applyChange(false)) m_handled = false;
}

bool CActionHumanChangeEffectActionControlListener::isActionMatch(std::string actionName) {
  return standardIsActionMatch(actionName, m_data.actionName);
}

bool CActionHumanChangeEffectActionControlListener::isInPeriod(std::int32_t timeMs) {
  return FindActionPeriod(m_data.items, timeMs) >= 0;
}

bool CActionHumanChangeEffectActionControlListener::applyChange(bool on) {
  // Counts as success, so the handled flag still follows the period instead of the change being
  // tried again each frame.
  if (m_data.skipEffect) return true;
  DancerEffectsMng* manager = m_humanActor != nullptr ? m_humanActor->getDancerEffects() : nullptr;
  if (manager == nullptr) return false;
  const auto* control =
      dynamic_cast<CAvatarChangeFollowEffectControl*>(m_humanActor->FindControl(kFollowEffectControlName));
  // Reached both when the actor has no such control and when the one found is of another class.
  if (control == nullptr) return false;
  const std::int32_t variant = control->getVariant();
  // There are lists for variants 0 and 1 only; any other has nothing to swap and counts as done.
  if (variant != 0 && variant != 1) return true;
  for (const ActionControlHumanChangeEffectDataItem& item : m_data.items) {
    // Applying passes false as the visibility and undoing passes true, so one loop serves both
    // directions.
    for (const std::string& name : variant == 0 ? item.hideEffects0 : item.hideEffects1)
      manager->setEffectVisible(name.c_str(), !on);
    if (on) {
      for (const std::string& file : variant == 0 ? item.addEffects0 : item.addEffects1)
        manager->addEffect(file.c_str(), kEffectGroup, -1.0f, 0, 0, 0, nullptr, false, true, true, true, 1, 1, 1);
    } else {
      // The group name covers each file attached above, so the undo does not need the add lists.
      manager->removeEffectGroup(kEffectGroup);
    }
  }
  return true;
}

}  // namespace KOV_CLIENT
