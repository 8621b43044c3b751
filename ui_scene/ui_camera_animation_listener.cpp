/*
 * Turns the playback time of an actor's action into camera, placement and input changes in a UI
 * scene, and takes them back afterwards. The period search in isInPeriod picks the step for a
 * time, reverts the one before it and applies the new one; doHandle adds the window move, and
 * undoHandle reverts the lot. Applying a step saves what it overwrites into the listener's copy of
 * the data, in a single set of fields, so a step must be reverted before the next is applied. The
 * busy flag shuts out the callbacks while a revert runs.
 */
#include "ui_scene/ui_camera_animation_listener.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "host/ui_wnd.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"
#include "ui_scene/tui_scene.h"
#include "ui_scene/tui_scene_ctrl.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Make(ActionPeriodEventBaseData* data) {
  return new CActionHumanUICameraAnimationControlListener(data);
}

// Initialising this constant registers the creator as a side effect; the comma operator then
// yields the true that is stored.
const bool kInstalled = (g_SetActionPeriodListenerCreator(action_period_kind::kUICameraAnimation, &Make), true);

// The framing of a step, and the scene's own projection its revert gives
// back (the single-precision value just below 4/3).
constexpr float kStepFov = 54.432f;
constexpr float kStepAspect = 0.8f;
constexpr float kSceneFov = 45.0f;
constexpr float kSceneAspect = 1.3333332538604736f;

// Compared in single precision, so that a shift stored as 1e-6 turns.
constexpr float kTurnThreshold = 1e-6f;
// The test is negated so that a NaN shift counts as turning. A shift of 0.0000005 does not turn,
// while 0.000001 does.
bool Turns(float sideShift) { return !(std::fabs(sideShift) < kTurnThreshold); }

KOVMat4 Translate(float x, float y, float z) { return KOVMat4::FromRotationTranslation({0, 0, 0, 1}, {x, y, z}); }

// Translate (0, y, 0) . R . Translate (x, 0, z), R the inverse of rotation:
// the stored turn of a turning step, which the revert undoes the same way.
KOVMat4 TurnedPlacement(const KOVVec4& rotation, const KOVVec3& at) {
  const KOVMat4 r = Mat4FromTransposed3(QuatToMat3(rotation));
  return Mat4Multiply(Mat4Multiply(Translate(0, at.y, 0), r), Translate(at.x, 0, at.z));
}

float TurnDegrees(const KOVVec4& rotation) { return QuatToEulerDegrees(rotation).y; }

void SetBoth(TUIScene& scene, const KOVVec3& offset) {
  scene.m_eyeOffset = offset;
  scene.m_targetOffset = offset;
}

KOVVec3 Sum(const KOVVec3& a, const KOVVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The scene's rotation lock set to value for one call, then put back.
template <class Call>
void UnderRotateLock(TUIScene& scene, bool value, Call&& call) {
  // The earlier value is put back, not a fixed false, because the scene may already have been
  // locked before the call.
  const bool kept = scene.LockActorZRotate;
  scene.LockActorZRotate = value;
  call();
  scene.LockActorZRotate = kept;
}

}  // namespace

KOVMat4& CActionHumanUICameraAnimationControlListener::SharedAvatarMatrix() {
  static KOVMat4 matrix = identity_mat4();
  return matrix;
}

std::int32_t& CActionHumanUICameraAnimationControlListener::ApplyCounter() {
  static std::int32_t counter = 0;
  return counter;
}

CActionHumanUICameraAnimationControlListener::CActionHumanUICameraAnimationControlListener(
    ActionPeriodEventBaseData* data) {
  static_cast<void>(kInstalled);
  // A copy is kept because the apply methods write their saved state into it. Null or foreign data
  // fails the cast and leaves m_data at its defaults.
  if (auto* own = dynamic_cast<ActionControlHumanUICameraAnimationData*>(data)) m_data = *own;
  m_kind = action_period_kind::kUICameraAnimation;
}

