/*
 * Moves an avatar's water level along the items of an action and shifts an effect with it.
 * isInPeriod makes an item current: it adds the control's ratio to the item's levels, keeps the
 * unshifted pair aside and replaces the effect group. setCurAction then interpolates between the
 * shifted levels, and undoHandle resets the level, restores the item and removes the group. The
 * items in m_data are thus changed while current, and each shift must be taken back by
 * restoreCurrent exactly once.
 */
#include "actor/listeners/water_level_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "actor/listeners/period_fraction.h"
#include "actor/water_level_display_control.h"
#include "core/log/log.h"
#include "engine/skeleton.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Create(ActionPeriodEventBaseData* data) {
  return new CActionHumanWaterLevelControlListener(data);
}
[[maybe_unused]] const bool kInstalled =
    (g_SetActionPeriodListenerCreator(action_period_kind::kWaterLevel, &Create), true);

}  // namespace

CActionHumanWaterLevelControlListener::CActionHumanWaterLevelControlListener(ActionPeriodEventBaseData* data) {
  m_kind = action_period_kind::kWaterLevel;
  if (const auto* own = dynamic_cast<const ActionControlHumanWaterLevelData*>(data)) m_data = *own;
}

void CActionHumanWaterLevelControlListener::setCurAction(const std::string& actionName, std::int32_t timeMs) {
  ActionPeriodBaseListener::setCurAction(actionName, timeMs);
  const auto count = static_cast<std::int32_t>(m_data.items.size());
  // Checked before findControl and effects, which both use the actor without a test of their own.
  if (m_humanActor == nullptr || !m_handled || !m_enabled || m_currentIndex < 0 || m_currentIndex >= count) return;
  CAvatarWaterLevelDisplayControl* control = findControl();
  DancerEffectsMng* manager = effects();
  if (control == nullptr || manager == nullptr) return;
  const ActionControlHumanWaterLevelDataItem& item = m_data.items[m_currentIndex];
  // With levels 0.2 to 0.8 and a period from 1000 to 3000, time 1500 gives the fraction 0.25 and
  // the level 0.35. The fraction is not clamped, so a time after the end goes beyond endLevel.
  const float level =
      item.startLevel + PeriodFraction(timeMs, item.begin, item.end) * (item.endLevel - item.startLevel);
  control->setLevel(level);
  if (ZARO::ISkeletonModel* model = m_humanActor->getSkeletonModel()) {
    float box[7];
    model->GetBoundingBox(box);
    // The effect moves by the same share of the box's extent: a difference of 160 at level 0.35
    // gives an offset of 56.
    manager->setEffectOffset(effectName(item, control).c_str(), 0, 0, (box[4] - box[1]) * level);
  }
}

void CActionHumanWaterLevelControlListener::onActionChange(const std::string& oldAction, const std::string& newAction) {
  standardOnActionChange(oldAction, newAction, m_data.actionName);
}

bool CActionHumanWaterLevelControlListener::needHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedHandle(actionName, timeMs, m_data.actionName);
}

bool CActionHumanWaterLevelControlListener::needUndoHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedUndoHandle(actionName, timeMs, m_data.actionName);
}

void CActionHumanWaterLevelControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_handled || m_data.items.empty()) return;
  CAvatarWaterLevelDisplayControl* control = findControl();
  if (control == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(
        "CActionHumanWaterLevelControlListener::doHandle [WaterLevelDisplay] no CAvatarWaterLevelDisplayControl!");
    // The handled flag stays false here and at the next return, so the listener can be handled
    // later once the control and the effects exist.
    return;
  }
  DancerEffectsMng* manager = effects();
  if (manager == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(
        "CActionHumanWaterLevelControlListener::doHandle [WaterLevelDisplay] getEffectsMng() returns null!");
    return;
  }
  // isInPeriod is the one place that sets an index of 0 or more, so it must have found an item
  // before this call.
  if (m_currentIndex < 0 || m_currentIndex >= static_cast<std::int32_t>(m_data.items.size())) return;
  addEffect(manager, effectName(m_data.items[m_currentIndex], control));
  m_handled = true;
}

void CActionHumanWaterLevelControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled) return;
  CAvatarWaterLevelDisplayControl* control = findControl();
  if (control == nullptr)
    g_Log<LogCat::SystemLog, LogLevel::info>(
        "CActionHumanWaterLevelControlListener::undoHandle [WaterLevelDisplay] no CAvatarWaterLevelDisplayControl!");
  DancerEffectsMng* manager = effects();
  if (manager == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(
        "CActionHumanWaterLevelControlListener::undoHandle [WaterLevelDisplay] getEffectsMng() returns null!");
    // Leaves the level, the shifted item and the handled flag as they are, so that a later call
    // can do the whole undo.
    return;
  }
  if (m_currentIndex < 0 || m_currentIndex >= static_cast<std::int32_t>(m_data.items.size())) return;
  if (control != nullptr) control->setLevel(control->getRatio());
  // Also without the control: the shift taken when the item became current
  // comes off, so that its next entry adds the base only once.
  restoreCurrent();
  // Only after restoreCurrent, which uses the index. The reset also makes the next entry into the
  // same item count as new and take the control's ratio afresh.
  m_currentIndex = -1;
  manager->removeEffectGroup(kEffectGroup);
  m_handled = false;
}

bool CActionHumanWaterLevelControlListener::isActionMatch(std::string actionName) {
  return standardIsActionMatch(actionName, m_data.actionName);
}

// The first item holding the time wins when items overlap. Without a control no item counts, so
// the answer turns false even inside a period.
bool CActionHumanWaterLevelControlListener::isInPeriod(std::int32_t timeMs) {
  if (m_data.items.empty() || m_humanActor == nullptr) return false;
  const auto count = static_cast<std::int32_t>(m_data.items.size());
  for (std::int32_t i = 0; i < count; ++i) {
    ActionControlHumanWaterLevelDataItem& item = m_data.items[i];
    if (timeMs < item.begin || timeMs > item.end) continue;
    CAvatarWaterLevelDisplayControl* control = findControl();
    if (control == nullptr) {
      g_Log<LogCat::SystemLog, LogLevel::info>(
          "CActionHumanWaterLevelControlListener::isInPeriod [WaterLevelDisplay] no "
          "CAvatarWaterLevelDisplayControl!");
      continue;
    }
    // Returning here keeps the shift from being added on every call: with start 0.2 and ratio 0.5
    // the level is 0.7 once, not 1.2 on the second call.
    if (i == m_currentIndex) return true;
    // Must come before the two saves below: there is one saved pair, and storing the new item's
    // levels first would lose those of the old one.
    if (m_currentIndex >= 0 && m_currentIndex < count) restoreCurrent();
    m_relativeStart = item.startLevel;
    m_relativeEnd = item.endLevel;
    item.startLevel += control->getRatio();
    item.endLevel += control->getRatio();
    // The old item's effect leaves with the group before the new one is added. Without a manager
    // the item still becomes current.
    if (DancerEffectsMng* manager = effects()) {
      manager->removeEffectGroup(kEffectGroup);
      addEffect(manager, effectName(item, control));
    }
    m_currentIndex = i;
    return true;
  }
  return false;
}

// Looks the control up only when the actor or its controls stamp differs from the remembered ones;
// a null result is remembered too. The pointer is not owned, and m_humanActor must not be null.
CAvatarWaterLevelDisplayControl* CActionHumanWaterLevelControlListener::findControl() {
  if (m_controlOwner != m_humanActor || m_controlStamp != m_humanActor->GetControlsStamp()) {
    m_control = dynamic_cast<CAvatarWaterLevelDisplayControl*>(
        m_humanActor->FindControl(CAvatarWaterLevelDisplayControl::kName));
    m_controlOwner = m_humanActor;
    m_controlStamp = m_humanActor->GetControlsStamp();
  }
  return m_control;
}

DancerEffectsMng* CActionHumanWaterLevelControlListener::effects() const { return m_humanActor->getDancerEffects(); }

// The control must not be null, and the returned reference lives only as long as the item.
const std::string& CActionHumanWaterLevelControlListener::effectName(
    const ActionControlHumanWaterLevelDataItem& item, const CAvatarWaterLevelDisplayControl* control) const {
  return control->getVariant() != 0 ? item.effectB : item.effectA;
}

void CActionHumanWaterLevelControlListener::addEffect(DancerEffectsMng* manager, const std::string& name) const {
  if (name.empty() || m_data.skipEffect) return;
  manager->addEffect(name.c_str(), kEffectGroup, -1.0f, 0, 0, 0, nullptr, false, false, true, true, 1, 1, 1);
}

// Needs a valid m_currentIndex, which both callers check. It writes back the saved levels rather
// than subtracting the ratio, which may have changed since the shift.
void CActionHumanWaterLevelControlListener::restoreCurrent() {
  ActionControlHumanWaterLevelDataItem& current = m_data.items[m_currentIndex];
  current.startLevel = m_relativeStart;
  current.endLevel = m_relativeEnd;
}

}  // namespace KOV_CLIENT
