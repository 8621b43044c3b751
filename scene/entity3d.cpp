/*
 * Gives an entity its place, its media clock and its engine object, and feeds changes to that
 * object through operations. New operations gather in a sync list; a commit applies them together
 * when all are ready, else moves them to one of two pending queues. The frame update steps those
 * queues, where a show operation marks the end of a batch and releases the finished operations
 * before it. Location, parameters, colour factors and flags are kept in the entity as well as
 * sent, so an engine object that arrives later can be given them by RefreshEngineObject. The load
 * state ties this together: BeginLoad works from kNotLoaded, and the hidden flag reaches the
 * object in kReady.
 */
#include "scene/entity3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/math/angles.h"
#include "core/math/fast_inv_sqrt.h"
#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "core/same_bits.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/interact_obb.h"
#include "scene/operation.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "vfs/download.h"

namespace KOV_CLIENT {
namespace {

constexpr float kHalfPi = 1.5707964f;

// Exact comparison, no tolerance: the setters use it to skip repeats, so the smallest change goes
// through, and a NaN component equals nothing, not even itself.
bool Equal(const KOVVec3& a, const KOVVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Caps a parameter count at four: 3 stays 3, 7 becomes 4. A negative count passes through and
// makes the copy loops run zero times.
int KeptCount(int count) { return count < 5 ? count : 4; }

// Each dead operation is released as it is met, in list order.
void ReleaseDead(std::vector<OwnedOperation>& list) {
  // kept counts the survivors and is the next slot to fill. With [dead, A, dead, B], A moves to
  // slot 0, B to slot 1, and the list is cut to 2. A survivor already in its slot is not moved
  // onto itself.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]->IsDead()) {
      list[i].reset();
    } else if (kept++ != i) {
      list[kept - 1] = std::move(list[i]);
    }
  }
  list.resize(kept);
}

// The operation leaves the list (found by address: what was applied since
// it was read may have moved it) and goes to the caller.
OwnedOperation Take(std::vector<OwnedOperation>& list, const Operation* op) {
  // op must still be in the list, as the search result is used directly. Ownership is moved out
  // before the erase, so the erase drops an empty holder and the operation lives on.
  const auto at = std::find_if(list.begin(), list.end(), [op](const OwnedOperation& held) { return held.get() == op; });
  OwnedOperation taken = std::move(*at);
  list.erase(at);
  return taken;
}

}  // namespace

// Takes over an object that already exists, so the state starts at kReady and no load is needed.
// The destructor gives the object back.
C3DEntity::C3DEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::IMoveObject* object)
    : CMediaEndEntity(resMng, name),
      m_engineObject(object),
      m_state(EntityState::kReady),
      m_localMatrix(identity_mat4()),
      m_worldMatrix(identity_mat4()),
      m_checkForUpdates(true) {
  if (m_engineObject != nullptr) m_engineObject->SetLocation(&identity_mat4());
}

C3DEntity::C3DEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
                     bool checkForUpdates)
    : CMediaEndEntity(resMng, name),
      m_state(EntityState::kNotLoaded),
      m_localMatrix(identity_mat4()),
      m_worldMatrix(identity_mat4()),
      m_resourceName(resourceName),
      m_checkForUpdates(checkForUpdates) {
  m_lodLevel = lodLevel;
}

C3DEntity::~C3DEntity() {
  // Operations go first, while the engine object still exists, because releasing one may act on
  // the entity.
  ClearOperations();
  if (m_engineObject != nullptr) ReleaseEngineObject(m_engineObject);
}

// Does not touch m_engineObject. A caller that lives on must overwrite the member afterwards, as
// Unload and ReplaceEngineObject do, or it keeps a pointer to a released object.
void C3DEntity::ReleaseEngineObject(ZARO::IMoveObject* object) {
  CGraphicsResMng* manager = GetGraphicsResMng();
  CEntityFactory* factory = manager != nullptr ? manager->GetEntityFactory() : nullptr;
  if (factory != nullptr) {
    factory->ReleaseEngineObject(object);
  } else {
    object->Release();  // a manager-less entity still gives its object back
  }
}

