#pragma once
// Actor: a named object of a 3D scene. It groups the entities that show it,
// owns the controls that drive it every frame and its child actors, and
// carries one transform that its entities and children follow. Its manager
// owns it and releases the entities it gives up. Every actor class of the
// client derives from it: the order of the virtual operations is part of the
// interface.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/container/small_vector.h"
#include "core/line_aligned.h"
#include "engine/kov_types.h"
#include "scene/step_revision.h"

namespace KOV_CLIENT {

class ActorAnimationControl;
class ActorManager;
class CInteract_OBB;
class CMediaEndEntity;
class CRenderSystem;
class IActorControl;

// On a line of its own: a stage pass walks hundreds of actors a frame, and
// each one's step then reads one or two lines, not three or four.
class alignas(64) Actor : public LineAligned {
 public:
  // Registered nowhere: the creator adds it to a manager or a parent.
  Actor(ActorManager* owner, const char* name);
  // The controls, then the entities (through the manager), then the
  // children, then the pick box go; the caller took the actor out first.
  virtual ~Actor();
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // The first exclusive control alone; else every control, every child,
  // every entity (reporting the effectively visible pre-pass lights).
  virtual void Update(float elapsedMs);
  // While visible: every entity's OnNotify, then every child's.
  virtual void NotifyEntities(std::intptr_t value);
  // The entities (and children) that submitted themselves; 0 while invisible.
  virtual int Render(CRenderSystem* renderSystem, bool lightPass);
  // Found by name in a map of the names once the actor holds many.
  virtual CMediaEndEntity* FindEntity(const std::string& name);
  // An entity of a name attached already stays: true only when it is this one.
  virtual bool AttachEntity(CMediaEndEntity* entity);
  virtual bool DetachEntity(CMediaEndEntity* entity);
  // Every entity to the manager's DestroyEntity.
  virtual void ReleaseAllEntities();
  virtual void BeginEntities();
  virtual CMediaEndEntity* NextEntity();
  // An own entity of that serial id, else a child's.
  virtual CMediaEndEntity* FindEntityById(unsigned id);
  virtual bool CollectEntitiesOfKind(int kind, std::list<CMediaEndEntity*>* out);
  // An entity of this actor was renamed from old (CMediaEndEntity::SetName).
  void EntityRenamed(CMediaEndEntity* entity, const std::string& old);
  virtual bool AddChildActor(Actor* child);
  virtual bool RemoveChildActor(Actor* child);
  virtual void DeleteAllChildActors();
  virtual Actor* FindChildActor(const char* name);
  virtual void BeginChildActors();
  virtual Actor* NextChildActor();
  virtual IActorControl* FindControl(const char* name);
  virtual bool AddControl(IActorControl* control);
  virtual bool RemoveControl(IActorControl* control);
  virtual void DeleteAllControls();
  virtual void BeginControls();
  virtual IActorControl* NextControl();
  virtual void GetPosition(KOVVec3* out);
  // Setters given the stored value (exactly; NaN never equals) change nothing.
  virtual void SetPosition(const KOVVec3* position);
  virtual void GetRotation(KOVVec3* out);
  virtual void SetRotation(const KOVVec3* eulerRadians);
  virtual void SetScale(const KOVVec3* scale);
  virtual void GetScale(KOVVec3* out);
  // The own matrix, relative to the parent.
  virtual const KOVMat4* GetWorldMatrix();
  // Takes position, rotation and scale from the matrix and composes again.
  virtual void UpdateTransform(const KOVMat4* matrix);
  // The parents' matrices times the own one.
  virtual const KOVMat4* GetCombinedMatrix();
  virtual bool IsVisible();
  virtual void SetVisible(bool visible);
  virtual void SetShown(bool shown);
  virtual bool IsShown();
  // Bit 0: re-apply the own transform when the parent's matrix is set.
  virtual void SetFollowFlags(int flags);
  virtual int GetFollowFlags();
  virtual void SetParent(Actor* parent);
  virtual Actor* GetParent();
  virtual ActorManager* GetActorManager();
  // The union of the entities' and children's boxes; false (out untouched)
  // when nothing contributes.
  virtual bool GetBoundingBox(float out[6]);
  // Every entity's engine parameters, then every child's.
  virtual void SetColorParams(const float* values, int count);
  virtual bool CollectEntities(std::list<CMediaEndEntity*>* out);
  // visit(entity) for what CollectEntities collects, in its order, without
  // the list (the manager places every new actor's entities so).
  template <class Visit>
  void ForEachEntity(Visit&& visit) {
    for (CMediaEndEntity* e : m_entities) visit(e);
    for (const std::unique_ptr<Actor>& child : m_children) child->ForEachEntity(visit);
  }
  // A pick of the screen point against the pick box; the squared distance
  // to the hit point (also on a miss). extra is not used.
  virtual bool PickByRay(int x, int y, int viewHeight, int extra, float* outDistanceSquared, const float* viewport);
  virtual ActorAnimationControl* GetAnimationControl();
  // Adds every unloaded 3D entity of the actor and its children to the
  // caller's counter, which it never resets.
  virtual bool IsAllEntitiesLoaded(int* notLoadedCount);
  virtual void AttachBoneChild(Actor* other);
  virtual void DetachBoneChild(Actor* other);
  virtual void ClearBoneChildren();
  virtual CMediaEndEntity* GetEntityAt(unsigned index);
  virtual unsigned GetEntityCount();
  // Added to z whenever the transform is composed.
  virtual void SetZOffset(float offset);
  virtual float GetZOffset();
  // Composes and sets the own matrix; stores none of the three.
  virtual void SetTransform(const KOVVec3* position, const KOVVec4* rotation, const KOVVec3* scale);
  // The own matrix; entities re-apply theirs, children that follow too.
  virtual void SetWorldMatrix(const KOVMat4* matrix);

