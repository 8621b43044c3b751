/*
 * Runs a node of the scene tree: it holds controls, entities and child actors and passes frame
 * updates, visibility, drawing and queries down to them. The setters for position, rotation and
 * scale end in Compose, which goes through SetTransform to SetWorldMatrix, where the movable
 * entities and the following children are placed anew. Entities are looked up by name, by a scan
 * or, in larger lists, by a hash index that has to match the list. Controls and children are
 * deleted with the actor, while entities go back to the owning ActorManager. Adding or removing
 * restarts the matching Begin/Next walk.
 */
#include "scene/actor.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>

#include "core/container/text_hash.h"
#include "core/math/angles.h"
#include "core/math/fast_inv_sqrt.h"
#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "scene/actor_control.h"
#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/interact_obb.h"
#include "scene/prepass_light_entity.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"

namespace KOV_CLIENT {
namespace {

// Process-wide, so that one value never stands for two actors' controls.
std::uint64_t NextControlsStamp() {
  static std::atomic<std::uint64_t> last{0};
  // fetch_add gives the value before the addition, so the first stamp is 1 and 0 is left for "none
  // yet". Relaxed order is enough, as only uniqueness counts.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

constexpr float kZOffsetThreshold = 9.99999975e-05f;

// Exact, without a tolerance: the setters skip their work only when nothing changed at all, and a
// NaN component counts as a change.
bool Same(const KOVVec3& a, const KOVVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

template <class List>
auto At(List& list, std::size_t& cursor) -> typename List::value_type {
  // At the end the cursor stays put, so further calls keep giving null until a Begin call resets
  // it.
  return cursor < list.size() ? list[cursor++] : nullptr;
}

// Update's walk of several controls: the first exclusive one alone (true),
// else every one.
[[gnu::noinline]] bool UpdateControls(const SmallVector<IActorControl*, 2>& controls, float elapsedMs) {
  // The search for an exclusive control runs before any update. With A, B (exclusive) and C, only
  // B is updated; a single loop would already have run A.
  for (IActorControl* c : controls)
    if (c->isExclusive()) {
      c->update(elapsedMs);
      return true;
    }
  for (IActorControl* c : controls) c->update(elapsedMs);
  return false;
}

// Update's part after the controls, apart from it: the stage calls Update
// for every object every frame, and most of them hold neither a child nor
// an entity, so that their step stays short.
[[gnu::noinline]] void UpdateChildrenAndEntities(const std::vector<std::unique_ptr<Actor>>& children,
                                                 const SmallVector<CMediaEndEntity*, 1>& entities, ActorManager* owner,
                                                 float elapsedMs) {
  // Children are updated before the actor's own entities, and a light is marked only after its own
  // update, so its visibility is the current one.
  for (const std::unique_ptr<Actor>& child : children) child->Update(elapsedMs);
  for (CMediaEndEntity* e : entities) {
    e->Update(elapsedMs);
    if (e->IsKindOf(entity_kind::kPrePassLight)) {
      auto* light = static_cast<CPrePassLightEntity*>(e);
      if (light->IsEffectiveVisible() && owner != nullptr) owner->MarkLightActive(light);
    }
  }
}

}  // namespace

Actor::Actor(ActorManager* owner, const char* name)
    : m_owner(owner),
      m_ownMatrix(identity_mat4()),
      m_combinedMatrix(identity_mat4()),
      m_name(name != nullptr ? name : "") {}

int Actor::LodLevelOfName() const { return GetLodLevel(m_name.c_str()); }

Actor::~Actor() {
  // Controls go first, while the entities and children of the actor they are set on still exist.
  DeleteAllControls();
  ReleaseAllEntities();
  DeleteAllChildActors();
}

void Actor::Update(float elapsedMs) {
  // Most actors hold one control: asked once and run, without a second walk.
  if (m_controls.size() == 1) {
    IActorControl* only = m_controls[0];
    // An exclusive control takes the whole frame: the children and entities are not updated
    // either.
    if (only->isExclusive()) return only->update(elapsedMs);
    only->update(elapsedMs);
  } else if (UpdateControls(m_controls, elapsedMs)) {
    return;
  }
  // The flag decides, not the lists themselves, so a stale one would leave new children or
  // entities without updates. That is why each change of m_children or m_entities is followed by
  // NoteChildrenAndEntities.
  if (m_hasChildrenOrEntities) UpdateChildrenAndEntities(m_children, m_entities, m_owner, elapsedMs);
}

void Actor::NotifyEntities(std::intptr_t value) {
  // An invisible actor cuts off its whole subtree, including children that are visible themselves.
  if (!m_visible) return;
  for (CMediaEndEntity* e : m_entities) e->OnNotify(value);
  for (const std::unique_ptr<Actor>& child : m_children) child->NotifyEntities(value);
}

int Actor::Render(CRenderSystem* renderSystem, bool lightPass) {
  if (!m_visible) return 0;
  // Counts the entities whose Render returned true, over this actor and its visible descendants.
  int drawn = 0;
  for (CMediaEndEntity* e : m_entities)
    if (e->Render(renderSystem, lightPass)) ++drawn;
  for (const std::unique_ptr<Actor>& child : m_children) drawn += child->Render(renderSystem, lightPass);
  return drawn;
}

// The name index of m_entities. It exists only while all names differ, and it does not own the
// entities.
struct Actor::EntityNames {
  // Every value a stage load binds finds its entity here by name.
  std::unordered_map<std::string, CMediaEndEntity*, NameHash, std::equal_to<>> byName;
};

namespace {
// Shorter lists are scanned; the attach that brings the list to 32 builds the index.
constexpr std::size_t kIndexedEntities = 32;
}  // namespace

CMediaEndEntity* Actor::FindEntity(const std::string& name) {
  // A miss in the index is final, with no scan after it, so an entity missing from the index could
  // not be found although it is in the list.
  if (m_entityNames != nullptr) {
    const auto it = m_entityNames->byName.find(name);
    return it != m_entityNames->byName.end() ? it->second : nullptr;
  }
  for (CMediaEndEntity* e : m_entities)
    if (e->NameText() == name) return e;
  return nullptr;
}

void Actor::IndexEntityNames() {
  auto names = std::make_unique<EntityNames>();
  names->byName.reserve(m_entities.size() * 2);
  for (CMediaEndEntity* e : m_entities)
    if (!names->byName.emplace(e->GetName(), e).second) {
      // Two entities share a name, so the partly built index is dropped. The flag keeps
      // AttachEntity from trying again with every further entity.
      m_entityNamesShared = true;
      return;
    }
  m_entityNames = std::move(names);
}

// Called once the entity carries its new name, with old as the key it is still indexed under.
// Renaming "a" to "b" moves the entry; if another entity is already indexed as "b", the index is
// given up and FindEntity scans again.
void Actor::EntityRenamed(CMediaEndEntity* entity, const std::string& old) {
  if (m_entityNames == nullptr) return;
  const auto it = m_entityNames->byName.find(old);
  if (it == m_entityNames->byName.end() || it->second != entity) return;
  m_entityNames->byName.erase(it);
  if (m_entityNames->byName.emplace(entity->GetName(), entity).second) return;
  // The name is another entity's too: the list's order decides which is found.
  m_entityNames.reset();
  m_entityNamesShared = true;
}

bool Actor::AttachEntity(CMediaEndEntity* entity) {
  if (entity == nullptr) return false;
  // Names are unique among attached entities: attaching the same entity twice succeeds without a
  // second entry, and a different one with a taken name is refused.
  if (CMediaEndEntity* present = FindEntity(entity->NameText())) return present == entity;
  m_entities.push_back(entity);
  if (m_entityNames != nullptr) {
    m_entityNames->byName.emplace(entity->GetName(), entity);
  } else if (!m_entityNamesShared && m_entities.size() >= kIndexedEntities) {
    IndexEntityNames();
  }
  NoteChildrenAndEntities();
  entity->SetActor(this);
  // Restarts the NextEntity walk, so a loop over NextEntity that attaches or detaches begins again
  // from the first entity.
  BeginEntities();
  return true;
}

bool Actor::DetachEntity(CMediaEndEntity* entity) {
  if (entity == nullptr || FindEntity(entity->NameText()) != entity) return false;
  erase(m_entities, entity);
  // The entry goes by the entity's current name, so a rename must have gone through EntityRenamed
  // first, or a dangling pointer would stay in the index.
  if (m_entityNames != nullptr) m_entityNames->byName.erase(entity->GetName());
  NoteChildrenAndEntities();
  entity->SetActor(nullptr);
  BeginEntities();
  return true;
}

void Actor::ReleaseAllEntities() {
  // Out of the list before the first goes, as a release may ask the actor.
  SmallVector<CMediaEndEntity*, 8> gone;
  for (CMediaEndEntity* e : m_entities) gone.push_back(e);
  m_entities.clear();
  m_entityNames.reset();
  // An empty list has no shared names, so the next set of entities may be indexed again.
  m_entityNamesShared = false;
  NoteChildrenAndEntities();
  for (CMediaEndEntity* e : gone) {
    if (m_owner != nullptr) {
      m_owner->DestroyEntity(e);
    } else {
      e->SetActor(nullptr);  // an ownerless actor has no one to release them
    }
  }
  BeginEntities();
}

// There is one cursor per actor, and GetBoundingBox and IsAllEntitiesLoaded use it too. Calling
// either inside a NextEntity loop moves that loop's place.
void Actor::BeginEntities() { m_entityCursor = 0; }
CMediaEndEntity* Actor::NextEntity() { return At(m_entities, m_entityCursor); }

CMediaEndEntity* Actor::FindEntityById(unsigned id) {
  for (CMediaEndEntity* e : m_entities)
    if (e->GetSerialId() == id) return e;
  // Depth first: the actor's own entities win over those of its children, and an earlier child's
  // subtree over a later one's.
  for (const std::unique_ptr<Actor>& child : m_children)
    if (CMediaEndEntity* found = child->FindEntityById(id)) return found;
  return nullptr;
}

bool Actor::CollectEntitiesOfKind(int kind, std::list<CMediaEndEntity*>* out) {
  bool any = false;
  for (CMediaEndEntity* e : m_entities)
    if (e->IsKindOf(kind)) {
      out->push_back(e);
      any = true;
    }
  // The call stands left of ||, so each child is still collected after any has become true.
  for (const std::unique_ptr<Actor>& child : m_children) any = child->CollectEntitiesOfKind(kind, out) || any;
  return any;
}

// On success the actor owns the child and deletes it with itself. When false is returned, because
// another child has the name, the child stays the caller's.
bool Actor::AddChildActor(Actor* child) {
  if (child == nullptr) return false;
  if (Actor* present = FindChildActor(child->GetName().c_str())) return present == child;
  m_children.emplace_back(child);
  NoteChildrenAndEntities();
  child->SetParent(this);
  BeginChildActors();
  return true;
}

bool Actor::RemoveChildActor(Actor* child) {
  if (child == nullptr || FindChildActor(child->GetName().c_str()) != child) return false;
  const auto held = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const std::unique_ptr<Actor>& each) { return each.get() == child; });
  (void)held->release();  // the caller's again
  // The pointer here is null after the release, so erasing it does not delete the child.
  m_children.erase(held);
  NoteChildrenAndEntities();
  child->SetParent(nullptr);
  BeginChildActors();
  return true;
}

void Actor::DeleteAllChildActors() {
  std::vector<std::unique_ptr<Actor>> gone;
  // Emptied before the first child is destroyed, so a destructor that asks this actor finds no
  // half-deleted children.
  gone.swap(m_children);
  NoteChildrenAndEntities();
  for (std::unique_ptr<Actor>& child : gone) child.reset();
  BeginChildActors();
}

Actor* Actor::FindChildActor(const char* name) {
  if (name == nullptr) return nullptr;
  for (const std::unique_ptr<Actor>& child : m_children)
    if (child->GetName() == name) return child.get();
  return nullptr;
}

void Actor::BeginChildActors() { m_childCursor = 0; }
Actor* Actor::NextChildActor() {
  return m_childCursor < m_children.size() ? m_children[m_childCursor++].get() : nullptr;
}

IActorControl* Actor::FindControl(const char* name) {
  if (name == nullptr) return nullptr;
  // Compared in place: the listeners look controls up every frame.
  for (IActorControl* c : m_controls) {
    const char* own = c->getName();
    if (own != nullptr && std::strcmp(own, name) == 0) return c;
  }
  return nullptr;
}

// Takes ownership: DeleteAllControls ends each control with delete, so it must come from new and
// have no other owner. RemoveControl hands it back undeleted.
bool Actor::AddControl(IActorControl* control) {
  if (control == nullptr) return false;
  if (IActorControl* present = FindControl(control->getName())) return present == control;
  m_controls.push_back(control);
  // A new stamp with each change of the list lets a holder of looked-up controls see by comparison
  // that they may be out of date.
  m_controlsStamp = NextControlsStamp();
  NoteStepChange();
  control->setActor(this);
  BeginControls();
  return true;
}

bool Actor::RemoveControl(IActorControl* control) {
  if (control == nullptr || FindControl(control->getName()) != control) return false;
  erase(m_controls, control);
  m_controlsStamp = NextControlsStamp();
  NoteStepChange();
  control->setActor(nullptr);
  BeginControls();
  return true;
}

void Actor::DeleteAllControls() {
  std::vector<std::unique_ptr<IActorControl>> gone;
  gone.reserve(m_controls.size());
  for (IActorControl* c : m_controls) gone.emplace_back(c);
  m_controls.clear();
  m_controlsStamp = NextControlsStamp();
  NoteStepChange();
  // Reset one by one to delete in list order; by now the actor's list is empty, so a control's
  // destructor cannot find the others through it.
  for (std::unique_ptr<IActorControl>& c : gone) c.reset();
  BeginControls();
}

void Actor::BeginControls() { m_controlCursor = 0; }
IActorControl* Actor::NextControl() { return At(m_controls, m_controlCursor); }

void Actor::GetPosition(KOVVec3* out) { *out = m_position; }

void Actor::SetPosition(const KOVVec3* position) {
  if (Same(*position, m_position)) return;
  m_position = *position;
  Compose();
}

void Actor::GetRotation(KOVVec3* out) { *out = m_rotation; }

void Actor::SetRotation(const KOVVec3* e) {
  if (Same(*e, m_rotation)) return;
  // The angles come in radians and change places: x, y, z are passed as y, z, x in degrees, so (0,
  // 0, 1.5708) becomes about (0, 90, 0).
  const KOVVec4 q = EulerDegreesToQuat({e->y * kDegreesPerRadian, e->z * kDegreesPerRadian, e->x * kDegreesPerRadian});
  // Negating x, y and z gives the conjugate, which for a unit quaternion is the opposite rotation.
  m_rotationQuat = {-q.x, -q.y, -q.z, q.w};
  m_rotation = *e;
  Compose();
}

void Actor::SetScale(const KOVVec3* scale) {
  if (Same(*scale, m_scale)) return;
  m_scale = *scale;
  Compose();
}

void Actor::GetScale(KOVVec3* out) { *out = m_scale; }

// The actor's own matrix, with no parent multiplied in; GetCombinedMatrix does that.
const KOVMat4* Actor::GetWorldMatrix() { return &m_ownMatrix; }

void Actor::UpdateTransform(const KOVMat4* matrix) {
  matrix->Decompose(m_scale, m_rotationQuat, m_position);
  Compose();
}

const KOVMat4* Actor::GetCombinedMatrix() {
  if (m_parent == nullptr) return &m_ownMatrix;
  // Recomputed on each call by climbing to the root, so a moved parent needs no notice. The
  // pointer returned leads to a member that the next call overwrites.
  m_combinedMatrix = Mat4Multiply(*m_parent->GetCombinedMatrix(), m_ownMatrix);
  return &m_combinedMatrix;
}

bool Actor::IsVisible() { return m_visible; }

void Actor::SetVisible(bool visible) {
  m_visible = visible;
  for (CMediaEndEntity* e : m_entities) e->SetVisible(visible);
  for (const std::unique_ptr<Actor>& child : m_children) child->SetVisible(visible);
}

void Actor::SetShown(bool shown) {
  m_shown = shown;
  // Shown is a flag apart from visible: Render and NotifyEntities here test only m_visible.
  for (CMediaEndEntity* e : m_entities) e->SetShown(shown);
  for (const std::unique_ptr<Actor>& child : m_children) child->SetShown(shown);
}

bool Actor::IsShown() { return m_shown; }
void Actor::SetFollowFlags(int flags) { m_followFlags = flags; }
int Actor::GetFollowFlags() { return m_followFlags; }

void Actor::SetParent(Actor* parent) {
  const KOVMat4 own = m_ownMatrix;
  m_parent = parent;
  // The own matrix is applied again under the new parent, not converted to keep the place: an own
  // x of 5 under an unrotated, unscaled parent at x 10 gives a combined x of 15.
  UpdateTransform(&own);
}

Actor* Actor::GetParent() { return m_parent; }
ActorManager* Actor::GetActorManager() { return m_owner; }

bool Actor::GetBoundingBox(float out[6]) {
  bool any = false;
  float box[6];
  // A box is three minima, then three maxima. (0,0,0,1,1,1) widened by (-1,0,0,0,2,1) gives
  // (-1,0,0,1,2,1). The first box is copied whole, as box has no values before it.
  auto widen = [&](const float* b) {
    if (!any) {
      std::copy(b, b + 6, box);
      any = true;
      return;
    }
    for (int i = 0; i < 3; ++i) {
      box[i] = std::min(box[i], b[i]);
      box[3 + i] = std::max(box[3 + i], b[3 + i]);
    }
  };
  BeginEntities();
  while (CMediaEndEntity* e = NextEntity()) {
    if (!e->IsKindOf(entity_kind::k3D)) continue;
    float b[6];
    static_cast<C3DEntity*>(e)->GetBoundingBox(b);
    widen(b);
  }
  for (const std::unique_ptr<Actor>& child : m_children) {
    float b[6];
    if (child->GetBoundingBox(b)) widen(b);
  }
  // Without a 3D entity in the subtree, out keeps what the caller had in it.
  if (any) std::copy(box, box + 6, out);
  return any;
}

void Actor::SetColorParams(const float* values, int count) {
  for (CMediaEndEntity* e : m_entities) e->SetEngineParams(values, count);
  for (const std::unique_ptr<Actor>& child : m_children) child->SetColorParams(values, count);
}

bool Actor::CollectEntities(std::list<CMediaEndEntity*>* out) {
  // Appends without clearing, the actor's own entities before its children's. The result is true
  // even when nothing was added.
  out->insert(out->end(), m_entities.begin(), m_entities.end());
  for (const std::unique_ptr<Actor>& child : m_children) child->CollectEntities(out);
  return true;
}

bool Actor::PickByRay(int x, int y, int viewHeight, int /*extra*/, float* outDistanceSquared, const float* viewport) {
  CGraphicsResMng* manager = m_owner != nullptr ? m_owner->GetGraphicsResMng() : nullptr;
  CRenderSystem* system = manager != nullptr ? manager->GetRenderSystem() : nullptr;
  ZARO::IRenderer* renderer = system != nullptr ? system->GetRenderer() : nullptr;
  // Turns y to count from the bottom: y 100 in a view of height 600 gives 500. With a viewport of
  // {10, 20, 300}, the point (50, 120) gives 40 and 20 + 300 - 120 = 200.
  int sx = x, sy = viewHeight - y;
  if (viewport != nullptr) {
    sx = x - static_cast<int>(viewport[0]);
    sy = static_cast<int>(viewport[1]) + static_cast<int>(viewport[2]) - y;
  }
  KOVVec3 origin{0, 0, 0}, direction{0, 0, 0}, hit{0, 0, 0};
  if (renderer != nullptr) renderer->ScreenPointToRay(sx, sy, &origin, &direction);
  const bool picked = IntersectPickBox(&origin, &direction, &hit);
  // Written on a miss too, so the distance means something only when true is returned.
  if (outDistanceSquared != nullptr) {
    const float dx = hit.x - origin.x, dy = hit.y - origin.y, dz = hit.z - origin.z;
    *outDistanceSquared = dx * dx + dy * dy + dz * dz;
  }
  return picked;
}

ActorAnimationControl* Actor::GetAnimationControl() { return nullptr; }

bool Actor::IsAllEntitiesLoaded(int* notLoadedCount) {
  bool loaded = true;
  BeginEntities();
  while (CMediaEndEntity* e = NextEntity())
    if (e->IsKindOf(entity_kind::k3D) && !static_cast<C3DEntity*>(e)->IsLoaded()) {
      // Adds to the caller's count without resetting it, so the count must be set beforehand; the
      // recursion uses this to total the subtree.
      ++*notLoadedCount;
      loaded = false;
    }
  BeginChildActors();
  while (Actor* child = NextChildActor()) loaded = child->IsAllEntitiesLoaded(notLoadedCount) && loaded;
  return loaded;
}

void Actor::AttachBoneChild(Actor*) {}
void Actor::DetachBoneChild(Actor*) {}
void Actor::ClearBoneChildren() {}

CMediaEndEntity* Actor::GetEntityAt(unsigned index) { return index < m_entities.size() ? m_entities[index] : nullptr; }
unsigned Actor::GetEntityCount() { return static_cast<unsigned>(m_entities.size()); }

void Actor::SetZOffset(float offset) {
  if (std::fabs(static_cast<double>(m_zOffset) - static_cast<double>(offset)) > 0.0001) {
    // Starts from m_position, which never includes the offset, so offsets replace each other: at z
    // 10, an offset of 2 gives 12 and a following 3 gives 13, not 15.
    const KOVVec3 p{m_position.x, m_position.y, m_position.z + offset};
    SetTransform(&p, &m_rotationQuat, &m_scale);
  }
  m_zOffset = offset;
}

float Actor::GetZOffset() { return m_zOffset; }

// Leaves m_position, m_rotationQuat and m_scale alone, so GetPosition still gives the place
// without the offset.
void Actor::SetTransform(const KOVVec3* position, const KOVVec4* rotation, const KOVVec3* scale) {
  const KOVMat4 m = KOVMat4::Compose(*scale, *rotation, *position);
  SetWorldMatrix(&m);
}

void Actor::SetWorldMatrix(const KOVMat4* matrix) {
  m_ownMatrix = *matrix;
  CSceneEntity* scene = m_owner != nullptr ? m_owner->GetScene() : nullptr;
  for (CMediaEndEntity* e : m_entities) {
    // Every movable entity is a 3D one.
    if (!e->IsKindOf(entity_kind::kMovable)) continue;
    auto* entity = static_cast<C3DEntity*>(e);
    // Called on the entity, not its move interface, whose table pointer
    // sits on the object's last line, one more line read an entity.
    const KOVMat4 local = *entity->GetLocation();
    entity->SetLocation(local);
    // The location is set even for an entity outside a scene; only the engine's refresh needs both
    // an engine object and a scene.
    if (e->GetScene() == nullptr) continue;
    ZARO::IMoveObject* object = entity->GetEngineObject();
    ZARO::IScene* engine_scene = scene != nullptr ? scene->GetEngineScene() : nullptr;
    if (object != nullptr && engine_scene != nullptr) engine_scene->RefreshObject(object);
  }
  for (const std::unique_ptr<Actor>& child : m_children)
    if (child->GetFollowFlags() & 1) child->UpdateTransform(child->GetWorldMatrix());
}

void Actor::SetupPickBox(const KOVVec3* centre, const KOVVec3* size, const KOVVec3* offset) {
  MakePickBox();
  m_pickBox->SetLocalMatrix(identity_mat4().m);
  m_pickBox->SetExtents(size->x, size->y, size->z);
  // Rotation and scale come from the combined matrix, and the translation is replaced: centre x 5
  // with offset x 1 puts 6 into m[3]. The box is a snapshot, so moving the actor later does not
  // move it.
  KOVMat4 world = *GetCombinedMatrix();
  world.m[3] = centre->x + offset->x;
  world.m[7] = centre->y + offset->y;
  world.m[11] = centre->z + offset->z;
  m_pickBox->SetWorldMatrix(world.m);
}

CInteract_OBB* Actor::MakePickBox() {
  // Made on first use and kept, so later setups change the same box. Until then IntersectPickBox
  // reports no hit.
  if (m_pickBox == nullptr) m_pickBox = std::make_unique<CInteract_OBB>();
  return m_pickBox.get();
}

bool Actor::IntersectPickBox(const KOVVec3* origin, const KOVVec3* direction, KOVVec3* hitPoint) {
  if (!m_visible || m_pickBox == nullptr) return false;
  // Scales the direction to about unit length: (0, 0, 2) is multiplied by roughly 0.5.
  const float n = FastInvSqrt(direction->x * direction->x + direction->y * direction->y + direction->z * direction->z);
  const float ray[6] = {origin->x, origin->y, origin->z, direction->x * n, direction->y * n, direction->z * n};
  float point[3] = {hitPoint->x, hitPoint->y, hitPoint->z};
  float distance = 0;
  const int result = m_pickBox->IntersectRay(ray, point, &distance);
  *hitPoint = {point[0], point[1], point[2]};
  // Any result but 2 counts as a hit. The distance is not passed on; PickByRay works out its own
  // from the hit point.
  return result != 2;
}

void Actor::Compose() {
  // The offset goes into a copy, as adding it to m_position would raise the actor again with every
  // Compose.
  KOVVec3 p = m_position;
  if (std::fabs(m_zOffset) > kZOffsetThreshold) p.z += m_zOffset;
  SetTransform(&p, &m_rotationQuat, &m_scale);
}

}  // namespace KOV_CLIENT
