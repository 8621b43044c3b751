// The scene's actors: adding them, their actions and effects, seat actions,
// turning and tilting, the chair, and the controller signals passed on.
//
// Matrices apply their right factor first (core/math/mat4.h). Rz and Rx
// turn by an angle in degrees as the stored scene transforms always have:
// the transpose of the quaternion's matrix, so that a turn by a adds a to
// the angle that QuatToEulerDegrees reports for that axis.
#include "ui_scene/tui_scene.h"

#include <cmath>

#include "actor/action_script_helper.h"
#include "actor/chair_actor.h"
#include "actor/chr_actor.h"
#include "actor/ui_actor_controller.h"
#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "actor/ui_pet_controller.h"
#include "core/log/log.h"
#include "core/math/angles.h"
#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "core/signal/slot.h"
#include "host/host_ui.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "platform/client_frame/avatar/entity_cache_pool/entity_cache_pool.h"
#include "scene/actor_manager.h"
#include "ui_scene/action_ext_proxy.h"

namespace KOV_CLIENT {
namespace {

// The height above an actor's feet that it tilts about.
constexpr float kTiltPivotHeight = 1.6f;
// The tilt's bounds on the third Euler angle, in degrees.
constexpr float kTiltMin = -25.0f;
constexpr float kTiltMax = 45.0f;

// The offsets sit in elements 3, 7 and 11, the last column of a row-major matrix. ReanchorAvatar
// reads the root bone's position from the same three elements.
KOVMat4 Translation(float x, float y, float z) {
  KOVMat4 out = identity_mat4();
  out.m[3] = x;
  out.m[7] = y;
  out.m[11] = z;
  return out;
}

// The upper 3x3 the transpose of q's matrix, the rest the identity's.
KOVMat4 TransposedRotation(const KOVVec4& q) { return Mat4FromTransposed3(QuatToMat3(q)); }

// A rotation quaternion holds the sine and cosine of half the angle, hence the division by 2: 90
// degrees gives z = w = 0.7071.
KOVMat4 Rz(float degrees) {
  const float half = degrees * kRadiansPerDegree / 2;
  return TransposedRotation({0, 0, std::sin(half), std::cos(half)});
}

KOVMat4 Rx(float degrees) {
  const float half = degrees * kRadiansPerDegree / 2;
  return TransposedRotation({std::sin(half), 0, 0, std::cos(half)});
}

KOVMat4 operator*(const KOVMat4& a, const KOVMat4& b) { return Mat4Multiply(a, b); }

// T(p) . m . T(-p): m about the point p.
KOVMat4 About(const KOVVec3& p, const KOVMat4& m) {
  // The rightmost factor moves p to the origin, m acts there, and the leftmost moves it back, so p
  // itself stays put under a rotation. With p = (1, 0, 0) and m a half turn about Z, the point (2,
  // 0, 0) goes to (1, 0, 0), then (-1, 0, 0), then (0, 0, 0).
  return Translation(p.x, p.y, p.z) * m * Translation(-p.x, -p.y, -p.z);
}

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

// The first text of the list, or "".
std::string FirstOf(const std::vector<std::string>& texts) { return texts.empty() ? std::string() : texts.front(); }

}  // namespace

// Returns null without a manager or a name, or when the manager refuses the actor. The scene keeps
// a single set of avatar placement fields, so adding another avatar overwrites the matrix,
// position and origin that turning and tilting work from.
TUIAvatarActorEx* TUIScene::AddAvatarActor(const char* name, bool flag, const KOVVec3& position) {
  if (m_pAvatarMgr == nullptr || name == nullptr) return nullptr;
  AvatarActorDesc options;
  options.sex = flag ? 1 : 0;
  HostUI* host = GetHostUI();
  IEngineObject* engine = host != nullptr ? host->GetEngine() : nullptr;
  // A missing host or engine ends as a null pool here, because dynamic_cast passes null through,
  // and the actor is still built.
  auto* cachePool = dynamic_cast<CEntityCachePool*>(engine != nullptr ? engine->GetFrameObject() : nullptr);
  auto* avatar = new TUIAvatarActorEx(m_pAvatarMgr, name, options, host, cachePool,
                                      host != nullptr ? host->HostUICall15() : nullptr, false);
  avatar->setOwnerScene(this);
  // The manager refuses a second actor of a name: nobody else would free this one.
  if (!m_pAvatarMgr->AddActor(avatar)) {
    delete avatar;
    return nullptr;
  }
  avatar->SetPosition(&position);
  avatar->setTransitionMode(0, false);
  // This matrix starts as a bare translation. It gathers turns and tilts later, while the actor's
  // scale and the root pivot are applied to copies of it.
  m_avatarMatrix = Translation(position.x, position.y, position.z);
  if (m_fixSeatMode) avatar->setModelValuePair(0, 0);
  m_avatarPos = position;
  // Read after SetPosition, so the saved origin is that of the placed actor.
  m_avatarOriginMatrix = *avatar->GetWorldMatrix();
  // The controller is looked up under the actor's own name. Without one the avatar is still added,
  // but OnAvatarIdle and OnAvatarAction are not connected for it.
  if (TUIActorControllerEx* controller = avatar->getActorController(name)) {
    CSlot<kBackToIdleSignal, TUIScene>::Connect(*controller, this, &TUIScene::OnAvatarIdle);
    CSlot<kActionStartedSignal, TUIScene>::Connect(*controller, this, &TUIScene::OnAvatarAction);
  }
  avatar->setCustomTextManager(m_pCustomTextMgr);
  return avatar;
}

// Follows the same refuse-and-delete rule as AddAvatarActor, but keeps no working matrix for the
// pet: TurnActor and TiltActor start from the pet's current world matrix. The stored position
// serves as the tilt pivot in seat mode.
TUIPetActorEx* TUIScene::AddPetActor(const char* name, bool flag, const KOVVec3& position) {
  if (m_pPetMgr == nullptr || name == nullptr) return nullptr;
  auto* pet = new TUIPetActorEx(m_pPetMgr, name, !flag, GetHostUI(), m_pPetMgr->GetSharedValue());
  if (!m_pPetMgr->AddActor(pet)) {
    delete pet;
    return nullptr;
  }
  pet->SetPosition(&position);
  pet->setTransitionMode(0, false);
  m_petPos = position;
  m_petOriginMatrix = *pet->GetWorldMatrix();
  return pet;
}

// The manager holds more than one kind of actor, chairs included, so callers cast the result to
// the type they need. A null result passes through dynamic_cast as null, which lets them test once
// after the cast.
Actor* TUIScene::FindAvatarActor(const char* name) {
  return m_pAvatarMgr != nullptr && name != nullptr ? m_pAvatarMgr->FindActor(name) : nullptr;
}

Actor* TUIScene::FindChairActor() {
  return m_pAvatarMgr != nullptr ? m_pAvatarMgr->FindActorByPattern("chair") : nullptr;
}

void TUIScene::PlayAvatarAction(const char* name, const char* action, bool a, bool b) {
  auto* avatar = dynamic_cast<TUIAvatarActorEx*>(FindAvatarActor(name));
  if (avatar == nullptr) return;
  if (TUIActorControllerEx* controller = avatar->getActorController(avatar->GetName().c_str())) {
    // The two flags change places here: b is the controller's second argument and a its third.
    controller->playAction(action, b, a);
    m_longFrameGuard = 2;
    // A new action can move the root bone, about which a seated avatar's placement is built, so
    // the pivot is read again.
    if (m_fixSeatMode) ReanchorAvatar(avatar);
  }
  avatar->refreshEntity();
}

// Measures the root bone with the avatar unplaced, then places the avatar about it. The first
// transform must hold nothing but scale, or the bone's position would include the last placement.
// While m_avatarMatrix is a pure translation the pivot has no effect, since translations commute;
// it starts to matter once a turn or tilt is in the matrix.
void TUIScene::ReanchorAvatar(TUIAvatarActorEx* avatar) {
  avatar->Update(0.01f);
  KOVMat4 own = identity_mat4();
  ApplyActorScale(own, avatar);
  avatar->UpdateTransform(&own);
  avatar->Update(0);
  // Without a root bone the avatar keeps turning about the last pivot.
  if (const KOVMat4* root = avatar->getRootBoneMatrix())
    m_rootPivot = {root->m[3], root->m[7], root->m[11], root->m[15]};
  KOVMat4 placed = About({m_rootPivot.x, m_rootPivot.y, 0}, m_avatarMatrix);
  ApplyActorScale(placed, avatar);
  avatar->UpdateTransform(&placed);
  avatar->Update(0);
}

// Avatars take the idle action through their controller, while a CChrActor plays it directly. The
// new name is stored before refreshAction, so the refresh runs with it in place. An unknown actor
// or a null action changes nothing.
void TUIScene::SetAvatarIdleAction(const char* name, const char* action) {
  Actor* actor = FindAvatarActor(name);
  if (action == nullptr) return;
  if (auto* avatar = dynamic_cast<TUIAvatarActorEx*>(actor)) {
    TUIActorControllerEx* controller = avatar->getActorController(avatar->GetName().c_str());
    if (controller == nullptr) return;
    controller->idleAction = action;
    controller->refreshAction(0, nullptr);
    if (m_fixSeatMode) ReanchorAvatar(avatar);
  } else if (auto* chr = dynamic_cast<CChrActor*>(actor)) {
    chr->playAction(0, action, false, true, true);
  }
}

void TUIScene::SetPetIdleAction(const char* name, const char* action) {
  auto* pet = dynamic_cast<TUIPetActorEx*>(FindPetActor(name));
  if (pet == nullptr || action == nullptr) return;
  pet->getController()->idleAction = action;
  pet->refreshEntity();
}

// These effects are added with a null group, whereas StartSeatAction files its effect under
// kSeatEffectGroup so that the next seat action can replace it.
void TUIScene::AddAvatarEffects(const char* name, const std::vector<std::string>& files) {
  auto* avatar = dynamic_cast<TUIAvatarActorEx*>(FindAvatarActor(name));
  DancerEffectsMng* effects = avatar != nullptr ? avatar->getDancerEffects() : nullptr;
  if (effects == nullptr) return;
  for (const std::string& file : files)
    effects->addEffect(file.c_str(), nullptr, -1.0f, 0, 0, 0, nullptr, false, true, true, true, 1, 1, 1);
}

// Starts the action at once and restarts the elapsed count from 0. An empty name, an empty action
// or a period of 0 or less is refused before any field changes, so what was playing goes on. Of
// the effects, the first alone is used.
void TUIScene::PlaySeatAction(const char* actor, const char* action, std::int32_t periodMs,
                              const std::vector<std::string>& effects) {
  if (!Given(actor) || !Given(action) || periodMs <= 0) return;
  m_seatElapsed = 0;
  m_seatActorName = actor;
  m_seatAction = action;
  m_seatPeriod = periodMs;
  m_seatEffect = FirstOf(effects);
  StartSeatAction(m_seatAction, m_seatPeriod, m_seatEffect);
}

// Stores the action without starting it: the elapsed count, the current action and its effect stay
// as they are. The input checks match those of PlaySeatAction.
void TUIScene::SetNextSeatAction(const char* actor, const char* action, std::int32_t periodMs,
                                 const std::vector<std::string>& effects) {
  if (!Given(actor) || !Given(action) || periodMs <= 0) return;
  m_nextSeatAction = action;
  m_nextSeatPeriod = periodMs;
  m_nextSeatEffect = FirstOf(effects);
}

void TUIScene::StartSeatAction(const std::string& action, std::int32_t periodMs, const std::string& effect) {
  if (action.empty()) return;
  auto* actor = dynamic_cast<CChrActor*>(FindAvatarActor(m_seatActorName.c_str()));
  if (actor == nullptr) return;
  actor->playAction(0, action.c_str(), false, true, true);
  // The current action and period are recorded once the actor is found and told to play, so a
  // failed lookup leaves the previous record standing.
  m_curSeatPeriod = periodMs;
  m_curSeatAction = action;
  DancerEffectsMng* effects = actor->getDancerEffects();
  if (effects == nullptr) return;
  // The old effect goes before the new one is added, so seat effects don't pile up over successive
  // actions. An action with an empty effect just clears the old one.
  effects->removeEffectGroup(kSeatEffectGroup);
  if (!effect.empty())
    effects->addEffect(effect.c_str(), kSeatEffectGroup, -1.0f, 0, 0, 0, nullptr, false, false, true, true, 1, 1, 1);
}

void TUIScene::UpdateActorPlacement(const char* name, float degrees) {
  if (LockActorZRotate) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[FIXSEAT]绕Z轴旋转LockActorZRotate, name = ",
                                             name != nullptr ? name : "");
    return;
  }
  Actor* actor = FindAvatarActor(name);
  if (actor == nullptr) return;
  // The origin has to be saved before TurnActor changes the matrix. TiltAvatar shares this flag,
  // so whichever of the two moves the avatar first records it, and later moves leave it alone.
  if (m_saveAvatarOrigin) {
    m_avatarOriginMatrix = *actor->GetWorldMatrix();
    m_saveAvatarOrigin = false;
  }
  TurnActor(actor, degrees);
}

