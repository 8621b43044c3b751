#pragma once
// C3DEntity: an entity over one engine object. It keeps, on the system's
// side, everything the engine object must be given again whenever it is
// replaced, reloaded or re-added to a scene (transform, visibility, render
// layer, engine parameters, colour factors, clip-area scale, light-map
// flag), and the entity's media clock. Setters store first and pass the
// value on when there is an engine object; a new engine object receives
// every stored value again (RefreshEngineObject).
#include <cfloat>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/container/slot_list.h"
#include "core/line_aligned.h"
#include "engine/kov_types.h"
#include "scene/media_end_entity.h"
#include "scene/move_entity.h"
#include "scene/owned_operation.h"

namespace ZARO {
class IMoveObject;
}

namespace KOV_CLIENT {

class CInteract_OBB;

// Load states (the loading side is C3DEntity's Load, Unload, CommitOperations).
enum class EntityState : int {
  kNotLoaded = 0,
  kLoading = 1,
  kBatchLoading = 2,
  kUnloaded = 3,
  kApplyingBatch = 4,
  kReady = 5,
};

class C3DEntity : public CMediaEndEntity, public LineAligned, public virtual IMoveEntity, public virtual IMediaEntity {
 public:
  // On a line boundary, for the frame's fields below; from the warm blocks
  // as every entity.
  using LineAligned::operator new;
  using LineAligned::operator delete;

