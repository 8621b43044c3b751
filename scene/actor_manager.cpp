/*
 * Keeps a scene's actors, active or parked, and holds them through the handles in m_owned. An
 * active actor stands in m_actors and m_activeByName with its 3D entities placed in the scene; a
 * parked one is held by an entry of m_lodGroups, filed by the level its name ends in.
 * ActivateLodGroup and DeactivateLodGroup move actors between the two states without changing
 * ownership, while RemoveActor gives an actor back to its caller. Entities are made and released
 * through the resource manager's factory, so Init or the two-argument constructor has to supply
 * that manager first. Lights made here are also listed in m_lightMarks, from which
 * UpdateLightActors picks the ones it copies for level 2.
 */
#include "scene/actor_manager.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "core/container/text_hash.h"
#include "engine/objects.h"
#include "scene/actor.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/camera_entity.h"
#include "scene/effect_entity.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/graphic_log.h"
#include "scene/lightmap_adjust_entity.h"
#include "scene/model_entity.h"
#include "scene/prepass_light_entity.h"
#include "scene/prepass_lights.h"
#include "scene/property_modifier.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "scene/skeleton_model_entity.h"
#include "scene/system_entity.h"
#include "scene/wimble_light_entity.h"

namespace KOV_CLIENT {
namespace {

// The number of slots in m_lod2Lights: Init makes one light for each, and UpdateLightActors stops
// copying once this many sources were taken.
constexpr int kLod2Lights = 3;
// Given to the manager's own lights in Init, and also demanded of a light before UpdateLightActors
// copies it.
constexpr int kLod2AffectParam = 2;

// Where the lower-case word first occurs in text, letter case aside; npos
// when nowhere. Read in place: every stage object's name is asked for its
// level as it is added and as each clip binds it, and a lower-cased copy
// of a long name was a heap block each time.
std::size_t FindFolded(std::string_view text, std::string_view word) {
  // Only text is folded, so a word with a capital letter in it would not be found where it has
  // one.
  if (word.size() > text.size()) return std::string_view::npos;
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < word.size() && FoldAsciiCase(text[at + i]) == word[i]) ++i;
    if (i == word.size()) return at;
  }
  return std::string_view::npos;
}

// The first occurrence of the lower-case suffix ends exactly at the end of text.
bool FirstEndsAtEnd(std::string_view text, std::string_view suffix) {
  // Only the first occurrence counts. "tree_LOD1" has it at 4, and 4 + 5 is the length 9, so it
  // passes; "a_lod1_lod1" has it at 1, and 1 + 5 is not 11, so it fails although the text ends in
  // the suffix.
  const std::size_t at = FindFolded(text, suffix);
  return at != std::string_view::npos && at + suffix.size() == text.size();
}

bool ContainsLod1(std::string_view name) { return FindFolded(name, "_lod1") != std::string_view::npos; }

C3DEntity* As3D(CMediaEndEntity* entity) {
  // The kind test is what makes the static_cast valid; null and entities of other kinds both come
  // out as null.
  return entity != nullptr && entity->IsKindOf(entity_kind::k3D) ? static_cast<C3DEntity*>(entity) : nullptr;
}

}  // namespace

bool LightSerialOrder::operator()(const CPrePassLightEntity* a, const CPrePassLightEntity* b) const {
  // A null has no serial id to read, so the pointers are compared instead. Otherwise both lights
  // are dereferenced, which means that a light must still be alive whenever a map in this order is
  // searched for it or past it.
  if (a == nullptr || b == nullptr) return a < b;
  return a->GetSerialId() < b->GetSerialId();
}

// Gives 0 for the one system name, 1 or 2 for a name ending in the suffix, and -1 for null or any
// other name, which FileLodActor takes as "belongs to no group". "x_lod1_lod2" gives 2: its
// "_lod1" is not at the end, its "_lod2" is.
int GetLodLevel(const char* name) {
  if (name == nullptr) return -1;
  const std::string_view text(name);
  if (FoldedTextEqual{}(text, "zk2_system_config")) return 0;
  if (FirstEndsAtEnd(text, "_lod1")) return 1;
  if (FirstEndsAtEnd(text, "_lod2")) return 2;
  return -1;
}

ActorManager::ActorManager() = default;

