/*
 * Puts an actor's interface in front of one skeleton model entity and two optional managers, for
 * effects and texts. setEntity installs the entity once; after that most calls are forwarded to
 * it, and without it they do nothing or return a neutral value. Frame updates, visibility and
 * notifications go through the base actor first and then on to the managers. Effect listeners are
 * built by a factory and handed to the actor's period control. Changes to the entity are committed
 * through CommitOperations, with freezing or batching holding back some of those commits.
 */
#include "actor/skeleton_actor_ex.h"

#include <memory>

#include "actor/action_period_control.h"
#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "actor/ui_actor_controller.h"
#include "core/log/log.h"
#include "engine/skeleton.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

namespace {

// The category of the skeleton actor's action log.
constexpr int kActionLogCategory = 260;

// Null both when the actor has no control of that name and when the control found is of another
// type, so callers need a single check.
CActionPeriodControl* PeriodControlOf(Actor& actor) {
  return dynamic_cast<CActionPeriodControl*>(actor.FindControl(kActionPeriodControlName));
}

}  // namespace

CSkeletonActorEx::CSkeletonActorEx(ActorManager* owner, const char* name) : Actor(owner, name) {}

// The attachment is given up through its own Release, while the two managers are owned outright
// and deleted. The entity is not released here; setEntity handed it to the base actor through
// AttachEntity.
CSkeletonActorEx::~CSkeletonActorEx() {
  if (m_attachment != nullptr) {
    m_attachment->Release();
    m_attachment = nullptr;
  }
  delete m_dancerEffects;
  m_dancerEffects = nullptr;
  delete m_dancerTexts;
  m_dancerTexts = nullptr;
}

TUIActorControllerEx* CSkeletonActorEx::getActorController(const char* name) {
  // The cast turns a control of another type into null, the same answer as for an unknown name.
  return dynamic_cast<TUIActorControllerEx*>(FindControl(name));
}

bool CSkeletonActorEx::setEntity(CSkeletonModelEntity* entity) {
  // One entity for the actor's lifetime: a second call fails even with the same entity. An entity
  // whose name is already present in the actor is refused as well.
  if (m_entity != nullptr || entity == nullptr || FindEntity(entity->GetName()) != nullptr) return false;
  if (!AttachEntity(entity)) return false;
  // Recorded only after the base has accepted it, so a failed attach leaves the actor without an
  // entity and setEntity can be tried again.
  m_entity = entity;
  return true;
}

void CSkeletonActorEx::Update(float elapsedMs) {
  Actor::Update(elapsedMs);
  if (m_dancerEffects != nullptr) m_dancerEffects->update(elapsedMs);
  if (m_dancerTexts != nullptr) m_dancerTexts->update(elapsedMs);
}

void CSkeletonActorEx::NotifyEntities(std::intptr_t value) {
  Actor::NotifyEntities(value);
  // The base is notified even while the actor is hidden; the effect and text managers are skipped
  // until it is visible.
  if (!IsVisible()) return;
  if (m_dancerEffects != nullptr) m_dancerEffects->noOperation(reinterpret_cast<void*>(value));
  if (m_dancerTexts != nullptr) m_dancerTexts->noOperation(value);
}

void CSkeletonActorEx::SetVisible(bool visible) {
  Actor::SetVisible(visible);
  if (m_dancerEffects != nullptr) m_dancerEffects->setAllVisible(visible);
  if (m_dancerTexts != nullptr) m_dancerTexts->setEnabled(visible);
}

void CSkeletonActorEx::AttachBoneChild(Actor* other) {
  auto* child = dynamic_cast<CSkeletonActorEx*>(other);
  // Bone children are linked between entities, not actors. The cast also rejects null and actors
  // of other kinds, which are ignored without a report.
  if (child != nullptr && m_entity != nullptr) m_entity->AttachBoneChild(child->m_entity);
}

void CSkeletonActorEx::DetachBoneChild(Actor* other) {
  auto* child = dynamic_cast<CSkeletonActorEx*>(other);
  if (child != nullptr && m_entity != nullptr) m_entity->DetachBoneChild(child->m_entity);
}

void CSkeletonActorEx::ClearBoneChildren() {
  if (m_entity != nullptr) m_entity->ClearBoneChildren();
}

// Lent: the actor keeps them.
DancerEffectsMng* CSkeletonActorEx::getDancerEffects() {
  return m_dancerEffects != nullptr ? &*m_dancerEffects : nullptr;
}

DancerTextMng* CSkeletonActorEx::getDancerTexts() { return m_dancerTexts != nullptr ? &*m_dancerTexts : nullptr; }

