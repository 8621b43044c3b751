/*
 * Extends a skeleton actor with state that follows the played action, and forwards many changes to
 * an optional copy of the actor. playAction is the centre: it asks the action data source for
 * period events and the lift, switches the blink or the face action, then plays on the actor and
 * the copy. Update later turns the lift answer into progress and offers queued custom texts to the
 * scene's manager. The scale and offset setters consult the scale reset listener, which can hold
 * back or change what reaches the base class.
 */
#include "actor/human_actor_ex.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "actor/action_period_control.h"
#include "actor/action_period_listener_factory.h"
#include "actor/change_reset_control.h"
#include "actor/custom_text_manager.h"
#include "actor/face_action_control.h"
#include "core/math/saturate.h"
#include "download/actor_download_helper.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/owned_control.h"

namespace KOV_CLIENT {
namespace {

// The paired poses of the player card: they start without blending out of
// the previous action.
constexpr const char* kPairedPoses[] = {
    "playercard_c24916_jiaohu_stand_mm_z_m", "playercard_c24916_jiaohu_stand_mm_b_m",
    "playercard_c24916_jiaohu_stand_mf_z_m", "playercard_c24916_jiaohu_stand_mf_b_f",
    "playercard_c24916_jiaohu_stand_mf_z_f", "playercard_c24916_jiaohu_stand_mf_b_m",
    "playercard_c24916_jiaohu_stand_ff_z_f", "playercard_c24916_jiaohu_stand_ff_b_f",
};

// Looked up by name on each call, so nothing goes stale when the control is removed; null when it
// is absent or of another type, which callers treat as nothing to do.
CActorChangeResetControl* ResetControlOf(Actor& actor) {
  return dynamic_cast<CActorChangeResetControl*>(actor.FindControl(kActorChangeResetControlName));
}

}  // namespace

CHumanActorEx::CHumanActorEx(ActorManager* owner, const char* name, IWellknown* actionDataSource)
    : CSkeletonActorEx(owner, name),
      m_actionDataSource(actionDataSource),
      m_downloads(ActorDownloadHelper::Create()),
      m_resetFactory(std::make_unique<CActorChangeResetListenerFactory>()) {
  if (m_downloads != nullptr) m_downloads->SetActor(this);
}

CHumanActorEx::~CHumanActorEx() {
  // The listeners go while the actor is still whole: a playing music
  // listener stops its sound through the actor's model as it goes, which
  // the actor's base, deleting its controls, could no longer reach.
  if (IActorControl* periods = FindControl(kActionPeriodControlName)) TakeOwnedControl(*this, periods).reset();
  if (m_downloads != nullptr) m_downloads->CancelAll();
  delete m_downloads;
  m_downloads = nullptr;
  if (m_copyActor != nullptr) {
    // An owner that took the copy and no longer knows it is tearing down
    // and deletes the copy itself.
    ActorManager* owner = GetActorManager();
    const bool removed = m_copyInOwner && owner != nullptr && owner->RemoveActor(m_copyActor);
    if (removed || !m_copyInOwner) delete m_copyActor;
    m_copyActor = nullptr;
  }
  m_eventParams.clear();
  m_resetFactory.reset();
  // The manager is not owned, so it must still be alive here or have been set to null before.
  // Texts still pending were never taken by it and need no removal.
  if (m_customTextManager != nullptr) {
    for (const auto& [key, shown] : m_shownCustomTexts) {
      if (!shown) continue;
      m_customTextManager->RemoveActorWnd(GetName(), static_cast<std::int32_t>(key));
      m_customTextManager->RemoveActorText(GetName(), static_cast<std::int32_t>(key));
    }
  }
}

AvatarEntity* CHumanActorEx::CastAvatarEntity() const {
  // The entity is remembered even when the cast fails, so an entity of another kind is not cast
  // again on every request.
  m_avatarEntity = dynamic_cast<AvatarEntity*>(m_entity);
  m_avatarCastFrom = m_entity;
  return m_avatarEntity;
}

void CHumanActorEx::Update(float elapsedMs) {
  CSkeletonActorEx::Update(elapsedMs);
  if (m_liftWanted) {
    // Progress stays within 0 to kLiftMs: at 290 a 16 ms frame gives 306, cut to 300, and on the
    // way down 10 less 16 gives -6, raised to 0. A change of m_liftWanted midway turns back from
    // the current value without a jump.
    if (m_liftProgress < kLiftMs)
      m_liftProgress = std::min(kLiftMs, TruncateToInt32(static_cast<double>(m_liftProgress) + elapsedMs));
  } else if (m_liftProgress > 0) {
    m_liftProgress = std::max(0, TruncateToInt32(static_cast<double>(m_liftProgress) - elapsedMs));
  }
  if (m_customTextManager == nullptr) return;
  for (auto it = m_pendingCustomTexts.begin(); it != m_pendingCustomTexts.end();) {
    // A refused record stays queued and is offered again next frame. On success the adopted
    // pointer is compared before it is released, because setCustomText may have queued a caller's
    // record under the same key, and the adopted one must then stay owned here.
    if (m_customTextManager->ShowActorText(GetName(), it->first, it->second)) {
      m_shownCustomTexts[it->first] = true;
      // The manager owns it now.
      if (const auto adopted = m_adoptedCustomTexts.find(it->first);
          adopted != m_adoptedCustomTexts.end() && adopted->second.get() == it->second)
        (void)adopted->second.release();
      // erase returns the next entry, so the loop advances only in the other branch.
      it = m_pendingCustomTexts.erase(it);
    } else {
      ++it;
    }
  }
}

void CHumanActorEx::SetScale(const KOVVec3* scale) {
  // A null scale bypasses the listener and goes straight to the base. While the listener is armed
  // the new scale is only saved, so it cannot disturb the change in progress.
  if (CActorChangeScaleResetListener* listener = scale != nullptr ? getScaleResetListener() : nullptr) {
    listener->setSavedScale(*scale);
    if (listener->isArmed()) return;
  }
  Actor::SetScale(scale);
}

void CHumanActorEx::UpdateTransform(const KOVMat4* matrix) {
  Actor::UpdateTransform(matrix);
  if (m_copyActor != nullptr) m_copyActor->UpdateTransform(matrix);
}

void CHumanActorEx::SetVisible(bool visible) {
  CSkeletonActorEx::SetVisible(visible);
  if (m_copyActor != nullptr) m_copyActor->SetVisible(visible);
}

void CHumanActorEx::SetColorParams(const float* values, int count) {
  Actor::SetColorParams(values, count);
  if (m_copyActor != nullptr) m_copyActor->SetColorParams(values, count);
  if (values != nullptr && count > 0) {
    m_forwardFrame.assign(values, values + count);
  } else {
    m_forwardFrame.clear();
  }
  // Set for an empty array too: after a call with null values getForwardFrame returns true with a
  // null pointer and count 0, which differs from never having been called.
  m_forwardFrameSet = true;
}

bool CHumanActorEx::IsAllEntitiesLoaded(int* notLoadedCount) {
  if (isEntityUnloaded()) return true;
  // With a download pending the base is not asked, so notLoadedCount stays untouched, as it does
  // for an unloaded actor.
  return (m_downloads == nullptr || m_downloads->CountPendingRequests() == 0) &&
         Actor::IsAllEntitiesLoaded(notLoadedCount);
}

void CHumanActorEx::SetZOffset(float offset) {
  float applied = offset;
  if (CActorChangeScaleResetListener* listener = getScaleResetListener()) {
    listener->setSavedOffset(offset);
    // The unscaled offset is what gets saved: with offset 10 and factor 0.5, 5 is applied while 10
    // is kept for the restore.
    if (listener->isArmed()) applied = offset * listener->currentFactor;
  }
  Actor::SetZOffset(applied);
}

void CHumanActorEx::setColorFactor(const float* factorA, int countA, const float* factorB, int countB, float factor,
                                   bool flag) {
  CSkeletonActorEx::setColorFactor(factorA, countA, factorB, countB, factor, flag);
  if (m_copyActor != nullptr) m_copyActor->setColorFactor(factorA, countA, factorB, countB, factor, flag);
}

void CHumanActorEx::playAction(int channel, const char* name, bool loop, bool allowSync, bool apply) {
  if (name == nullptr) return;
  if (m_actionDataSource != nullptr) {
    const std::string actionName = name;
    collectActionPeriodEvents(actionName);
    bool known = false;
    const bool lifts = askLift(actionName, &known);
    // When the source gives no answer, the lift keeps the state of the previous action. A lifting
    // action counts only while the avatar state is 1, and without an avatar entity that state is
    // 0.
    if (known) m_liftWanted = lifts && getAvatarState() == 1;
  }
  const bool noBlink = std::strstr(name, "_nb_") != nullptr;
  if (!m_faceActionMode) {
    // With the blink not allowed its state is left alone, not switched off.
    if (m_eyeBlinkAllowed) setEyeBlinkEnabled(!noBlink);
  } else {
    // Attaches or detaches the control; its face stays.
    std::vector<std::string> noParts;
    setFaceAction(!noBlink, noParts, "", 0, 0);
  }
  CSkeletonActorEx::playAction(channel, name, loop, allowSync, apply);
  // The skeleton's play only: the copy's own period listeners would repeat
  // the actor's effects.
  if (m_copyActor != nullptr) m_copyActor->CSkeletonActorEx::playAction(channel, name, loop, allowSync, apply);
  for (const char* pose : kPairedPoses) {
    if (std::strcmp(name, pose) == 0) {
      // Called after the play and through the virtual setter, so the copy's blend time is zeroed
      // too.
      setBlendTimeA(0, 0.0f);
      break;
    }
  }
}

bool CHumanActorEx::askLift(const std::string& actionName, bool* known) {
  *known = false;
  if (m_actionDataSource == nullptr) return false;
  // Holds the interface for this call only and releases it on each way out; the table must not be
  // kept beyond the return.
  const InterfacePtr<IActionLibrary> source(m_actionDataSource);
  if (!source) return false;
  const IActionTable* table = source->GetActionTable();
  if (table == nullptr) return false;
  *known = true;
  return table->IsLiftAction(actionName);
}

void CHumanActorEx::setTransitionModeValue(int channel, int mode) {
  CSkeletonActorEx::setTransitionModeValue(channel, mode);
  if (m_copyActor != nullptr) m_copyActor->setTransitionModeValue(channel, mode);
}

void CHumanActorEx::setBlendTimeA(int channel, float seconds) {
  CSkeletonActorEx::setBlendTimeA(channel, seconds);
  // Calls the copy's virtual method, so a copy that has its own copy passes the value further down
  // the chain.
  if (m_copyActor != nullptr) m_copyActor->setBlendTimeA(channel, seconds);
}

void CHumanActorEx::setBlendTimeB(int channel, float seconds) {
  CSkeletonActorEx::setBlendTimeB(channel, seconds);
  if (m_copyActor != nullptr) m_copyActor->setBlendTimeB(channel, seconds);
}

void CHumanActorEx::setBlendTimes(float seconds) {
  CSkeletonActorEx::setBlendTimes(seconds);
  if (m_copyActor != nullptr) m_copyActor->setBlendTimes(seconds);
}

void CHumanActorEx::setChannelVector(int channel, float x, float y, float z) {
  CSkeletonActorEx::setChannelVector(channel, x, y, z);
  if (m_copyActor != nullptr) m_copyActor->setChannelVector(channel, x, y, z);
}

void CHumanActorEx::reloadEntity(bool immediate, int option) {
  if (m_downloads != nullptr) m_downloads->Resume();
  CSkeletonActorEx::reloadEntity(immediate, option);
}

void CHumanActorEx::unloadEntity() {
  if (m_downloads != nullptr) m_downloads->Pause();
  CSkeletonActorEx::unloadEntity();
}

void CHumanActorEx::setCustomText(std::int32_t key, CustomTextInfo* record) {
  // Without an avatar entity the record is not queued at all, and the caller gets no sign of it. A
  // queued record has to stay alive until the manager takes it or another replaces it.
  if (getAvatarEntity() != nullptr) m_pendingCustomTexts[key] = record;
}

void CHumanActorEx::adoptCustomText(std::int32_t key, std::unique_ptr<CustomTextInfo> record) {
  // Taken before the move, which leaves record null.
  CustomTextInfo* text = record.get();
  m_adoptedCustomTexts[key] = std::move(record);
  setCustomText(key, text);
}

void CHumanActorEx::setEyeBlinkEnabled(bool /*on*/) {}

bool CHumanActorEx::isEyeBlinkEnabled() { return false; }

void CHumanActorEx::setFaceAction(bool on, std::vector<std::string>& partNames, const char* faceName,
                                  std::int32_t duration, std::int32_t interval) {
  if (m_faceActionControl == nullptr) return;
  // Handled before the check for a change of on, so a new face can replace the current one while
  // the control stays attached. The running face is stopped first, while its old config still
  // makes the control ready.
  if (on && faceName != nullptr && *faceName != '\0') {
    m_faceActionControl->stopFaceAction();
    m_faceActionControl->setConfig(FaceActionConfig{faceName, partNames, duration});
    m_faceActionControl->setInterval(interval);
  }
  if (on == m_faceActionOn) return;
  m_faceActionOn = on;
  if (on) {
    AddControl(m_faceActionControl);
  } else {
    // Stopped before removal, since a detached control would get no further updates to end its
    // looped action. The pointer is kept so that the same control can be attached again.
    m_faceActionControl->stopFaceAction();
    RemoveControl(m_faceActionControl);
  }
}

void CHumanActorEx::setLodLevel(int level) {
  if (m_entity != nullptr) m_entity->SetLodLevel(level);
  if (m_copyActor != nullptr) m_copyActor->setLodLevel(level);
}

ZARO::ISkeletonModel* CHumanActorEx::getSkeletonModel() {
  return m_entity != nullptr ? m_entity->GetSkeletonModel() : nullptr;
}

bool CHumanActorEx::getForwardFrame(const float** values, int* count) {
  if (!m_forwardFrameSet) return false;
  // The pointer leads into the member vector and holds only until the next SetColorParams.
  if (values != nullptr) *values = m_forwardFrame.empty() ? nullptr : m_forwardFrame.data();
  if (count != nullptr) *count = static_cast<int>(m_forwardFrame.size());
  return true;
}

// Going through SetScale would store this value as the one to restore, and an armed listener would
// keep it from being applied.
void CHumanActorEx::setScaleDirect(const KOVVec3* scale) { Actor::SetScale(scale); }

void CHumanActorEx::setHeightOffsetDirect(float offset) { Actor::SetZOffset(offset); }

void CHumanActorEx::createResetListener(std::int32_t kind) {
  if (m_resetFactory == nullptr) return;
  IActorChangeResetListener* listener = m_resetFactory->createListener(kind);
  if (listener == nullptr) return;
  // The id is set before the listener is handed over, because removing, resetting and arming all
  // select by id.
  listener->setId(kind);
  addResetListener(listener);
}

// Takes ownership in either case: without the control the listener is deleted at once, so the
// caller must not use the pointer afterwards unless it knows the control is attached.
void CHumanActorEx::addResetListener(IActorChangeResetListener* listener) {
  if (listener == nullptr) return;
  if (CActorChangeResetControl* control = ResetControlOf(*this)) {
    control->addResetListener(listener);
  } else {
    const std::unique_ptr<IActorChangeResetListener> refused(listener);  // nothing to keep it
  }
}

void CHumanActorEx::removeResetListener(std::int32_t kind) {
  if (CActorChangeResetControl* control = ResetControlOf(*this)) control->resetAndRemove(kind);
}

void CHumanActorEx::resetChange(std::int32_t kind) {
  if (CActorChangeResetControl* control = ResetControlOf(*this)) control->resetListener(kind);
}

IActorChangeResetListener* CHumanActorEx::getResetListener(std::int32_t key) {
  CActorChangeResetControl* control = ResetControlOf(*this);
  return control != nullptr ? control->findListener(key) : nullptr;
}

void CHumanActorEx::setResetListenerValue(std::int32_t kind, bool value) {
  if (CActorChangeResetControl* control = ResetControlOf(*this)) control->setArmed(kind, value);
}

CActorChangeScaleResetListener* CHumanActorEx::getScaleResetListener() {
  // Null also when the listener under this key is of another type, so callers need only one check.
  return dynamic_cast<CActorChangeScaleResetListener*>(getResetListener(CActorChangeScaleResetListener::kKind));
}

void CHumanActorEx::setScaleResetFactor(std::int32_t kind, float factor) {
  CActorChangeScaleResetListener* listener = getScaleResetListener();
  // Only stores the factor; the height offset follows at the next SetZOffset made while the
  // listener is armed.
  if (listener != nullptr && listener->getId() == kind) listener->currentFactor = factor;
}

CustomTextInfo* CHumanActorEx::getCustomText(std::int32_t key) const {
  const auto it = m_customTextRecords.find(key);
  return it != m_customTextRecords.end() ? it->second : nullptr;
}

void CHumanActorEx::setFaceActionMode(bool on) {
  if (on == m_faceActionMode) return;
  m_faceActionMode = on;
  // Entering the mode switches the blink off, leaving it restores the blink only if allowed. The
  // face control is not attached here; that waits for setFaceAction, which the next playAction
  // calls in this mode.
  setEyeBlinkEnabled(!on && m_eyeBlinkAllowed);
}

void CHumanActorEx::setContexts(IWellknown* wellknown, HostUI* wndMng) {
  iwellknown = wellknown;
  pWndMng = wndMng;
}

}  // namespace KOV_CLIENT