ActorManager::ActorManager(CGraphicsResMng* resMng, CSceneEntity* scene)
    : m_scene(scene), m_resMng(resMng), m_factory(ActorManager::CreatePropertyModifierFactory()) {}

ActorManager::~ActorManager() {
  // Parks the active actors that have a group entry, so that the entries then name the actors to
  // delete first.
  for (int level = 0; level <= 2; ++level) DeactivateLodGroup(level);
  std::vector<Actor*> parked;
  for (auto& [level, group] : m_lodGroups)
    for (auto& [name, actor] : group)
      if (actor != nullptr) parked.push_back(actor);
  // While they go the other actors are still active: one that hands
  // another back (RemoveActor) deletes it itself.
  for (std::unique_ptr<Actor>& actor : TakeOwned(parked)) actor.reset();
  m_lodGroups.clear();
  m_cursorGroup = nullptr;
  std::vector<Actor*> active;
  active.swap(m_actors);
  m_activeByName.Clear();
  for (std::unique_ptr<Actor>& actor : TakeOwned(active)) {
    // The scene outlives the actors here, so their entities leave it before they are deleted.
    PlaceEntities(actor.get(), false);
    actor.reset();
  }
  // Whatever was neither parked nor active is still owned and goes now, before the scene and the
  // factory.
  m_owned.clear();
  if (m_scene != nullptr) DestroyScene();
  delete m_factory;
  m_factory = nullptr;
  CEntityFactory* factory = m_resMng != nullptr ? m_resMng->GetEntityFactory() : nullptr;
  for (CWimblePrePassLightEntity*& light : m_lod2Lights) {
    if (light != nullptr && factory != nullptr) factory->ReleaseEntity(light);
    light = nullptr;
  }
}

bool ActorManager::Init(ZARO::IRenderer* renderer, ZARO::IScene* engineScene, int lodLevel, bool placeholders) {
  m_lodLevel = lodLevel;
  m_placeholders = placeholders;
  // Must come before CreateScene and CreateEntityByType, which both reach the entity factory
  // through it; m_lodLevel is likewise set before CreateScene passes it on.
  m_resMng = CGraphicsResMng::Instance(renderer);
  m_factory = CreatePropertyModifierFactory();
  CreateScene(engineScene);
  for (int i = 0; i < kLod2Lights; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "lod2Light_spot_%d", i);
    CMediaEndEntity* made = CreateEntityByType("wimble_prepass_light", name, 2);
    auto* light = made != nullptr && made->IsKindOf(entity_kind::kWimbleLight)
                      ? static_cast<CWimblePrePassLightEntity*>(static_cast<C3DEntity*>(made))
                      : nullptr;
    if (light != nullptr) light->SetAffectParam(kLod2AffectParam);
    // A slot stays null when the light could not be made or is of another kind; the users of
    // m_lod2Lights test for that, and Init still returns true.
    m_lod2Lights[i] = light;
  }
  return true;
}

void ActorManager::PlaceEntities(Actor* actor, bool add) {
  if (m_scene == nullptr) return;
  // The walk includes the entities of child actors, at any depth, so children need no call of
  // their own.
  actor->ForEachEntity([&](CMediaEndEntity* e) {
    if (C3DEntity* entity = As3D(e)) {
      if (add) {
        m_scene->AddEntity(entity);
      } else {
        m_scene->RemoveEntity(entity);
      }
    }
  });
}

// Takes ownership only when it gets past the name check. When another active actor has the name it
// returns false and the caller keeps the actor; adding the same active actor again returns true
// and changes nothing.
bool ActorManager::AddActor(Actor* actor) {
  if (actor == nullptr) return false;
  const char* name = actor->GetName().c_str();
  if (Actor* present = FindActorByName(name)) {
    if (present == actor) return true;
    GraphicLog(GetGraphicLog(), "ActorManager add_actor repeated, name = %s", name);
    return false;
  }
  // A parked actor (the entry of its name holds it) is the manager's already.
  const bool parked = FindEntryByName(name) == actor;
  // Has to follow the parked test: it writes the actor into the entry of its name, so a later test
  // would take a new actor with a level for a parked one and never put it into m_owned.
  FileLodActor(actor->NameLodLevel(), name, actor);
  if (!parked) m_owned.emplace_back(actor);
  m_actors.push_back(actor);
  m_activeByName.Insert(actor->GetName(), actor);
  PlaceEntities(actor, true);
  // A changed m_actors restarts the shared walk, so adding an actor inside a NextActor loop makes
  // that loop begin again.
  BeginActors();
  return true;
}

