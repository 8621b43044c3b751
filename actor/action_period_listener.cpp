/*
 * Supplies the default behaviour of the listeners and the shared way of entering and leaving an
 * action. The first class does nothing or answers false, apart from keeping the actor, the last
 * frame and the handled flag. The second adds a human view of the same actor and, on an action
 * change, reverts and disables the listener or enables it; derived listeners pass in the action
 * name their data was made for.
 */
#include "actor/action_period_listener.h"

#include "actor/human_actor_ex.h"

namespace KOV_CLIENT {

void ActionPeriodSkeBaseListener::setCurAction(const std::string& actionName, std::int32_t timeMs) {
  if (m_actor == nullptr) return;
  // Most frames the action is the one already recorded.
  if (!SameName(m_actionName, actionName)) m_actionName = actionName;
  m_lastTimeMs = timeMs;
}

void ActionPeriodSkeBaseListener::onActionChange(const std::string&, const std::string&) {}
bool ActionPeriodSkeBaseListener::needHandle(const std::string&, std::int32_t) { return false; }
bool ActionPeriodSkeBaseListener::needUndoHandle(const std::string&, std::int32_t) { return false; }

// Handled changes only while enabled, so a disabled listener keeps the state it had.
void ActionPeriodSkeBaseListener::doHandle() {
  if (m_actor != nullptr && m_enabled) m_handled = true;
}

void ActionPeriodSkeBaseListener::undoHandle() {
  if (m_actor != nullptr && m_enabled) m_handled = false;
}

bool ActionPeriodSkeBaseListener::queryReserved() { return false; }
std::int32_t ActionPeriodSkeBaseListener::getKind() { return m_kind; }
void ActionPeriodSkeBaseListener::setActor(CSkeletonActorEx* actor) { m_actor = actor; }
void ActionPeriodSkeBaseListener::onPlayStateChanged(bool) {}
bool ActionPeriodSkeBaseListener::isHandled() { return m_handled; }
bool ActionPeriodSkeBaseListener::isActionMatch(std::string) { return false; }
void ActionPeriodSkeBaseListener::notifyReserved(std::int32_t) {}
void ActionPeriodSkeBaseListener::stopHandle() {}
void ActionPeriodSkeBaseListener::setAllowed(bool) {}
void ActionPeriodSkeBaseListener::applyInitial() {}
void ActionPeriodSkeBaseListener::appendEventData(ActionPeriodEventBaseData*) {}
bool ActionPeriodSkeBaseListener::isInPeriod(std::int32_t) { return false; }

void ActionPeriodBaseListener::setActor(CSkeletonActorEx* actor) {
  m_actor = actor;
  // Null for an actor that is not human, which makes the standard decisions answer false.
  m_humanActor = dynamic_cast<CHumanActorEx*>(actor);
}

void ActionPeriodBaseListener::standardOnActionChange(const std::string& oldAction, const std::string& newAction,
                                                      const std::string& dataActionName) {
  if (m_humanActor == nullptr) return;
  if (oldAction == dataActionName) {
    // Reverting goes before disabling, as the base undoHandle leaves handled set once disabled.
    // When old and new are both the data's action, the second test leaves the listener enabled.
    if (m_handled) undoHandle();
    m_enabled = false;
  }
  if (newAction == dataActionName) m_enabled = true;
}

void ActionPeriodBaseListener::standardStopHandle() {
  if (m_handled) undoHandle();
}

}  // namespace KOV_CLIENT
