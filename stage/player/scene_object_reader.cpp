// The queued reader of the scene-object file: every object element becomes an
// entity of the static object at once, its settings applied directly and its
// resource and light values bound as properties of the static object's stage
// clip; no resource is loaded here, each model and effect only enters the
// queue the resource passes work through.
//
// Names that reach downloads, engine loads and texture loads ("ResName",
// "ReplaceResName", a light map's "Path", the projected and shape textures)
// come from downloadable files: one the store refuses is logged and not
// handed on. An element whose text would be compared but has none counts as
// absent; an object without "Type", "Guid" or "Property", a light of no known
// kind, and an occlusion box or portal lacking a value are skipped.
#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/cached_cast.h"
#include "core/container/text_hash.h"
#include "core/log/log.h"
#include "core/text/scan_text.h"
#include "core/text/str_to_number.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "scene/model_entity.h"
#include "scene/prepass_light_entity.h"
#include "scene/prepass_lights.h"
#include "scene/property_modifier.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/ansi_text.h"
#include "stage/player/player_engine.h"
#include "stage/player/scene_object_reading.h"
#include "stage/player/stage_animation_player.h"
#include "stage/property/streamable_modifier.h"
#include "stage/stage_download_requests.h"
#include "stage/stage_interface.h"
#include "vfs/download.h"
#include "vfs/vfs.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {

namespace {

constexpr int kSpotLightKind = 13;
constexpr int kPointLightKind = 14;
constexpr int kDirectionLightKind = 15;
constexpr int kAreaLightKind = 16;

// The reader's kinds of object.
enum ObjectKind {
  kModel = 0,
  kCharacter = 1,
  kEffect = 2,
  kPointLight = 3,
  kDirectionLight = 4,
  kSpotLight = 5,
  kAreaLight = 6
};

const char* U8(const char8_t* text) { return Utf8Text(text); }

// Where ObjectChildren's search for a name starts, by its length and end
// bytes.
constexpr std::size_t kChildSlots = 32;
template <class Char>
constexpr std::size_t ChildSlot(const Char* name, std::size_t size) {
  if (size == 0) return 0;
  const auto first = static_cast<unsigned char>(name[0]), last = static_cast<unsigned char>(name[size - 1]);
  return (size * 7 + first * 3 + last) % kChildSlots;
}

// A name the reader looks for, written in the source: its length and slot
// worked out as it is compiled, for the thirty-odd look-ups of every object.
struct ChildName {
  template <std::size_t N>
  consteval ChildName(const char8_t (&name)[N]) : text(name), size(N - 1), slot(ChildSlot(name, N - 1)) {}
  std::string_view View() const { return {Utf8Text(text), size}; }
  const char8_t* text;
  std::size_t size;
  std::size_t slot;
};

// The element children of the object being read, each name's first: its
// values are looked for by some thirty names, most of which it lacks, and
// each look-up on the element walks all its children comparing names.
// Walked once here into slots by length and end bytes, a look-up reads a
// slot or two. Made by ReadStaticObject for the length of its read, on its
// thread; an object of more children than it holds is searched on the
// element as before.
class ObjectChildren {
 public:
  explicit ObjectChildren(const RuXmlNode* property) : property_(property) {
    std::size_t count = 0;
    for (RuXmlElement* child = property->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      const char* name = child->Value();
      if (name == nullptr) continue;
      if (++count > kMost) {
        whole_ = false;
        return;
      }
      const std::string_view view(name);
      for (std::size_t at = ChildSlot(view.data(), view.size());; at = (at + 1) % kSlots) {
        if (elements_[at] == nullptr) {
          names_[at] = view;
          elements_[at] = child;
          break;
        }
        if (SameText(names_[at], view)) break;  // the first of that name stays
      }
    }
  }
  bool Serves(const RuXmlNode* property) const { return whole_ && property == property_; }
  // The element of that name, its search starting at slot.
  RuXmlElement* Find(std::string_view name, std::size_t slot) const {
    for (std::size_t at = slot;; at = (at + 1) % kSlots) {
      if (elements_[at] == nullptr || SameText(names_[at], name)) return elements_[at];
    }
  }