bool ActorManager::RemoveActor(Actor* actor) {
  if (actor == nullptr) return false;
  const char* name = actor->GetName().c_str();
  // Only an active actor can be handed back; for a parked one the search by name does not find it,
  // and the call fails.
  if (FindActorByName(name) != actor) {
    GraphicLog(GetGraphicLog(), "ActorManager remove_actor %s fail ", name);
    return false;
  }
  Deactivate(actor);
  // An entry left behind would point at an actor the caller may delete, and would make a later
  // AddActor of it skip taking ownership.
  ClearEntriesOf(actor);
  Disown(actor);
  BeginActors();
  return true;
}

void ActorManager::Deactivate(Actor* actor) {
  // The actor must be active, since erasing at end() is undefined. Ownership, group entries and
  // the walk's cursor are left to the caller.
  m_actors.erase(std::find(m_actors.begin(), m_actors.end(), actor));
  m_activeByName.Erase(actor->GetName());
  PlaceEntities(actor, false);
}

void ActorManager::Disown(const Actor* actor) {
  const auto held = std::find_if(m_owned.begin(), m_owned.end(),
                                 [actor](const std::unique_ptr<Actor>& a) { return a.get() == actor; });
  if (held == m_owned.end()) return;
  // The caller has the actor back: the handle lets go of it undeleted.
  [[maybe_unused]] Actor* handedBack = held->release();
  // The last handle fills the gap, so m_owned does not keep the order of adding; TakeOwned takes
  // its order from its argument instead.
  if (held != std::prev(m_owned.end())) *held = std::move(m_owned.back());
  m_owned.pop_back();
}

// Moves the handles of the listed actors out of m_owned, in the order of the list. With A, B, C, D
// owned and D, B asked for, A, C stay and D, B are returned. Nulls and actors not owned are
// skipped, and a repeated actor keeps its first place.
std::vector<std::unique_ptr<Actor>> ActorManager::TakeOwned(const std::vector<Actor*>& order) {
  std::unordered_map<const Actor*, std::size_t> place;
  place.reserve(order.size());
  for (const Actor* actor : order)
    if (actor != nullptr) place.emplace(actor, place.size());
  const auto taken = std::stable_partition(
      m_owned.begin(), m_owned.end(), [&place](const std::unique_ptr<Actor>& a) { return !place.contains(a.get()); });
  std::sort(taken, m_owned.end(), [&place](const std::unique_ptr<Actor>& a, const std::unique_ptr<Actor>& b) {
    return place.at(a.get()) < place.at(b.get());
  });
  std::vector<std::unique_ptr<Actor>> out(std::make_move_iterator(taken), std::make_move_iterator(m_owned.end()));
  // Done before the caller deletes anything, so an actor's destructor that comes back to the
  // manager finds m_owned without the taken handles.
  m_owned.erase(taken, m_owned.end());
  return out;
}

// A plain substring search that respects letter case; the earliest added match wins, and an empty
// pattern matches the first actor.
Actor* ActorManager::FindActorByPattern(const char* pattern) {
  if (pattern == nullptr) return nullptr;
  for (Actor* actor : m_actors)
    if (actor->GetName().find(pattern) != std::string::npos) return actor;
  return nullptr;
}

void ActorManager::BeginActors() { m_actorCursor = 0; }

Actor* ActorManager::NextActor() { return m_actorCursor < m_actors.size() ? m_actors[m_actorCursor++] : nullptr; }

