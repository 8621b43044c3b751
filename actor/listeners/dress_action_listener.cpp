/*
 * Plays separate actions on an avatar's dress parts during a period and returns the parts to idle
 * afterwards. The standard tests decide when, doHandle and undoHandle send the calls, and
 * isInPeriod compares the time with the periods. That comparison keeps state: m_lastTime holds the
 * time of the previous call, and the dress calls set it to 0 so that the next step is not measured
 * across them.
 */
#include "actor/listeners/dress_action_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Create(ActionPeriodEventBaseData* data) {
  return new CActionHumanDressActionControlListener(data);
}
// The comma expression drops the setter's result and yields true; the constant exists for the
// registration that its initializer performs.
[[maybe_unused]] const bool kInstalled =
    (g_SetActionPeriodListenerCreator(action_period_kind::kDressAction, &Create), true);

}  // namespace

CActionHumanDressActionControlListener::CActionHumanDressActionControlListener(ActionPeriodEventBaseData* data) {
  m_kind = action_period_kind::kDressAction;
  if (const auto* own = dynamic_cast<const ActionControlHumanDressActionData*>(data)) m_data = *own;
}

void CActionHumanDressActionControlListener::onActionChange(const std::string& oldAction,
                                                            const std::string& newAction) {
  standardOnActionChange(oldAction, newAction, m_data.dressActionName);
}

bool CActionHumanDressActionControlListener::needHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedHandle(actionName, timeMs, m_data.dressActionName);
}

bool CActionHumanDressActionControlListener::needUndoHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedUndoHandle(actionName, timeMs, m_data.dressActionName);
}

void CActionHumanDressActionControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_handled) return;
  // Goes through all items, not just the one whose period was entered; a part listed in two items
  // gets both calls, the later item's last.
  for (const ActionControlHumanDressActionDataItem& item : m_data.items) {
    for (const auto& [part, action] : item.dressMap) {
      m_humanActor->playDressAction(part, action, kBlend, item.flag);
      m_lastTime = 0;
    }
  }
  m_handled = true;
}

void CActionHumanDressActionControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled) return;
  static const std::string kIdle = "idle";
  for (const ActionControlHumanDressActionDataItem& item : m_data.items) {
    for (const auto& entry : item.dressMap) {
      m_humanActor->playDressAction(entry.first, kIdle, kBlend, 1);
      m_lastTime = 0;
    }
  }
  m_handled = false;
}

bool CActionHumanDressActionControlListener::isActionMatch(std::string actionName) {
  return standardIsActionMatch(actionName, m_data.dressActionName);
}

bool CActionHumanDressActionControlListener::isInPeriod(std::int32_t timeMs) {
  // 64 bits: a step between far-apart times must not wrap.
  const std::int64_t step = m_lastTime != 0 ? std::int64_t{timeMs} - m_lastTime : 0;
  // Stored on a miss too, so a second call with the same time sees a step of 0.
  m_lastTime = timeMs;
  // Take calls at 930, 960 and 990 in a period from 0 to 1000: at 960 the step is 30 and 990 still
  // fits, at 990 the sum is 1020 and the period counts as left.
  for (const ActionControlHumanDressActionDataItem& item : m_data.items)
    if (item.begin <= timeMs && timeMs + step <= item.end) return true;
  return false;
}

}  // namespace KOV_CLIENT