int C3DEntity::GetKind() const { return entity_kind::k3D; }

bool C3DEntity::IsKindOf(int kind) const {
  return kind == entity_kind::k3D || kind == entity_kind::kMovable || kind == entity_kind::kMedia ||
         CMediaEndEntity::IsKindOf(kind);
}

void C3DEntity::SetActor(Actor* actor) {
  // The local matrix is relative to the actor, so the same matrix is set again to recompute the
  // world matrix under the new actor. The qualified call keeps overrides of SetLocation out of
  // this step.
  const KOVMat4 local = m_localMatrix;
  m_actor = actor;
  C3DEntity::SetLocation(local);
}

// Keeps at most the first four values, even without an engine object; m_engineParamsSet then makes
// RefreshEngineObject send them to a later one.
void C3DEntity::SetEngineParams(const float* values, int count) {
  m_engineParamCount = KeptCount(count);
  m_engineParamsSet = true;
  for (int i = 0; i < m_engineParamCount; ++i) m_engineParams[i] = values[i];
  if (m_engineObject != nullptr) m_engineObject->SetEngineParams(m_engineParams, m_engineParamCount);
}

void C3DEntity::AttachToScene(CSceneEntity* scene) {
  // The scene is remembered even when there is no engine object yet: RefreshEngineObject uses it
  // to add the object once it arrives.
  m_scene = scene;
  if (m_engineObject == nullptr || scene == nullptr) return;
  m_engineObject->Update(0);
  if (ZARO::IScene* engineScene = scene->GetEngineScene()) engineScene->AddObject(m_engineObject, m_renderLayer);
}

// Leaves the remembered scene, whatever the argument. m_scene is cleared last because it leads to
// the engine scene the object is removed from.
void C3DEntity::DetachFromScene(CSceneEntity* /*scene*/) {
  if (GetEngineObject() != nullptr && m_scene != nullptr)
    if (ZARO::IScene* engineScene = m_scene->GetEngineScene()) engineScene->RemoveObject(GetEngineObject());
  m_scene = nullptr;
}

void C3DEntity::SetVisible(bool visible) {
  if (visible == IsVisible()) return;
  // Stored in any state. Outside kReady the flag is not sent now, but is worked out from this
  // value when the state becomes kReady through the queues.
  m_visible = visible;
  ApplyHiddenFlag();
}

void C3DEntity::SetShown(bool shown) {
  m_shown = shown;
  ApplyHiddenFlag();
}

void C3DEntity::OnUpdate(float elapsedMs) {
  // Speed scales both the engine update and the media clock. At time 950 of 1000, 40 ms at speed 2
  // gives 1030: a loop goes on from 30, anything else ends here. A length of 0 ends a play without
  // loop on its first update.
  const float e = elapsedMs * GetSpeed();
  if (m_state != EntityState::kUnloaded) {
    ProcessOperations();
    UpdateEngineObject(e);
  }
  if (m_playState != PlayState::kPlaying) return;
  m_mediaTime += e;
  if (m_mediaTime < m_mediaLength) return;
  if (m_loop) {
    m_mediaTime -= m_mediaLength;  // once: a frame of two lengths stays above until the next
  } else {
    m_mediaTime = 0;
    SetVisible(false);
    // Set before Stop, which turns only kPlaying and kPaused into kStopped; in the other order the
    // entity would end as stopped instead of finished.
    m_playState = PlayState::kFinished;
    Stop();
  }
}

void C3DEntity::Resume() {
  if (m_playState == PlayState::kPaused) m_playState = PlayState::kPlaying;
}

void C3DEntity::SetScale(const KOVVec3& scale) {
  if (Equal(scale, m_scale)) return;
  m_scale = scale;
  SetTransform(m_position, m_rotation, m_scale);
}