CMediaEndEntity* ActorManager::CreateEntityByType(const char* typeName, const char* name, int lodLevel) {
  CEntityFactory* factory = m_resMng != nullptr ? m_resMng->GetEntityFactory() : nullptr;
  if (factory == nullptr || typeName == nullptr) return nullptr;
  // Letter case aside, without a lowered copy of the type.
  const std::string_view typeText(typeName);
  const auto type = [typeText](std::string_view kind) { return FoldedTextEqual{}(typeText, kind); };
  const std::string entityName = name != nullptr ? name : "";
  const std::string none;
  CMediaEndEntity* made = nullptr;
  AvatarEntity* dancer = nullptr;  // "avatar_female" and "avatar_male"
  if (type("camera")) {
    made = factory->CreateCameraEntity(entityName);
  } else if (type("effect")) {
    made = factory->CreateEffectEntity(m_defaultEffect, entityName, lodLevel, m_placeholders, 0);
  } else if (type("point_prepass_light")) {
    made = factory->CreatePointLightEntity(entityName);
  } else if (type("wimble_prepass_light")) {
    made = factory->CreateWimbleLightEntity(entityName);
  } else if (type("direction_prepass_light")) {
    made = factory->CreateDirectionLightEntity(entityName);
  } else if (type("area_prepass_light")) {
    made = factory->CreateAreaLightEntity(entityName);
  } else if (type("model")) {
    made = factory->CreateModelEntity(m_placeholders ? m_defaultModel : none, entityName, lodLevel, m_placeholders, 0);
  } else if (type("system")) {
    made = factory->CreateSystemEntity(m_scene, entityName.c_str());
  } else if (type("avatar")) {
    made = factory->CreateAvatarEntity(m_defaultAvatarMale, entityName, lodLevel);
  } else if (type("avatar_female") || type("avatar_male")) {
    // The first argument is true for "avatar_male" and false for "avatar_female".
    made = dancer = factory->CreateAvatarEntity(type("avatar_male"), entityName, lodLevel);
  } else if (type("npc")) {
    made = factory->CreateSkeletonModelEntity(m_placeholders ? m_defaultNpc : none, entityName, lodLevel,
                                              m_placeholders, 0, 1, nullptr, 0);
  } else if (type("system_lightmap")) {
    made = factory->CreateLightmapAdjustEntity(m_scene, entityName.c_str());
  } else if (type("pet")) {
    made = factory->CreateAvatarSkeletonModelEntity(m_defaultPetMale, entityName, lodLevel);
  } else {
    // The creators' face takes two numbers: the name is not passed on.
    made = factory->CreateRegisteredEntity(typeName, 0, lodLevel);
  }
  if (dancer != nullptr) {
    // A dancer cuts from one action to the next at once.
    dancer->SetTransitionMode(0, false);
    dancer->SetTransitionTimeFromCurrent(0, 0.0f);
    dancer->SetTransitionTimeToNext(0, 0.0f);
  }
  if (made != nullptr && made->IsKindOf(entity_kind::kPrePassLight))
    // A new light's serial number follows every other's: the hint spares
    // the walk over the lights.
    m_lightMarks.emplace_hint(m_lightMarks.end(), static_cast<CPrePassLightEntity*>(static_cast<C3DEntity*>(made)),
                              false);
  return made;
}

void ActorManager::DestroyEntity(CMediaEndEntity* entity) {
  if (m_resMng == nullptr || entity == nullptr) return;
  // Erased while the light still lives, because the map's order reads its serial id; a released
  // light left as a key would be read by later searches.
  if (entity->IsKindOf(entity_kind::kPrePassLight))
    m_lightMarks.erase(static_cast<CPrePassLightEntity*>(static_cast<C3DEntity*>(entity)));
  if (C3DEntity* e = As3D(entity); e != nullptr && entity->GetScene() != nullptr && m_scene != nullptr)
    m_scene->RemoveEntity(e);
  if (CEntityFactory* factory = m_resMng->GetEntityFactory()) factory->ReleaseEntity(entity);
}

bool ActorManager::IsAllActorsLoaded(int* notLoadedCount) {
  // Each actor is asked before the result so far is tested, so the counter covers all of them even
  // after one is not loaded. The walk uses the shared cursor and so ends any walk the caller had
  // under way.
  bool all = true;
  BeginActors();
  while (Actor* actor = NextActor()) all = actor->IsAllEntitiesLoaded(notLoadedCount) && all;
  return all;
}

void ActorManager::DrawGizmos(CPrePassLightEntity* light) {
  if (m_resMng != nullptr && m_resMng->GetRenderSystem() != nullptr) m_resMng->GetRenderSystem()->DrawGizmos(light);
}

