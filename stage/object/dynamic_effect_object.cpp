/*
 * Builds a stage object around a main control with two resting clips, fills clips from type
 * descriptions and links objects under one another. AddClipModifiers has the manager's factory
 * make the modifiers and hands them to a clip; DetachEntity takes an entity's modifiers back out
 * and releases them through the same factory. The main control's bindings point at these
 * modifiers, so they are dropped before a release.
 */
#include "stage/object/dynamic_effect_object.h"

#include <algorithm>
#include <vector>

#include "core/cached_cast.h"
#include "core/math/mat4.h"
#include "scene/actor_manager.h"
#include "scene/media_end_entity.h"
#include "stage/property/streamable_modifier.h"

namespace KOV_CLIENT {

DynamicEffectObject::DynamicEffectObject(ActorManager* owner, const char* name, const char* definedType)
    : Actor(owner, name),
      m_definedType(definedType != nullptr ? definedType : ""),
      m_mainControl(new DynEffObjControl(kMainControlName)),
      m_linkCursor(m_linked.begin()) {
  m_dynamicEffectObject = true;
  AddControl(m_mainControl);
  m_mainControl->AddClip(kDefaultPropertyClip, new ActorAnimationClip());
  m_mainControl->AddClip(kStagePropertyClip, new ActorAnimationClip());
}

DynamicEffectObject::~DynamicEffectObject() = default;

ActorAnimationControl* DynamicEffectObject::GetAnimationControl() { return m_mainControl; }

bool DynamicEffectObject::DetachEntity(CMediaEndEntity* entity) {
  if (entity == nullptr || FindEntity(entity->GetName()) != entity) return false;
  // The clips only hand the modifiers back: left there, they and the
  // bindings to them would keep reaching the entity after it has gone.
  PropertyModifierFactory* factory = Factory();
  m_mainControl->BeginClips();
  while (ActorAnimationClip* clip = m_mainControl->NextClip()) {
    const std::vector<IPropertyModifier*> removed = clip->RemoveModifiersOfEntity(entity->GetName());
    // Forgetting comes before the release: the bindings are found by pointer, and one left behind
    // would point at a released modifier.
    m_mainControl->ForgetModifiers(removed);
    for (IPropertyModifier* modifier : removed) ReleasePropertyModifier(factory, modifier);
  }
  // The base class detaches last, when no clip of the main control still holds a modifier of this
  // entity.
  return Actor::DetachEntity(entity);
}

bool DynamicEffectObject::AddClipModifiers(const char* clipName, const DefinedItem* desc) {
  ActorAnimationControl* control = GetAnimationControl();
  ActorAnimationClip* clip = control != nullptr ? control->GetClip(clipName) : nullptr;
  PropertyModifierFactory* factory = Factory();
  if (clip == nullptr || factory == nullptr || desc == nullptr) return false;
  return AddDescModifiers(clip, factory, *desc);
}

// Walks the description depth first, an item's own properties before its children. An object with
// one "curve_only" property and one sub-entity with two ordinary properties adds two modifiers. A
// failure at any depth ends the whole walk.
bool DynamicEffectObject::AddDescModifiers(ActorAnimationClip* clip, PropertyModifierFactory* factory,
                                           const DefinedItem& desc) {
  for (const auto& property : desc.properties) {
    if (property->propertySupport == "curve_only") continue;  // curves alone, no resting value
    IPropertyModifier* modifier = factory->CreateModifier(this, property->record);
    if (modifier == nullptr) return false;
    // The text is read before Apply, so that the entity receives the described default; a modifier
    // that cannot read text is applied with the value it was made with.
    if (auto* streamable = CachedDynamicCast<IPropertyModifierStreamable>(modifier)) {
      streamable->FromString(property->value.c_str());
    }
    modifier->Apply(true, 0);
    if (!clip->AddModifier(property->record, modifier)) {
      // The clip has not taken the refused modifier, so it is still ours to release.
      ReleasePropertyModifier(factory, modifier);
      return false;
    }
  }
  if (desc.kind != kDefinedObject && desc.kind != kDefinedNestedObject) return true;
  for (const auto& child : desc.children) {
    if (!AddDescModifiers(clip, factory, *child)) return false;
  }
  return true;
}

bool DynamicEffectObject::LinkObject(DynamicEffectObject* child) {
  if (child == nullptr || std::find(m_linked.begin(), m_linked.end(), child) != m_linked.end()) return false;
  // Both matrices are read before AddChildActor, while the child still has its old place. With the
  // parent moved 10 along x and the child 13, neither turned or scaled, the local matrix moves it
  // 3, and 10 + 3 gives 13 again.
  KOVMat4 parent_inverse = *GetCombinedMatrix();
  parent_inverse.Inverse();
  const KOVMat4 local = Mat4Multiply(parent_inverse, *child->GetCombinedMatrix());
  AddChildActor(child);
  child->UpdateTransform(&local);
  m_linked.push_back(child);
  // Each link restarts the walk, so linking in the middle of a NextLinkedObject loop makes it
  // return the first objects again.
  m_linkCursor = m_linked.begin();
  return true;
}

DynamicEffectObject* DynamicEffectObject::NextLinkedObject() {
  if (m_linkCursor == m_linked.end()) return nullptr;
  return *m_linkCursor++;
}

PropertyModifierFactory* DynamicEffectObject::Factory() {
  ActorManager* manager = GetActorManager();
  return manager != nullptr ? manager->GetPropertyModifierFactory() : nullptr;
}

}  // namespace KOV_CLIENT
