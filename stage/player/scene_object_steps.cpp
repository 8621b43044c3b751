/*
 * Turns the XML texts of one scene object into entity state, as free functions that keep nothing
 * between calls. ReadObjectType settles a kind, and PlaceByLocationMat and AdvanceByRandomOffset
 * take that number to tell effects and characters apart. Numbers that cannot be read fall back to
 * zeros or -1 rather than stopping the load, while light-map paths and texture values pass
 * IsStoreNameAllowed, which tells the caller's log function of a refused one. Entities, models and
 * clips belong to the caller; the property modifier is made here, and AddPropertyValue either
 * gives it to the clip or releases it.
 */
#include "stage/player/scene_object_steps.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "core/cached_cast.h"
#include "core/container/text_hash.h"
#include "core/log/log.h"
#include "core/text/scan_text.h"
#include "core/text/str_to_number.h"
#include "engine/objects.h"
#include "os/random.h"
#include "scene/animation_control.h"
#include "scene/effect_entity.h"
#include "scene/entity3d.h"
#include "scene/entity_kinds.h"
#include "scene/model_entity.h"
#include "scene/prepass_light_entity.h"
#include "scene/property_modifier.h"
#include "scene/skeleton_model_entity.h"
#include "stage/player/ansi_text.h"
#include "stage/property/streamable_modifier.h"
#include "vfs/vfs.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

// The engine's length of an animation that never ends.
constexpr double kEndlessLength = 999998.0;
// Slack for the comparisons in AdvanceByRandomOffset: a length this close to 0 or to the endless
// one counts as equal to it, and a minimum of -0.000001 does not count as negative.
constexpr double kTolerance = 0.00001;

}  // namespace

SceneObjectType ReadObjectType(const char* type, const RuXmlNode* property) {
  // Letter case aside, as strcasecmp compares, a word at a time: every
  // object asks up to eight of these.
  const auto is = [](std::string_view text, std::string_view expected) { return FoldedTextEqual{}(text, expected); };
  const std::string_view object = type != nullptr ? type : "";
  if (is(object, "RoleActor")) return {"NPC", 1};
  if (is(object, "ModelActor")) return {"model", 0};
  if (is(object, "EffectActor")) return {"effect", 2};
  // Only a light needs its property element, so the other types are settled before it is looked at
  // and may come with a null one. A light whose child is missing, empty or unknown ends as the
  // default: null type, kind -1.
  if (!is(object, "LightActor") || property == nullptr) return {};
  const RuXmlElement* kind = property->FirstChildElement(Utf8Text(u8"类型"));
  const char* text = kind != nullptr ? kind->GetText() : nullptr;
  const std::string_view light = text != nullptr ? text : "";
  if (is(light, "point")) return {"point_prepass_light", 3};
  if (is(light, "dir")) return {"direction_prepass_light", 4};
  if (is(light, "prm")) return {"wimble_prepass_light", 5};
  if (is(light, "area")) return {"area_prepass_light", 6};
  return {};
}

void LogStoreRefusal(const char* what, const char* name) {
  g_Log<LogCat::SystemLog, LogLevel::error>("[StageAnimationPlayer] the store refuses the ", what, " ", name);
}

// log is called without a null test, so callers must pass a function; a null name reaches it as an
// empty text.
bool IsStoreNameAllowed(const char* name, const char* what, StoreRefusalLog log) {
  if (VFS::IsStoreName(name)) return true;
  log(what, name != nullptr ? name : "");
  return false;
}

