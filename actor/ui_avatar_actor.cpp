/*
 * Builds a UI scene's dancing avatar, floats and picks it, and turns camera records into
 * listeners. The constructor creates the entity first, because the effects, texts and facial
 * controls are made from it. Two positions run side by side: m_basePosition, which callers set and
 * read, and the actor's own, which Update overwrites with the lifted height while an owner scene
 * is set. A camera record is filtered by the side and pair read from the action name before it
 * becomes a listener.
 */
#include "actor/ui_avatar_actor.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "actor/action_period_control.h"
#include "actor/action_period_listener_factory.h"
#include "actor/change_reset_control.h"
#include "actor/face_action_control.h"
#include "actor/pick_ray.h"
#include "actor/ui_actor_controller.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "engine/skeleton.h"
#include "host/host_ui.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/eye_blink_control.h"
#include "scene/owned_control.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {
namespace {

constexpr float kNoPickDistance = 100000000.0f;
constexpr int kMaxRayHits = 10;

// side scales only the shift: a sideShift of 0.5 becomes -0.5 for a first dancer, 0.5 for a second
// and 0 for an action name with neither token.
ActionControlHumanUICameraAnimationDataItem CameraItem(const ZARO::ActionPeriodUICameraAnimationItem& from,
                                                       float side) {
  ActionControlHumanUICameraAnimationDataItem item;
  item.beginTime = from.begin;
  item.endTime = from.end;
  item.cameraName = from.cameraName;
  item.cameraOffset = from.cameraOffset;
  item.actorOffset = from.actorOffset;
  item.lockSceneInput = from.lockSceneInput;
  item.sideShift = side * from.sideShift;
  item.skipFraming = from.skipFraming;
  item.followActor = from.followActor;
  item.resetScale = from.resetScale;
  item.keepFovRatio = from.keepFovRatio;
  item.aspectRatio = from.aspectRatio;
  return item;
}

// -1 for a first dancer ("_z"), 1 for a second ("_b"), 0 for neither.
int SideOfActionName(const std::string& name) {
  if (actionNameHasToken(name, "_z", "_")) return -1;
  if (actionNameHasToken(name, "_b", "_")) return 1;
  return 0;
}

bool Contains(const std::string& name, const char* text) { return name.find(text) != std::string::npos; }

// Of a pair action: whether the partner (a) and the dancer (b) are female.
void PairOfActionName(const std::string& name, int& a, int& b) {
  a = 0;
  b = 0;
  // These are substring tests and later ones win. "x_mf_z_f" gives a = 0, b = 1; "x_mf" gives a =
  // 1, b = 0; a name with none of the patterns stays at 0, 0, the same as "_mm".
  if (Contains(name, "_mf")) {
    if (Contains(name, "_z_f")) {
      b = 1;
    } else {
      a = 1;
    }
  }
  for (const char* both : {"_ff", "_f1f", "_f2f", "_f3f"})
    if (Contains(name, both)) {
      a = 1;
      b = 1;
    }
  if (Contains(name, "_mm")) {
    a = 0;
    b = 0;
  }
}

}  // namespace

TUIAvatarActorEx::TUIAvatarActorEx(ActorManager* owner, const char* name, const AvatarActorDesc& desc, HostUI* hostUI,
                                   I_Entity_Cache_Pool* cachePool, IWellknown* actionDataSource, bool boxPick)
    : CHumanActorEx(owner, name, actionDataSource),
      m_desc(desc),
      m_hostUI(hostUI),
      m_cachePool(cachePool),
      m_boxPick(boxPick) {
  CGraphicsResMng* graphics = owner != nullptr ? owner->GetGraphicsResMng() : nullptr;
  CEntityFactory* factory = graphics != nullptr ? graphics->GetEntityFactory() : nullptr;
  IEngineRelease* release = hostUI != nullptr ? hostUI->GetEngineRelease() : nullptr;
  const int engineOwner = release != nullptr ? release->GetEngineOwner() : 0;
  // Each lookup above yields null when its source is null, so a missing owner or factory leaves
  // the avatar without an entity; the controls below are still created.
  AvatarEntity* entity =
      factory != nullptr ? factory->CreateAvatarEntity(desc.sex != 0, "avatar", engineOwner) : nullptr;
  if (entity != nullptr) {
    // A pooled entity may already hold its model.
    if (entity->GetAvatarModel() != nullptr) entity->AvatarModelSetWord(0);
    setEntity(entity);
  }
  AddOwnedControl(*this, std::make_unique<TUIActorControllerEx>(this, GetName(), hostUI));
  SetVisible(true);
  if (entity != nullptr) {
    IEffectContext* effectContext = hostUI != nullptr ? hostUI->GetEngine() : nullptr;
    // owner needs no check here: entity can only be non-null when owner, graphics and factory
    // were.
    m_dancerEffects = new DancerEffectsMng(owner->GetScene(), graphics, entity, effectContext, desc.sex, cachePool);
    m_dancerTexts = new DancerTextMng(graphics, entity, hostUI, desc.sex);
  }
  auto eyeBlink = std::make_unique<AvatarEyeBlinkControl>(this, entity);
  m_eyeBlink = eyeBlink.get();
  AddOwnedControl(*this, std::move(eyeBlink));
  // Detached until setFaceAction attaches it: ours until then.
  m_faceActionControl = std::make_unique<CAvatarFaceActionControl>(entity, this).release();
  AddOwnedControl(*this, std::make_unique<CActionPeriodControl>(this, kActionPeriodControlName));
  AddOwnedControl(*this, std::make_unique<CActorChangeResetControl>(this, kActorChangeResetControlName));
  if (entity != nullptr) entity->SetHighLight(true);
  m_female = desc.sex == 0;
  m_ownerScene = nullptr;
  // The qualified call matters: this class's own GetPosition would only answer m_basePosition,
  // which is what is being filled.
  Actor::GetPosition(&m_basePosition);
}