CActionHumanUICameraAnimationControlListener::~CActionHumanUICameraAnimationControlListener() = default;

void CActionHumanUICameraAnimationControlListener::onActionChange(const std::string& oldAction,
                                                                  const std::string& newAction) {
  if (!m_busy) standardOnActionChange(oldAction, newAction, m_data.actionName);
}

bool CActionHumanUICameraAnimationControlListener::needHandle(const std::string& name, std::int32_t t) {
  // The cheap tests come first and the period search last, so a hidden avatar or another action
  // never gets a step applied from here. Once handled, this no longer reaches the search.
  return !m_busy && m_humanActor != nullptr && m_enabled && m_humanActor->IsVisible() && name == m_data.actionName &&
         !m_handled && isInPeriod(t);
}

bool CActionHumanUICameraAnimationControlListener::needUndoHandle(const std::string& name, std::int32_t t) {
  return !m_busy && standardNeedUndoHandle(name, t, m_data.actionName);
}

void CActionHumanUICameraAnimationControlListener::onPlayStateChanged(bool playing) {
  if (!playing) {
    if (m_handled) undoHandle();
  } else if (needHandle(m_actionName, m_lastTimeMs)) {
    // The last processed time is used again, so playback that resumes inside a step is handled
    // without waiting for a new frame.
    doHandle();
  }
}

bool CActionHumanUICameraAnimationControlListener::validItem() const {
  return m_currentItem >= 0 && static_cast<std::size_t>(m_currentItem) < m_data.items.size();
}

Actor* CActionHumanUICameraAnimationControlListener::findChair() const {
  // Callers must have checked that the scene is not null.
  ActorManager* avatars = m_data.scene->m_pAvatarMgr;
  return avatars != nullptr ? avatars->FindActor("chair") : nullptr;
}

void CActionHumanUICameraAnimationControlListener::doHandle() {
  if (m_busy || m_humanActor == nullptr || !m_enabled || m_handled || m_data.scene == nullptr || !validItem()) return;
  TUIScene& scene = *m_data.scene;
  // The native window's screen position (its GetScreenPos, the face's
  // CopyPosition).
  UIPoint screen;
  if (IUIWnd* native = scene.GetNativeWnd()) native->CopyPosition(&screen);
  // Kept for the final revert, which moves the window back to these coordinates. With no native
  // window they are those of a default UIPoint.
  m_data.savedWindowX = screen.x;
  m_data.savedWindowY = screen.y;
  scene.MoveRelativeToParent(screen.x, screen.y);
  m_handled = true;
}

void CActionHumanUICameraAnimationControlListener::undoHandle() {
  if (m_busy || !m_enabled || !m_handled || m_data.scene == nullptr || !validItem()) return;
  restoreItem(m_data.items[static_cast<std::size_t>(m_currentItem)], false);
  m_currentItem = -1;
  m_handled = false;
}

bool CActionHumanUICameraAnimationControlListener::isInPeriod(std::int32_t t) {
  if (m_busy || m_data.scene == nullptr || m_data.items.empty() || m_humanActor == nullptr) return false;
  // The action started again: all of it is reverted, and handled again
  // once the step of the new time is applied (before that no step is
  // current, and a step applied but not handled would never be reverted).
  const bool restarted = t < m_lastTime;
  // With a last time of 900 and a new time of 0, the revert also clears the current index. The
  // same step then differs from it below and is applied afresh.
  if (restarted) undoHandle();
  m_lastTime = t;
  const int index = FindActionPeriod(m_data.items, t, &Item::beginTime, &Item::endTime);
  // Outside all steps the applied one stays in place; its revert is left to undoHandle.
  if (index < 0) return false;
  if (index != m_currentItem) {
    // The old step is reverted while its index and its saved state still stand, as applying the
    // new one overwrites both.
    if (validItem()) restoreItem(m_data.items[static_cast<std::size_t>(m_currentItem)], true);
    m_currentItem = index;
    applyCurrentItem();
  }
  if (restarted) doHandle();
  return true;
}

