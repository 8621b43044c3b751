#pragma once
// CSkeletonModelEntity: the model entity over an engine skeleton model,
// whose four action channels play actions by name. It remembers each
// channel's action and next action and plays them through operations,
// again on every new model; an action asked for before the model exists
// waits and is played by the first refresh. Channel 0 runs on an action
// clock of the entity's own, so that an action that starts late (after a
// download or a load) is placed at the time that has passed since it was
// asked for. Entities hung on bones are owned through their records
// (AttachToBone) and run their operation passes before the skeleton's own
// update.
#include <map>
#include <string>
#include <vector>

#include "engine/skeleton.h"
#include "scene/model_entity.h"
#include "scene/operation_records.h"

namespace KOV_CLIENT {

class Operation;

class CSkeletonModelEntity : public CModelEntity {
 public:
  // Render layer 5 and the layer flag set.
  CSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
                       bool checkForUpdates);
  // Detaches every bone (its entities released).
  ~CSkeletonModelEntity() override;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // The model's, then its light maps for the level.
  void SetLodLevel(int level) override;
  // The attached entities' operation passes, the base update, then the action clock.
  void OnUpdate(float elapsedMs) override;
  // As the model's, without the cone exception; the checking mode takes only
  // skeleton models and sends no switches again.
  bool SetResource(const std::string& name) override;
  // False for an object that is not a skeleton model; the new one gets the
  // channel settings before the model's replacement runs.
  bool ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) override;
  // Nothing while suspended. Sync operations converted to queued ones load
  // through the model once loading has started; no ready state while the
  // queue holds a marker completing a load; committed without a skeleton
  // model, the first refresh commits again.
  void CommitOperations(bool makeReady) override;
  // Only without a model or in state 0: the load with the load flag, the
  // child effects, channel 0's action again, then a commit.
  void Load(bool sync, int queueIndex, int a) override;
  // Then the pending action slots are empty.
  void ClearOperations() override;
  // Loading has started; a preload list makes the model load without its flag.
  void CreateEngineObject(bool sync, int flag, const char* const* preloadNames, int preloadCount) override;
  void SetEngineObject(ZARO::IMoveObject* object) override;
  // The model's refresh, the channel settings, the switch, the preloads,
  // the actions that waited, the main channel's value, a commit retried.
  void RefreshEngineObject() override;
  // Every channel plays its stored action again; the media clock, play
  // state and visibility stay as they are.
  void Replay() override;

  // 84..109, in this order. Channels are 0 to 3; another index is ignored
  // (queries answer as without a skeleton model).
  // Null here; an avatar answers its engine avatar model.
  virtual ZARO::IAvatarModel* GetAvatarModel() const { return nullptr; }
  // Channel 0 restarts the action clock. The channel's operation still
  // waiting is cancelled; the name (null: "") and loop are stored, played
  // through an operation with a model and waiting for one without.
  virtual void PlayAction(int channel, const char* name, bool loop, bool immediate);
  // The same for the next action; the clock is left alone.
  virtual void PlayNextAction(int channel, const char* name, bool loop, bool immediate);
  virtual const char* GetActionName(int channel) const;
  virtual bool GetActionLoop(int channel) const;
  virtual const char* GetNextActionName(int channel) const;
  virtual bool GetNextActionLoop(int channel) const;
  virtual void SetChannelVector(int channel, float x, float y, float z);
  // With a model lacking the channel, a graphic-log line and nothing else.
  virtual void SetChannelTransitionMode(int channel, int mode);
  virtual int GetChannelTransitionMode(int channel) const;
  // Channel 0 keeps its transition times (answered whatever the engine
  // holds); the others are the engine's, -1 without a skeleton model.
  virtual void SetTransitionTimeFromCurrent(int channel, float seconds);
  virtual float GetTransitionTimeFromCurrent(int channel) const;
  virtual void SetTransitionTimeToNext(int channel, float seconds);
  // A copy of the record is filed under its bone key and owns its entity
  // from now on; it reaches the engine through an AttachOperation once
  // the entity is loaded (state neither 0 nor 3). A record without an
  // entity, or a second of the same bone key and id, is ignored.
  virtual void AttachToBone(const ZARO::AttachRecord* record);
  // By bone key and id (record may be a copy): the engine lets go, a link
  // still waiting is cancelled, the entity released; later records move up.
  virtual void DetachFromBone(const ZARO::AttachRecord* record);
  // Every record of the key; the key stays filed with an empty list.
  virtual void DetachBone(int boneKey);
  virtual void DetachAllBones();
  // Kind 1 forgets the channel's action operation, 2 its next action's; the
  // dressed entities add their kinds.
  virtual void ClearPendingOperation(int kind, int index);
  // Channel 0's state, and the model advanced by 0 at once; false without a model.
  virtual bool SetMainChannelState(int value);
  // Channel 0's vector, zeros without a model.
  virtual KOVVec3* GetMainChannelVector(KOVVec3* out) const;
  // The action the engine channel plays; null without one.
  virtual const char* GetCurrentActionName(int channel) const;
  // Nothing here; the dressed entities cancel their pending pieces.
  virtual void CancelBodyPartLoad(int position);
  virtual void CancelAdornmentLoad(int index);
  virtual void SuspendOperations() { m_operationsSuspended = true; }
  virtual void ResumeOperations() { m_operationsSuspended = false; }
  // Nothing here; the avatar hands the values to its engine model.
  virtual void SetAvatarModelParam(int a, int b, float c, int d);
  // Files an operation in a slot; a slot that does not exist stores nothing.
  virtual void SetPendingOperation(int kind, int index, Operation* operation);
  virtual Operation* GetPendingOperation(int kind, int index) const;

  ZARO::ISkeletonModel* GetSkeletonModel() const { return m_skeletonModel; }
  // Seconds: channel 0 the action clock, another channel its engine time
  // (0 without a skeleton model).
  float GetActionTime(int channel) const;
  // The engine channel's time and length while it plays the stored action; else 0.
  float GetCurrentActionTime(int channel) const;
  float GetActionLength(int channel) const;
  // The clock to seconds; the engine channel too while it plays the stored action.
  void SetActionTime(float seconds);
  // smooth: mode 15, else 3; channel 0 takes it at every refresh.
  void SetTransitionMode(int channel, bool smooth);
  float GetTransitionTimeToNext(int channel) const;
  // The skeleton's active-channel list: added once (at most 20 entries), removed.
  void EnableChannel(int channel);
  void DisableChannel(int channel);
  void SetSkeletonSwitch(bool on);
  void SetLayerVisible(int index);
  // At once with a model; without one the next refresh passes it.
  void SetMainChannelParam(int value);
  // Store a channel's action or next action only (null: "").
  void SetActionSlot(int channel, const char* name, bool loop);
  void SetNextActionSlot(int channel, const char* name, bool loop);

  // The filed record of that bone key and id, or null (the key is filed
  // with an empty list when it was not).
  ZARO::AttachRecord* FindAttachment(int boneKey, int id);
  // The index of the filed record of record's bone key and id; -1 when none.
  int FindAttachmentIndex(const ZARO::AttachRecord* record) const;
  // Every attached entity loaded (sync) and linked again; unloaded.
  void ReloadAttachments(bool sync);
  void UnloadAttachments();
  // Every attached entity, and those attached later, shown or hidden.
  void SetAttachmentsVisible(bool on);
  const std::map<int, std::vector<ZARO::AttachRecord>>& GetBoneAttachments() const { return m_boneAttachments; }
  ZARO::ISkeleton* GetSkeleton() const;
  // Null without a skeleton model or in state 3.
  const KOVMat4* GetBoneMatrix(int boneIndex) const;
  // Whatever the state; null without a bone of that name.
  const KOVMat4* GetBoneMatrixByName(const std::string& boneName) const;
  // The root bone's translation; out unchanged when GetBoneMatrix has none.
  void GetRootBonePosition(KOVVec3* out) const;

  void SetActionDownloaded(bool ok) { m_actionDownloaded = ok; }
  bool GetBodyPartDownloaded() const { return m_bodyPartDownloaded; }
  void SetBodyPartDownloaded(bool ok) { m_bodyPartDownloaded = ok; }
  void SetAdornmentDownloaded(bool ok) { m_adornmentDownloaded = ok; }
  bool IsLoadStarted() const { return m_loadStarted; }

 protected:
  ZARO::IActionChannel* Channel(int channel) const;
  // The action's operation on the sync list, filed in the channel's slot;
  // nothing for a name the model knows no file of.
  void PlayThroughOperation(int channel, bool next, bool immediate);
  // The avatars' and pets' PlayAction and PlayNextAction (channels 0 to 3):
  // the pending operation cancelled, the slot stored, then a name queued
  // through the catalogue (outside state 3) or the channel cleared at once.
  void PlayDressedAction(int channel, const char* name, bool loop, bool preferSync, bool next, bool pet, bool male);
  // The catalogue's file of the action for a human or a pet of the sex; no
  // operation for a name it does not know.
  void QueueDressedAction(int channel, const char* name, bool loop, bool preferSync, bool next, bool pet, bool male);
  // At once when preferred and present, or for an empty name; else a load
  // that downloads first when the file is not in the store.
  OwnedOperation NewBodyPartOperation(const BodypartRecord& record, const std::string& resource, bool preferSync) const;
  OwnedOperation NewAdornmentOperation(const AdornmentOperationRecord& record, const std::string& resource,
                                       bool preferSync) const;
  // The avatars' and pets' Unload and the first steps of their Load, over
  // their own model (ZARO::IAvatarModel or ZARO::IAvatarSkeletonModel,
  // alike but with no face in common). Unload, unless in state 3 already:
  // the operations gone, state 3, the completes-load flag and the hidden
  // flag on, the model's batch mode off and its pieces released, then the
  // attachments and child effects unloaded.
  template <class Model>
  void UnloadDressed(Model* model);
  // False unless in state 3; else the operations gone, the batch load
  // begun, the model restored at the entity's level of detail, and the
  // queue chosen.
  template <class Model>
  bool BeginDressedLoad(Model* model, int queueIndex);

  ZARO::ISkeletonModel* m_skeletonModel = nullptr;  // the engine object again, no reference of its own
  std::map<int, std::vector<ZARO::AttachRecord>> m_boneAttachments;
  // The records' entities in map order, for the frame's operation passes
  // (a walk over the map and its records touches far more memory).
  std::vector<C3DEntity*> m_attachedEntities;
  bool m_attachmentsVisible = true;
  std::string m_actionNames[4];
  bool m_actionLoops[4] = {false, false, false, false};
  Operation* m_pendingActions[4] = {nullptr, nullptr, nullptr, nullptr};
  std::string m_nextActionNames[4];
  bool m_nextActionLoops[4] = {false, false, false, false};
  Operation* m_pendingNextActions[4] = {nullptr, nullptr, nullptr, nullptr};
  bool m_smoothTransition = true;
  float m_actionClock = 0;                // ms
  float m_transitionFromCurrent = 0.45f;  // s, channel 0
  float m_transitionToNext = 0.45f;       // s, channel 0
  bool m_skeletonSwitch = true;
  bool m_loadStarted = false;
  bool m_actionDownloaded = true;
  bool m_bodyPartDownloaded = true;
  bool m_adornmentDownloaded = true;
  bool m_pendingPlay[4] = {false, false, false, false};
  bool m_pendingNextPlay[4] = {false, false, false, false};
  bool m_pendingImmediate[4] = {true, true, true, true};
  bool m_pendingNextImmediate[4] = {true, true, true, true};
  int m_pendingMainChannelValue = -1;
  bool m_loadFlag = true;
  bool m_retryCommit = false;
  const char* const* m_preloadNames = nullptr;  // the caller's
  int m_preloadCount = 0;
  bool m_operationsSuspended = false;

 private:
  void Ask(int channel, bool next, const char* name, bool loop, bool immediate);
  void PreloadActions();
  void GiveChannelsTheirSettings();
  void QueueAttachment(const ZARO::AttachRecord& record);
  void ListAttachedEntities();
  // The engine lets go of the record, its link is cancelled and its entity released.
  void LetGo(ZARO::AttachRecord& record);
};

}  // namespace KOV_CLIENT