TUIAvatarActorEx::~TUIAvatarActorEx() {
  // m_eyeBlinkOn doubles as the ownership mark: true means the actor's controls hold the object,
  // and deleting it here as well would free it twice.
  if (!m_eyeBlinkOn) delete m_eyeBlink;
  m_eyeBlink = nullptr;
  if (!isFaceActionOn() && m_faceActionControl != nullptr) {
    delete m_faceActionControl;
    m_faceActionControl = nullptr;
  }
}

void TUIAvatarActorEx::Update(float elapsedMs) {
  if (m_ownerScene != nullptr) {
    const std::int32_t progress = getLiftProgress();
    KOVVec3 lifted = m_basePosition;
    // Starts from the base each frame, so the lift does not add up. Halfway through kLiftMs the
    // height added is 0.035; from kLiftMs on it stays at 0.07.
    lifted.z += progress < kLiftMs ? kAvatarLiftHeight * static_cast<float>(progress) / kLiftMs : kAvatarLiftHeight;
    // Bypasses the override, which would store the lifted height as the new base and raise the
    // avatar further every frame.
    Actor::SetPosition(&lifted);
  }
  CHumanActorEx::Update(elapsedMs);
}

void TUIAvatarActorEx::GetPosition(KOVVec3* out) { *out = m_basePosition; }

void TUIAvatarActorEx::SetPosition(const KOVVec3* position) {
  Actor::SetPosition(position);
  m_basePosition = *position;
}

const KOVMat4* TUIAvatarActorEx::GetWorldMatrix() {
  KOVVec3 scale;
  GetScale(&scale);
  // Takes only the rotation from the actor's matrix, because Update may have given the actor a
  // lifted position.
  m_location = KOVMat4::Compose(scale, Actor::GetWorldMatrix()->GetRotation(), m_basePosition);
  return &m_location;
}

void TUIAvatarActorEx::UpdateTransform(const KOVMat4* matrix) {
  CHumanActorEx::UpdateTransform(matrix);
  KOVVec3 scale;
  KOVVec4 rotation;
  matrix->Decompose(scale, rotation, m_basePosition);
}

void TUIAvatarActorEx::setEyeBlinkEnabled(bool on) {
  // Tested only for on, so blinking can still be switched off in face-action mode.
  if (on && isFaceActionMode()) return;
  if (on == m_eyeBlinkOn) return;
  if (on) {
    m_eyeBlink->setActor(this);
    AddControl(m_eyeBlink);
  } else {
    ZARO::ISkeletonModel* model = getEntity() != nullptr ? getEntity()->GetSkeletonModel() : nullptr;
    if (ZARO::IActionChannel* channel = model != nullptr ? model->GetChannel(1) : nullptr)
      channel->PlayAction("", false);
    RemoveControl(m_eyeBlink);
  }
  m_eyeBlinkOn = on;
}