void ActorManager::MarkLightActive(CPrePassLightEntity* light) { m_lightMarks[light] = true; }

void ActorManager::ClearLightMarks() {
  // Only the flags are reset. The keys stay, as UpdateLightActors walks them as the list of
  // lights.
  for (auto& [light, mark] : m_lightMarks) mark = false;
}

// Deletes the active actors only; parked ones keep their entries. The active lists are emptied
// first, so that nothing called during the deletion finds a dying actor by name.
void ActorManager::DeleteAllActors() {
  std::vector<Actor*> active;
  active.swap(m_actors);
  m_activeByName.Clear();
  m_actorCursor = 0;
  for (std::unique_ptr<Actor>& actor : TakeOwned(active)) {
    ClearEntriesOf(actor.get());
    actor.reset();
  }
}

void ActorManager::SetDefaultResources(const char* effect, const char* model, const char* dress, const char* npc) {
  if (effect != nullptr) m_defaultEffect = effect;
  if (model != nullptr) m_defaultModel = model;
  if (dress != nullptr) m_defaultDress = dress;
  if (npc != nullptr) m_defaultNpc = npc;
}

// Null when there is no scene, or when the scene given to the constructor is not a level entity.
CLevelEntity* ActorManager::GetSharedValue() { return dynamic_cast<CLevelEntity*>(m_scene); }

void ActorManager::CreateScene(ZARO::IScene* engineScene) {
  CEntityFactory* factory = m_resMng != nullptr ? m_resMng->GetEntityFactory() : nullptr;
  if (factory == nullptr) return;
  m_scene = factory->CreateLevelEntity(engineScene, m_lodLevel);
  m_ownsScene = true;
}

void ActorManager::DestroyScene() {
  CEntityFactory* factory = m_resMng != nullptr ? m_resMng->GetEntityFactory() : nullptr;
  // The cast holds because m_ownsScene is set only by CreateScene, which makes a level entity. A
  // scene passed to the constructor is merely forgotten.
  if (m_ownsScene && factory != nullptr) factory->ReleaseLevelEntity(static_cast<CLevelEntity*>(m_scene));
  m_scene = nullptr;
  m_ownsScene = false;
}

PropertyModifierFactory* ActorManager::CreatePropertyModifierFactory() {
  PropertyModifierFactoryMaker maker = GetPropertyModifierFactoryMaker();
  return maker != nullptr ? maker() : nullptr;
}

bool ActorManager::RegisterLodActor(const char* name, Actor* actor) {
  return FileLodActor(GetLodLevel(name), name, actor);
}

bool ActorManager::FileLodActor(int level, const char* name, Actor* actor) {
  if (level < 0) return false;
  m_lodGroups[level][name] = actor;
  return true;
}

bool ActorManager::UnregisterLodActor(const char* name) {
  const int level = GetLodLevel(name);
  if (level < 0) return false;
  const auto group = m_lodGroups.find(level);
  if (group == m_lodGroups.end()) return false;
  const auto entry = group->second.find(name);
  if (entry == group->second.end()) return false;
  // The entry is emptied, not erased: DeactivateLodGroup later finds the active actor by this
  // name, and ActivateLodGroup calls this while walking the same group.
  entry->second = nullptr;
  return true;
}

void ActorManager::ClearEntriesOf(const Actor* actor) {
  for (auto& [level, group] : m_lodGroups)
    for (auto& [name, held] : group)
      if (held == actor) held = nullptr;
}

void ActorManager::ActivateLodGroup(int level) {
  const auto group = m_lodGroups.find(level);
  if (group == m_lodGroups.end()) return;
  for (auto& [name, actor] : group->second)
    if (actor != nullptr) {
      // The order matters: AddActor knows a parked actor by its entry. Were the entry emptied
      // first, the actor would get a second handle in m_owned and be deleted twice.
      AddActor(actor);
      UnregisterLodActor(name.c_str());
    }
}

void ActorManager::DeactivateLodGroup(int level) {
  const auto group = m_lodGroups.find(level);
  if (group == m_lodGroups.end()) return;
  // Goes by the names, as the entry of an actor made active by ActivateLodGroup is null. The actor
  // found leaves the scene, stays owned, and is filed again under the name.
  for (auto& [name, entry] : group->second)
    if (Actor* actor = FindActorByName(name.c_str())) {
      Deactivate(actor);
      ClearEntriesOf(actor);
      RegisterLodActor(name.c_str(), actor);
      BeginActors();
    }
}