bool AddPropertyValue(PropertyModifierFactory* factory, Actor* target, ActorAnimationClip* clip, const char* entityName,
                      const char* key, const char* valueText) {
  if (factory == nullptr) return false;
  // The texts made in place: a load adds thousands of values.
  StageClipRecord record{{}, entityName != nullptr ? entityName : "", key != nullptr ? key : "", {}, false};
  IPropertyModifier* modifier = factory->CreateModifier(target, record);
  if (modifier == nullptr) return false;
  if (valueText != nullptr) {
    // The text goes in before Apply, so that the value applied is the file's. A modifier without
    // the streamable interface skips the text but is still applied and bound.
    if (auto* streamable = CachedDynamicCast<IPropertyModifierStreamable>(modifier)) streamable->FromString(valueText);
    modifier->Apply(true, 0);
  }
  // A null clip takes the same way out as a refusal, as the modifier is still this function's to
  // release. After a successful add it is the clip's and must not be released here.
  if (clip == nullptr || !clip->AddModifier(std::move(record), modifier)) {
    ReleasePropertyModifier(factory, modifier);
    return false;
  }
  return true;
}

void ReadLocationMat(const char* text, float out[16]) {
  // White space goes; then "||" between rows becomes a comma and every
  // other bar goes: one pass, a bar held until the next kept character
  // tells which.
  // The joined text is never longer than the file's: a matrix's text fits
  // the buffer on the stack, a longer one takes the heap.
  const char* c = text != nullptr ? text : "";
  const std::size_t length = std::strlen(c);
  char room[256];
  std::string heap;
  char* joined = room;
  // A text of 255 characters still leaves room for the terminator. On the heap the terminator may
  // land on data()[length], where std::string permits a null character.
  if (length >= sizeof room) {
    heap.resize(length);
    joined = heap.data();
  }
  char* at = joined;
  bool bar = false;
  for (; *c != '\0'; ++c) {
    if (*c == ' ' || (*c >= '\t' && *c <= '\r')) continue;
    if (*c == '|') {
      // In "|1,2||3,4|" the first of the middle bars is only held and the second writes the comma,
      // giving "1,2,3,4"; the single bars at the ends write nothing. Blanks are skipped before
      // this test, so "| |" counts as a pair too.
      if (bar) *at++ = ',';
      bar = !bar;
      continue;
    }
    bar = false;
    *at++ = *c;
  }
  *at = '\0';
  // Cleared first, because the reading below may return at any number: "1,2,x,4" leaves 1, 2 and
  // fourteen zeros.
  for (int i = 0; i < 16; ++i) out[i] = 0;
  // Sixteen numbers between commas, the first misfit ending the reading;
  // the joined text has no white space left.
  const char* p = joined;
  for (int i = 0; i < 16; ++i) {
    if (i > 0) {
      if (p == at || *p != ',') return;
      ++p;
    }
    const char* next = p;
    if (!g_ParseLeadingNumberIn(p, static_cast<const char*>(at), out[i], &next)) return;
    p = next;
  }
}

void PlaceByLocationMat(C3DEntity* entity, const char* text, int kind) {
  KOVMat4 location;
  ReadLocationMat(text, location.m);
  entity->SetLocation(location);
  // The kind is only the caller's word, so IsKindOf confirms it before the cast below.
  if (kind != 2 || !entity->IsKindOf(entity_kind::kEffect)) return;
  const float* m = location.m;
  const auto length = [](float a, float b, float c) { return std::sqrt(a * a + b * b + c * c); };
  // The numbers lie row after row, so 0, 4 and 8 form one column. Rows 2,0,0,5 then 0,3,0,6 then
  // 0,0,4,7 give the scale 2, 3, 4; the fourth row and column take no part.
  static_cast<CEffectEntity*>(entity)->SetVec3Param(length(m[0], m[4], m[8]), length(m[1], m[5], m[9]),
                                                    length(m[2], m[6], m[10]));
}

