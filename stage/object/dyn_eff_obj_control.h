#pragma once
// The main control of a dynamic effect object: an animation control that
// also knows, for every property the object's default clip sets, which
// modifier gives its resting value (the stage clip's when the stage sets
// the property, else the default's), and, for a change from one effect clip
// to the next, which of those resting values must come back because the
// first clip animated the property and the second does not.
//
// The bindings only refer to modifiers the clips own: they hold from
// BindBaseModifiers until the next BindBaseModifiers or ClearBindings, and
// whoever takes modifiers out of a clip must ForgetModifiers them first.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scene/animation_control.h"
#include "scene/property_modifier.h"

namespace KOV_CLIENT {

// The reserved names of an object's main control and its two resting clips.
inline constexpr const char* kMainControlName = "__main_control";
inline constexpr const char* kDefaultPropertyClip = "__default_property_clip";
inline constexpr const char* kStagePropertyClip = "__stage_property_clip";

// Final: an object's step calls its main control's update and knows it is
// never exclusive without asking through the table.
class DynEffObjControl final : public ActorAnimationControl {
 public:
  using BaseModifierMap = std::map<StageClipRecord, IPropertyModifier*, StageClipRecordOrder>;
  using TransitionSet = std::set<IPropertyModifier*>;

  explicit DynEffObjControl(const std::string& name);
  ~DynEffObjControl() override;

  // Every record of the default clip bound to the stage clip's modifier of
  // that record, else to the default's, in record order, each chosen one
  // applied at frame 0. The transition sets and clip keys start empty.
  void BindBaseModifiers();
  // Forgets the base modifiers, the transition sets and the clip keys.
  void ClearBindings();
  // Adds to the set of (fromClip, toClip) the base modifier of every
  // property fromClip animates and toClip (null: "") does not; made empty
  // when missing, never emptied here. Nothing for a null fromClip.
  void PrepareClipTransition(const char* fromClip, const char* toClip);

  // Takes the modifiers out of the base map and every transition set, and
  // empties the clip keys, which may name records of their clips.
  void ForgetModifiers(const std::vector<IPropertyModifier*>& modifiers);

  // Null for a record without a base modifier.
  IPropertyModifier* GetBaseModifier(const StageClipRecord& record) const;
  const BaseModifierMap& GetBaseModifiers() const { return m_baseModifiers; }
  // The set of the change from fromClip to toClip (null: ""); null when
  // none was prepared.
  const TransitionSet* FindTransitionSet(const char* fromClip, const char* toClip) const;
  std::size_t TransitionSetCount() const { return m_transitionSets.size(); }

 private:
  std::set<const StageClipRecord*> m_clipKeys;
  BaseModifierMap m_baseModifiers;
  std::map<std::pair<std::string, std::string>, TransitionSet> m_transitionSets;
};

}  // namespace KOV_CLIENT