  // Over an existing engine object: ready, with the identity location
  // given to the object; not added to any scene.
  C3DEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::IMoveObject* object);
  // Deferred: no engine object (kNotLoaded) until the subclass loads one.
  C3DEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
            bool checkForUpdates);
  // Clears the operations and releases the engine object through the entity
  // factory; the scene's owner removes the entity from its scene first.
  ~C3DEntity() override;

  // CMediaEndEntity
  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  void SetActor(Actor* actor) override;
  void SetEngineParams(const float* values, int count) override;
  void AttachToScene(CSceneEntity* scene) override;
  void DetachFromScene(CSceneEntity* scene) override;
  void SetVisible(bool visible) override;
  void SetShown(bool shown) override;
  void OnUpdate(float elapsedMs) override;

  // 22..49, in this order.
  virtual void Resume();
  virtual void SetScale(const KOVVec3& scale);
  virtual void GetScale(KOVVec3& out) const { out = m_scale; }
  // No operation is waiting for the entity's sync list, its first pending
  // queue or its apply list. Final, so that a caller holding a C3DEntity
  // reads the three lists without the call (and the object's table) that a
  // walk over a thousand entities a frame would pay for each. The first
  // queue first: a loading entity's load waits there, so that a walk over
  // entities still loading mostly reads one of the three.
  virtual bool IsLoaded() const final {
    return m_pending[0].empty() && m_syncOperations.empty() && m_applyList.empty();
  }
  virtual bool IsVisible() const { return m_visible; }
  virtual bool IsShown() const { return m_shown; }
  virtual ZARO::IMoveObject* GetEngineObject() const { return m_engineObject; }
  // Minimum x, y, z, maximum x, y, z; zeros without an engine object.
  virtual void GetBoundingBox(float out[6]) const;
  // Stores the name; the loadable subclasses reload.
  virtual bool SetResource(const std::string& name);
  // False for null (nothing changes). The old object leaves the scene and is
  // released, the new one takes the light-map flag and joins the scene in
  // the render layer; keepLocation gives it the world matrix first.
  virtual bool ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation);
  virtual void SetResourceName(std::string name) { m_resourceName = std::move(name); }
  virtual std::string GetResourceName() const { return m_resourceName; }
  // The local matrix, under the owner actor's combined matrix when there is one.
  virtual const KOVMat4* GetWorldMatrix();
  virtual void ResetEngineObject();
  // At most 4 values of each factor are kept.
  virtual void SetColorFactors(const float* factorA, int countA, const float* factorB, int countB, float intensity,
                               bool flag);
  // Advances the engine object by elapsedMs / 1000 seconds.
  virtual void UpdateEngineObject(float elapsedMs);
  virtual void CommitOperations(bool makeReady);
  // Back to kNotLoaded without an engine object (when not there already).
  virtual void Unload();
  // BeginLoad(sync, queueIndex, a, 0, 0) when there is no engine object or
  // the state is 0.
  virtual void Load(bool sync, int queueIndex, int a);
  virtual void SetClipAreaScale(float scale);
  virtual void SetTransparence(float transparence);
  // Composes the matrix (scale, then rotation, then translation) and makes
  // it the local matrix; stores none of the three.
  virtual void SetTransform(const KOVVec3& position, const KOVVec4& rotation, const KOVVec3& scale);
  virtual void SetLocalMatrix(const KOVMat4& matrix);
  virtual void ApplyWorldMatrix(const KOVMat4& matrix);
  virtual void ClearOperations();
  // flag: the load flag of the kind; the preload list (the actions a
  // skeleton model loads with itself) stays the caller's.
  virtual void CreateEngineObject(bool sync, int flag, const char* const* preloadNames, int preloadCount);
  // Stores the pointer only; subclasses also keep their forms of it.
  virtual void SetEngineObject(ZARO::IMoveObject* object) { m_engineObject = object; }
  // Gives the engine object every kept value again and re-adds it to the scene.
  virtual void RefreshEngineObject();

  // IMoveEntity. Setters given the stored value change nothing.
  void GetPosition(KOVVec3& out) const override { out = m_position; }
  void SetPosition(const KOVVec3& position) override;
  const KOVMat4* GetLocation() const override { return &m_localMatrix; }
  // Also splits the matrix into the stored scale, rotation and position (the
  // Euler angles stay).
  void SetLocation(const KOVMat4& location) override;
  void GetRotation(KOVVec3& out) const override { out = m_rotationAngles; }
  void SetRotation(const KOVVec3& angles) override;

  // IMediaEntity
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Replay() override;
  // Updates by the difference, then sets the time.
  void SetTime(float ms) override;
  void SetLoop(bool loop) override { m_loop = loop; }
  bool IsLoop() const override { return m_loop; }
  void SetLength(float ms) override { m_mediaLength = ms; }
  float GetLength() const override { return m_mediaLength; }
  float GetTime() const override { return m_mediaTime; }
  void SetSpeed(float speed) override { m_mediaSpeed = speed; }
  float GetSpeed() const override { return m_mediaSpeed; }
  PlayState GetPlayState() const override { return m_playState; }

  // Read-modify-write of the engine object's render-flag word; nothing
  // without an engine object.
  void SetRenderFlag(unsigned bit, bool on);
  // When ready only: hidden unless both visible and shown.
  void ApplyHiddenFlag();
  void SetHidden();
  void SetApplyLightmap(bool apply);
  // Fixed factors (1, 1, 1, 1) and (0, 0, 0, 1) with the intensity, stored nowhere.
  void SetColorFactor(float intensity);
  bool IsReady() const { return m_state == EntityState::kReady; }
  // A pick of screen point (x, y) against the pick box, through the owner
  // actor's renderer; the squared distance to the hit point (also on a
  // miss). False without a pick box or an owner actor, and
  // outDistanceSquared is then untouched.
  bool PickByRay(int x, int y, int viewHeight, float* outDistanceSquared, const float* viewport);
  // Only in kNotLoaded: the load queue index (0 or 1), the sync flag, kReady
  // (sync) or 1, then CreateEngineObject(sync, flag, preloadNames, preloadCount).
  void BeginLoad(bool sync, int queueIndex, int flag, const char* const* preloadNames, int preloadCount);
  // The per-frame pass over the entity's operations: the finished batch's
  // operations two a frame; else queue 1, then queue 0, each up to its first
  // operation still downloading or running.
  void ProcessOperations() {
    if (!m_applyList.empty() || !m_pending[0].empty() || !m_pending[1].empty()) ProcessQueuedOperations();
  }
  // The operations the entity owns from now on: an immediate one for the
  // sync list, a queued one for a pending queue (0 or 1). Each answers the
  // operation as it is kept (null for null), for the slots that point at it.
  Operation* AppendSyncOperation(OwnedOperation operation);
  Operation* AppendOperation(int queueIndex, OwnedOperation operation);
  // The operation queued on behalf of a child entity (keyed by its address),
  // which stays its queue's.
  void SetPendingChildOperation(const C3DEntity* child, Operation* operation);
  Operation* GetPendingChildOperation(const C3DEntity* child) const;
  // Cancels the child's operation, which then erases its entry; nothing without one.
  void CancelPendingOperation(const C3DEntity* child);
  void ErasePendingOperation(const C3DEntity* child);

  EntityState GetState() const { return m_state; }
  void SetState(EntityState state) { m_state = state; }
  int GetRenderLayer() const { return m_renderLayer; }
  void SetRenderLayer(int layer) { m_renderLayer = layer; }
  CInteract_OBB* GetPickBox() const { return m_pickBox; }
  void SetPickBox(CInteract_OBB* box) { m_pickBox = box; }
  int GetLoadQueueIndex() const { return m_loadQueueIndex; }
  int GetCurrentQueueIndex() const { return m_currentQueueIndex; }
  void SetCurrentQueueIndex(int index) { m_currentQueueIndex = static_cast<unsigned>(index) <= 1 ? index : 0; }
  bool GetCompletesLoad() const { return m_completesLoad; }
  void SetCompletesLoad(bool completes) { m_completesLoad = completes; }
  // For tests and the owners: what waits where.
  const std::vector<OwnedOperation>& GetPendingQueue(int index) const { return m_pending[index & 1]; }
  const std::vector<OwnedOperation>& GetSyncOperations() const { return m_syncOperations; }
  const std::vector<OwnedOperation>& GetApplyList() const { return m_applyList; }
  void SetSyncFlag(bool sync) { m_syncFlag = sync; }
  bool GetApplyLightmap() const { return m_applyLightmap; }
  bool GetDownloadSucceeded() const { return m_downloadSucceeded; }
  void SetDownloadSucceeded(bool ok) { m_downloadSucceeded = ok; }
  bool GetCheckForUpdates() const { return m_checkForUpdates; }
  bool IsResourceUpToDate() const { return m_resourceUpToDate; }
  void SetResourceUpToDate(bool upToDate) { m_resourceUpToDate = upToDate; }
  int GetResourceError() const { return m_resourceError; }
  void SetResourceError(int error) { m_resourceError = error; }
  int GetDetailObjectType() const { return m_detailObjectType; }
  void SetDetailObjectType(int type) { m_detailObjectType = type; }

 protected:
  // What an actor's move and every frame's update read, together past the
  // base's two lines and each matrix on a line of its own: a stage or an
  // actor pass walks hundreds of entities a frame, and each one then reads
  // eight lines rather than eleven.
  ZARO::IMoveObject* m_engineObject = nullptr;
  EntityState m_state;
  float m_mediaTime = 0;
  float m_mediaLength = FLT_MAX;
  float m_mediaSpeed = 1.0f;
  bool m_loop = false;
  bool m_visible = true;
  bool m_shown = true;
  PlayState m_playState = PlayState::kPlaying;
  KOVVec3 m_position{0, 0, 0};
  KOVVec4 m_rotation{0, 0, 0, 1};
  KOVVec3 m_scale{1, 1, 1};
  alignas(64) KOVMat4 m_localMatrix;
  KOVMat4 m_worldMatrix;
  // The last local matrix SetLocation took apart and the parts it gave.
  struct DecomposedLocation {
    KOVMat4 matrix;
    KOVVec3 position;
    KOVVec4 rotation;
    KOVVec3 scale;
    bool known = false;
  } m_lastDecomposed;
  // On a line from its start: every frame's update reads whether the first
  // three are empty, which their first two words tell, and IsLoaded reads
  // the first pending queue, the apply list and the sync list.
  alignas(64) std::vector<OwnedOperation> m_pending[2];
  std::vector<OwnedOperation> m_applyList;
  std::vector<OwnedOperation> m_syncOperations;
  CInteract_OBB* m_pickBox = nullptr;
  KOVVec3 m_rotationAngles{0, 0, 0};
  std::string m_resourceName;
  int m_renderLayer = 3;
  int m_currentQueueIndex = 0;
  int m_loadQueueIndex = 0;
  std::vector<OwnedOperation> m_following[2];
  bool m_syncFlag = true;
  bool m_completesLoad = false;
  std::map<const C3DEntity*, Operation*> m_pendingChildOperations;
  float m_clipAreaScale = 1.0f;
  bool m_clipAreaScaleSet = false;
  float m_engineParams[4] = {0, 0, 0, 0};
  int m_engineParamCount = 0;
  bool m_engineParamsSet = false;
  float m_factorA[4] = {0, 0, 0, 0};
  int m_factorACount = 0;
  float m_factorB[4] = {0, 0, 0, 0};
  int m_factorBCount = 0;
  float m_factorIntensity = 0;
  bool m_factorFlag = false;
  bool m_colorFactorsSet = false;
  bool m_applyLightmap = false;
  bool m_downloadSucceeded = true;
  bool m_checkForUpdates;
  bool m_resourceUpToDate = true;
  int m_resourceError = 0;
  int m_detailObjectType = 0;

  // CommitOperations with the choices of the kinds: loadThroughModel is
  // given to the conversion of sync operations; holdWhileCompleting keeps
  // the state from becoming ready while the current queue holds a batch
  // marker that completes a load.
  void CommitBatch(bool makeReady, bool loadThroughModel, bool holdWhileCompleting);
  // The current queue holds a batch marker whose completes-load flag is set.
  bool HasCompletingShowOperation() const;
  // Releases the engine object through the entity factory.
  void ReleaseEngineObject(ZARO::IMoveObject* object);

 private:
  friend ListSlot& SceneListSlot(C3DEntity& entity);

  void ProcessQueuedOperations();
  void QueuePass(std::vector<OwnedOperation>& pending, std::vector<OwnedOperation>& following);
  void ApplyFinished();

  ListSlot m_sceneSlot;  // the scene entity list's bookkeeping
};

// The Euler angles (radians, in the order of GetRotation) of quaternion q.
KOVVec3 QuaternionToEuler(const KOVVec4& q);

// Whether the packed file name still has to be downloaded before it is used.
bool FileNeedToUpdate(const std::string& name);

}  // namespace KOV_CLIENT