 private:
  // At most half the slots taken, so that a search always meets an empty one.
  static constexpr std::size_t kSlots = kChildSlots, kMost = kSlots / 2;
  const RuXmlNode* property_;
  RuXmlElement* elements_[kSlots] = {};
  std::string_view names_[kSlots];
  bool whole_ = true;
};

thread_local const ObjectChildren* t_object = nullptr;

// The object's children for the length of a read; the one before after.
class ReadingObject {
 public:
  explicit ReadingObject(const ObjectChildren& children) : before_(t_object) { t_object = &children; }
  ~ReadingObject() { t_object = before_; }
  ReadingObject(const ReadingObject&) = delete;
  ReadingObject& operator=(const ReadingObject&) = delete;

 private:
  const ObjectChildren* before_;
};

// property's first child element of that name (its text ends with a zero).
inline RuXmlElement* NamedChild(RuXmlNode* property, std::string_view name, std::size_t slot) {
  if (t_object != nullptr && t_object->Serves(property)) return t_object->Find(name, slot);
  return property->FirstChildElement(name.data());
}
inline RuXmlElement* NamedChild(RuXmlNode* property, std::string_view name) {
  return NamedChild(property, name, ChildSlot(name.data(), name.size()));
}
inline RuXmlElement* NamedChild(RuXmlNode* property, ChildName name) {
  return NamedChild(property, name.View(), name.slot);
}

bool IsTrue(const char* text) { return text != nullptr && strcasecmp(text, "true") == 0; }

// The text of property's child element of that name; null when the element
// is missing or has no text.
const char* ChildText(RuXmlNode* property, ChildName name) {
  RuXmlElement* element = property != nullptr ? NamedChild(property, name) : nullptr;
  const char* text = element != nullptr ? element->GetText() : nullptr;
  return text != nullptr && *text != '\0' ? text : nullptr;
}

// This reader's line for a name from a downloadable file that the store
// refuses.
void LogRefusal(const char* what, const char* name) {
  g_Log<LogCat::SystemLog, LogLevel::warning>("[StageAnimationPlayer] ", what, " refused: ", name);
}

bool StoreNameAllowed(const char* name, const char* what) { return IsStoreNameAllowed(name, what, LogRefusal); }

// "(x,y,z)"-like vectors; false when the element is missing.
bool ReadVector(RuXmlNode* property, ChildName name, const char* format, KOVVec3* out) {
  RuXmlElement* element = NamedChild(property, name);
  if (element == nullptr) return false;
  float values[3] = {0, 0, 0};
  ScanFloats(element->GetText(), format, values, 3);
  *out = {values[0], values[1], values[2]};
  return true;
}

float ReadFloat(const char* text, float fallback) {
  float value = fallback;
  ScanFloats(text, "%f", &value, 1);
  return value;
}

}  // namespace

KOVVec4 QuaternionFromEuler(float x, float y, float z) {
  const double sa = std::sin(x / 2.0), ca = std::cos(x / 2.0);
  const double sb = std::sin(y / 2.0), cb = std::cos(y / 2.0);
  const double sc = std::sin(z / 2.0), cc = std::cos(z / 2.0);
  KOVVec4 q;
  q.x = static_cast<float>(sa * cb * cc - ca * sb * sc);
  q.y = static_cast<float>(ca * sb * cc + sa * cb * sc);
  q.z = static_cast<float>(ca * cb * sc - sa * sb * cc);
  q.w = static_cast<float>(ca * cb * cc + sa * sb * sc);
  const float scale = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  q.x *= scale;
  q.y *= scale;
  q.z *= scale;
  q.w *= scale;
  return q;
}

void ApplyRandomAnimationOffset(RuXmlNode* property, C3DEntity* entity, int kind) {
  AdvanceByRandomOffset(entity, kind, ReadFloat(ChildText(property, u8"随机动画偏移最小值"), 0),
                        ReadFloat(ChildText(property, u8"随机动画偏移最大值"), 0));
}

bool StageAnimationPlayer::ReadStaticLayer(RuXmlNode* layer, int* counter, ActorAnimationClip* clip) {
  const char* type = XmlNodeAttribute(layer, "Type");
  if (type == nullptr || strcasecmp(type, "STATIC") != 0) return true;
  ZARO::IRenderer* renderer = RendererOf(stage);
  for (RuXmlElement* child = layer->FirstChildElement("Actor"); child != nullptr;
       child = child->NextSiblingElement("Actor")) {
    if (!ReadStaticObject(child, counter, clip)) return false;
    if (renderer != nullptr) renderer->RunPendingTasks();
  }
  // Nesting is bounded by the documents' own depth limit.
  for (RuXmlElement* child = layer->FirstChildElement("Layer"); child != nullptr;
       child = child->NextSiblingElement("Layer")) {
    if (!ReadStaticLayer(child, counter, clip)) return false;
    if (renderer != nullptr) renderer->RunPendingTasks();
  }
  return true;
}

