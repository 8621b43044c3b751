#pragma once
// The base of every property's creator: finds the actor and entity a clip
// entry addresses, splits its fixed parameters and hands them to the
// property's own entity or actor form. Creators carry no data.
#include <list>
#include <string>

#include "scene/property_modifier.h"

namespace KOV_CLIENT {

class CMediaEndEntity;

class PropertyModifierCreator : public IPropertyModifierCreator {
 public:
  // The owner's child actors along the record's path, then its entity of
  // the record's name: the entity form when one is named, else the actor
  // form. Null when a child or the named entity is missing.
  IPropertyModifier* CreateModifier(Actor* owner, const StageClipRecord& record) override;
  bool DestroyModifier(IPropertyModifier* modifier) override;
  int GetPropertyType() override { return -1; }

  // The property's own work; the base makes nothing.
  virtual IPropertyModifier* CreateEntityModifier(CMediaEndEntity* entity, const std::string& key,
                                                  const std::list<std::string>& params, bool curve);
  virtual IPropertyModifier* CreateActorModifier(Actor* actor, const std::string& key,
                                                 const std::list<std::string>& params, bool curve);
  // False for a creator whose forms never read the fixed parameters: they
  // are handed an empty list, and a load splits nothing.
  virtual bool ReadsFixedParams() const { return true; }
  // The path's first character belongs to no component; a path of at most
  // one character is the owner. A trailing "/" adds nothing, "//" names a
  // child with an empty name.
  virtual Actor* FindTargetActor(Actor* owner, const std::string& path);
  // Null for an empty name.
  virtual CMediaEndEntity* FindTargetEntity(Actor* actor, const std::string& name);
  // The pieces between "/"s, empty ones kept, and the rest after the last
  // one unless it is empty.
  virtual void SplitFixedParam(const std::string& text, std::list<std::string>& out);
};

}  // namespace KOV_CLIENT
