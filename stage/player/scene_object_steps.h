#pragma once
// The steps both scene-object readers take on one object (the queued one of
// LoadSceneObjects and the direct one of LoadSceneObjectsNow): its type,
// binding a property through the static object's clip, placing an entity by its
// "LocationMat", the light maps of a model, the random start of an
// animation, a light's direction and detail type, and the store's check of
// the names a file hands on.
#include <cstddef>

class RuXmlNode;

namespace KOV_CLIENT {

class Actor;
class ActorAnimationClip;
class C3DEntity;
class CModelEntity;
class CPrePassLightEntity;
class PropertyModifierFactory;

// Tells of a name from a file that the store refuses: what the name was
// for ("resource", "light map", "texture") and the name. Each reader has
// its own line; LogStoreRefusal is the direct reader's.
using StoreRefusalLog = void (*)(const char* what, const char* name);
void LogStoreRefusal(const char* what, const char* name);

// The store's check of a name a file hands to a download, an engine load or
// a texture load (VFS::IsStoreName); a refused one is told to log.
bool IsStoreNameAllowed(const char* name, const char* what, StoreRefusalLog log = LogStoreRefusal);

// What the readers make of an object element: its "Type" (and a
// "LightActor"'s "类型" child of property), without case. entityType is
// the name for ActorManager::CreateEntityByType, null for an object no
// reader makes; kind is the readers' own: 0 model, 1 character, 2 effect,
// 3 point, 4 direction, 5 spot, 6 area light.
struct SceneObjectType {
  const char* entityType = nullptr;
  int kind = -1;
  bool IsLight() const { return kind >= 3; }
  bool IsModel() const { return kind == 0 || kind == 1; }
  bool HasRandomOffset() const { return kind == 1 || kind == 2; }
};
SceneObjectType ReadObjectType(const char* type, const RuXmlNode* property);

// The modifier of key for the entity named entityName within target, given
// valueText (when not null) and applied at once, then added to clip. False
// when the factory makes none or the clip refuses it (then released; the
// value applied stays on the entity).
bool AddPropertyValue(PropertyModifierFactory* factory, Actor* target, ActorAnimationClip* clip, const char* entityName,
                      const char* key, const char* valueText);

// The sixteen numbers of a "LocationMat" text ("|a, b, c, d||e, ...|"), in
// reading order, blanks of any kind left out; those that cannot be read
// are 0. The entity takes them as
// its location; an effect (kind 2) also its scale, the lengths of the
// matrix's first three columns.
void ReadLocationMat(const char* text, float out[16]);
void PlaceByLocationMat(C3DEntity* entity, const char* text, int kind);

// Every "Map" of a "LightMap" element into the model's light-map sets,
// then the model loads them. A map's mesh index (-1) and path ("") start
// afresh; its offset, scale and colour factors start from the map before.
// A path the store refuses skips its map (told to log).
void ReadLightMaps(RuXmlNode* lightMap, CModelEntity* model, StoreRefusalLog log = LogStoreRefusal);

// A character (kind 1) or an effect (kind 2) advanced by a random start
// between min and its animation's length in seconds (the C library's 15-bit
// generator); nothing moves for a negative min, no length (or the engine's
// endless one) or an empty range, but the entity is updated all the same.
void AdvanceByRandomOffset(C3DEntity* entity, int kind, float min, float max);

// "(x,y,z)": the engine light is placed at (-x, -y, -z) and the entity
// takes the engine object's location.
void ApplyLightDirection(CPrePassLightEntity* light, const char* text);

// "DAT_SMALL_ACTOR", "DAT_HUGE_ACTOR", "DAT_DETAIL_VEGETATION" (any case):
// 0, 1, 2; -1 for any other text.
int ReadDetailObjectType(const char* text);

// The texture captions ("Proj_texture", "Shape_texture") hand their text to
// the store: one it refuses is not bound (told to log). Other keys pass.
bool IsBindableValue(const char* key, const char* text, StoreRefusalLog log = LogStoreRefusal);

}  // namespace KOV_CLIENT