void C3DEntity::GetBoundingBox(float out[6]) const {
  if (m_engineObject == nullptr) {
    std::fill(out, out + 6, 0.0f);
    return;
  }
  // The engine call gets room for seven floats, one more than the caller's array holds, so the box
  // is read here and the first six are copied out.
  float box[7];
  m_engineObject->GetBoundingBox(box);
  std::copy(box, box + 6, out);
}

bool C3DEntity::SetResource(const std::string& name) {
  m_resourceName = name;
  return true;
}

bool C3DEntity::ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) {
  // A null object is refused before anything changes, so the old one stays shown.
  if (object == nullptr) return false;
  if (keepLocation) object->SetLocation(GetWorldMatrix());
  ZARO::IScene* engineScene = m_scene != nullptr ? m_scene->GetEngineScene() : nullptr;
  if (engineScene != nullptr && m_engineObject != nullptr) engineScene->RemoveObject(m_engineObject);
  // Waiting operations were meant for the old object, so they go before it is released. It has
  // already left the engine scene, which therefore never holds a released object.
  ClearOperations();
  if (m_engineObject != nullptr) ReleaseEngineObject(m_engineObject);
  m_engineObject = object;
  SetApplyLightmap(m_applyLightmap);
  if (engineScene != nullptr) {
    engineScene->AddObject(m_engineObject, m_renderLayer);
    engineScene->RefreshObject(m_engineObject);
  }
  return true;
}

const KOVMat4* C3DEntity::GetWorldMatrix() {
  // Without an actor, local and world are the same matrix. Otherwise the product is worked out
  // anew on each call into m_worldMatrix, so the returned pointer shows the values of the latest
  // call, not a snapshot.
  if (m_actor == nullptr) return &m_localMatrix;
  const KOVMat4& placed = *m_actor->GetCombinedMatrix();
  // A stage load places every new entity of a new actor, both matrices
  // still the identity, whose product is the identity to the bit.
  if (SameBits(placed, identity_mat4()) && SameBits(m_localMatrix, identity_mat4())) {
    m_worldMatrix = m_localMatrix;
  } else {
    m_worldMatrix = Mat4Multiply(placed, m_localMatrix);
  }
  return &m_worldMatrix;
}

void C3DEntity::ResetEngineObject() {
  if (m_engineObject != nullptr) m_engineObject->Reset(1, 0);
}

void C3DEntity::SetColorFactors(const float* factorA, int countA, const float* factorB, int countB, float intensity,
                                bool flag) {
  m_factorACount = KeptCount(countA);
  m_factorBCount = KeptCount(countB);
  for (int i = 0; i < m_factorACount; ++i) m_factorA[i] = factorA[i];
  for (int i = 0; i < m_factorBCount; ++i) m_factorB[i] = factorB[i];
  m_factorIntensity = intensity;
  m_factorFlag = flag;
  m_colorFactorsSet = true;
  if (m_engineObject != nullptr)
    m_engineObject->SetColorFactors(m_factorA, m_factorACount, m_factorB, m_factorBCount, intensity, flag);
}

void C3DEntity::UpdateEngineObject(float elapsedMs) {
  // The entity counts in milliseconds, the engine object in seconds: 16 becomes 0.016.
  if (m_engineObject != nullptr) m_engineObject->Update(elapsedMs / 1000.0f);
}

void C3DEntity::CommitOperations(bool makeReady) { CommitBatch(makeReady, false, false); }

// Looks in the queue of the current commit, not in both. The cast is valid because the type is
// tested first.
bool C3DEntity::HasCompletingShowOperation() const {
  return std::any_of(
      m_pending[m_currentQueueIndex].begin(), m_pending[m_currentQueueIndex].end(), [](const OwnedOperation& op) {
        return op->GetType() == operation_type::kShow && static_cast<const ShowOperation*>(op.get())->CompletesLoad();
      });
}

