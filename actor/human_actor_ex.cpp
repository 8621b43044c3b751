#include "actor/human_actor_ex.h"

#include "actor/action_period_control.h"
#include "actor/action_period_listener.h"
#include "actor/action_period_listener_factory.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "scene/avatar_entity.h"

namespace KOV_CLIENT {

bool periodKeyFromActionName(const std::string& name, std::string& key, std::string& nameCopy) {
  nameCopy = name;
  key.clear();
  if (name.rfind("period", 0) != 0) return false;
  const std::size_t underscore = name.find('_');
  if (underscore != std::string::npos && underscore > 6) key = name.substr(6, underscore - 6);
  return true;
}

CHumanActorEx::CHumanActorEx(ActorManager* owner, const char* name, IWellknown* actionDataSource)
    : CSkeletonActorEx(owner, name), m_actionDataSource(actionDataSource) {}

CHumanActorEx::~CHumanActorEx() = default;

const ActionPeriodAppearanceEntry* CHumanActorEx::findBagAppearance(std::int32_t bagId) const {
  const auto it = m_bagAppearances.find(bagId);
  return it != m_bagAppearances.end() ? &it->second : nullptr;
}

void CHumanActorEx::setBagAppearance(std::int32_t bagId, const ActionPeriodAppearanceEntry& entry) {
  m_bagAppearances[bagId] = entry;
}

void CHumanActorEx::setPartVisible(bool show, int position) {
  if (auto* avatar = dynamic_cast<AvatarEntity*>(getEntity())) avatar->SetAdornmentPaused(!show, position);
  m_partHidden[position] = !show;
}

void CHumanActorEx::setPartHidden(bool hidden, int position) {
  if (auto* avatar = dynamic_cast<AvatarEntity*>(getEntity())) avatar->SetAdornmentHidden(position, hidden);
  m_partHidden[position] = hidden;
}

void CHumanActorEx::addActionPeriodListener(IActionPeriodListener* listener) {
  if (listener == nullptr) return;
  auto* control = dynamic_cast<CActionPeriodControl*>(FindControl(kActionPeriodControlName));
  if (control == nullptr) {
    delete listener;
    return;
  }
  listener->setAllowed(m_listenerAllowed);
  control->addListener(listener);
}

void CHumanActorEx::collectActionPeriodEvents(const std::string& actionName) {
  if (m_actionDataSource == nullptr) return;
  const InterfacePtr<IActionLibrary> source(m_actionDataSource);
  if (!source) return;
  const IActionTable* table = source->GetActionTable();
  if (table == nullptr) return;
  std::string key;
  std::string name;
  if (!periodKeyFromActionName(actionName, key, name)) return;
  std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> events;
  table->GetPeriodEvents(key, events);
  for (const auto& [index, record] : events) dispatchActionPeriodEvent(actionName, record);
}

void CHumanActorEx::dispatchActionPeriodEvent(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record) {
  if (record == nullptr) return;
  if (record->getType() == action_period_kind::kUICameraAnimation) {
    handleUICameraAnimationEvent(actionName, record);
    return;
  }
  CActionPeriodEventListenerFactory factory(this);
  addActionPeriodListener(factory.createPeriodControlListener(actionName, record));
}

void CHumanActorEx::handleUICameraAnimationEvent(const std::string& /*actionName*/,
                                                 ZARO::ActionPeriodBaseEventInfo* /*record*/) {}

void CHumanActorEx::setContexts(IWellknown* wellknown, HostUI* wndMng) {
  iwellknown = wellknown;
  pWndMng = wndMng;
}

}  // namespace KOV_CLIENT
