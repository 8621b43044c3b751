#pragma once
// CSkeletonActorEx: the actor of everything in a scene that has a skeleton
// (avatars, pets, chairs). It reaches the engine only through its one
// skeleton-model entity, and carries two optional companions that follow it:
// the dancer effects and the dancer texts. Almost every operation forwards
// to one operation of the entity and gives a fixed default without one:
// -1.0 for times, -1 for the transition mode, null for names and matrices,
// false for flags. Missing managers are skipped.
//
// The order of the virtual operations is part of the interface: the human,
// avatar, pet and chair actors override some of them and keep the order.
// Channels are 0 to 3 and passed through unchanged; times are seconds but
// the frame time of Update, which is milliseconds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/owner.h"
#include "scene/actor.h"

namespace ZARO {
struct AttachRecord;
}

namespace KOV_CLIENT {

class CSceneEntity;
class CSkeletonModelEntity;
class DancerEffectsMng;
class DancerTextMng;
class IActionPeriodListener;
class IDancerEffectItem;
class TUIActorControllerEx;

// An adornment as a skeleton actor wears it: the bone attachment its entity
// files, and the item whose effects the dancer effects hang on it.
struct ActorAdornmentRecord {
  const ZARO::AttachRecord* attach = nullptr;  // null: nothing to hang on a bone
  const IDancerEffectItem* effects = nullptr;  // null: no effects
};

// What the scene hangs on an actor and releases with it.
class IActorAttachment {
 public:
  virtual void Release() = 0;

 protected:
  virtual ~IActorAttachment() = default;
};

class CSkeletonActorEx : public Actor {
 public:
  // Without entity or managers: the subclasses make them.
  CSkeletonActorEx(ActorManager* owner, const char* name);
  // The attachment released, the effects then the texts deleted, then the
  // actor's part (which releases the entity).
  ~CSkeletonActorEx() override;

  // Actor: the base's, then the managers' (each only when present).
  void Update(float elapsedMs) override;
  // The managers only while the actor is visible.
  void NotifyEntities(std::intptr_t value) override;
  void SetVisible(bool visible) override;
  // Only for another skeleton actor, and only with an entity of this one.
  void AttachBoneChild(Actor* other) override;
  void DetachBoneChild(Actor* other) override;
  void ClearBoneChildren() override;

