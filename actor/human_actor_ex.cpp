#include "actor/human_actor_ex.h"

namespace KOV_CLIENT {

CHumanActorEx::CHumanActorEx(ActorManager* owner, const char* name) : CSkeletonActorEx(owner, name) {}

CHumanActorEx::~CHumanActorEx() = default;

const ActionPeriodAppearanceEntry* CHumanActorEx::findBagAppearance(std::int32_t bagId) const {
  const auto it = m_bagAppearances.find(bagId);
  return it != m_bagAppearances.end() ? &it->second : nullptr;
}

void CHumanActorEx::setBagAppearance(std::int32_t bagId, const ActionPeriodAppearanceEntry& entry) {
  m_bagAppearances[bagId] = entry;
}

void CHumanActorEx::setContexts(IWellknown* wellknown, HostUI* wndMng) {
  iwellknown = wellknown;
  pWndMng = wndMng;
}

}  // namespace KOV_CLIENT
