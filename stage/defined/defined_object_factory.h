#pragma once
// DefinedObjectFactory: a stage's maker of dynamic effect objects from
// their defined types (defined_item_collection.h). A made object carries the
// type's entities and nested objects and its default property clip, so that
// it shows every default value at once; it is added to no manager.
#include "stage/object/defined_item.h"

namespace KOV_CLIENT {

class ActorManager;
class CDefinedItemCollection;
class DynamicEffectObject;
class IStage;

class DefinedObjectFactory {
 public:
  // stage (not owned) gives the object manager and the level of detail.
  explicit DefinedObjectFactory(IStage* stage) : m_stage(stage) {}
  virtual ~DefinedObjectFactory() = default;
  DefinedObjectFactory(const DefinedObjectFactory&) = delete;
  DefinedObjectFactory& operator=(const DefinedObjectFactory&) = delete;

  // The object id of the defined type, at the stage's level of detail, with
  // its "__default_property_clip" filled from the type. Null without a
  // collection or a stage, for an unknown type, when the object cannot be
  // built or its default clip is refused (the object then deleted).
  virtual DynamicEffectObject* create(const char* id, const char* definedType);

  // The object of item's class named name, then each child in order: a
  // sub-entity made by the object manager (its type, its name, level) and
  // attached, a nested object made by this same step and added as a child
  // actor. Null, nothing left behind, when one of them fails.
  DynamicEffectObject* createFromItem(const DefinedItem* item, const char* name, int level);

  // A CameraEffectObject for "zk2_Camera", a FollowLightDynamicEffectObject
  // for "zk2_Follow" (letter case ignored), else a plain object; the
  // selector becomes its defined type (null: "").
  static DynamicEffectObject* createDynamicEffectObjectOfType(ActorManager* manager, const char* name,
                                                              const char* selector);

  // The shared collection (not owned); null until the stage has loaded it.
  void setCollection(CDefinedItemCollection* collection) { m_collection = collection; }
  CDefinedItemCollection* getCollection() const { return m_collection; }

 private:
  IStage* m_stage;
  CDefinedItemCollection* m_collection = nullptr;
};

}  // namespace KOV_CLIENT
