/*
 * Drives an avatar's dissolve from the periods of one action. needHandle copies the matching item
 * into m_currentItem, doHandle starts the dissolve with that copy, setCurAction feeds it the
 * elapsed fraction and undoHandle ends it. Because begin, progress and end all read m_currentItem,
 * it must not change while m_handled is set.
 */
#include "actor/listeners/dissolve_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/listeners/period_fraction.h"
#include "records/appearance_utilities.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Create(ActionPeriodEventBaseData* data) { return new CActionHumanDissolveControlListener(data); }
[[maybe_unused]] const bool kInstalled =
    (g_SetActionPeriodListenerCreator(action_period_kind::kDissolve, &Create), true);

}  // namespace

CActionHumanDissolveControlListener::CActionHumanDissolveControlListener(ActionPeriodEventBaseData* data) {
  m_kind = action_period_kind::kDissolve;
  // The cast gives null for null or for data of another class, and m_data then stays
  // default-constructed.
  if (const auto* own = dynamic_cast<const ActionControlHumanDissolveData*>(data)) m_data = *own;
}

void CActionHumanDissolveControlListener::setCurAction(const std::string& actionName, std::int32_t timeMs) {
  ActionPeriodBaseListener::setCurAction(actionName, timeMs);
  // Tested after the base step, so a change that step makes to m_handled counts in the same call.
  // For an item from 1000 to 2000 a time of 1500 passes 0.5, and 2500 passes 1.5 if the handling
  // still lasts.
  if (m_handled && m_humanActor != nullptr)
    m_humanActor->updateDissolve(PeriodFraction(timeMs, m_currentItem.begin, m_currentItem.end));
}

void CActionHumanDissolveControlListener::onActionChange(const std::string& oldAction, const std::string& newAction) {
  standardOnActionChange(oldAction, newAction, m_data.dissolveActionName);
}

bool CActionHumanDissolveControlListener::needHandle(const std::string& actionName, std::int32_t timeMs) {
  // findPeriodItem comes last because it overwrites m_currentItem: the earlier tests, !m_handled
  // above all, keep a running dissolve's item in place.
  return m_humanActor != nullptr && m_enabled && !m_handled && actionName == m_data.dissolveActionName &&
         findPeriodItem(timeMs, m_currentItem);
}

bool CActionHumanDissolveControlListener::needUndoHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedUndoHandle(actionName, timeMs, m_data.dissolveActionName);
}

void CActionHumanDissolveControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_handled) return;
  m_humanActor->beginDissolve(blocksOf(m_currentItem), m_data.fromParts, m_data.toParts);
  showSubParts(false);
  m_handled = true;
}

void CActionHumanDissolveControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled) return;
  m_humanActor->endDissolve(blocksOf(m_currentItem), m_data.toParts);
  showSubParts(true);
  m_handled = false;
}

bool CActionHumanDissolveControlListener::isActionMatch(std::string actionName) {
  return standardIsActionMatch(actionName, m_data.dissolveActionName);
}

bool CActionHumanDissolveControlListener::isInPeriod(std::int32_t timeMs) {
  return FindActionPeriod(m_data.items, timeMs) >= 0;
}

bool CActionHumanDissolveControlListener::findPeriodItem(std::int32_t timeMs, ActionPeriodDissolveItem& out) {
  const int index = FindActionPeriod(m_data.items, timeMs);
  if (index < 0) return false;
  out = m_data.items[index];
  return true;
}

DissolveValues CActionHumanDissolveControlListener::blocksOf(const ActionPeriodDissolveItem& item) {
  // The values go by position: flag 1 with p1 10, p2 20 and p3 30 gives a first block of (1, 30,
  // 10, 20).
  return DissolveValues{{static_cast<float>(item.flag), item.p3, item.p1, item.p2}, {item.p4, item.p5, item.p6}};
}

void CActionHumanDissolveControlListener::showSubParts(bool visible) {
  for (const std::int32_t slot : m_currentItem.partSlots) {
    std::int32_t index = 0;
    // A slot that has no sub-part index is skipped; the callers have already checked m_humanActor.
    if (SubPartSlotIndex(slot, index)) m_humanActor->setPartVisible(visible, index);
  }
}

}  // namespace KOV_CLIENT