void CSkeletonActorEx::applyActions() {
  // While frozen nothing is committed from here; unfreezeActions resumes the entity but does not
  // call this itself.
  if (!m_actionsFrozen && m_entity != nullptr) m_entity->CommitOperations(true);
}

void CSkeletonActorEx::setColorFactor(const float* factorA, int countA, const float* factorB, int countB, float factor,
                                      bool flag) {
  if (m_entity != nullptr) m_entity->SetColorFactors(factorA, countA, factorB, countB, factor, flag);
}

void CSkeletonActorEx::playAction(int channel, const char* name, bool loop, bool allowSync, bool apply) {
  if (m_entity == nullptr) return;
  log_pieces("", kActionLogCategory, LogLevel::debug, 0, 0, name);
  m_entity->PlayAction(channel, name, loop, allowSync);
  // apply is passed on to the commit, and the frozen flag is not consulted here, unlike in
  // applyActions. queueNextAction makes no commit at all.
  m_entity->CommitOperations(apply);
}

void CSkeletonActorEx::queueNextAction(int channel, const char* name, bool loop, bool allowSync) {
  if (m_entity != nullptr) m_entity->PlayNextAction(channel, name, loop, allowSync);
}

void CSkeletonActorEx::addEffectPeriodListener(const std::string& key, const std::vector<std::string>& effects) {
  if (effects.empty()) return;
  ActionPeriodEffectData data;
  data.effects.emplace(key, effects);
  // The cast gives the factory null when this actor is not a CHumanActorEx. data lives on this
  // stack frame, so a listener must not keep its address after the call. A null listener from the
  // factory is dropped by addActionPeriodListener.
  CActionPeriodEventListenerFactory factory(dynamic_cast<CHumanActorEx*>(this));
  addActionPeriodListener(factory.createListener(&data));
}

// Extends the effect listener already in the period control, so repeated calls do not pile up
// listeners as addEffectPeriodListener does. The first call, finding none, creates it. Without a
// period control nothing is built.
void CSkeletonActorEx::setEffectPeriodListener(const std::string& key, const std::vector<std::string>& effects) {
  if (effects.empty()) return;
  CActionPeriodControl* control = PeriodControlOf(*this);
  if (control == nullptr) return;
  IActionPeriodListener* listener = control->findListener(action_period_kind::kPeriodEffect);
  if (listener == nullptr) {
    addEffectPeriodListener(key, effects);
    return;
  }
  ActionPeriodEffectData data;
  data.effects.emplace(key, effects);
  listener->appendEventData(&data);
}

// One listener carries the whole table, where a call of addEffectPeriodListener for each key would
// make one apiece. An empty table is not filtered out here.
void CSkeletonActorEx::addEffectPeriodListeners(const std::map<std::string, std::vector<std::string>>& table) {
  ActionPeriodEffectData data;
  data.effects = table;
  CActionPeriodEventListenerFactory factory(dynamic_cast<CHumanActorEx*>(this));
  addActionPeriodListener(factory.createListener(&data));
}

// The channel is ignored: the time is set on the entity as a whole.
void CSkeletonActorEx::seekAction(int, float seconds) {
  if (m_entity != nullptr) m_entity->SetActionTime(seconds);
}

const char* CSkeletonActorEx::getActionName(int channel) {
  return m_entity != nullptr ? m_entity->GetActionName(channel) : nullptr;
}

// False means either a channel that does not loop or an actor without an entity; getActionName can
// help tell them apart, being null without an entity.
bool CSkeletonActorEx::isActionLooped(int channel) { return m_entity != nullptr && m_entity->GetActionLoop(channel); }

const char* CSkeletonActorEx::getNextActionName(int channel) {
  return m_entity != nullptr ? m_entity->GetNextActionName(channel) : nullptr;
}

bool CSkeletonActorEx::isNextActionLooped(int channel) {
  return m_entity != nullptr && m_entity->GetNextActionLoop(channel);
}

// -1 stands for a missing entity, so it can't be confused with an action at its start, time 0. The
// other time getters below follow the same rule.
float CSkeletonActorEx::getActionTime(int channel) {
  return m_entity != nullptr ? m_entity->GetActionTime(channel) : -1.0f;
}

float CSkeletonActorEx::getOwnActionTime(int channel) {
  return m_entity != nullptr ? m_entity->GetCurrentActionTime(channel) : -1.0f;
}

float CSkeletonActorEx::getActionLength(int channel) {
  return m_entity != nullptr ? m_entity->GetActionLength(channel) : -1.0f;
}