void TUIScene::TurnPet(const char* name, float degrees) {
  if (LockActorZRotate) return;
  Actor* pet = FindPetActor(name);
  if (pet == nullptr) return;
  if (m_savePetOrigin) {
    m_petOriginMatrix = *pet->GetWorldMatrix();
    m_savePetOrigin = false;
  }
  TurnActor(pet, degrees);
}

// Chooses the point to turn about by mode and actor type. A turn multiplied on the right acts in
// the actor's own frame; one on the left acts in the scene's frame. The seated and chair cases add
// the turn to m_avatarMatrix, the rest to the actor's current world matrix.
void TUIScene::TurnActor(Actor* actor, float degrees) {
  const bool scaled = dynamic_cast<TUIAvatarActorEx*>(actor) != nullptr;
  KOVMat4 placed;
  if (m_fixSeatMode && dynamic_cast<CHumanActorEx*>(actor) != nullptr) {
    // Offsets within 0.001 of zero count as none, and the avatar then turns about its own origin.
    if (m_fixSeatSideOffset > -0.001f && m_fixSeatSideOffset < 0.001f) {
      m_avatarMatrix = m_avatarMatrix * Rz(degrees);
    } else {
      // The pivot is fixed in the scene: an avatar stored at x = 1.0 with a side offset of 0.3
      // turns about x = 0.7. That is why the turn is the left factor here.
      const KOVVec3 pivot{m_avatarPos.x - m_fixSeatSideOffset, m_avatarPos.y + 0.9f, m_avatarPos.z};
      m_avatarMatrix = About(pivot, Rz(degrees)) * m_avatarMatrix;
    }
    // The root pivot goes into a copy. Stored back into m_avatarMatrix, it would be applied once
    // more with each further turn.
    placed = About({m_rootPivot.x, m_rootPivot.y, 0}, m_avatarMatrix);
  } else if (dynamic_cast<CTUIDmlActor*>(actor) != nullptr || dynamic_cast<CTUIChairChrActor*>(actor) != nullptr) {
    // This pivot lies in the actor's own frame, so it travels with the actor: an offset of 0.25
    // puts it 0.5 along the actor's Y axis.
    m_avatarMatrix = m_avatarMatrix * About({0, 2 * m_chairSideOffset, 0}, Rz(degrees));
    placed = m_avatarMatrix;
  } else {
    placed = *actor->GetWorldMatrix() * Rz(degrees);
  }
  if (scaled) ApplyActorScale(placed, actor);
  actor->UpdateTransform(&placed);
}

