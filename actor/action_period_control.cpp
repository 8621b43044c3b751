/*
 * Keeps the listeners in a vector sorted by kind and drives them from the actor's animation clock.
 * Each update first compares the engine's action name with the stored one, which may notify and
 * remove listeners, then reads the time and lets the remaining listeners apply or revert. Lookup,
 * insertion and erasure share the binary searches below and so rely on the ascending order. The
 * list can change during a walk: insert and erase raise a change counter, and the walk then finds
 * its place again by kind.
 */
#include "actor/action_period_control.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "actor/skeleton_actor_ex.h"
#include "core/log/log.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

// The first entry of the kind or above, of the list or a const view of it.
auto FirstOfKind(auto& list, std::int32_t kind) {
  return std::lower_bound(list.begin(), list.end(), kind,
                          [](const auto& entry, std::int32_t k) { return entry.first < k; });
}

// Where a walk resumes after the visited kind. With kinds 0, 4 and 7, kind 4 gives index 2; once 4
// has been removed it gives index 1, which is again the entry of 7.
auto FirstAboveKind(auto& list, std::int32_t kind) {
  return std::upper_bound(list.begin(), list.end(), kind,
                          [](std::int32_t k, const auto& entry) { return k < entry.first; });
}

}  // namespace

CActionPeriodControl::CActionPeriodControl(CSkeletonActorEx* actor, const std::string& name)
    : m_actor(actor), m_name(name) {}

CActionPeriodControl::~CActionPeriodControl() {
  if (IActionPeriodListener* camera = findListener(action_period_kind::kUICameraAnimation)) {
    camera->setActor(nullptr);
    camera->undoHandle();
  }
  m_listeners.clear();  // while the control is still whole
}

// Inserting at the first entry not below the kind keeps the order; the caller must have removed a
// present listener of that kind, or there would be two.
void CActionPeriodControl::insert(std::unique_ptr<IActionPeriodListener> listener, std::int32_t kind) {
  m_listeners.emplace(FirstOfKind(m_listeners, kind), kind, std::move(listener));
  ++m_changes;
}

void CActionPeriodControl::erase(ListenerList::iterator it) {
  m_listeners.erase(it);
  ++m_changes;
}

template <class Visit>
void CActionPeriodControl::forEachListener(Visit&& visit) {
  for (std::size_t i = 0; i < m_listeners.size();) {
    const std::int32_t kind = m_listeners[i].first;
    IActionPeriodListener* listener = m_listeners[i].second.get();
    // A counter rather than the size, since removing one listener and adding another leaves the
    // size as it was.
    const std::uint32_t changes = m_changes;
    visit(kind, listener);
    if (m_changes == changes) {
      ++i;
    } else {
      i = static_cast<std::size_t>(FirstAboveKind(m_listeners, kind) - m_listeners.begin());
    }
  }
}

void CActionPeriodControl::setActor(Actor* actor) {
  if (m_actor == nullptr) m_actor = dynamic_cast<CSkeletonActorEx*>(actor);
}

Actor* CActionPeriodControl::getActor() { return m_actor; }

std::int32_t CActionPeriodControl::actionTime() const {
  CSkeletonModelEntity* entity = m_actor != nullptr ? m_actor->getEntity() : nullptr;
  if (entity == nullptr) return -1;
  // Seconds to milliseconds, cut toward zero: 1.25 gives 1250. The range tests below need the
  // value as a double, because converting an out-of-range double to an integer is undefined.
  const double ms = std::trunc(static_cast<double>(entity->GetCurrentActionTime(0)) * 1000.0);
  // The engine's clock is a float: a time past the 32-bit range saturates
  // rather than wrapping into a wrong period.
  if (std::isnan(ms)) return -1;
  if (ms >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (ms <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(ms);
}

void CActionPeriodControl::update(float) {
  if (m_listeners.empty() || m_actor == nullptr) return;
  checkActionChange();
  const std::int32_t t = actionTime();
  forEachListener([&](std::int32_t kind, IActionPeriodListener* listener) {
    if (listener->needHandle(m_currentAction, t)) {
      listener->doHandle();
      const std::int32_t slot = kind + 1;
      if (slot >= 0 && slot < kTalliedKinds) ++m_applied[static_cast<std::size_t>(slot)];
    } else if (listener->needUndoHandle(m_currentAction, t)) {
      listener->undoHandle();
    }
    listener->setCurAction(m_currentAction, t);
  });
}

bool CActionPeriodControl::checkActionChange() {
  CSkeletonModelEntity* entity = m_actor != nullptr ? m_actor->getEntity() : nullptr;
  const char* name = entity != nullptr ? entity->GetCurrentActionName(0) : nullptr;
  if (name == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("[CActionPeriodControl::checkActionChange] action_chr:获取动作失败!!!");
    return false;
  }
  if (*name == '\0') {
    g_Log<LogCat::SystemLog, LogLevel::error>("[CActionPeriodControl::checkActionChange] 获取动作失败!!!");
    return false;
  }
  // One pass over the engine's name, as every frame asks it.
  if (std::strcmp(m_currentAction.c_str(), name) == 0) return false;
  // The new name is stored before the callbacks, so currentAction() already answers it while they
  // run; the old one is kept for them and for the removal below.
  const std::string old = std::exchange(m_currentAction, name);
  forEachListener(
      [&](std::int32_t, IActionPeriodListener* listener) { listener->onActionChange(old, m_currentAction); });
  // Removal comes last, so that listeners of the old action still hear of the change and can
  // revert themselves while enabled.
  removeListenersOfAction(old);
  return true;
}

void CActionPeriodControl::removeListenersOfAction(const std::string& oldAction) {
  forEachListener([&](std::int32_t kind, IActionPeriodListener* listener) {
    if (!listener->isActionMatch(oldAction)) return;
    if (listener->isHandled()) listener->undoHandle();
    // This destroys the listener, so nothing may use it afterwards; looking it up by kind stays
    // right even if undoHandle moved entries.
    erase(FirstOfKind(m_listeners, kind));
  });
}

void CActionPeriodControl::addListener(IActionPeriodListener* listener) {
  if (listener == nullptr) return;
  // Owned from here, so an exception further down frees it.
  std::unique_ptr<IActionPeriodListener> owned(listener);
  const std::int32_t kind = listener->getKind();
  if (IActionPeriodListener* present = findListener(kind)) {
    if (present->isHandled()) present->undoHandle();
    erase(FirstOfKind(m_listeners, kind));
  }
  listener->setActor(m_actor);
  insert(std::move(owned), kind);
  update(0);
}

IActionPeriodListener* CActionPeriodControl::findListener(std::int32_t kind) const {
  // The search lands on the next higher kind when this one is absent, hence the equality test.
  const auto it = FirstOfKind(m_listeners, kind);
  return it != m_listeners.end() && it->first == kind ? it->second.get() : nullptr;
}

void ActionPeriodEventParam::set(const PartList& firstList, const PartList& secondList) {
  m_valid = true;
  m_firstList = firstList;
  m_secondList = secondList;
}

// A caller passes null for an output it does not want.
void ActionPeriodEventParam::get(bool* valid, PartList* firstList, PartList* secondList) const {
  if (valid != nullptr) *valid = m_valid;
  if (firstList != nullptr) *firstList = m_firstList;
  if (secondList != nullptr) *secondList = m_secondList;
}

void ActionPeriodEventParam::clear() {
  m_valid = false;
  m_firstList.clear();
  m_secondList.clear();
}

}  // namespace KOV_CLIENT