void CActionHumanUICameraAnimationControlListener::applyCurrentItem() {
  if (m_busy || m_data.scene == nullptr || !validItem()) return;
  TUIScene& scene = *m_data.scene;
  const Item& step = m_data.items[static_cast<std::size_t>(m_currentItem)];
  if (step.keepFovRatio) {
    scene.m_keepFovRatio = true;
    scene.m_fovRatioPending = true;
  }
  if (step.aspectRatio > 0.0f) scene.m_referenceAspect = step.aspectRatio;
  if (Actor* chair = findChair()) {
    applyChairItem(step, chair);
  } else {
    applyAvatarItem(step);
  }
}

void CActionHumanUICameraAnimationControlListener::applyAvatarItem(const Item& step) {
  TUIScene& scene = *m_data.scene;
  auto* ctrl = dynamic_cast<TUISceneCtrl*>(&scene);
  CHumanActorEx* avatar = m_humanActor;
  const char* name = avatar->GetName().c_str();
  const bool named = !step.cameraName.empty();
  const bool turns = Turns(step.sideShift);

  // Everything the revert needs is read before the first change. In a later step of a run, the
  // camera name saved here is the previous step's.
  m_data.savedCameraName = scene.GetCameraName();
  m_data.savedActorMatrix = *avatar->GetWorldMatrix();
  std::copy(std::begin(scene.m_dragAngles), std::end(scene.m_dragAngles), m_data.savedDragAngles);
  if (named) {
    if (ctrl != nullptr) ctrl->ResetPairPlacement();
    switchCamera(step);
    if (step.resetScale) {
      // The reset's closing turn is refused under the lock.
      UnderRotateLock(scene, true, [&] {
        const KOVVec3 one{1, 1, 1};
        avatar->SetScale(&one);
        scene.ResetAvatarTransform(name);
      });
    }
    std::fill(std::begin(scene.m_dragAngles), std::end(scene.m_dragAngles), 0.0f);
  }

  if (CCameraEntity* camera = scene.GetCameraEntity(nullptr)) {
    KOVVec3 offset{0, 0, 0};
    if (step.followActor && named) {
      KOVVec3 lookAt, at;
      camera->GetLookAt(lookAt);
      avatar->GetPosition(&at);
      // The offset brings the look-at point onto the avatar in x and y and leaves the depth alone.
      // Looking at (0, 10, 0) with the avatar at (5, 12, 3) gives (5, 2, 0), to which the step's
      // own offset is added.
      offset = {at.x - lookAt.x, at.y - lookAt.y, 0.0f};
    }
    SetBoth(scene, Sum(offset, step.cameraOffset));
  }

  // A NaN depth is not 0 either.
  if (turns && ctrl != nullptr && !(ctrl->m_depthValue == 0.0f)) avatar->UpdateTransform(&SharedAvatarMatrix());
  KOVVec3 scale, p;
  KOVVec4 q;
  // The pose must be read before the identity replaces it; its rotation and position feed the
  // placement below.
  avatar->GetWorldMatrix()->Decompose(scale, q, p);
  avatar->UpdateTransform(&identity_mat4());

  scene.m_placementEnabled = true;
  // Half of the side shift goes into x: a position of 10, an offset of 2 and a shift of 4 give 14.
  const KOVVec3 target{p.x + step.actorOffset.x + step.sideShift * 0.5f, p.y + step.actorOffset.y,
                       p.z + step.actorOffset.z};
  scene.ResetActorMatrix(name, target);
  if (!turns) {
    // The lock is lifted for this one call, because the scene refuses the turn under it.
    UnderRotateLock(scene, false, [&] { scene.UpdateActorPlacement(name, TurnDegrees(q)); });
  } else {
    const KOVMat4 placed = TurnedPlacement(q, target);
    avatar->UpdateTransform(&placed);
    // The counter goes from 0 to 1 without effect; the next turning step makes it 2, sets it back
    // to 0 and places the pairs again. Scenes without a controller do not count.
    if (ctrl != nullptr && ++ApplyCounter() != 1) {
      ApplyCounter() = 0;
      ctrl->ReplacePairs();
    }
  }
  // Nothing else places the avatar while the step holds.
  scene.m_placementEnabled = false;

  if (named) {
    if (!step.skipFraming) scene.PlaceActorOnSeat(true, kStepFov, kStepAspect, avatar, m_data.savedCameraName.c_str());
    scene.PlayCameraClip(step.cameraName.c_str(), true);
  }
  // Comes after the temporary lock changes above have been put back, so the value saved is the
  // scene's own.
  if (step.lockSceneInput) lockSceneInput();
}