void C3DEntity::CommitBatch(bool makeReady, bool loadThroughModel, bool holdWhileCompleting) {
  // An operation cancelled before its batch was committed (one that another
  // replaced) is dead: it goes, and is neither applied nor queued.
  ReleaseDead(m_syncOperations);
  std::vector<OwnedOperation>& pending = m_pending[m_currentQueueIndex];
  if (!m_syncOperations.empty()) {
    std::vector<OwnedOperation> batch;
    // Moved out before anything is applied, since an applied operation may append to
    // m_syncOperations, which would upset the loop over it.
    batch.swap(m_syncOperations);
    // All or nothing: with one of five operations not ready, or no engine object, all five are
    // queued, so they keep their order and appear together.
    const bool ready = std::all_of(batch.begin(), batch.end(),
                                   [](const OwnedOperation& op) { return op->GetState() == operation_state::kReady; });
    if (ready && m_engineObject != nullptr) {
      for (OwnedOperation& op : batch) {
        op->Apply(this);
        op.reset();
      }
      // The engine object is tested again because an applied operation may have changed it. With
      // holdWhileCompleting, a waiting show operation that completes the load keeps the state as
      // it is, and QueuePass makes the entity ready later.
      if (m_state != EntityState::kReady && m_engineObject != nullptr && makeReady &&
          !(holdWhileCompleting && HasCompletingShowOperation())) {
        m_state = EntityState::kReady;
        ApplyHiddenFlag();
      }
    } else {
      for (OwnedOperation& op : batch)
        pending.push_back(MakeQueuedOperation(this, std::move(op), m_currentQueueIndex, loadThroughModel));
    }
    // The emptied room goes back for the next batch (a dressed entity's is
    // dozens of operations at every change), unless an applied operation
    // began a new batch meanwhile.
    batch.clear();
    if (m_syncOperations.empty() && batch.capacity() > m_syncOperations.capacity()) m_syncOperations.swap(batch);
  }
  // Closes the batch with the marker QueuePass waits for. A queue already ending in one gets no
  // second. The m_completesLoad mark is handed to this one show operation and then cleared.
  if (!pending.empty() && pending.back()->GetType() != operation_type::kShow) {
    pending.push_back(MakeReleased<ShowOperation>(m_completesLoad));
    m_completesLoad = false;
  }
  // The queue choice holds for a single commit; the next one uses queue 0 unless it is chosen
  // again.
  m_currentQueueIndex = 0;
}

void C3DEntity::Unload() {
  if (m_state == EntityState::kNotLoaded) return;
  ClearOperations();
  // Back to kNotLoaded, the state BeginLoad demands, so the entity can be loaded again.
  m_state = EntityState::kNotLoaded;
  if (m_engineObject != nullptr) {
    ReleaseEngineObject(m_engineObject);
    SetEngineObject(nullptr);
  }
}

void C3DEntity::Load(bool sync, int queueIndex, int a) {
  // BeginLoad has the last word: an entity in kLoading has no object yet and passes this test, but
  // is turned away there, so a load does not start twice.
  if (m_engineObject == nullptr || m_state == EntityState::kNotLoaded) BeginLoad(sync, queueIndex, a, nullptr, 0);
}

void C3DEntity::BeginLoad(bool sync, int queueIndex, int flag, const char* const* preloadNames, int preloadCount) {
  if (m_state != EntityState::kNotLoaded) return;
  // The cast turns a negative index into a huge one, so a single test admits just 0 and 1. For any
  // other value the earlier queue index stays.
  if (static_cast<unsigned>(queueIndex) <= 1) m_loadQueueIndex = queueIndex;
  m_syncFlag = sync;
  // Set before CreateEngineObject, so that what it does already sees the new state.
  m_state = sync ? EntityState::kReady : EntityState::kLoading;
  CreateEngineObject(sync, flag, preloadNames, preloadCount);
}

