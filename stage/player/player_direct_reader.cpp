// The direct loader's reader of one scene object: the object is made only
// when its resource is in the store, and its "Property" children are read
// in one pass in document order, each dispatched by its name; the resource
// is bound at once as the "Resource" property.
#include <strings.h>

#include <cstdio>
#include <string>

#include "core/log/log.h"
#include "core/text/scan_text.h"
#include "scene/actor_manager.h"
#include "scene/effect_entity.h"
#include "scene/entity3d.h"
#include "scene/entity_kinds.h"
#include "scene/model_entity.h"
#include "scene/prepass_light_entity.h"
#include "scene/prepass_lights.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/ansi_text.h"
#include "stage/player/scene_object_steps.h"
#include "stage/player/stage_animation_player.h"
#include "stage/scene_load_progress.h"
#include "vfs/download.h"
#include "vfs/vfs.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

bool Is(const char* name, const char* expected) { return strcasecmp(name, expected) == 0; }
bool IsTrue(const char* text) { return strcasecmp(text, "true") == 0; }

// Null both when the child is missing and when it has no text, so callers need only one test.
const char* ChildText(const RuXmlNode* parent, const char* name) {
  const RuXmlElement* child = parent->FirstChildElement(name);
  return child != nullptr ? child->GetText() : nullptr;
}

float ReadFloat(const char* text, float fallback) {
  float value = fallback;
  ScanFloats(text, "%f", &value, 1);
  return value;
}

// Generated names: the entity type, "_" and the counter, which moves.
std::string CountedName(const char* base, const char* format, int* counter) {
  // The longest suffix, "_rnm_-2147483648", takes 17 bytes with its terminator, so it fits. With
  // the counter at 7, "_%d" gives "_7" and the next name gets 8.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, *counter);
  ++*counter;
  return std::string(base) + buffer;
}

}  // namespace

// Reads a layer's own actors, then its nested layers by recursion. A layer that is not STATIC is
// skipped with everything below it and still counts as success; false comes only from an object
// that failed and ends the whole walk. The one counter is passed all the way down so that
// generated numbers do not repeat between layers.
bool StageAnimationPlayer::ReadStaticLayerNow(RuXmlNode* layer, int* counter, ActorAnimationClip* clip,
                                              ISceneLoadProgress* progress) {
  const char* type = XmlNodeAttribute(layer, "Type");
  if (type == nullptr || strcasecmp(type, "STATIC") != 0) return true;
  for (RuXmlElement* e = layer->FirstChildElement("Actor"); e != nullptr; e = e->NextSiblingElement("Actor"))
    if (!ReadStaticObjectNow(e, counter, clip, progress)) return false;
  for (RuXmlElement* e = layer->FirstChildElement("Layer"); e != nullptr; e = e->NextSiblingElement("Layer"))
    if (!ReadStaticLayerNow(e, counter, clip, progress)) return false;
  return true;
}

// The sets are members of the player, so the pointer is good as long as the player is. Null, for a
// light of another kind, makes the object reader drop every captioned property of that light.
const PropertyKeySet* StageAnimationPlayer::LightKeysOf(const C3DEntity* light) const {
  switch (light->GetKind()) {
    case entity_kind::kPointLight: return &pointLightKeys;
    case entity_kind::kDirectionLight: return &directionLightKeys;
    case entity_kind::kWimbleLight: return &spotLightKeys;
    case entity_kind::kAreaLight: return &areaLightKeys;
    default: return nullptr;
  }
}