void CActionHumanUICameraAnimationControlListener::applyChairItem(const Item& step, Actor* chair) {
  TUIScene& scene = *m_data.scene;
  const bool named = !step.cameraName.empty();
  m_data.savedCameraName = scene.GetCameraName();
  m_data.savedActorMatrix = *chair->GetWorldMatrix();
  std::copy(std::begin(scene.m_dragAngles), std::end(scene.m_dragAngles), m_data.savedDragAngles);
  if (named) {
    switchCamera(step);
    chair->UpdateTransform(&identity_mat4());
    std::fill(std::begin(scene.m_dragAngles), std::end(scene.m_dragAngles), 0.0f);
  }
  if (scene.GetCameraEntity(nullptr) != nullptr) SetBoth(scene, step.cameraOffset);
  if (named) {
    // The avatar is framed here but not moved; the chair is the actor that was reset.
    scene.PlaceActorOnSeat(true, kStepFov, kStepAspect, m_humanActor, m_data.savedCameraName.c_str());
    scene.PlayCameraClip(step.cameraName.c_str(), true);
  }
  // A seated avatar is never turned by the mouse, whatever the step says.
  lockSceneInput();
}

void CActionHumanUICameraAnimationControlListener::switchCamera(const Item& step) {
  TUIScene& scene = *m_data.scene;
  if (!m_cameraSwitched) {
    // Kept from the first switch only: if a scene on camera A goes to B and then C, A is still the
    // name remembered.
    m_sceneCameraName = scene.GetCameraName();
    m_cameraSwitched = true;
  }
  scene.SetCameraName(step.cameraName.c_str());
}

void CActionHumanUICameraAnimationControlListener::lockSceneInput() {
  TUIScene& scene = *m_data.scene;
  // Must be paired with unlockSceneInput. A second call in between would save the locked values
  // and lose the scene's own.
  m_data.savedRotateLock = scene.LockActorZRotate;
  m_data.savedCameraControl = scene.m_cameraControl;
  m_data.savedMouseDrag = scene.m_mouseDragEnabled;
  scene.LockActorZRotate = true;
  scene.m_cameraControl = false;
  scene.m_mouseDragEnabled = false;
}

void CActionHumanUICameraAnimationControlListener::unlockSceneInput() {
  TUIScene& scene = *m_data.scene;
  scene.LockActorZRotate = m_data.savedRotateLock;
  scene.m_cameraControl = m_data.savedCameraControl;
  scene.m_mouseDragEnabled = m_data.savedMouseDrag;
}

