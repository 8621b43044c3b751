#pragma once
// CHumanActorEx: the actor of a human avatar. A played action's event
// records, asked of the actor's action data source, become action-period
// listeners of its "ActionPeriodController" control (collectActionPeriodEvents).
// So far also what the action-period code reads of it: the sex, the stored
// bag appearances, the two contexts its appearance changes are built with and
// the listener permission switch handed to every listener it adds.
//
// The action data source is an outside object (the host UI's, in a scene):
// its interface 32001 is asked for for each use and released after it.
#include <cstdint>
#include <map>
#include <string>

#include "actor/action_period_data.h"
#include "actor/skeleton_actor_ex.h"
#include "engine/action_period_events.h"

class IWellknown;

namespace KOV_CLIENT {

class HostUI;
class IActionPeriodListener;

// The period key of an action named "period<key>_...": true for every name
// that begins with "period", the key then the text between "period" and
// the first "_" (empty without one). nameCopy is the name either way.
bool periodKeyFromActionName(const std::string& name, std::string& key, std::string& nameCopy);

class CHumanActorEx : public CSkeletonActorEx {
 public:
  // The action data source is not owned and may be null.
  CHumanActorEx(ActorManager* owner, const char* name, IWellknown* actionDataSource = nullptr);
  ~CHumanActorEx() override;

  // Null is ignored. Without a CActionPeriodControl named
  // "ActionPeriodController" the listener is deleted; else it is given the
  // listener permission and the control owns it (replacing one of its kind).
  void addActionPeriodListener(IActionPeriodListener* listener) override;

  virtual IWellknown* getActionDataSource() { return m_actionDataSource; }
  // Every event record of the action's period key, in ascending index,
  // dispatched; nothing for a name that is no period action or without a
  // source, interface or table.
  void collectActionPeriodEvents(const std::string& actionName);
  // Null is ignored; type 10 goes to handleUICameraAnimationEvent, every
  // other through a factory of this actor to addActionPeriodListener.
  virtual void dispatchActionPeriodEvent(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record);
  // The UI avatar's (it drives the scene's camera); nothing here.
  virtual void handleUICameraAnimationEvent(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record);

  // The engine's part flag of the adornment at position, and the actor's
  // hidden flag of it.
  virtual void setPartVisible(bool show, int position);
  virtual void setPartHidden(bool hidden, int position);
  // True for every human actor but the UI avatar of a female player.
  virtual bool isMale() { return true; }
  // The stored entry of that bag id, or null.
  const ActionPeriodAppearanceEntry* findBagAppearance(std::int32_t bagId) const;
  void setBagAppearance(std::int32_t bagId, const ActionPeriodAppearanceEntry& entry);

  IWellknown* getWellknown() const { return iwellknown; }
  HostUI* getWndMng() const { return pWndMng; }
  void setContexts(IWellknown* wellknown, HostUI* wndMng);
  // Handed to each listener (setAllowed) just before it is registered.
  bool getListenerAllowed() const { return m_listenerAllowed; }
  void setListenerAllowed(bool allowed) { m_listenerAllowed = allowed; }

 private:
  IWellknown* m_actionDataSource = nullptr;  // not owned
  std::map<std::int32_t, ActionPeriodAppearanceEntry> m_bagAppearances;
  IWellknown* iwellknown = nullptr;  // not owned
  HostUI* pWndMng = nullptr;         // not owned
  bool m_listenerAllowed = true;
  std::map<std::int32_t, bool> m_partHidden;
};

}  // namespace KOV_CLIENT