void C3DEntity::SetClipAreaScale(float scale) {
  m_clipAreaScaleSet = true;
  m_clipAreaScale = scale;
  if (m_engineObject != nullptr) m_engineObject->SetClipAreaScale(scale);
}

void C3DEntity::SetTransparence(float /*transparence*/) {}

// Does not store the three parts. The setters write their member first and then pass all three, so
// matrix and parts agree.
void C3DEntity::SetTransform(const KOVVec3& position, const KOVVec4& rotation, const KOVVec3& scale) {
  SetLocalMatrix(KOVMat4::Compose(scale, rotation, position));
}

void C3DEntity::SetLocalMatrix(const KOVMat4& matrix) {
  m_localMatrix = matrix;
  ApplyWorldMatrix(*GetWorldMatrix());
}

void C3DEntity::ApplyWorldMatrix(const KOVMat4& matrix) {
  if (m_engineObject != nullptr) m_engineObject->SetLocation(&matrix);
}

void C3DEntity::ClearOperations() {
  // Released one by one in list order, the lists already empty for what
  // a release does to the entity.
  auto release = [](std::vector<OwnedOperation>& list) {
    std::vector<OwnedOperation> gone;
    gone.swap(list);
    for (OwnedOperation& op : gone) op.reset();
  };
  // Queue 1 before queue 0, the order in which they are also processed.
  for (int index : {1, 0}) {
    release(m_pending[index]);
    release(m_following[index]);
  }
  release(m_syncOperations);
  release(m_applyList);
  // This map holds plain pointers to operations it does not own, so its entries must not outlast
  // the operations released above.
  m_pendingChildOperations.clear();
}

void C3DEntity::CreateEngineObject(bool /*sync*/, int /*flag*/, const char* const* /*preloadNames*/,
                                   int /*preloadCount*/) {}

// Brings a new engine object up to the entity's stored values. Those with a "set" mark are sent
// only if someone set them, else the object keeps its own. It joins the scene last, with its
// values in place.
void C3DEntity::RefreshEngineObject() {
  if (m_engineObject == nullptr) return;
  m_engineObject->SetLocation(GetWorldMatrix());
  SetApplyLightmap(m_applyLightmap);
  if (m_engineParamsSet) m_engineObject->SetEngineParams(m_engineParams, m_engineParamCount);
  if (m_colorFactorsSet)
    m_engineObject->SetColorFactors(m_factorA, m_factorACount, m_factorB, m_factorBCount, m_factorIntensity,
                                    m_factorFlag);
  if (m_clipAreaScaleSet) m_engineObject->SetClipAreaScale(m_clipAreaScale);
  if (m_scene != nullptr)
    if (ZARO::IScene* engineScene = m_scene->GetEngineScene()) {
      engineScene->AddObject(m_engineObject, m_renderLayer);
      engineScene->RefreshObject(m_engineObject);
    }
}

void C3DEntity::SetPosition(const KOVVec3& position) {
  if (Equal(position, m_position)) return;
  m_position = position;
  SetTransform(m_position, m_rotation, m_scale);
}

void C3DEntity::SetLocation(const KOVMat4& location) {
  SetLocalMatrix(location);
  // Every move of the actor sets the entity's location again as it stands;
  // while the matrix and its parts are the last ones, taking the matrix
  // apart again would give the same parts.
  DecomposedLocation& last = m_lastDecomposed;
  // The matrix alone is not enough: after SetLocation(M), a SetPosition elsewhere and
  // SetLocation(M) again, the matrix matches the last one but the position does not, and must be
  // taken from M once more.
  if (last.known && SameBits(last.matrix, m_localMatrix) && SameBits(last.position, m_position) &&
      SameBits(last.rotation, m_rotation) && SameBits(last.scale, m_scale))
    return;
  m_localMatrix.Decompose(m_scale, m_rotation, m_position);
  last = {m_localMatrix, m_position, m_rotation, m_scale, true};
}