void TUIScene::TiltAvatar(const char* name, float degrees) {
  if (m_lockTilt) return;
  Actor* actor = FindAvatarActor(name);
  if (actor == nullptr) return;
  if (m_saveAvatarOrigin) {
    m_avatarOriginMatrix = *actor->GetWorldMatrix();
    m_saveAvatarOrigin = false;
  }
  TiltActor(actor, degrees);
}

void TUIScene::TiltPet(const char* name, float degrees) {
  if (m_lockTilt) return;
  Actor* pet = FindPetActor(name);
  if (pet == nullptr) return;
  if (m_savePetOrigin) {
    m_petOriginMatrix = *pet->GetWorldMatrix();
    m_savePetOrigin = false;
  }
  TiltActor(pet, degrees);
}

// Tilts by a step, or leaves the actor as it is when the step would pass a bound. In seat mode
// just human and pet actors tilt; outside it any actor does.
void TUIScene::TiltActor(Actor* actor, float degrees) {
  const bool seatedAvatar = m_fixSeatMode && dynamic_cast<CHumanActorEx*>(actor) != nullptr;
  const bool seatedPet = m_fixSeatMode && dynamic_cast<CCommonPetActorEx*>(actor) != nullptr;
  if (m_fixSeatMode && !seatedAvatar && !seatedPet) return;
  const KOVMat4 base = seatedAvatar ? m_avatarMatrix : *actor->GetWorldMatrix();
  const float tilt = QuatToEulerDegrees(base.GetRotation()).z + degrees;
  // The whole step is refused, not cut short: at 40 degrees a step of 10 would give 50, so the
  // actor stays at 40. Reaching exactly -25 or 45 is allowed.
  if (tilt < kTiltMin || tilt > kTiltMax) return;
  // Seated actors use the position stored when they were added; otherwise the actor's present
  // position is read below.
  KOVVec3 pivot = seatedAvatar ? m_avatarPos : seatedPet ? m_petPos : KOVVec3{};
  if (!m_fixSeatMode) actor->GetPosition(&pivot);
  pivot.z += kTiltPivotHeight;
  const KOVMat4 tilted = About(pivot, Rx(degrees)) * base;
  KOVMat4 placed = tilted;
  if (seatedAvatar) {
    // Stored before the root pivot and scale are applied, so the next turn or tilt starts from a
    // matrix without them.
    m_avatarMatrix = tilted;
    placed = About({m_rootPivot.x, m_rootPivot.y, 0}, tilted);
  }
  if (dynamic_cast<TUIAvatarActorEx*>(actor) != nullptr) ApplyActorScale(placed, actor);
  actor->UpdateTransform(&placed);
}