std::unique_ptr<CHumanActorEx> TUIAvatarActorEx::newCopyActor(std::string name) {
  // The copy runs the full constructor and builds its own entity and controls. The owner scene,
  // base position and eye-blink switch are not carried over, so it does not float until
  // setOwnerScene is called.
  auto copy = std::make_unique<TUIAvatarActorEx>(GetActorManager(), name.c_str(), m_desc, m_hostUI, m_cachePool,
                                                 getActionDataSource(), m_boxPick);
  copy->setCustomTextManager(getCustomTextManager());
  return copy;
}

void TUIAvatarActorEx::handleUICameraAnimationEvent(const std::string& actionName,
                                                    ZARO::ActionPeriodBaseEventInfo* record) {
  const auto* camera = dynamic_cast<const ZARO::ActionPeriodUICameraAnimationEventInfo*>(record);
  if (camera == nullptr) return;
  ActionControlHumanUICameraAnimationData data;
  data.kind = action_period_kind::kUICameraAnimation;
  data.actionName = actionName;
  data.scene = m_ownerScene;
  const int side = SideOfActionName(actionName);
  const int female = m_female ? 1 : 0;
  if (camera->mode == ZARO::ActionPeriodUICameraAnimationEventInfo::kPairMode) {
    int a = 0, b = 0;
    PairOfActionName(actionName, a, b);
    // All conditions must hold, so only a first dancer whose sex agrees with the name gets items.
    // For "x_mf_z_f" with side -1, a female avatar takes items with selfFemale 1 and partnerFemale
    // 0; a male avatar takes none.
    for (const ZARO::ActionPeriodUICameraAnimationItem& item : camera->items)
      if (item.selfFemale == b && item.partnerFemale == a && side == -1 && item.selfFemale == female)
        data.items.push_back(CameraItem(item, static_cast<float>(side)));
  } else {
    // A filter of -1 accepts everyone. Side -1 and side 0 both become 0 through std::max, so only
    // a second dancer matches a sideFilter of 1.
    for (const ZARO::ActionPeriodUICameraAnimationItem& item : camera->items)
      if ((item.sexFilter == -1 || item.sexFilter == female) &&
          (item.sideFilter == -1 || item.sideFilter == std::max(side, 0)))
        data.items.push_back(CameraItem(item, static_cast<float>(side)));
  }
  CActionPeriodEventListenerFactory factory(this);
  addActionPeriodListener(factory.createListener(&data));
}

bool TUIAvatarActorEx::pickAtScreenPoint(std::int32_t width, std::int32_t height, const std::int32_t* point,
                                         float* outDistance, const float* view) {
  // PickByRay is handed height before width, the reverse of this method's own order; the model's
  // hits are not tested in this mode.
  if (m_boxPick) return PickByRay(point[0], point[1], height, width, outDistance, view);
  KOVVec3 origin{0, 0, 0}, direction{0, 0, 0};
  MakePickRay(GetActorManager(), point[0], point[1], height, view, &origin, &direction);
  ZARO::RayHit hits[kMaxRayHits];
  const int count = getEntity() != nullptr ? getEntity()->RayHitTest(&origin, &direction, hits) : 0;
  *outDistance = kNoPickDistance;
  for (int i = 0; i < count; ++i) {
    const float dx = hits[i].point[0] - origin.x, dy = hits[i].point[1] - origin.y, dz = hits[i].point[2] - origin.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    // The first hit replaces the no-hit value whatever its size, later ones only when nearer: hits
    // 3 and 2 units away give 9, then 4.
    if (i == 0 || squared < *outDistance) *outDistance = squared;
  }
  return count > 0;
}

void TUIAvatarActorEx::showTalkBubbleAtHead(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
// Forwards to the virtual drawTalkBubble, so an override of that one is reached from here too; the
// first argument is dropped.
void TUIAvatarActorEx::updateTalkBubble(std::int32_t, std::int32_t b, float c) { drawTalkBubble(b, c); }
void TUIAvatarActorEx::setTalkText(const char*) {}
void TUIAvatarActorEx::clearTalkBubble() {}
void TUIAvatarActorEx::setTalkBubbleFont(std::int32_t, std::string, std::string) {}
void TUIAvatarActorEx::setTalkBubbleStyle(const void*) {}
void TUIAvatarActorEx::setTalkBubbleRichText(const char*) {}
void TUIAvatarActorEx::setTalkBubbleText(const char*) {}
void TUIAvatarActorEx::drawTalkBubble(std::int32_t, float) {}
void TUIAvatarActorEx::drawHeadOverlay(const KOVVec3&, const KOVVec3&, HostUI*, ZARO::IRenderer*) {}
void TUIAvatarActorEx::drawOverlay(CRenderSystem*, ZARO::IScene*, float) {}

}  // namespace KOV_CLIENT