void C3DEntity::SetRotation(const KOVVec3& angles) {
  if (Equal(angles, m_rotationAngles)) return;
  // The angles come in radians and are passed on in degrees in the order y, z, x: {0, pi/2, 0}
  // becomes {90, 0, 0}. Negating x, y and z below turns the unit quaternion into its inverse
  // rotation.
  const KOVVec4 q =
      EulerDegreesToQuat({angles.y * kDegreesPerRadian, angles.z * kDegreesPerRadian, angles.x * kDegreesPerRadian});
  m_rotation = {-q.x, -q.y, -q.z, q.w};
  m_rotationAngles = angles;
  SetTransform(m_position, m_rotation, m_scale);
}

// Starts from 0 unless already playing, so a paused entity begins again; Resume is the call that
// goes on from the kept time.
void C3DEntity::Play() {
  SetVisible(true);
  if (m_playState == PlayState::kPlaying) return;
  m_mediaTime = 0;
  m_playState = PlayState::kPlaying;
}

void C3DEntity::Pause() {
  if (m_playState == PlayState::kPlaying) m_playState = PlayState::kPaused;
}

void C3DEntity::Stop() {
  SetVisible(false);
  if (m_playState == PlayState::kPlaying || m_playState == PlayState::kPaused) {
    m_playState = PlayState::kStopped;
    m_mediaTime = 0;
  }
}

void C3DEntity::Replay() {
  // Needed first, because Play leaves the time of a playing entity alone.
  Stop();
  Play();
}

void C3DEntity::SetTime(float ms) {
  // The step is the difference, so it is negative when going back: from 500 to 200 it is -300. The
  // time is then written outright, as OnUpdate moves it only while playing and scales the step by
  // the speed.
  Update(ms - m_mediaTime);
  m_mediaTime = ms;
}

void C3DEntity::SetRenderFlag(unsigned bit, bool on) {
  if (m_engineObject == nullptr) return;
  const std::uint32_t flags = m_engineObject->GetRenderFlags();
  // Read, change one bit, write back, so the other flags survive: with bit 2, flags 5 become 7
  // when on, and 7 become 5 when off.
  m_engineObject->SetRenderFlags(on ? flags | bit : flags & ~bit);
}

void C3DEntity::ApplyHiddenFlag() {
  // While loading or applying a batch the flag is left alone. CommitBatch, QueuePass and
  // ApplyFinished call this right after setting kReady, so a SetVisible or SetShown made meanwhile
  // takes effect then.
  if (m_state != EntityState::kReady) return;
  SetRenderFlag(render_flag::kHidden, !(IsVisible() && IsShown()));
}

// Hides the object in any state without changing visible or shown, so the next ApplyHiddenFlag in
// kReady works the flag out again from those two.
void C3DEntity::SetHidden() {
  if (m_engineObject != nullptr) SetRenderFlag(render_flag::kHidden, true);
}

void C3DEntity::SetApplyLightmap(bool apply) {
  m_applyLightmap = apply;
  SetRenderFlag(render_flag::kLightmap, apply);
}

// Goes to the present object only. The stored factors stay as they were, and RefreshEngineObject
// sends those.
void C3DEntity::SetColorFactor(float intensity) {
  if (m_engineObject == nullptr) return;
  const float a[4] = {1, 1, 1, 1};
  const float b[4] = {0, 0, 0, 1};
  m_engineObject->SetColorFactors(a, 4, b, 4, intensity, true);
}

