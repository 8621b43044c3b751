/*
 * Builds a live object tree from a DefinedItem tree. create looks the type up, has createFromItem
 * build the object with its entities and nested objects, and then fills the default clip.
 * Half-built objects sit in a unique_ptr, so an early return deletes them, and release hands the
 * finished one to the caller, who then owns it.
 */
#include "stage/defined/defined_object_factory.h"

#include <memory>
#include <string_view>

#include "core/container/text_hash.h"
#include "scene/actor_manager.h"
#include "scene/media_end_entity.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/object/follow_light_object.h"
#include "stage/stage_interface.h"

namespace KOV_CLIENT {

DynamicEffectObject* DefinedObjectFactory::create(const char* id, const char* definedType) {
  // The collection is null until setCollection is called, so no object can be made before that.
  if (m_stage == nullptr || m_collection == nullptr) return nullptr;
  const int level = m_stage->getLodLevel();
  const DefinedItem* item = m_collection->find(definedType);
  if (item == nullptr) return nullptr;
  std::unique_ptr<DynamicEffectObject> object(createFromItem(item, id, level));
  if (object == nullptr) return nullptr;
  // Runs once, on the outermost object and with the whole item; nested objects come from
  // createFromItem and get no clip call of their own.
  if (!object->AddClipModifiers(kDefaultPropertyClip, item)) return nullptr;
  return object.release();
}

DynamicEffectObject* DefinedObjectFactory::createFromItem(const DefinedItem* item, const char* name, int level) {
  ActorManager* manager = m_stage != nullptr ? m_stage->getDynEffectObjectManager() : nullptr;
  if (item == nullptr || manager == nullptr) return nullptr;
  std::unique_ptr<DynamicEffectObject> object(createDynamicEffectObjectOfType(manager, name, item->type.c_str()));
  // The same level goes to every entity at any depth.
  for (const auto& child : item->children) {
    if (child->kind == kDefinedSubEntity) {
      CMediaEndEntity* entity = manager->CreateEntityByType(child->type.c_str(), child->name.c_str(), level);
      if (entity == nullptr) return nullptr;
      if (!object->AttachEntity(entity)) {
        manager->DestroyEntity(entity);  // not the object's: it would outlive it
        return nullptr;
      }
    } else if (child->kind == kDefinedObject || child->kind == kDefinedNestedObject) {
      std::unique_ptr<DynamicEffectObject> nested(createFromItem(child.get(), child->name.c_str(), level));
      // nested keeps ownership until the parent has accepted the child; on a refusal it deletes
      // the child, and object deletes the rest.
      if (nested == nullptr || !object->AddChildActor(nested.get())) return nullptr;
      (void)nested.release();  // the parent actor deletes its children
    }
  }
  return object.release();
}

DynamicEffectObject* DefinedObjectFactory::createDynamicEffectObjectOfType(ActorManager* manager, const char* name,
                                                                           const char* selector) {
  // Letter case aside, compared in place: every object of a stage is made here.
  const std::string_view type = selector != nullptr ? selector : "";
  // A null selector compares as an empty text, matches neither name and falls through to the plain
  // object.
  if (FoldedTextEqual{}(type, "zk2_Camera")) return new CameraEffectObject(manager, name, selector);
  if (FoldedTextEqual{}(type, "zk2_Follow")) return new FollowLightDynamicEffectObject(manager, name, selector);
  return new DynamicEffectObject(manager, name, selector);
}

}  // namespace KOV_CLIENT
