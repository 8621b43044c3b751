#include "actor/action_period_control.h"

#include <cmath>
#include <limits>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "actor/skeleton_actor_ex.h"
#include "core/log/log.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

CActionPeriodControl::CActionPeriodControl(CSkeletonActorEx* actor, const std::string& name)
    : m_actor(actor), m_name(name) {}

CActionPeriodControl::~CActionPeriodControl() {
  const auto camera = m_listeners.find(action_period_kind::kUICameraAnimation);
  if (camera != m_listeners.end()) {
    camera->second->setActor(nullptr);
    camera->second->undoHandle();
  }
  for (auto& [kind, listener] : m_listeners) delete listener;
}

void CActionPeriodControl::setActor(Actor* actor) {
  if (m_actor == nullptr) m_actor = dynamic_cast<CSkeletonActorEx*>(actor);
}

Actor* CActionPeriodControl::getActor() { return m_actor; }

std::int32_t CActionPeriodControl::actionTime() const {
  CSkeletonModelEntity* entity = m_actor != nullptr ? m_actor->getEntity() : nullptr;
  if (entity == nullptr) return -1;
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
  for (auto& [kind, listener] : m_listeners) {
    if (listener->needHandle(m_currentAction, t)) {
      listener->doHandle();
    } else if (listener->needUndoHandle(m_currentAction, t)) {
      listener->undoHandle();
    }
    listener->setCurAction(m_currentAction, t);
  }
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
  if (m_currentAction == name) return false;
  const std::string old = std::exchange(m_currentAction, name);
  for (auto& [kind, listener] : m_listeners) listener->onActionChange(old, m_currentAction);
  removeListenersOfAction(old);
  return true;
}

void CActionPeriodControl::removeListenersOfAction(const std::string& oldAction) {
  for (auto it = m_listeners.begin(); it != m_listeners.end();) {
    IActionPeriodListener* listener = it->second;
    if (!listener->isActionMatch(oldAction)) {
      ++it;
      continue;
    }
    if (listener->isHandled()) listener->undoHandle();
    delete listener;
    it = m_listeners.erase(it);
  }
}

void CActionPeriodControl::addListener(IActionPeriodListener* listener) {
  if (listener == nullptr) return;
  const std::int32_t kind = listener->getKind();
  const auto present = m_listeners.find(kind);
  if (present != m_listeners.end()) {
    if (present->second->isHandled()) present->second->undoHandle();
    delete present->second;
    m_listeners.erase(present);
  }
  listener->setActor(m_actor);
  m_listeners[kind] = listener;
  update(0);
}

IActionPeriodListener* CActionPeriodControl::findListener(std::int32_t kind) const {
  const auto it = m_listeners.find(kind);
  return it != m_listeners.end() ? it->second : nullptr;
}

void ActionPeriodEventParam::set(const PartList& firstList, const PartList& secondList) {
  m_valid = true;
  m_firstList = firstList;
  m_secondList = secondList;
}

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
