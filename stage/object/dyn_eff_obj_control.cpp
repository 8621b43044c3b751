/*
 * Works out which modifier gives each property its resting value and which of these values a
 * change of clips has to bring back. BindBaseModifiers comes first, since PrepareClipTransition
 * looks its results up in the base map and would add nothing without it. The maps and sets hold
 * bare pointers to modifiers owned by the clips, so ForgetModifiers must run before any of those
 * is deleted.
 */
#include "stage/object/dyn_eff_obj_control.h"

#include <algorithm>

namespace KOV_CLIENT {

DynEffObjControl::DynEffObjControl(const std::string& name) : ActorAnimationControl(name) {}

DynEffObjControl::~DynEffObjControl() = default;

void DynEffObjControl::BindBaseModifiers() {
  ClearBindings();
  ActorAnimationClip* defaults = GetClip(kDefaultPropertyClip);
  ActorAnimationClip* stage = GetClip(kStagePropertyClip);
  if (defaults == nullptr) return;
  for (const auto& [record, modifier] : defaults->GetModifiers()) {
    // The default clip decides which records are bound: a record only the stage clip holds gets no
    // base modifier.
    IPropertyModifier* override_modifier = stage != nullptr ? stage->GetModifier(record) : nullptr;
    IPropertyModifier* chosen = override_modifier != nullptr ? override_modifier : modifier;
    m_baseModifiers[record] = chosen;
    chosen->Apply(true, 0);
  }
}

void DynEffObjControl::ClearBindings() {
  m_baseModifiers.clear();
  m_transitionSets.clear();
  m_clipKeys.clear();
}

// If fromClip animates A and B and toClip animates B, only A's base modifier enters the set.
void DynEffObjControl::PrepareClipTransition(const char* fromClip, const char* toClip) {
  if (fromClip == nullptr) return;
  const char* to_name = toClip != nullptr ? toClip : "";
  m_clipKeys.clear();
  if (const ActorAnimationClip* from = GetClip(fromClip)) {
    for (const auto& entry : from->GetModifiers()) m_clipKeys.insert(&entry.first);
  }
  const ActorAnimationClip* to = GetClip(to_name);
  // The lookup creates the set at once, so a prepared change that needs nothing back is found as
  // an empty set, not as null.
  TransitionSet& set = m_transitionSets[{fromClip, to_name}];
  for (const StageClipRecord* record : m_clipKeys) {
    if (to != nullptr && to->GetModifier(*record) != nullptr) continue;  // the next clip drives it
    if (IPropertyModifier* base = GetBaseModifier(*record)) set.insert(base);
  }
}

// A record whose modifier is taken out has no base modifier until BindBaseModifiers runs again,
// even if the other resting clip still holds one for it.
void DynEffObjControl::ForgetModifiers(const std::vector<IPropertyModifier*>& modifiers) {
  if (modifiers.empty()) return;
  const auto gone = [&](IPropertyModifier* m) {
    return std::find(modifiers.begin(), modifiers.end(), m) != modifiers.end();
  };
  std::erase_if(m_baseModifiers, [&](const auto& entry) { return gone(entry.second); });
  for (auto& [clips, set] : m_transitionSets) std::erase_if(set, gone);
  m_clipKeys.clear();
}

IPropertyModifier* DynEffObjControl::GetBaseModifier(const StageClipRecord& record) const {
  const auto it = m_baseModifiers.find(record);
  return it != m_baseModifiers.end() ? it->second : nullptr;
}

const DynEffObjControl::TransitionSet* DynEffObjControl::FindTransitionSet(const char* fromClip,
                                                                           const char* toClip) const {
  if (fromClip == nullptr) return nullptr;
  const auto it = m_transitionSets.find({fromClip, toClip != nullptr ? toClip : ""});
  return it != m_transitionSets.end() ? &it->second : nullptr;
}

}  // namespace KOV_CLIENT