void ReadLightMaps(RuXmlNode* lightMap, CModelEntity* model, StoreRefusalLog log) {
  // Lives outside the loop so that the factors carry over. A map skipped for its path hands its
  // values on too, as they are read before the path is checked.
  LightMapInfo info;
  for (RuXmlElement* map = lightMap->FirstChildElement("Map"); map != nullptr; map = map->NextSiblingElement("Map")) {
    int meshIndex = -1;
    info.path.clear();
    for (RuXmlElement* child = map->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      const char* name = child->Value();
      const char* text = child->GetText();
      if (name == nullptr) continue;
      if (strcasecmp(name, "MeshIndex") == 0) {
        meshIndex = g_LeadingNumberOrZero<int>(text);
      } else if (strcasecmp(name, "Path") == 0) {
        info.path = text != nullptr ? text : "";
      } else if (strcasecmp(name, "Pos") == 0) {
        ScanFloats(text, "(%f, %f)", info.position, 2);
      } else if (strcasecmp(name, "Scale") == 0) {
        ScanFloats(text, "(%f, %f)", info.scale, 2);
      } else if (strcasecmp(name, "ColorScale") == 0) {
        ScanFloats(text, "(%f, %f, %f, %f)", info.colourScale, 4);
      }
    }
    // The path goes to the engine's texture load.
    if (!info.path.empty() && !IsStoreNameAllowed(info.path.c_str(), "light map", log)) continue;
    // Reached with an empty path as well, which is not put to the store.
    model->AddLightMap(XmlNodeAttribute(map, "Id"), meshIndex, info);
  }
  model->LoadLightMaps();
}

void AdvanceByRandomOffset(C3DEntity* entity, int kind, float min, float max) {
  // Stands only for an entity that cannot be measured; a measured length replaces max even when it
  // is longer.
  double length = max;
  bool measured = true;
  if (kind == 2 && entity->IsKindOf(entity_kind::kEffect)) {
    length = static_cast<CEffectEntity*>(entity)->GetAnimationLength();
  } else if (kind == 1 && entity->IsKindOf(entity_kind::kSkeletonModel)) {
    length = static_cast<CSkeletonModelEntity*>(entity)->GetActionLength(0);
  } else {
    measured = false;
  }
  if (measured && std::fabs(length - kEndlessLength) <= kTolerance) length = 0;
  double offset = 0;
  // With min 1, length 3 and a draw of 16383 the offset is 1 + 2 * 16383 / 32767, about 2 seconds;
  // a draw of 0 gives min and 32767 the full length. The double factor comes first, so nothing is
  // divided as integers.
  if (!(min < -kTolerance || std::fabs(length) <= kTolerance || length - min < kTolerance))
    offset = min + (length - min) * os::Rand15() / 32767.0;
  entity->Update(static_cast<float>(offset * 1000.0));
}

void ApplyLightDirection(CPrePassLightEntity* light, const char* text) {
  float direction[3] = {0, 0, 0};
  ScanFloats(text, "(%f,%f,%f)", direction, 3);
  auto* engineLight = CachedDynamicCast<ZARO::IPrePassLight>(light->GetEngineObject());
  if (engineLight == nullptr) return;
  // The text "(1,-2,0)" puts the engine light at (-1, 2, 0). This must come before the location is
  // read back, or the entity would take the one from before the move.
  engineLight->SetPosition(KOVVec3{-direction[0], -direction[1], -direction[2]});
  light->SetLocation(*engineLight->GetLocation());
}

int ReadDetailObjectType(const char* text) {
  if (text == nullptr) return -1;
  if (strcasecmp(text, "DAT_SMALL_ACTOR") == 0) return 0;
  if (strcasecmp(text, "DAT_HUGE_ACTOR") == 0) return 1;
  if (strcasecmp(text, "DAT_DETAIL_VEGETATION") == 0) return 2;
  return -1;
}

bool IsBindableValue(const char* key, const char* text, StoreRefusalLog log) {
  // The key is matched with its letter case, unlike the type names above. A null or empty text
  // names no texture and passes without a check or a log line.
  if (key == nullptr || (strcmp(key, "Proj_texture") != 0 && strcmp(key, "Shape_texture") != 0)) return true;
  return text == nullptr || *text == '\0' || IsStoreNameAllowed(text, "texture", log);
}

}  // namespace KOV_CLIENT