// Replaces the matrix's scale with the actor's instead of multiplying by it, so repeated calls
// don't compound: a matrix scaled by 2 and an actor scale of 1.5 give 1.5, not 3. Rotation and
// translation are kept.
void TUIScene::ApplyActorScale(KOVMat4& matrix, Actor* actor) {
  if (actor == nullptr) return;
  KOVVec3 scale, translation;
  KOVVec4 rotation;
  matrix.Decompose(scale, rotation, translation);
  actor->GetScale(&scale);
  matrix = KOVMat4::Compose(scale, rotation, translation);
}

// Stops the action script before any actor is deleted, then removes the chair and the sitters
// recorded by name. A sitter that is no longer found is skipped, and the list is emptied either
// way.
void TUIScene::RemoveChair() {
  Actor* chair = FindAvatarActor("chair");
  m_curSeatAction.clear();
  if (m_pActionScriptHelper != nullptr) m_pActionScriptHelper->stopRunning();
  if (chair != nullptr) {
    // A found chair implies a manager, since FindAvatarActor returns null without one. The actor
    // leaves the manager before it is deleted, so no dead pointer stays there.
    m_pAvatarMgr->RemoveActor(chair);
    delete chair;
  }
  for (const std::string& name : m_chairSitters)
    if (Actor* sitter = FindAvatarActor(name.c_str())) {
      m_pAvatarMgr->RemoveActor(sitter);
      delete sitter;
    }
  m_chairSitters.clear();
}

void TUIScene::OnAvatarIdle(const char* name) { emit_signal_536896100(*this, name); }

// Gradients need the actor and the action, while the signal also needs a previous action. With an
// empty previous, the gradients are added and no signal goes out.
void TUIScene::OnAvatarAction(const char* previous, const char* name, const char* action) {
  if (Given(name) && Given(action)) AddActionGradients(name, action);
  if (Given(previous) && Given(name) && Given(action)) emit_signal_536896244(*this, previous, name, action);
}

}  // namespace KOV_CLIENT