bool C3DEntity::PickByRay(int x, int y, int viewHeight, float* outDistanceSquared, const float* viewport) {
  if (m_pickBox == nullptr || m_actor == nullptr) return false;
  // Turns y from counting down to counting up. With viewHeight 600, y 100 gives 500. With a
  // viewport of left 50, top 20, height 600, the point (150, 100) becomes (100, 520).
  int sx = x, sy = viewHeight - y;
  if (viewport != nullptr) {
    sx = x - static_cast<int>(viewport[0]);
    sy = static_cast<int>(viewport[2]) + static_cast<int>(viewport[1]) - y;
  }
  ActorManager* manager = m_actor->GetActorManager();
  CGraphicsResMng* resources = manager != nullptr ? manager->GetGraphicsResMng() : nullptr;
  CRenderSystem* system = resources != nullptr ? resources->GetRenderSystem() : nullptr;
  ZARO::IRenderer* renderer = system != nullptr ? system->GetRenderer() : nullptr;
  KOVVec3 origin{0, 0, 0}, direction{0, 0, 0};
  if (renderer != nullptr) renderer->ScreenPointToRay(sx, sy, &origin, &direction);
  const float n = FastInvSqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  const float ray[6] = {origin.x, origin.y, origin.z, direction.x * n, direction.y * n, direction.z * n};
  float point[3] = {0, 0, 0};
  float distance = 0;
  // The box answers 2 for a miss; any other result counts as a hit.
  const bool hit = m_pickBox->IntersectRay(ray, point, &distance) != 2;
  // Squared distance from the ray's origin, enough to find the nearest of several picks without a
  // root. It is written on a miss too, so read it only when the result is true.
  if (outDistanceSquared != nullptr) {
    const float dx = point[0] - origin.x, dy = point[1] - origin.y, dz = point[2] - origin.z;
    *outDistanceSquared = dx * dx + dy * dy + dz * dz;
  }
  return hit;
}

void C3DEntity::ProcessQueuedOperations() {
  // A batch being applied goes first, and the pending queues stand still until its list is empty,
  // so later operations cannot overtake it.
  if (!m_applyList.empty()) {
    ApplyFinished();
    return;
  }
  for (int index : {1, 0})
    if (!m_pending[index].empty()) QueuePass(m_pending[index], m_following[index]);
}

// Steps operations in order and holds the ready ones in following until the show operation behind
// them is at the front. For [A, B, Show] with A ready and B running, A moves to following and the
// pass ends; once B is ready too, Show releases both in the same pass.
void C3DEntity::QueuePass(std::vector<OwnedOperation>& pending, std::vector<OwnedOperation>& following) {
  // Indexes, not iterators: applying an operation may queue others.
  std::size_t i = 0;
  while (i < pending.size()) {
    Operation* op = pending[i].get();
    if (op->GetType() == operation_type::kShow) {
      if (i != 0) {
        ++i;  // earlier operations still wait
        continue;
      }
      // A show that completes a load has its batch applied over several updates by ApplyFinished,
      // with the engine object in batch mode; with nothing to apply the entity is ready at once.
      // Any other show applies its batch right here.
      if (m_state == EntityState::kBatchLoading && static_cast<ShowOperation*>(op)->CompletesLoad()) {
        if (following.empty()) {
          m_state = EntityState::kReady;
          ApplyHiddenFlag();
        } else {
          m_applyList.swap(following);
          following.clear();
          m_state = EntityState::kApplyingBatch;
          if (m_engineObject != nullptr) m_engineObject->SetBatchMode(true);
        }
      } else {
        std::vector<OwnedOperation> flushed;
        flushed.swap(following);
        for (OwnedOperation& f : flushed) {
          // Asked again, because an operation that was ready when it moved to following may have
          // been cancelled since; it is then released without being applied.
          if (f->GetState() == operation_state::kReady) f->Apply(this);
          f.reset();
        }
      }
      // i is not advanced after a removal, as the next operation has moved into this place.
      Take(pending, op).reset();
      continue;
    }
    const int s = op->Step();
    if (s == operation_state::kDownloading || s == operation_state::kRunning) {
      // An operation still downloading or running ends the pass, so those behind it are not
      // stepped before it.
      return;
    } else if (s == operation_state::kReady) {
      OwnedOperation ready = Take(pending, op);
      if (ready->IsApplyNow()) {
        ready->Apply(this);
        ready.reset();
      } else {
        following.push_back(std::move(ready));
      }
    } else if (s == operation_state::kDone) {
      Take(pending, op).reset();
    } else {
      ++i;
    }
  }
}