bool StageAnimationPlayer::ReadStaticObject(RuXmlNode* element, int* counter, ActorAnimationClip* clip) {
  const char* type = XmlNodeAttribute(element, "Type");
  const char* guid = XmlNodeAttribute(element, "Guid");
  RuXmlNode* property = element->FirstChildElement("Property");
  if (type == nullptr || guid == nullptr || property == nullptr) return true;
  const ObjectChildren children(property);
  const ReadingObject reading(children);
  if (const char* visible = ChildText(property, u8"游戏中可见");
      visible != nullptr && strcasecmp(visible, "false") == 0) {
    return true;
  }
  if (strcmp(type, U8(u8"闭塞区域")) == 0) {
    ReadOcclusionBox(property);
    return true;
  }
  if (strcmp(type, U8(u8"入口")) == 0) {
    ReadPortal(property);
    return true;
  }
  const SceneObjectType objectType = ReadObjectType(type, property);
  DynEffectObjectManager* objects = stage->getDynEffectObjectManager();
  if (objectType.entityType == nullptr || objects == nullptr || staticObject == nullptr) return true;

  std::string name;
  if (const char* given = ChildText(property, u8"Name")) {
    name = Utf8ToAnsi(given);
    if (staticObject->FindEntity(name) != nullptr) name.clear();
  }
  if (name.empty()) {
    name = std::string(objectType.entityType) + "_" + std::to_string(*counter);
    ++*counter;
  }
  CMediaEndEntity* made = objects->CreateEntityByType(objectType.entityType, name.c_str(), lodLevel);
  auto* entity = CachedDynamicCast<C3DEntity>(made);
  if (entity == nullptr) {
    if (made != nullptr) objects->DestroyEntity(made);
    return true;
  }
  entity->SetAuxName(guid);
  // A name made from the counter can be one the file gave already: the
  // entity would belong to nobody and its values reach the other by name.
  if (!staticObject->AttachEntity(entity)) {
    objects->DestroyEntity(entity);
    return true;
  }
  entity->SetApplyLightmap(true);
  ReadCommonProperties(property, entity, objectType.kind);

  switch (objectType.kind) {
    case kModel: return ReadModelProperties(element, CachedDynamicCast<CModelEntity>(entity), clip);
    case kCharacter: {
      const bool read = ReadModelProperties(element, CachedDynamicCast<CModelEntity>(entity), clip);
      if (read) ApplyRandomAnimationOffset(property, entity, kCharacter);
      return read;
    }
    case kEffect: {
      // The render strategy hides what it does not list, whatever "Hide" said.
      if (!stage->isShowingAllEffects() && !stage->isInStaticList(entity->GetName())) entity->SetVisible(false);
      return ReadEffectProperties(property, CachedDynamicCast<CEffectEntity>(entity), clip);
    }
    default: ReadLightProperties(property, counter, CachedDynamicCast<CPrePassLightEntity>(entity), clip); return true;
  }
}

bool StageAnimationPlayer::ReadCommonProperties(RuXmlNode* property, C3DEntity* entity, int kind) {
  if (const char* hide = ChildText(property, u8"Hide")) entity->SetVisible(!IsTrue(hide));
  if (const int detail = ReadDetailObjectType(ChildText(property, u8"细节物体类型")); detail >= 0)
    entity->SetDetailObjectType(detail);
  if (const char* scale = ChildText(property, u8"裁剪面积缩放")) entity->SetClipAreaScale(ReadFloat(scale, 1.0f));
  // Point, direction and spot lights are placed by their own values.
  const bool placed = kind != kPointLight && kind != kDirectionLight && kind != kSpotLight;
  if (const char* location = ChildText(property, u8"LocationMat"); placed && location != nullptr)
    PlaceByLocationMat(entity, location, kind);
  return true;
}