void ActorManager::BeginIterateGroup(int level) {
  // Makes an empty group when the level has none, so the cursor has a container to stand in.
  m_cursorGroup = &m_lodGroups[level];
  m_groupCursor = m_cursorGroup->begin();
}

// The cursor walks one group at a time: asked for another, it is at its end.
Actor* ActorManager::NextGroupActor(int level) {
  const auto group = m_lodGroups.find(level);
  if (group == m_lodGroups.end() || &group->second != m_cursorGroup || m_groupCursor == m_cursorGroup->end())
    return nullptr;
  // An emptied entry is returned as null too, so null does not by itself mean the end.
  // NextGroupActorName advances the same cursor: calling both in turn gives the actor of one entry
  // and the name of the next.
  return (m_groupCursor++)->second;
}

const char* ActorManager::NextGroupActorName(int level) {
  const auto group = m_lodGroups.find(level);
  if (group == m_lodGroups.end() || &group->second != m_cursorGroup || m_groupCursor == m_cursorGroup->end())
    return nullptr;
  return (m_groupCursor++)->first.c_str();
}

Actor* ActorManager::FindEntryByName(const char* name) {
  if (name == nullptr) return nullptr;
  for (auto& [level, group] : m_lodGroups) {
    const auto entry = group.find(name);
    if (entry != group.end()) return entry->second;
  }
  return nullptr;
}

Actor* ActorManager::FindGroupActor(const char* name) {
  Actor* entry = FindEntryByName(name);
  // An active actor may have an empty entry or none, hence the second search.
  return entry != nullptr ? entry : FindActor(name);
}

void ActorManager::UpdateLightActors(int lodLevel) {
  // The copies leave the scene first at every call, so for a level other than 2 this removal is
  // all that happens.
  if (m_lod2LightsInScene) {
    for (CWimblePrePassLightEntity* light : m_lod2Lights)
      if (light != nullptr && m_scene != nullptr) m_scene->RemoveEntity(light);
    m_lod2LightsInScene = false;
  }
  if (lodLevel != 2) return;
  int copied = 0;
  // Goes in the order of the serial ids, so when more than three lights qualify the lowest ids
  // win. The marks themselves are not consulted.
  for (auto& [light, mark] : m_lightMarks) {
    if (copied >= kLod2Lights) break;
    if (light == nullptr || !light->IsKindOf(entity_kind::kWimbleLight)) continue;
    const Actor* owner = light->GetActor();
    // The word may stand anywhere in the light's or its actor's name, not just at the end. The
    // manager's own lights are in this map too, but their names, such as "lod2Light_spot_0", do
    // not contain it.
    const bool lod1 = ContainsLod1(light->GetName()) || (owner != nullptr && ContainsLod1(owner->GetName()));
    if (!lod1 || light->GetAffectParam() != kLod2AffectParam) continue;
    CWimblePrePassLightEntity* target = m_lod2Lights[copied];
    if (target != nullptr) {
      target->SetColor(light->GetColor());
      target->SetIntensity(light->GetIntensity());
      ZARO::IPrePassLight* from = light->GetEngineLight();
      ZARO::IPrePassLight* to = target->GetEngineLight();
      if (from != nullptr && to != nullptr) {
        float inner = 0.0f, outer = 0.0f;
        from->GetAngles(&inner, &outer);
        to->SetAngles(inner, outer);
        float nearRange = 100.0f, farRange = 10000.0f;
        from->GetRange(&nearRange, &farRange);
        to->SetRange(nearRange, farRange);
        to->SetLocation(from->GetLocation());
        to->Update(0.0f);
      }
    }
    ++copied;
  }
  for (CWimblePrePassLightEntity* light : m_lod2Lights)
    if (light != nullptr) {
      if (ZARO::IPrePassLight* engineLight = light->GetEngineLight()) engineLight->SetRealLight(true);
      if (m_scene != nullptr) m_scene->AddEntity(light);
    }
  m_lod2LightsInScene = true;
}

}  // namespace KOV_CLIENT
