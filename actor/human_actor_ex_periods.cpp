// The action periods of CHumanActorEx: the listeners an action's period
// events make, and the walks over them.
#include "actor/human_actor_ex.h"

#include <cstddef>

#include "actor/action_period_control.h"
#include "actor/action_period_listener.h"
#include "actor/action_period_listener_factory.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"

namespace KOV_CLIENT {
namespace {

// The cast gives null both when the actor has no control of that name and when the one found is of
// another class, so callers need to test only one pointer.
CActionPeriodControl* PeriodControlOf(Actor& actor) {
  return dynamic_cast<CActionPeriodControl*>(actor.FindControl(kActionPeriodControlName));
}

// Every listener of the control in kind order, by index: a visit may add or
// remove listeners, which ends or shortens the walk but never breaks it.
template <class Visit>
void ForEachPeriodListener(CActionPeriodControl* control, Visit&& visit) {
  if (control == nullptr) return;
  for (std::size_t i = 0; i < control->listeners().size(); ++i) visit(control->listeners()[i].second.get());
}

}  // namespace

// Takes the text between the prefix and the first underscore as the key: "period12_run" has its
// underscore at 8, so 8 - 6 = 2 characters give "12". "period_run" and "periodrun" also return
// true, but with an empty key. On false, nameCopy is still filled and key is still cleared.
bool periodKeyFromActionName(const std::string& name, std::string& key, std::string& nameCopy) {
  nameCopy = name;
  key.clear();
  if (name.rfind("period", 0) != 0) return false;
  const std::size_t underscore = name.find('_');
  if (underscore != std::string::npos && underscore > 6) key = name.substr(6, underscore - 6);
  return true;
}

// Takes ownership of the listener: the caller must neither delete it nor count on the pointer
// after the call, since without a period control it is destroyed here.
void CHumanActorEx::addActionPeriodListener(IActionPeriodListener* listener) {
  if (listener == nullptr) return;
  CActionPeriodControl* control = PeriodControlOf(*this);
  if (control == nullptr) {
    const std::unique_ptr<IActionPeriodListener> refused(listener);  // nothing to keep it
    return;
  }
  // The switch is set first, so the listener already carries the actor's present setting when the
  // control receives it.
  listener->setAllowed(m_listenerAllowed);
  control->addListener(listener);
}

bool CHumanActorEx::isActionPeriodHandled(std::int32_t kind) {
  CActionPeriodControl* control = PeriodControlOf(*this);
  IActionPeriodListener* listener = control != nullptr ? control->findListener(kind) : nullptr;
  return listener != nullptr && listener->isHandled();
}

ActionPeriodEventParam* CHumanActorEx::ensureActionPeriodParam(const std::string& name) {
  // The lookup inserts an empty slot for a new name, which the next line fills. Later calls with
  // the same name return the same object, and the map keeps ownership of it.
  std::unique_ptr<ActionPeriodEventParam>& param = m_eventParams[name];
  if (param == nullptr) param = std::make_unique<ActionPeriodEventParam>();
  return param.get();
}

void CHumanActorEx::notifyGradientListeners() {
  ForEachPeriodListener(PeriodControlOf(*this), [](IActionPeriodListener* listener) {
    if (listener->getKind() == action_period_kind::kGradient) listener->applyInitial();
  });
}

// Turns an action name into listeners: the name gives the key, the table gives the key's records,
// and each record goes to dispatchActionPeriodEvent. An empty key is still looked up; only a name
// without the prefix stops here.
void CHumanActorEx::collectActionPeriodEvents(const std::string& actionName) {
  if (m_actionDataSource == nullptr) return;
  const InterfacePtr<IActionLibrary> source(m_actionDataSource);
  if (!source) return;
  const IActionTable* table = source->GetActionTable();
  if (table == nullptr) return;
  std::string key;
  std::string name;
  if (!periodKeyFromActionName(actionName, key, name)) return;
  // Ordered by index, so records are dispatched in ascending index order however the table fills
  // the map.
  std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> events;
  table->GetPeriodEvents(key, events);
  for (const auto& [index, record] : events) dispatchActionPeriodEvent(actionName, record);
}

void CHumanActorEx::dispatchActionPeriodEvent(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record) {
  if (record == nullptr) return;
  // This kind is turned aside before the factory, so no listener is made for it.
  if (record->getType() == action_period_kind::kUICameraAnimation) {
    handleUICameraAnimationEvent(actionName, record);
    return;
  }
  CActionPeriodEventListenerFactory factory(this);
  // A null from the factory needs no test here, because addActionPeriodListener ignores it.
  addActionPeriodListener(factory.createPeriodControlListener(actionName, record));
}

void CHumanActorEx::handleUICameraAnimationEvent(const std::string& /*actionName*/,
                                                 ZARO::ActionPeriodBaseEventInfo* /*record*/) {}

void CHumanActorEx::setActionPeriodsPlaying(bool playing) {
  ForEachPeriodListener(PeriodControlOf(*this),
                        [playing](IActionPeriodListener* listener) { listener->onPlayStateChanged(playing); });
}

void CHumanActorEx::stopActionPeriods() {
  ForEachPeriodListener(PeriodControlOf(*this), [](IActionPeriodListener* listener) { listener->stopHandle(); });
}

// The result points at the stored entry, so a later setBagAppearance for the same id changes what
// the holder reads. An unknown id gives null.
const ActionPeriodAppearanceEntry* CHumanActorEx::findBagAppearance(std::int32_t bagId) const {
  const auto it = m_bagAppearances.find(bagId);
  return it != m_bagAppearances.end() ? &it->second : nullptr;
}

void CHumanActorEx::setBagAppearance(std::int32_t bagId, const ActionPeriodAppearanceEntry& entry) {
  m_bagAppearances[bagId] = entry;
}

}  // namespace KOV_CLIENT
