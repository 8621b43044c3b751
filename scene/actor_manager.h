#pragma once
// ActorManager: the registry of one scene's actors by name and by
// level-of-detail group. It owns its actors, its scene and its property
// modifier factory; it puts an actor's entities into the scene when the
// actor is added and takes them out when it is removed; it creates entities
// (not actors) from a type name through the entity factory, keeps a mark
// for every pre-pass light it made or was told of, and at the lowest level
// of detail stands three cheap spot lights in for the detailed ones.
//
// Level of detail by name (GetLodLevel): "zk2_system_config" is 0, a name
// ending in its first "_lod1" is 1, else in its first "_lod2" is 2 (letter
// case ignored); any other has none. AddActor files an actor with a level
// name in that group as well, so an actor added directly is both active and
// held by its entry until the group is activated or deactivated.
//
// The manager owns every actor it was given and has not handed back
// (RemoveActor), active or parked in a group, once; the active list, the
// name index and the group entries point into that.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/container/name_table.h"
#include "core/container/node_blocks.h"

namespace ZARO {
class IRenderer;
class IScene;
}  // namespace ZARO

namespace KOV_CLIENT {

class Actor;
class CGraphicsResMng;
class CMediaEndEntity;
class CPrePassLightEntity;
class CLevelEntity;
class CSceneEntity;
class CWimblePrePassLightEntity;
class PropertyModifierFactory;

// The light marks in the lights' serial order, so that whatever walks them
// (the choice of the stand-in spot lights above all) goes the same way on
// every run.
struct LightSerialOrder {
  bool operator()(const CPrePassLightEntity* a, const CPrePassLightEntity* b) const;
};
// Their nodes come from blocks of several (a stage load marks every light it
// makes), not a heap block each.
using LightMarks = std::map<CPrePassLightEntity*, bool, LightSerialOrder,
                            NodeBlockAllocator<std::pair<CPrePassLightEntity* const, bool>>>;

// -1 for a null name or one without a level.
int GetLodLevel(const char* name);

class ActorManager {
 public:
  // Empty, nothing usable before Init.
  ActorManager();
  // Over a graphics resource manager and a scene that stays the caller's,
  // the property modifier factory made at once: a manager for actors whose
  // scene is someone else's (no Init, no stand-in spot lights).
  ActorManager(CGraphicsResMng* resMng, CSceneEntity* scene);
  // Parks the active actors with level names in their groups, deletes every
  // group's actors in level and name order, then the other active actors in
  // list order (their entities out of the scene first), then any other it
  // still owns, the own scene, the factory and the spot lights.
  virtual ~ActorManager();
  ActorManager(const ActorManager&) = delete;
  ActorManager& operator=(const ActorManager&) = delete;

  // The graphics resource manager of renderer, the property modifier
  // factory, a level scene over engineScene (null: one of its own) and the
  // three stand-in spot lights "lod2Light_spot_<i>" (level 2, affect 2,
  // not in the scene). placeholders: models and NPCs made by type get the
  // default resources and load at once. True.
  virtual bool Init(ZARO::IRenderer* renderer, ZARO::IScene* engineScene, int lodLevel, bool placeholders);
  virtual CGraphicsResMng* GetGraphicsResMng() { return m_resMng; }
  // False for null and for another actor of the same name (a graphic-log
  // line; the caller keeps the actor); true, changing nothing, for an actor
  // added already. The manager owns the actor from then on.
  virtual bool AddActor(Actor* actor);
  // False (a graphic-log line) unless the actor is the active one of its
  // name. The actor is not deleted: the caller owns it again, and the group
  // entry that holds it is cleared, so that activating the group cannot
  // bring back an actor its caller has since deleted.
  virtual bool RemoveActor(Actor* actor);
  // The first active actor of that name (exact bytes); null for null.
  // Final and here, so that a caller asking every frame (each custom text
  // its actor) makes no call for it.
  virtual Actor* FindActorByName(const char* name) final {
    if (name == nullptr) return nullptr;
    Actor* const* found = m_activeByName.Find(name);
    return found != nullptr ? *found : nullptr;
  }
  // The same (the list holds no null entry to drop on the way).
  virtual Actor* FindActor(const char* name) final { return FindActorByName(name); }
  // The first active actor, in list order, whose name holds pattern; null
  // for null.
  Actor* FindActorByPattern(const char* pattern);
  // The active actors in list order (never null), for a caller that looks
  // up many names at once.
  const std::vector<Actor*>& GetActiveActors() const { return m_actors; }
  virtual void BeginActors();
  // The actor at the cursor, advancing; null at the end.
  virtual Actor* NextActor();
  // The type name, letter case ignored, chooses the factory's creator:
  // "camera", "effect", the four "*_prepass_light"s, "model", "system",
  // "avatar" (the default avatar sex), "avatar_female" and "avatar_male"
  // (channel 0 set to cut between actions at once), "NPC",
  // "system_lightmap", "pet" (the default pet sex); any other name goes to
  // the factory's registered creators. A pre-pass light gets a mark. The
  // entity belongs to no actor and no scene yet. Null before Init, for a
  // name nobody knows, and when the factory makes nothing.
  virtual CMediaEndEntity* CreateEntityByType(const char* typeName, const char* name, int lodLevel);
  // A light's mark goes, an entity in a scene leaves this one, then the
  // factory releases it. Nothing before Init.
  virtual void DestroyEntity(CMediaEndEntity* entity);
  // Every active actor is asked; the counter sums them all.
  virtual bool IsAllActorsLoaded(int* notLoadedCount);
  virtual CSceneEntity* GetScene() { return m_scene; }
  // What the manager's new pets are made with: its scene when that is a
  // level scene (Init's own), else null.
  CLevelEntity* GetSharedValue();
  virtual PropertyModifierFactory* GetPropertyModifierFactory() { return m_factory; }
  virtual void DrawGizmos(CPrePassLightEntity* light);
  // The light's mark becomes true (made when missing).
  virtual void MarkLightActive(CPrePassLightEntity* light);
  virtual LightMarks* GetLightMarks() { return &m_lightMarks; }
  // Every mark false; the entries stay.
  virtual void ClearLightMarks();
  // Deletes every active actor in list order; entries that held one are cleared.
  virtual void DeleteAllActors();
  // Each non-null argument replaces its default.
  virtual void SetDefaultResources(const char* effect, const char* model, const char* dress, const char* npc);
  virtual void CreateScene(ZARO::IScene* engineScene);
  virtual void DestroyScene();
  // The factory the stage library's maker makes; null without one.
  virtual PropertyModifierFactory* CreatePropertyModifierFactory();