void CActionHumanUICameraAnimationControlListener::restoreItem(const Item& step, bool switching) {
  if (m_busy) return;
  // From here the period callbacks refuse to act, so calls into the scene and the actors cannot
  // start another apply or revert.
  m_busy = true;
  TUIScene& scene = *m_data.scene;
  // Its destructor has begun: this listener is off for good.
  if (scene.m_destroying) return;
  // Applying an avatar step left placement off, and it has to be on again before the avatar can be
  // put back.
  scene.m_placementEnabled = true;
  // The chair the apply reset, by the same exact name: a pattern could find
  // another chair, or one where the apply found none.
  Actor* chair = findChair();
  if (chair != nullptr) {
    chair->UpdateTransform(&m_data.savedActorMatrix);
  } else {
    restoreAvatar(step, switching);
  }
  // Matches the apply side, where a chair locks the input even if the step does not ask for it.
  // Without a lock the drag angles are left as they now are.
  const bool locked = step.lockSceneInput || chair != nullptr;
  if (locked) std::copy(std::begin(m_data.savedDragAngles), std::end(m_data.savedDragAngles), scene.m_dragAngles);
  if (!switching) {
    // The camera the scene had before the first step of the run: a step
    // that followed another saved that one's camera, and a step without a
    // camera keeps the one before it.
    if (m_cameraSwitched) scene.SetCameraName(m_sceneCameraName.c_str());
    m_cameraSwitched = false;
    // No earlier offsets were saved, so a final revert sets them to zero.
    SetBoth(scene, {0, 0, 0});
  }
  scene.PlaceActorOnSeat(false, kSceneFov, kSceneAspect, nullptr, nullptr);
  if (!switching) scene.MoveRelativeToParent(m_data.savedWindowX, m_data.savedWindowY);
  if (locked) unlockSceneInput();
  scene.PlayCameraClip(step.cameraName.c_str(), false);
  if (chair == nullptr && !step.cameraName.empty())
    if (auto* ctrl = dynamic_cast<TUISceneCtrl*>(&scene)) ctrl->ResetPairPlacement();
  // Undone only where this step set them, by the same conditions as in applyCurrentItem.
  if (step.keepFovRatio) scene.m_keepFovRatio = false;
  if (step.aspectRatio > 0.0f) scene.m_referenceAspect = 0.0f;
  m_busy = false;
}

void CActionHumanUICameraAnimationControlListener::restoreAvatar(const Item& step, bool switching) {
  CHumanActorEx* avatar = m_humanActor;
  if (avatar == nullptr) return;
  TUIScene& scene = *m_data.scene;
  const char* name = avatar->GetName().c_str();
  KOVVec3 scale, at, savedScale, savedAt;
  KOVVec4 rotation, savedRotation;
  // The present rotation is read before the reset below. An unlocked step keeps it, while a locked
  // one returns to the saved rotation; scale and position come from the saved matrix in both
  // cases.
  avatar->GetWorldMatrix()->Decompose(scale, rotation, at);
  const bool kept = scene.LockActorZRotate;
  m_data.savedActorMatrix.Decompose(savedScale, savedRotation, savedAt);

  avatar->UpdateTransform(&identity_mat4());
  avatar->SetScale(&savedScale);
  if (step.lockSceneInput) {
    scene.LockActorZRotate = true;
    scene.ResetAvatarTransform(name);
  }
  scene.ResetActorMatrix(name, savedAt);
  if (step.lockSceneInput) {
    // Lifted again after the reset, since the closing turn would be refused under the lock.
    scene.LockActorZRotate = false;
    scene.UpdateActorPlacement(name, TurnDegrees(savedRotation));
  } else if (!Turns(step.sideShift)) {
    scene.LockActorZRotate = false;
    scene.UpdateActorPlacement(name, TurnDegrees(rotation));
  } else {
    const KOVMat4 placed = TurnedPlacement(rotation, savedAt);
    // Between steps the avatar takes the placement directly. At the final revert it does so only
    // in a controller scene of depth 0, and the matrix is also left in the shared slot for a later
    // turning step.
    if (switching) {
      avatar->UpdateTransform(&placed);
    } else {
      auto* ctrl = dynamic_cast<TUISceneCtrl*>(&scene);
      if (ctrl != nullptr && ctrl->m_depthValue == 0.0f) avatar->UpdateTransform(&placed);
      SharedAvatarMatrix() = placed;
    }
  }
  scene.LockActorZRotate = kept;
}

}  // namespace KOV_CLIENT