void C3DEntity::ApplyFinished() {
  // Two operations per call at most, to spread a big batch: five take three calls, 2, 2 and 1.
  // Cancelled ones count too. Each leaves the list before Apply, which may itself change the list.
  for (int n = 0; n < 2 && !m_applyList.empty(); ++n) {
    OwnedOperation op = std::move(m_applyList.front());
    m_applyList.erase(m_applyList.begin());
    if (op->GetState() == operation_state::kReady) op->Apply(this);
    op.reset();
  }
  if (m_applyList.empty() && m_engineObject != nullptr) {
    m_state = EntityState::kReady;
    ApplyHiddenFlag();
    m_engineObject->SetBatchMode(false);
  }
}

// Takes ownership; the returned pointer is borrowed and good only as long as the entity holds the
// operation. A null operation adds nothing and returns null.
Operation* C3DEntity::AppendSyncOperation(OwnedOperation operation) {
  if (operation == nullptr) return nullptr;
  return m_syncOperations.emplace_back(std::move(operation)).get();
}

Operation* C3DEntity::AppendOperation(int queueIndex, OwnedOperation operation) {
  if (operation == nullptr) return nullptr;
  // An index other than 0 or 1 falls back to queue 0.
  return m_pending[static_cast<unsigned>(queueIndex) <= 1 ? queueIndex : 0].emplace_back(std::move(operation)).get();
}

// Keeps one operation per child, the newest replacing the earlier entry. The child pointer serves
// as a key and is not followed; the operation is not owned here.
void C3DEntity::SetPendingChildOperation(const C3DEntity* child, Operation* operation) {
  m_pendingChildOperations[child] = operation;
}

Operation* C3DEntity::GetPendingChildOperation(const C3DEntity* child) const {
  const auto it = m_pendingChildOperations.find(child);
  return it != m_pendingChildOperations.end() ? it->second : nullptr;
}

void C3DEntity::CancelPendingOperation(const C3DEntity* child) {
  const auto it = m_pendingChildOperations.find(child);
  // Cancels but leaves the entry in place; ErasePendingOperation removes it.
  if (it != m_pendingChildOperations.end() && it->second != nullptr) it->second->Cancel();
}

void C3DEntity::ErasePendingOperation(const C3DEntity* child) { m_pendingChildOperations.erase(child); }

KOVVec3 QuaternionToEuler(const KOVVec4& q) {
  // Minus the sine of the y angle. At 1 or beyond, either way, y is a quarter turn and x and z
  // turn about the same axis, so x is set to 0 and z takes the whole turn. This also keeps
  // rounding past 1 out of asin, which would give NaN.
  const float s = 2 * (q.x * q.z - q.w * q.y);
  if (s >= 1) return {0, -kHalfPi, std::atan2(-(2 * q.x * q.y - 2 * q.w * q.z), -(2 * q.x * q.z + 2 * q.w * q.y))};
  if (s <= -1) return {0, kHalfPi, -std::atan2(2 * q.x * q.y - 2 * q.w * q.z, 2 * q.x * q.z + 2 * q.w * q.y)};
  // Radians. For q = (0, 0, 0.7071, 0.7071), s is 0, x and y come out 0, and z is atan2(1, 0), a
  // quarter turn.
  return {std::atan2(2 * q.y * q.z + 2 * q.w * q.x, 1 - 2 * q.x * q.x - 2 * q.y * q.y), std::asin(-s),
          std::atan2(2 * q.x * q.y + 2 * q.w * q.z, 1 - 2 * q.y * q.y - 2 * q.z * q.z)};
}

bool FileNeedToUpdate(const std::string& name) { return VFS::FileNeedToUpdate(name.c_str()); }

}  // namespace KOV_CLIENT