  // Level-of-detail groups. Register overwrites an entry (false for a name
  // without a level) with an actor the manager holds already: an entry
  // never changes who owns its actor. Unregister clears it to null (the
  // entry stays).
  bool RegisterLodActor(const char* name, Actor* actor);
  bool UnregisterLodActor(const char* name);
  // The group's actors become active, their entries cleared.
  void ActivateLodGroup(int level);
  // The group's active actors leave the scene and are parked in the group.
  void DeactivateLodGroup(int level);
  // One cursor serves every group; a missing group is made empty.
  void BeginIterateGroup(int level);
  // The entry's actor (null for a cleared one), or its name; null at the end.
  Actor* NextGroupActor(int level);
  const char* NextGroupActorName(int level);
  // The first group, by level, that holds the name answers its entry.
  Actor* FindEntryByName(const char* name);
  // The group member of that name: its parked entry, else the active actor
  // (activating a group clears its entries). What walks a group's names to
  // reach its actors, active or parked, asks this.
  Actor* FindGroupActor(const char* name);
  // The stand-in spot lights leave the scene; at level 2 the first three
  // spot lights with "_lod1" in their own or their actor's name and affect
  // 2 lend them colour, intensity, angles, ranges and location, and all
  // three join the scene.
  void UpdateLightActors(int lodLevel);

  CWimblePrePassLightEntity* GetLod2SpotLight(int i) const { return m_lod2Lights[i]; }
  bool AreLod2LightsInScene() const { return m_lod2LightsInScene; }
  const std::string& GetDefaultEffect() const { return m_defaultEffect; }
  const std::string& GetDefaultModel() const { return m_defaultModel; }
  const std::string& GetDefaultDress() const { return m_defaultDress; }
  void SetDefaultAvatarSex(bool male) { m_defaultAvatarMale = male; }

 private:
  using Group = std::map<std::string, Actor*>;
  // Adds (or removes) the actor's 3D entities to (from) the scene.
  void PlaceEntities(Actor* actor, bool add);
  void ClearEntriesOf(const Actor* actor);
  // RegisterLodActor with the name's level known.
  bool FileLodActor(int level, const char* name, Actor* actor);
  // Out of the active list, the name index and the scene; still owned.
  void Deactivate(Actor* actor);
  // The manager's handle of actor lets go of it, undeleted; nothing when it
  // holds none.
  void Disown(const Actor* actor);
  // The owned actors of order out of m_owned, each once, in the order of its
  // first place there; the actors of order not owned are left out.
  std::vector<std::unique_ptr<Actor>> TakeOwned(const std::vector<Actor*>& order);

  // Every actor the manager owns, in no order that matters.
  std::vector<std::unique_ptr<Actor>> m_owned;
  std::map<int, Group> m_lodGroups;
  Group::iterator m_groupCursor;
  Group* m_cursorGroup = nullptr;
  std::vector<Actor*> m_actors;
  // The active actors by name, so that a look-up (every frame, for each
  // text window or camera target) does not walk the list: their names are
  // unique (AddActor refuses a second) and an actor's name never changes.
  // Hashed by its ends: a stage load asks it of every object each clip binds.
  ExactNameTable<Actor*> m_activeByName;
  std::size_t m_actorCursor = 0;
  CSceneEntity* m_scene = nullptr;
  bool m_ownsScene = false;
  int m_lodLevel = 0;
  bool m_placeholders = true;
  CGraphicsResMng* m_resMng = nullptr;
  PropertyModifierFactory* m_factory = nullptr;
  NodeBlocks m_lightNodes;  // before the marks, which it outlives
  LightMarks m_lightMarks{LightSerialOrder{}, LightMarks::allocator_type(&m_lightNodes)};
  std::string m_defaultEffect = "../data/universal/asset/null.spe";
  std::string m_defaultModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
  std::string m_defaultDress = "../resources/config/shared/item/dress.xml";
  std::string m_defaultNpc = "../resources/art/role/npc/palace_finance_001/palace_finance_001.chr";
  bool m_defaultAvatarMale = false;
  bool m_defaultPetMale = false;
  CWimblePrePassLightEntity* m_lod2Lights[3] = {nullptr, nullptr, nullptr};
  bool m_lod2LightsInScene = false;
};

}  // namespace KOV_CLIENT