void CSkeletonActorEx::setTransitionMode(int channel, bool smooth) {
  if (m_entity != nullptr) m_entity->SetTransitionMode(channel, smooth);
}

void CSkeletonActorEx::setTransitionModeValue(int channel, int mode) {
  if (m_entity != nullptr) m_entity->SetChannelTransitionMode(channel, mode);
}

int CSkeletonActorEx::getTransitionModeValue(int channel) {
  return m_entity != nullptr ? m_entity->GetChannelTransitionMode(channel) : -1;
}

void CSkeletonActorEx::setBlendTimeA(int channel, float seconds) {
  if (m_entity != nullptr) m_entity->SetTransitionTimeFromCurrent(channel, seconds);
}

float CSkeletonActorEx::getBlendTimeA(int channel) {
  return m_entity != nullptr ? m_entity->GetTransitionTimeFromCurrent(channel) : -1.0f;
}

void CSkeletonActorEx::setBlendTimeB(int channel, float seconds) {
  if (m_entity != nullptr) m_entity->SetTransitionTimeToNext(channel, seconds);
}

float CSkeletonActorEx::getBlendTimeB(int channel) {
  return m_entity != nullptr ? m_entity->GetTransitionTimeToNext(channel) : -1.0f;
}

// Sets both transition times of channel 0 alone; other channels need setBlendTimeA and
// setBlendTimeB.
void CSkeletonActorEx::setBlendTimes(float seconds) {
  if (m_entity == nullptr) return;
  m_entity->SetTransitionTimeFromCurrent(0, seconds);
  m_entity->SetTransitionTimeToNext(0, seconds);
}

void CSkeletonActorEx::setChannelVector(int channel, float x, float y, float z) {
  if (m_entity != nullptr) m_entity->SetChannelVector(channel, x, y, z);
}

void CSkeletonActorEx::enableShadow(bool on) {
  if (m_entity != nullptr) m_entity->EnableShadow(on);
}

void CSkeletonActorEx::enableActionChannel(int channel) {
  if (m_entity != nullptr) m_entity->EnableChannel(channel);
}

void CSkeletonActorEx::disableActionChannel(int channel) {
  if (m_entity != nullptr) m_entity->DisableChannel(channel);
}

void CSkeletonActorEx::replayStoredActions() {
  if (m_entity != nullptr) m_entity->Replay();
}

// The two halves of a record are independent: the bone part needs the entity, the effect part
// needs the effect manager, and a half that lacks its side is skipped. It is not caught up later,
// so a manager that arrives afterwards gets no effects from this call.
void CSkeletonActorEx::attachAdornment(const ActorAdornmentRecord* record, int option) {
  if (record == nullptr) return;
  if (m_entity != nullptr && record->attach != nullptr) m_entity->AttachToBone(record->attach);
  if (m_dancerEffects != nullptr && record->effects != nullptr)
    m_dancerEffects->addItemEffects(record->effects, option != 0);
}

// Hands over the same attach and effects pointers as attachAdornment, so the record must still
// hold what it held then.
void CSkeletonActorEx::detachAdornment(const ActorAdornmentRecord* record) {
  if (record == nullptr) return;
  if (m_entity != nullptr && record->attach != nullptr) m_entity->DetachFromBone(record->attach);
  if (m_dancerEffects != nullptr && record->effects != nullptr) m_dancerEffects->removeItemEffects(record->effects);
}

void CSkeletonActorEx::setAdornmentFlag(bool on) {
  if (m_entity != nullptr) m_entity->SetAttachmentsVisible(on);
}

void CSkeletonActorEx::attachToScene(CSceneEntity* scene) {
  if (m_entity != nullptr) m_entity->AttachToScene(scene);
}

const KOVMat4* CSkeletonActorEx::getBoneMatrixByIndex(int boneIndex) {
  return m_entity != nullptr ? m_entity->GetBoneMatrix(boneIndex) : nullptr;
}

// The flag is kept even without an entity, but an entity set later is not suspended by it; then it
// holds back just applyActions.
void CSkeletonActorEx::freezeActions() {
  m_actionsFrozen = true;
  if (m_entity != nullptr) m_entity->SuspendOperations();
}

void CSkeletonActorEx::unfreezeActions() {
  m_actionsFrozen = false;
  if (m_entity != nullptr) m_entity->ResumeOperations();
}

void CSkeletonActorEx::setModelFlagPair(bool set, bool which) {
  if (m_entity != nullptr) m_entity->SetModelMode(set, which);
}