  virtual DancerEffectsMng* getDancerEffects();
  virtual DancerTextMng* getDancerTexts();
  // Submits the action requests collected since the last call, unless frozen.
  virtual void applyActions();
  // At most four components of each list reach the entity.
  virtual void setColorFactor(const float* factorA, int countA, const float* factorB, int countB, float factor,
                              bool flag);
  // The name to the log (category 260, debug), the play, then the entity's
  // commit with apply (which the entity ignores while frozen).
  virtual void playAction(int channel, const char* name, bool loop, bool allowSync, bool apply);
  virtual void queueNextAction(int channel, const char* name, bool loop, bool allowSync);
  // An empty list adds nothing; else a kind-13 listener of the one entry.
  virtual void addEffectPeriodListener(const std::string& key, const std::vector<std::string>& effects);
  // An empty list does nothing. With a kind-13 listener on the actor's
  // "ActionPeriodController" the entry is merged into it (a key it holds
  // keeps its list); without one it is added as above; without the control,
  // nothing.
  virtual void setEffectPeriodListener(const std::string& key, const std::vector<std::string>& effects);
  // One listener of the whole table, also of an empty one.
  virtual void addEffectPeriodListeners(const std::map<std::string, std::vector<std::string>>& table);
  // The channel is not used: the entity seeks channel 0.
  virtual void seekAction(int channel, float seconds);
  virtual const char* getActionName(int channel);
  virtual bool isActionLooped(int channel);
  virtual const char* getNextActionName(int channel);
  virtual bool isNextActionLooped(int channel);
  virtual float getActionTime(int channel);
  virtual float getOwnActionTime(int channel);
  virtual float getActionLength(int channel);
  // Mode 15 when smooth, else 3.
  virtual void setTransitionMode(int channel, bool smooth);
  virtual void setTransitionModeValue(int channel, int mode);
  virtual int getTransitionModeValue(int channel);
  // Blend time A fades out of the current action, B into the next.
  virtual void setBlendTimeA(int channel, float seconds);
  virtual float getBlendTimeA(int channel);
  virtual void setBlendTimeB(int channel, float seconds);
  virtual float getBlendTimeB(int channel);
  // Both blend times of channel 0.
  virtual void setBlendTimes(float seconds);
  virtual void setChannelVector(int channel, float x, float y, float z);
  virtual void enableShadow(bool on);
  virtual void enableActionChannel(int channel);
  virtual void disableActionChannel(int channel);
  virtual void replayStoredActions();
  // The entity's bone attachment, then the dancer effects' item effects
  // (also without an entity), made with option as their creation flag.
  virtual void attachAdornment(const ActorAdornmentRecord* record, int option);
  virtual void detachAdornment(const ActorAdornmentRecord* record);
  virtual void setAdornmentFlag(bool on);
  virtual void attachToScene(CSceneEntity* scene);
  virtual const KOVMat4* getBoneMatrixByIndex(int boneIndex);
  // The flag is the actor's even without an entity.
  virtual void freezeActions();
  virtual void unfreezeActions();
  virtual void setModelFlagPair(bool set, bool which);
  virtual void setModelValuePair(std::int32_t a, std::int32_t b);
  virtual void setModelValue(std::int32_t value);
  // One engine parameter: 1.0 off, 1.4 on in mode 2, 2.0 on otherwise.
  virtual void setEmphasis(bool on, int mode);
  virtual void setEntityMode(int mode);
  // The entity is in load state 5.
  virtual bool isEntityLoaded();
  virtual void reloadEntity(bool immediate, int option);
  virtual void unloadEntity();
  virtual bool isEntityUnloaded();
  virtual void setHighLight(bool on);
  virtual void setEntityScalar(float scalar);
  // Owned by the actor's "ActionPeriodController" from now on; without that
  // control the listener is deleted.
  virtual void addActionPeriodListener(IActionPeriodListener* listener);

  // The entity's per-frame update, given seconds.
  void updateEntity(float seconds);
  // Null without entity, skeleton or such a bone.
  const KOVMat4* getRootBoneMatrix();
  const KOVMat4* getHeadBoneMatrix();
  const KOVMat4* getBoneMatrix(const char* boneName);
  // 0 or 1, kept by the entity and passed to its engine model.
  void setEntityDisplayMode(std::uint8_t mode);
  // A batch of changes: refreshEntity waits for the end of the outermost
  // one. An end without a begin is ignored.
  void beginBatch() { ++m_batchDepth; }
  void endBatch() {
    if (m_batchDepth > 0) --m_batchDepth;
  }
  bool isInBatch() const { return m_batchDepth > 0; }
  // Outside a batch, the entity runs its queued operations.
  void refreshEntity();

  // The control of that name when it is a UI actor controller, else null
  // (a UI avatar's is registered under the avatar's name).
  TUIActorControllerEx* getActorController(const char* name);
  // Null until a subclass (or its caller) gives the actor its entity.
  CSkeletonModelEntity* getEntity() const { return m_entity; }
  // Attaches the entity, which the actor then releases with its others.
  // False (the entity stays the caller's) once the actor has one, or when
  // another entity of its name is attached.
  bool setEntity(CSkeletonModelEntity* entity);
  // The scene's object, released with the actor unless taken back first.
  IActorAttachment* getAttachment() const { return m_attachment; }
  void setAttachment(IActorAttachment* attachment) { m_attachment = attachment; }
  bool areActionsFrozen() const { return m_actionsFrozen; }

 protected:
  // Set by the subclasses, tests and benchmarks alike.
  gsl::owner<DancerEffectsMng*> m_dancerEffects = nullptr;
  gsl::owner<DancerTextMng*> m_dancerTexts = nullptr;
  CSkeletonModelEntity* m_entity = nullptr;
  bool m_actionsFrozen = false;
  IActorAttachment* m_attachment = nullptr;  // owned, let go through Release
  bool m_entityUnloaded = false;
  float m_factors[3] = {1.0f, 1.0f, 1.0f};
  int m_batchDepth = 0;
};

}  // namespace KOV_CLIENT