bool StageAnimationPlayer::ReadModelProperties(RuXmlNode* element, CModelEntity* model, ActorAnimationClip* clip) {
  RuXmlNode* property = element->FirstChildElement("Property");
  if (model == nullptr || property == nullptr) return true;
  if (const char* shadow = ChildText(property, u8"实时阴影")) model->EnableShadow(IsTrue(shadow));
  if (const char* spot = ChildText(property, u8"是否接受光斑")) {
    if (strcasecmp(spot, "true") == 0) model->SetReceiveFakeLightSpot(true);
    if (strcasecmp(spot, "false") == 0) model->SetReceiveFakeLightSpot(false);
  }
  const bool lightMapped = IsTrue(ChildText(property, u8"是否应用Lightmap"));
  if (const char* actorLight = ChildText(property, u8"受角色光"))
    model->SetLayer(IsTrue(actorLight) ? CModelEntity::kFlaggedLayer : CModelEntity::kPlainLayer);

  if (!LoadModelResource(property, model, clip, 0)) return false;

  RuXmlElement* lightMap = lightMapped ? element->FirstChildElement("LightMap") : nullptr;
  if (lightMap != nullptr) ReadLightMaps(lightMap, model, LogRefusal);
  return true;
}

bool StageAnimationPlayer::LoadModelResource(RuXmlNode* property, C3DEntity* entity, ActorAnimationClip* clip,
                                             int modeSource) {
  int resourceMode = 0;
  std::string replacement;
  int colour[4] = {0, 0, 0, 0};
  if (modeSource == 0) {
    if (const char* text = ChildText(property, u8"加载属性")) resourceMode = g_LeadingNumberOrZero<int>(text);
  }
  if (resourceMode == 1) {
    if (const char* text = ChildText(property, u8"ReplaceResName")) {
      if (StoreNameAllowed(text, "replacement resource")) replacement = text;
    }
    ScanInts(ChildText(property, u8"ReplaceColor"), "%d %d %d %d", colour, 4);
  }
  const char* resource = ChildText(property, u8"ResName");
  if (resource == nullptr || !StoreNameAllowed(resource, "resource")) return true;

  DynEffectObjectManager* objects = stage->getDynEffectObjectManager();
  PropertyModifierFactory* factory = objects != nullptr ? objects->GetPropertyModifierFactory() : nullptr;
  const char* name = entity->GetName();
  const auto download = [&](const char* file, int role) {
    if (downloadRequests != nullptr) downloadRequests->request(file, resourceMode, entity, name, role);
  };
  const bool needsDownload = VFS::FileNeedToUpdate(resource);

  switch (resourceMode) {
    case 0:
      (needsDownload ? resourcePending : loadPending).push_back(entity);
      if (needsDownload) {
        download(resource, 1);
        return true;
      }
      return AddPropertyValue(factory, staticObject, clip, name, "Resource", resource);
    case 1: {
      if (!needsDownload) {
        loadPending.push_back(entity);
        return AddPropertyValue(factory, staticObject, clip, name, "Resource", resource);
      }
      const bool replacementNeedsDownload = VFS::FileNeedToUpdate(replacement.c_str());
      lod1Pending.push_back(entity);
      (replacementNeedsDownload ? resourcePending : loadPending).push_back(entity);
      if (replacementNeedsDownload) download(replacement.c_str(), 2);
      download(resource, 1);
      if (!replacementNeedsDownload &&
          !AddPropertyValue(factory, staticObject, clip, name, "Resource", replacement.c_str())) {
        return false;
      }
      entity->CommitOperations(true);
      if (auto* model = dynamic_cast<CModelEntity*>(entity)) {
        model->SetReplaceColor(static_cast<float>(colour[0] / 255.0), static_cast<float>(colour[1] / 255.0),
                               static_cast<float>(colour[2] / 255.0), static_cast<float>(colour[3] / 255.0));
      }
      return true;
    }
    case 2:
      if (needsDownload) {
        lod2Pending.push_back(entity);
        download(resource, 1);
      } else {
        replacementNames[entity] = resource;
      }
      return true;
    default:
      if (needsDownload) download(resource, 1);
      return true;
  }
}

bool StageAnimationPlayer::ReadEffectProperties(RuXmlNode* property, CEffectEntity* effect, ActorAnimationClip* clip) {
  if (effect == nullptr) return true;
  if (const char* actorLight = ChildText(property, u8"受角色光")) effect->SetLayerFlag(IsTrue(actorLight));
  if (!LoadModelResource(property, effect, clip, 2)) return false;
  ApplyRandomAnimationOffset(property, effect, kEffect);
  return true;
}

