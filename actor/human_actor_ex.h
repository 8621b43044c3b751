#pragma once
// CHumanActorEx: the actor of a human avatar. So far what the action-period
// code reads of it: the sex, the stored bag appearances, the two contexts
// its appearance changes are built with and the listener permission switch
// handed to every listener it adds. The avatar's own operations join with
// their issue.
#include <cstdint>
#include <map>

#include "actor/action_period_data.h"
#include "actor/skeleton_actor_ex.h"

class IWellknown;

namespace KOV_CLIENT {

class HostUI;

class CHumanActorEx : public CSkeletonActorEx {
 public:
  CHumanActorEx(ActorManager* owner, const char* name);
  ~CHumanActorEx() override;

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
  std::map<std::int32_t, ActionPeriodAppearanceEntry> m_bagAppearances;
  IWellknown* iwellknown = nullptr;  // not owned
  HostUI* pWndMng = nullptr;         // not owned
  bool m_listenerAllowed = true;
};

}  // namespace KOV_CLIENT