// Creates one entity, attaches it to the static object and applies its properties. An object that
// is skipped returns true so that the load goes on with its siblings; false is returned only when
// a property value cannot be added, and then the entity stays attached.
bool StageAnimationPlayer::ReadStaticObjectNow(RuXmlNode* element, int* counter, ActorAnimationClip* clip,
                                               ISceneLoadProgress* progress) {
  if (progress != nullptr) progress->Notify();
  const char* type = XmlNodeAttribute(element, "Type");
  const char* guid = XmlNodeAttribute(element, "Guid");
  RuXmlElement* property = element->FirstChildElement("Property");
  if (type == nullptr || guid == nullptr || property == nullptr) return true;
  // Only an explicit "false" keeps the object out; a missing entry or any other text lets it load.
  if (const char* shown = ChildText(property, Utf8Text(u8"游戏中可见")); shown != nullptr && Is(shown, "false"))
    return true;
  const SceneObjectType object = ReadObjectType(type, property);
  if (object.entityType == nullptr) return true;

  // Lights are made without a resource, so only the other kinds have to name one.
  if (!object.IsLight()) {
    const char* resource = ChildText(property, "ResName");
    if (resource == nullptr) return true;
    // The name goes to the store as it stands: one that would leave it is
    // never fetched or bound.
    if (!IsStoreNameAllowed(resource, "resource")) return true;
    // The object is left out of this load and its resource noted in missingResources; nothing has
    // been created yet that would need undoing.
    if (VFS::FileNeedToUpdate(resource)) {
      missingResources.emplace_back(resource);
      return true;
    }
  }

  DynEffectObjectManager* objects = ObjectManager();
  if (objects == nullptr || staticObject == nullptr) return true;
  const char* named = ChildText(property, "Name");
  std::string name = named != nullptr ? named : "";
  // The file's name is kept when it is free. Otherwise the name is rebuilt from the entity type,
  // not from the taken name.
  if (named == nullptr || staticObject->FindEntity(name) != nullptr)
    name = CountedName(object.entityType, "_%d", counter);
  CMediaEndEntity* made = objects->CreateEntityByType(object.entityType, name.c_str(), lodLevel);
  // The cast below needs a 3D entity; one of another kind is not attached to anything yet, so it
  // is destroyed here.
  if (made == nullptr || !made->IsKindOf(entity_kind::k3D)) {
    if (made != nullptr) objects->DestroyEntity(made);
    return true;
  }
  auto* entity = static_cast<C3DEntity*>(made);
  entity->SetAuxName(guid);
  if (object.IsLight())
    if (const char* lightName = ChildText(property, Utf8Text(u8"名称"))) {
      std::string renamed = Utf8ToAnsi(lightName);
      // A light named for a level of detail keeps its name even when it is taken, since the level
      // is read from that name; the others get a "_rnm_" suffix. The test uses the UTF-8 text, the
      // entity the converted one.
      if (GetLodLevel(lightName) == -1 && staticObject->FindEntity(renamed) != nullptr)
        renamed = CountedName(renamed.c_str(), "_rnm_%d", counter);
      entity->SetName(renamed);
    }
  // Visible is the starting state and has to be set before the property loop, where "Hide" may
  // turn it off.
  entity->SetVisible(true);
  // A level-of-detail light name may be taken already: the entity would
  // belong to nobody.
  if (!staticObject->AttachEntity(entity)) {
    objects->DestroyEntity(entity);
    return true;
  }
  PropertyModifierFactory* factory = objects->GetPropertyModifierFactory();
  // Null means the entity is not of that kind; the loop tests these pointers instead of asking for
  // the type again.
  auto* model = object.IsModel() ? static_cast<CModelEntity*>(entity) : nullptr;
  auto* light = object.IsLight() ? static_cast<CPrePassLightEntity*>(entity) : nullptr;
  const PropertyKeySet* lightKeys = light != nullptr ? LightKeysOf(light) : nullptr;

  // Collected during the loop and used after it, because the entries may stand in any order.
  float offsetMin = 0, offsetMax = 0;
  bool shadowOn = false, applyLightMap = false;
  // An entry of the first group ends its turn with continue. Names handled after that group still
  // go on to the caption look-up, so one entry can both set the entity directly and be bound as a
  // property.
  for (RuXmlNode* child = property->FirstChild(); child != nullptr; child = child->NextSibling()) {
    if (progress != nullptr) progress->Notify();
    const RuXmlElement* item = child->ToElement();
    const char* n = item != nullptr ? item->Value() : nullptr;
    const char* t = item != nullptr ? item->GetText() : nullptr;
    if (n == nullptr || t == nullptr) continue;

    // Group A: done with the entry.
    if (Is(n, Utf8Text(u8"实时阴影"))) {
      if (model != nullptr && IsTrue(t)) {
        model->EnableShadow(true);
        shadowOn = true;
      } else if (model != nullptr && Is(t, "false")) {
        model->EnableShadow(false);
      }
      continue;
    }
    if (Is(n, Utf8Text(u8"方向"))) {
      if (light != nullptr) ApplyLightDirection(light, t);
      continue;
    }
    if (Is(n, Utf8Text(u8"起始位置"))) {
      float position[3] = {0, 0, 0};
      ScanFloats(t, "(%f,%f,%f)", position, 3);
      if (light != nullptr) light->SetPosition(KOVVec3{position[0], position[1], position[2]});
      continue;
    }
    if (Is(n, Utf8Text(u8"随机动画偏移最小值")) || Is(n, Utf8Text(u8"随机动画偏移最大值"))) {
      // The conditional picks the variable to assign: the minimum's caption writes offsetMin, the
      // maximum's writes offsetMax.
      if (object.HasRandomOffset()) (Is(n, Utf8Text(u8"随机动画偏移最小值")) ? offsetMin : offsetMax) = ReadFloat(t, 0);
      continue;
    }
    if (Is(n, Utf8Text(u8"裁剪面积缩放"))) {
      entity->SetClipAreaScale(ReadFloat(t, 1.0f));
      continue;
    }
    // Group B, then C.
    if (Is(n, "Hide")) {
      entity->SetVisible(!IsTrue(t));
    } else if (Is(n, Utf8Text(u8"细节物体类型"))) {
      // A negative result means the text gave no usable type, and the entity keeps the one it has.
      if (const int detail = ReadDetailObjectType(t); detail >= 0) entity->SetDetailObjectType(detail);
    }
    if (model != nullptr) {
      if (Is(n, Utf8Text(u8"是否接受光斑"))) {
        // Text that is neither "true" nor "false" leaves the model's setting alone.
        if (IsTrue(t)) model->SetReceiveFakeLightSpot(true);
        if (Is(t, "false")) model->SetReceiveFakeLightSpot(false);
      } else if (Is(n, Utf8Text(u8"是否应用Lightmap"))) {
        applyLightMap = IsTrue(t);
      } else if (Is(n, Utf8Text(u8"受角色光"))) {
        model->SetLayer(IsTrue(t) ? CModelEntity::kFlaggedLayer : CModelEntity::kPlainLayer);
      }
    } else if (light != nullptr) {
      if (Is(n, Utf8Text(u8"高光强度")) && light->GetKind() == entity_kind::kDirectionLight)
        static_cast<CDirectionPrePassLightEntity*>(light)->SetSpecularIntensity(ReadFloat(t, 0));
    } else if (object.kind == 2 && Is(n, Utf8Text(u8"受角色光"))) {
      static_cast<CEffectEntity*>(entity)->SetLayerFlag(IsTrue(t));
    }

    // The caption look-up of every name that reached group C.
    const auto caption = propertyByCaption.find(Utf8ToAnsi(n));
    if (caption == propertyByCaption.end()) continue;
    const std::string& key = caption->second.key;
    // A light takes only the keys listed for its kind; without a key set it takes none.
    if (light != nullptr && (lightKeys == nullptr || lightKeys->count(key) == 0)) continue;
    // A location is applied to the entity straight away and is not added to the clip.
    if (caption->second.kind == kLocationValue) {
      PlaceByLocationMat(entity, t, object.kind);
      continue;
    }
    if (!IsBindableValue(key.c_str(), t)) continue;
    const int kind = caption->second.kind;
    // Relies on the kinds that carry a value lying in one unbroken range from kSwitchValue to
    // kVectorValue; any other kind is added with a null value.
    const bool hasValue = kind >= kSwitchValue && kind <= kVectorValue;
    PropertyValueRoom room;
    if (!AddPropertyValue(factory, staticObject, clip, entity->GetName(), key.c_str(),
                          hasValue ? FormatPropertyValue(t, kind, room) : nullptr))
      return false;
    // Switched on again after each property added, so that a binding cannot leave the shadow off.
    // shadowOn is set only for a model, so the pointer is not null here.
    if (shadowOn) model->EnableShadow(true);
  }

  // Waits for the loop to end because the switch may come after other entries. "LightMap" is a
  // child of the object's element, not of "Property".
  if (model != nullptr && applyLightMap)
    if (RuXmlElement* lightMaps = element->FirstChildElement("LightMap")) ReadLightMaps(lightMaps, model);
  // Both bounds are known only now; one that the file leaves out counts as 0.
  if (object.HasRandomOffset()) AdvanceByRandomOffset(entity, object.kind, offsetMin, offsetMax);
  entity->SetApplyLightmap(true);
  return true;
}

}  // namespace KOV_CLIENT