bool StageAnimationPlayer::ReadLightProperties(RuXmlNode* property, int* counter, CPrePassLightEntity* light,
                                               ActorAnimationClip* clip) {
  if (light == nullptr) return true;
  // Unlike the compared texts, an element without text is read as zeros.
  if (RuXmlElement* direction = NamedChild(property, u8"方向")) ApplyLightDirection(light, direction->GetText());
  KOVVec3 vector;
  if (ReadVector(property, u8"起始位置", "(%f,%f,%f)", &vector)) light->SetPosition(vector);
  if (const char* given = ChildText(property, u8"名称")) {
    std::string name = Utf8ToAnsi(given);
    if (GetLodLevel(given) != -1) {
      // A level-of-detail name is taken as it stands.
      light->SetName(name);
    } else if (strcasecmp(name.c_str(), light->GetName()) != 0) {
      if (staticObject->FindEntity(name) != nullptr) {
        name += "_rnm_" + std::to_string(*counter);
        ++*counter;
      }
      light->SetName(name);
    }
  }
  ApplyCaptionedProperties(property, light, clip, lightCaptionsCommon);
  switch (light->GetKind()) {
    case kDirectionLightKind:
      if (const char* specular = ChildText(property, u8"高光强度")) {
        if (auto* direction = dynamic_cast<CDirectionPrePassLightEntity*>(light)) {
          direction->SetSpecularIntensity(ReadFloat(specular, 0));
        }
      }
      ApplyCaptionedProperties(property, light, clip, directionLightCaptions);
      break;
    case kPointLightKind: ApplyCaptionedProperties(property, light, clip, pointLightCaptions); break;
    case kSpotLightKind: ApplyCaptionedProperties(property, light, clip, spotLightCaptions); break;
    case kAreaLightKind: ApplyCaptionedProperties(property, light, clip, areaLightCaptions); break;
    default: break;
  }
  return true;
}

bool StageAnimationPlayer::ApplyCaptionedProperties(RuXmlNode* property, C3DEntity* entity, ActorAnimationClip* clip,
                                                    const CaptionMap& captions) {
  DynEffectObjectManager* objects = stage->getDynEffectObjectManager();
  PropertyModifierFactory* factory = objects != nullptr ? objects->GetPropertyModifierFactory() : nullptr;
  for (const auto& [caption, target] : captions) {
    RuXmlElement* element = NamedChild(property, caption);
    if (element == nullptr) continue;
    PropertyValueRoom room;
    const char* value = FormatPropertyValue(element->GetText(), target.kind, room);
    if (!IsBindableValue(target.key.c_str(), value, LogRefusal)) continue;
    if (!AddPropertyValue(factory, staticObject, clip, entity->GetName(), target.key.c_str(), value)) {
      return false;
    }
  }
  return true;
}

namespace {

// Position, size and angles of an occlusion box or portal; false when one
// is missing.
bool ReadBox(RuXmlNode* property, KOVVec3* position, KOVVec3* size, KOVVec4* rotation) {
  KOVVec3 angles;
  if (!ReadVector(property, u8"世界坐标", "(%f, %f, %f)", position) ||
      !ReadVector(property, u8"缩放比例", "(%f, %f, %f)", size) ||
      !ReadVector(property, u8"旋转角度", "(%f, %f, %f)", &angles)) {
    return false;
  }
  *rotation = QuaternionFromEuler(angles.x, angles.y, angles.z);
  return true;
}

}  // namespace

void StageAnimationPlayer::ReadOcclusionBox(RuXmlNode* property) {
  KOVVec3 position, size;
  KOVVec4 rotation;
  ZARO::IScene* scene = EngineSceneOf(stage);
  if (scene != nullptr && ReadBox(property, &position, &size, &rotation)) {
    scene->AddOcclusionBox(position, size, rotation);
  }
}

void StageAnimationPlayer::ReadPortal(RuXmlNode* property) {
  KOVVec3 position, size;
  KOVVec4 rotation;
  ZARO::IScene* scene = EngineSceneOf(stage);
  if (scene != nullptr && ReadBox(property, &position, &size, &rotation)) scene->AddPortal(position, size, rotation);
}

}  // namespace KOV_CLIENT