void CSkeletonActorEx::setModelValuePair(std::int32_t a, std::int32_t b) {
  if (m_entity != nullptr) m_entity->ModelCommandE(a, b);
}

void CSkeletonActorEx::setModelValue(std::int32_t value) {
  if (m_entity != nullptr) m_entity->ModelCommandF(value);
}

void CSkeletonActorEx::setEmphasis(bool on, int mode) {
  if (m_entity == nullptr) return;
  // Switching off gives 1.0 whatever the mode. Switched on, mode 2 gives 1.4 and the other modes
  // 2.0.
  const float value = !on ? 1.0f : mode == 2 ? 1.4f : 2.0f;
  m_entity->SetEngineParams(&value, 1);
}

void CSkeletonActorEx::setEntityMode(int mode) {
  if (m_entity != nullptr) m_entity->SetMode(mode);
}

// Asks the entity whether it is ready, whereas isEntityUnloaded reports which of reloadEntity and
// unloadEntity ran last. After reloadEntity both can be false while the entity is not ready yet.
bool CSkeletonActorEx::isEntityLoaded() { return m_entity != nullptr && m_entity->IsReady(); }

void CSkeletonActorEx::reloadEntity(bool immediate, int option) {
  if (m_entity == nullptr) return;
  m_entity->Load(immediate, option, true);
  m_entityUnloaded = false;
}

void CSkeletonActorEx::unloadEntity() {
  if (m_entity == nullptr) return;
  m_entity->Unload();
  m_entityUnloaded = true;
}

bool CSkeletonActorEx::isEntityUnloaded() { return m_entityUnloaded; }

void CSkeletonActorEx::setHighLight(bool on) {
  if (m_entity != nullptr) m_entity->SetHighLight(on);
}

void CSkeletonActorEx::setEntityScalar(float scalar) {
  if (m_entity != nullptr) m_entity->SetModelScalar(scalar);
}

// Takes the listener over in either case: the control receives it, or it is destroyed here. The
// caller must not use or delete the pointer afterwards.
void CSkeletonActorEx::addActionPeriodListener(IActionPeriodListener* listener) {
  if (listener == nullptr) return;
  if (CActionPeriodControl* control = PeriodControlOf(*this)) {
    control->addListener(listener);
    return;
  }
  const std::unique_ptr<IActionPeriodListener> refused(listener);  // nothing to keep it
}

void CSkeletonActorEx::updateEntity(float seconds) {
  // Seconds come in and the entity counts milliseconds, so 0.5 becomes 500. Update of the actor
  // already takes milliseconds; mixing the two up is off by a factor of 1000.
  if (m_entity != nullptr) m_entity->Update(seconds * 1000.0f);
}

const KOVMat4* CSkeletonActorEx::getRootBoneMatrix() {
  ZARO::ISkeleton* skeleton = m_entity != nullptr ? m_entity->GetSkeleton() : nullptr;
  ZARO::IBone* root = skeleton != nullptr ? skeleton->GetRootBone() : nullptr;
  // A root bone can be found only through the entity, so the non-null test on root covers m_entity
  // too.
  return root != nullptr ? m_entity->GetBoneMatrix(root->GetIndex()) : nullptr;
}

const KOVMat4* CSkeletonActorEx::getHeadBoneMatrix() {
  // Built once on the first call and shared by all actors, which spares a string per lookup.
  static const std::string kHeadBone = "Bip01 Head";
  return m_entity != nullptr ? m_entity->GetBoneMatrixByName(kHeadBone) : nullptr;
}

// A null name, a missing entity, a missing skeleton and an unknown bone all give null, so the
// result must be checked before use.
const KOVMat4* CSkeletonActorEx::getBoneMatrix(const char* boneName) {
  ZARO::ISkeleton* skeleton = m_entity != nullptr && boneName != nullptr ? m_entity->GetSkeleton() : nullptr;
  ZARO::IBone* bone = skeleton != nullptr ? skeleton->FindBone(boneName) : nullptr;
  return bone != nullptr ? m_entity->GetBoneMatrix(bone->GetIndex()) : nullptr;
}

void CSkeletonActorEx::setEntityDisplayMode(std::uint8_t mode) {
  // Reduced to on or off: modes 1 and 2 have the same effect.
  if (m_entity != nullptr) m_entity->SetSkeletonSwitch(mode != 0);
}

void CSkeletonActorEx::refreshEntity() {
  // Held back while the actor is in a batch; the frozen flag is not looked at, unlike in
  // applyActions.
  if (m_entity != nullptr && !isInBatch()) m_entity->CommitOperations(true);
}

}  // namespace KOV_CLIENT