  // The pick box: the actor's rotation and scale, at centre plus offset.
  void SetupPickBox(const KOVVec3* centre, const KOVVec3* size, const KOVVec3* offset);
  // False while invisible or without a pick box.
  bool IntersectPickBox(const KOVVec3* origin, const KOVVec3* direction, KOVVec3* hitPoint);
  const std::string& GetName() const { return m_name; }
  // GetLodLevel of the name, which never changes: worked out at the first
  // call and kept in the first line, which a look-up of the actor reads
  // anyway (every clip of a stage load asks it of every object it binds).
  int NameLodLevel() {
    if (m_nameLodLevel == kLodLevelUnknown) m_nameLodLevel = static_cast<std::int8_t>(LodLevelOfName());
    return m_nameLodLevel;
  }
  // Set by the stage's dynamic effect objects of every kind: what the passes
  // that pick them out among the actors every frame ask instead of a cast.
  bool IsDynamicEffectObject() const { return m_dynamicEffectObject; }
  // Changes whenever a control is added or removed, to a value no actor had
  // before, so that a control found once may be kept until it changes.
  std::uint64_t GetControlsStamp() const { return m_controlsStamp; }
  // What Update walks first, for a pass that steps actors of a class it
  // knows without Update's calls through the tables.
  const SmallVector<IActorControl*, 2>& GetControls() const { return m_controls; }
  bool HasChildrenOrEntities() const { return m_hasChildrenOrEntities; }
  CInteract_OBB* GetPickBox() const { return m_pickBox.get(); }
  // The pick box, made (all zero) when missing.
  CInteract_OBB* MakePickBox();

 private:
  // Composes position (with the z offset past its threshold), rotation and scale.
  void Compose();
  void NoteChildrenAndEntities() {
    const bool any = !m_children.empty() || !m_entities.empty();
    if (any != m_hasChildrenOrEntities) NoteStepChange();
    m_hasChildrenOrEntities = any;
  }
  // The name map, made once the entities are many (a stage's static object
  // holds hundreds, each attached after a search by its name).
  void IndexEntityNames();

  // Beside the object's table pointer, in its first line: all that a
  // frame's update reads of an actor with neither a child nor an entity,
  // most actors' one or two controls inside the actor. Owned, though the
  // small vector holds plain pointers (it copies its elements bytewise).
  SmallVector<IActorControl*, 2> m_controls;
  // Whether m_children or m_entities holds anything, kept by every change
  // of either.
  bool m_hasChildrenOrEntities = false;

 protected:
  // Marks of a derived actor, kept beside what the frame reads anyway: its
  // being advanced this frame, and its being a stage's dynamic effect object.
  bool m_advancedThisFrame = false;
  bool m_dynamicEffectObject = false;

 private:
  static constexpr std::int8_t kLodLevelUnknown = -2;
  int LodLevelOfName() const;
  std::int8_t m_nameLodLevel = kLodLevelUnknown;
  // What a frame's move and update read of every actor, after the controls:
  // the first two lines and the matrices, each on a line of its own (a
  // child actor follows its parent's every move, and reads five lines, not
  // seven).
  float m_zOffset = 0;
  ActorManager* m_owner;
  Actor* m_parent = nullptr;
  std::vector<std::unique_ptr<Actor>> m_children;
  // The first entity inside the actor, as most stage objects hold one: a
  // look-up of an entity by name (every property a stage load binds) then
  // reads no block of the list's own, and attaching it allocates nothing.
  SmallVector<CMediaEndEntity*, 1> m_entities;
  int m_followFlags = 3;
  KOVVec3 m_position{0, 0, 0};
  KOVVec4 m_rotationQuat{0, 0, 0, 1};
  KOVVec3 m_scale{1, 1, 1};
  KOVVec3 m_rotation{0, 0, 0};
  bool m_visible = true;
  bool m_shown = true;
  // Two entities came to share a name: the list is searched from then on.
  bool m_entityNamesShared = false;
  alignas(64) KOVMat4 m_ownMatrix;
  KOVMat4 m_combinedMatrix;
  struct EntityNames;
  std::unique_ptr<EntityNames> m_entityNames;
  std::size_t m_entityCursor = 0;
  std::size_t m_childCursor = 0;
  std::size_t m_controlCursor = 0;
  std::uint64_t m_controlsStamp = 0;
  std::unique_ptr<CInteract_OBB> m_pickBox;
  std::string m_name;
};

}  // namespace KOV_CLIENT
