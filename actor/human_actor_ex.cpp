#include "actor/human_actor_ex.h"

#include <algorithm>
#include <cstring>

#include "actor/action_period_control.h"
#include "actor/action_period_listener.h"
#include "actor/action_period_listener_factory.h"
#include "actor/change_reset_control.h"
#include "actor/custom_text_manager.h"
#include "actor/face_action_control.h"
#include "core/log/log.h"
#include "core/math/saturate.h"
#include "download/actor_download_helper.h"
#include "engine/skeleton.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"

namespace KOV_CLIENT {

namespace {

// An accessory's entity that nothing took: back to the factory that made it.
void ReleaseUnattached(C3DEntity* entity) {
  CEntityFactory* factory = CEntityFactory::Instance(nullptr);
  if (factory != nullptr) {
    factory->ReleaseEntity(entity);
  } else {
    delete entity;
  }
}

// The paired poses of the player card: they start without blending out of
// the previous action.
constexpr const char* kPairedPoses[] = {
    "playercard_c24916_jiaohu_stand_mm_z_m", "playercard_c24916_jiaohu_stand_mm_b_m",
    "playercard_c24916_jiaohu_stand_mf_z_m", "playercard_c24916_jiaohu_stand_mf_b_f",
    "playercard_c24916_jiaohu_stand_mf_z_f", "playercard_c24916_jiaohu_stand_mf_b_m",
    "playercard_c24916_jiaohu_stand_ff_z_f", "playercard_c24916_jiaohu_stand_ff_b_f",
};

// The body parts a copy takes over beside the base values of position 0.
constexpr int kCopiedBodyParts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 55, 56};

// Dissolve modes: the copy fades out, the actor fades in, the actor ends.
constexpr int kDissolveCopy = 0;
constexpr int kDissolveOwn = 1;
constexpr int kDissolveEnd = 2;

CActionPeriodControl* PeriodControlOf(Actor& actor) {
  return dynamic_cast<CActionPeriodControl*>(actor.FindControl(kActionPeriodControlName));
}

CActorChangeResetControl* ResetControlOf(Actor& actor) {
  return dynamic_cast<CActorChangeResetControl*>(actor.FindControl(kActorChangeResetControlName));
}

// Positions 4 and 7 also dissolve the parts drawn with them (kinds 10, 11).
void ApplyPartDissolves(CHumanActorEx& actor, const DissolveParts& parts, int mode, const DissolveValues& values) {
  for (const auto& [position, name] : parts) {
    if (position == 4) actor.setDissolve(10, mode, values);
    if (position == 7) actor.setDissolve(11, mode, values);
    actor.setDissolve(position, mode, values);
  }
}

// Every listener of the control in kind order, by index: a visit may add or
// remove listeners, which ends or shortens the walk but never breaks it.
template <class Visit>
void ForEachPeriodListener(CActionPeriodControl* control, Visit&& visit) {
  if (control == nullptr) return;
  for (std::size_t i = 0; i < control->listeners().size(); ++i) visit(control->listeners()[i].second);
}

}  // namespace

bool periodKeyFromActionName(const std::string& name, std::string& key, std::string& nameCopy) {
  nameCopy = name;
  key.clear();
  if (name.rfind("period", 0) != 0) return false;
  const std::size_t underscore = name.find('_');
  if (underscore != std::string::npos && underscore > 6) key = name.substr(6, underscore - 6);
  return true;
}

CHumanActorEx::CHumanActorEx(ActorManager* owner, const char* name, IWellknown* actionDataSource)
    : CSkeletonActorEx(owner, name),
      m_actionDataSource(actionDataSource),
      m_downloads(ActorDownloadHelper::Create()),
      m_resetFactory(new CActorChangeResetListenerFactory()) {
  if (m_downloads != nullptr) m_downloads->SetActor(this);
}

CHumanActorEx::~CHumanActorEx() {
  // The listeners go while the actor is still whole: a playing music
  // listener stops its sound through the actor's model as it goes, which
  // the actor's base, deleting its controls, could no longer reach.
  if (IActorControl* periods = FindControl(kActionPeriodControlName)) {
    RemoveControl(periods);
    delete periods;
  }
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
  for (auto& [name, param] : m_eventParams) delete param;
  m_eventParams.clear();
  delete m_resetFactory;
  m_resetFactory = nullptr;
  if (m_customTextManager != nullptr) {
    for (const auto& [key, shown] : m_shownCustomTexts) {
      if (!shown) continue;
      m_customTextManager->RemoveActorWnd(GetName(), static_cast<std::int32_t>(key));
      m_customTextManager->RemoveActorText(GetName(), static_cast<std::int32_t>(key));
    }
  }
}

AvatarEntity* CHumanActorEx::getAvatarEntity() const {
  if (m_avatarCastFrom != m_entity) {
    m_avatarEntity = dynamic_cast<AvatarEntity*>(m_entity);
    m_avatarCastFrom = m_entity;
  }
  return m_avatarEntity;
}

// ---- Actor ----

void CHumanActorEx::Update(float elapsedMs) {
  CSkeletonActorEx::Update(elapsedMs);
  if (m_liftWanted) {
    if (m_liftProgress < kLiftMs)
      m_liftProgress = std::min(kLiftMs, TruncateToInt32(static_cast<double>(m_liftProgress) + elapsedMs));
  } else if (m_liftProgress > 0) {
    m_liftProgress = std::max(0, TruncateToInt32(static_cast<double>(m_liftProgress) - elapsedMs));
  }
  if (m_customTextManager == nullptr) return;
  for (auto it = m_pendingCustomTexts.begin(); it != m_pendingCustomTexts.end();) {
    if (m_customTextManager->ShowActorText(GetName(), it->first, it->second)) {
      m_shownCustomTexts[it->first] = true;
      // The manager owns it now.
      if (const auto adopted = m_adoptedCustomTexts.find(it->first);
          adopted != m_adoptedCustomTexts.end() && adopted->second.get() == it->second)
        adopted->second.release();
      it = m_pendingCustomTexts.erase(it);
    } else {
      ++it;
    }
  }
}

void CHumanActorEx::SetScale(const KOVVec3* scale) {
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
  m_forwardFrameSet = true;
}

bool CHumanActorEx::IsAllEntitiesLoaded(int* notLoadedCount) {
  if (isEntityUnloaded()) return true;
  return (m_downloads == nullptr || m_downloads->CountPendingRequests() == 0) &&
         Actor::IsAllEntitiesLoaded(notLoadedCount);
}

void CHumanActorEx::SetZOffset(float offset) {
  float applied = offset;
  if (CActorChangeScaleResetListener* listener = getScaleResetListener()) {
    listener->setSavedOffset(offset);
    if (listener->isArmed()) applied = offset * listener->currentFactor;
  }
  Actor::SetZOffset(applied);
}

// ---- CSkeletonActorEx ----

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
    if (known) m_liftWanted = lifts && getAvatarState() == 1;
  }
  const bool noBlink = std::strstr(name, "_nb_") != nullptr;
  if (!m_faceActionMode) {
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
      setBlendTimeA(0, 0.0f);
      break;
    }
  }
}

bool CHumanActorEx::askLift(const std::string& actionName, bool* known) {
  *known = false;
  if (m_actionDataSource == nullptr) return false;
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

void CHumanActorEx::addActionPeriodListener(IActionPeriodListener* listener) {
  if (listener == nullptr) return;
  CActionPeriodControl* control = PeriodControlOf(*this);
  if (control == nullptr) {
    delete listener;
    return;
  }
  listener->setAllowed(m_listenerAllowed);
  control->addListener(listener);
}

// ---- the human actor's operations ----

void CHumanActorEx::setBodyPart(int position, std::string_view resource, bool sync) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->ChangeBodyPart(position, resource, sync);
}

void CHumanActorEx::setCosmetic(int index, const char* first, const char* second, bool sync) {
  if (m_copyActor != nullptr) m_copyActor->setCosmetic(index, first, second, sync);
  if (AvatarEntity* avatar = getAvatarEntity())
    avatar->ChangeCosmetic(index, first != nullptr ? first : "", second != nullptr ? second : "", sync);
}

std::vector<std::string> CHumanActorEx::getCosmeticNames() {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->GetCosmeticNames() : std::vector<std::string>();
}

std::vector<std::string> CHumanActorEx::getCosmeticSecondNames() {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->GetCosmeticSecondNames() : std::vector<std::string>();
}

void CHumanActorEx::setBaseValues(const float* four) {
  AvatarEntity* avatar = getAvatarEntity();
  if (avatar != nullptr && four != nullptr) avatar->SetAvatarColor(four);
}

bool CHumanActorEx::getBaseValues(float* four) {
  AvatarEntity* avatar = getAvatarEntity();
  if (avatar == nullptr || four == nullptr) return false;
  avatar->GetAvatarColor(four);
  return true;
}

// The avatar entity keeps no effects of its own under a key: only the
// dancer effects have any to remove.
void CHumanActorEx::removeEffectGroup(std::int32_t key) {
  if (m_dancerEffects != nullptr) m_dancerEffects->removeItemEffectsOfKind(key);
}

void CHumanActorEx::setPartVisible(bool show, int position) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->SetAdornmentPaused(!show, position);
  if (m_copyActor != nullptr) m_copyActor->setPartVisible(show, position);
  m_partHidden[position] = !show;
}

void CHumanActorEx::setPartsVisible(bool show, bool all) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->SetAdornmentsPaused(!show, all);
  if (m_copyActor != nullptr) m_copyActor->setPartsVisible(show, all);
  if (all) {
    for (int position = 0; position < AvatarEntity::kAdornments; ++position) m_partHidden[position] = !show;
  } else {
    m_partHidden[3] = !show;
    m_partHidden[4] = !show;
  }
}

void CHumanActorEx::setAdornment(int position, const char* name, const char* action, bool sync,
                                 const AdornmentOffset* offset) {
  if (m_copyActor != nullptr) m_copyActor->setAdornment(position, name, action, sync, offset);
  AvatarEntity* avatar = getAvatarEntity();
  if (avatar == nullptr) return;
  avatar->ChangeAdornment(position, name, action, sync, offset);
  if (name == nullptr) {
    const BodyPartColorPair plain;
    avatar->SetColorFactors(plain.factorA, 4, plain.factorB, 4, static_cast<float>(position + 12), true);
  }
}

bool CHumanActorEx::getAdornmentInfo(int position, AdornmentOffset* out) {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr && avatar->GetAdornmentOffset(position, out);
}

void CHumanActorEx::setCustomText(std::int32_t key, CustomTextInfo* record) {
  if (getAvatarEntity() != nullptr) m_pendingCustomTexts[key] = record;
}

void CHumanActorEx::setSubPart(int index, const char* name, std::uint32_t code, bool sync,
                               const SubPartColour* colour) {
  if (index < 0 || index >= AvatarEntity::kAdornments) return;
  setAdornment(index, name, nullptr, sync, nullptr);
  SubPartRecord& record = m_subParts[index];
  if (name == nullptr) {
    record = SubPartRecord{};
    return;
  }
  record.code = code;
  record.coloured = colour != nullptr;
  record.colour = colour != nullptr ? *colour : SubPartColour{};
}

bool CHumanActorEx::getSubPartColor(int index, SubPartColour& out) const {
  if (index < 0 || index >= AvatarEntity::kAdornments || !m_subParts[index].coloured) return false;
  out = m_subParts[index].colour;
  return true;
}

std::uint32_t CHumanActorEx::getSubPartCode(int index) const {
  return index >= 0 && index < AvatarEntity::kAdornments ? m_subParts[index].code : 0;
}

void CHumanActorEx::addAccessory(const ZARO::AttachRecord& record, bool sync) {
  CSkeletonModelEntity* entity = getEntity();
  if (entity == nullptr) {
    if (record.entity != nullptr) ReleaseUnattached(record.entity);
    return;
  }
  if (const ZARO::AttachRecord* old = entity->FindAttachment(record.bone_key, record.id)) entity->DetachFromBone(old);
  const ActorAdornmentRecord adornment{&record, nullptr};
  attachAdornment(&adornment, sync ? 1 : 0);
}

void CHumanActorEx::adoptCustomText(std::int32_t key, std::unique_ptr<CustomTextInfo> record) {
  CustomTextInfo* text = record.get();
  m_adoptedCustomTexts[key] = std::move(record);
  setCustomText(key, text);
}

void CHumanActorEx::setPartHidden(bool hidden, int position) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->SetAvatarModelValue(hidden ? 1 : 0, position);
  if (m_copyActor != nullptr) m_copyActor->setPartHidden(hidden, position);
  m_partHidden[position] = hidden;
}

void CHumanActorEx::setEyeBlinkEnabled(bool /*on*/) {}

bool CHumanActorEx::isEyeBlinkEnabled() { return false; }

void CHumanActorEx::setFaceAction(bool on, std::vector<std::string>& partNames, const char* faceName,
                                  std::int32_t duration, std::int32_t interval) {
  if (m_faceActionControl == nullptr) return;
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
    m_faceActionControl->stopFaceAction();
    RemoveControl(m_faceActionControl);
  }
}

void CHumanActorEx::setLodLevel(int level) {
  if (m_entity != nullptr) m_entity->SetLodLevel(level);
  if (m_copyActor != nullptr) m_copyActor->setLodLevel(level);
}

int CHumanActorEx::setDressColor(int key, const char* name, const float* row0, const float* row1, const float* row2,
                                 const float* row3, const float* row4) {
  if (m_copyActor != nullptr) m_copyActor->setDressColor(key, name, row0, row1, row2, row3, row4);
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->SetPartColorMatrix(key, name, row0, row1, row2, row3, row4) : 0;
}

int CHumanActorEx::setPartShade(int key, const char* variable, float x, float y, float z, float w) {
  if (m_copyActor != nullptr) m_copyActor->setPartShade(key, variable, x, y, z, w);
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->SetPartShaderVector(key, variable, x, y, z, w) : 0;
}

void CHumanActorEx::setPartParams(int key, int a, int b, float value) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->SetPartParameter(key, a, b, value);
  if (m_copyActor != nullptr) m_copyActor->setPartParams(key, a, b, value);
}

void CHumanActorEx::clearPartShade(int key, const char* variable) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->RemovePartShaderVector(key, variable);
  if (m_copyActor != nullptr) m_copyActor->clearPartShade(key, variable);
}

void CHumanActorEx::clearDressColor(int key, const char* name) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->RemovePartColorMatrix(key, name);
  if (m_copyActor != nullptr) m_copyActor->clearDressColor(key, name);
}

void CHumanActorEx::setPlacementOverride(int a, int b) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->AvatarModelSetPair(a, b);
}

void CHumanActorEx::clearPlacementOverride() {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->AvatarModelCall();
}

void CHumanActorEx::setDissolve(int kind, int mode, const DissolveValues& values) {
  if (AvatarEntity* avatar = getAvatarEntity()) {
    const float* f = values.first;
    const float* s = values.second;
    avatar->AvatarModelSetVectors(kind, mode, f[0], f[1], f[2], f[3], s[0], s[1], s[2]);
  }
}

void CHumanActorEx::setDissolveProgress(float progress) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->AvatarModelSetFloatA(progress);
}

void CHumanActorEx::beginDissolve(const DissolveValues& values, DissolveParts copyParts, DissolveParts ownParts) {
  if (m_copyActor != nullptr) return;
  m_copyActor = newCopyActor(GetName() + "_copy");
  if (m_copyActor == nullptr) return;
  CHumanActorEx* copy = m_copyActor;

  // The actor's look.
  float base[4];
  if (getBaseValues(base)) copy->setBaseValues(base);
  for (int position : kCopiedBodyParts) copy->setBodyPart(position, getBodyPartName(position), true);
  const float* frame = nullptr;
  int frameCount = 0;
  if (getForwardFrame(&frame, &frameCount)) copy->SetColorParams(frame, frameCount);
  for (const auto& [key, pairs] : copyColorFactors())
    for (const ColorFactorPair& pair : pairs)
      copy->setColorFactor(pair.factorA, 4, pair.factorB, 4, static_cast<float>(key), true);
  for (const auto& [key, records] : copyDressColors())
    for (const auto& [name, r] : records)
      copy->setDressColor(key, r.channel.c_str(), r.rows[0], r.rows[1], r.rows[2], r.rows[3], r.rows[4]);

  // Shown where the actor is.
  copy->SetVisible(true);
  if (CSkeletonModelEntity* entity = copy->getEntity()) entity->SetSelected();
  KOVVec3 position{0, 0, 0};
  GetPosition(&position);
  copy->SetPosition(&position);
  copy->UpdateTransform(GetWorldMatrix());

  // Playing what the actor plays, from the same time and without blending.
  copy->setTransitionMode(0, false);
  copy->setTransitionModeValue(0, getTransitionModeValue(0));
  copy->setBlendTimeA(0, 0.0f);
  copy->setBlendTimeB(0, getBlendTimeB(0));
  copy->playAction(0, getActionName(0), true, true, true);
  copy->seekAction(0, getActionTime(0));

  ActorManager* owner = GetActorManager();
  m_copyInOwner = owner != nullptr && owner->AddActor(copy);

  for (const auto& [part, name] : copyParts) copy->setBodyPart(part, name, true);
  copy->applyActions();
  for (const auto& [part, name] : ownParts) setBodyPart(part, name, true);
  applyActions();

  ApplyPartDissolves(*copy, copyParts, kDissolveCopy, values);
  ApplyPartDissolves(*this, ownParts, kDissolveOwn, values);
}

void CHumanActorEx::updateDissolve(float progress) {
  if (m_copyActor == nullptr) return;
  m_copyActor->setDissolveProgress(progress);
  setDissolveProgress(progress);
  log_pieces("", LogCat::SystemLog, LogLevel::info, 0, 0, "action time; cur = ", getActionTime(0),
             ",copy =", m_copyActor->getActionTime(0));
  log_pieces("", LogCat::SystemLog, LogLevel::info, 0, 0, "action real time; cur = ", getOwnActionTime(0),
             ",copy =", m_copyActor->getOwnActionTime(0));
}

void CHumanActorEx::endDissolve(const DissolveValues& values, DissolveParts parts) {
  if (m_copyActor == nullptr) return;
  ApplyPartDissolves(*this, parts, kDissolveEnd, values);
  if (ActorManager* owner = GetActorManager(); owner != nullptr && m_copyInOwner) owner->RemoveActor(m_copyActor);
  delete m_copyActor;
  m_copyActor = nullptr;
  m_copyInOwner = false;
}

CHumanActorEx* CHumanActorEx::newCopyActor(std::string /*name*/) { return nullptr; }

void CHumanActorEx::setEntityParams(int a, int b, float c, int d) {
  if (m_entity != nullptr) m_entity->SetAvatarModelParam(a, b, c, d);
}

// first-set listeners.
void CHumanActorEx::playDressAction(std::uint32_t part, const std::string& action, float value, std::uint8_t flag) {
  const AvatarEntity* avatar = getAvatarEntity();
  if (ZARO::IAvatarModel* model = avatar != nullptr ? avatar->GetAvatarModel() : nullptr)
    model->PlayDressAction(part, action.c_str(), value, flag);
}

void CHumanActorEx::setRootTransform(const KOVVec3& position, const KOVVec3& direction) {
  const AvatarEntity* avatar = getAvatarEntity();
  if (ZARO::IAvatarModel* model = avatar != nullptr ? avatar->GetAvatarModel() : nullptr)
    model->SetRootTransform(position, direction);
}

void CHumanActorEx::resetRootTransform() {
  const AvatarEntity* avatar = getAvatarEntity();
  if (ZARO::IAvatarModel* model = avatar != nullptr ? avatar->GetAvatarModel() : nullptr) model->ResetRootTransform();
}
// end of first-set listeners

ZARO::ISkeletonModel* CHumanActorEx::getSkeletonModel() {
  return m_entity != nullptr ? m_entity->GetSkeletonModel() : nullptr;
}

bool CHumanActorEx::getForwardFrame(const float** values, int* count) {
  if (!m_forwardFrameSet) return false;
  if (values != nullptr) *values = m_forwardFrame.empty() ? nullptr : m_forwardFrame.data();
  if (count != nullptr) *count = static_cast<int>(m_forwardFrame.size());
  return true;
}

void CHumanActorEx::resetAdornmentTransform(int position, float a, float b, float c, float d, float e, float f) {
  if (AvatarEntity* avatar = getAvatarEntity())
    if (ZARO::IMoveObject* object = avatar->GetAdornmentObject(position))
      ApplyAdornmentOffset(object, a, b, c, d, e, f);
  if (m_copyActor != nullptr) m_copyActor->resetAdornmentTransform(position, a, b, c, d, e, f);
}

bool CHumanActorEx::isActionPeriodHandled(std::int32_t kind) {
  CActionPeriodControl* control = PeriodControlOf(*this);
  IActionPeriodListener* listener = control != nullptr ? control->findListener(kind) : nullptr;
  return listener != nullptr && listener->isHandled();
}

ActionPeriodEventParam* CHumanActorEx::ensureActionPeriodParam(const std::string& name) {
  ActionPeriodEventParam*& param = m_eventParams[name];
  if (param == nullptr) param = new ActionPeriodEventParam();
  return param;
}

void CHumanActorEx::notifyGradientListeners() {
  ForEachPeriodListener(PeriodControlOf(*this), [](IActionPeriodListener* listener) {
    if (listener->getKind() == action_period_kind::kGradient) listener->applyInitial();
  });
}

void CHumanActorEx::beginGradientDissolve(const GradientDissolveBlock* block) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->BeginGradientDissolve(block);
}

void CHumanActorEx::setGradientDissolveValue(float value) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->AvatarModelSetFloatB(value);
}

void CHumanActorEx::setAvatarValue(float value) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->AvatarModelSetFloatC(value);
}

std::int32_t CHumanActorEx::getAvatarState() {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->AvatarModelForward(0, 0, 0) : 0;
}

void CHumanActorEx::setScaleDirect(const KOVVec3* scale) { Actor::SetScale(scale); }

void CHumanActorEx::setHeightOffsetDirect(float offset) { Actor::SetZOffset(offset); }

void CHumanActorEx::createResetListener(std::int32_t kind) {
  if (m_resetFactory == nullptr) return;
  IActorChangeResetListener* listener = m_resetFactory->createListener(kind);
  if (listener == nullptr) return;
  listener->setId(kind);
  addResetListener(listener);
}

void CHumanActorEx::addResetListener(IActorChangeResetListener* listener) {
  if (listener == nullptr) return;
  if (CActorChangeResetControl* control = ResetControlOf(*this)) {
    control->addResetListener(listener);
  } else {
    delete listener;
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
  return dynamic_cast<CActorChangeScaleResetListener*>(getResetListener(CActorChangeScaleResetListener::kKind));
}

void CHumanActorEx::setScaleResetFactor(std::int32_t kind, float factor) {
  CActorChangeScaleResetListener* listener = getScaleResetListener();
  if (listener != nullptr && listener->getId() == kind) listener->currentFactor = factor;
}

void CHumanActorEx::collectActionPeriodEvents(const std::string& actionName) {
  if (m_actionDataSource == nullptr) return;
  const InterfacePtr<IActionLibrary> source(m_actionDataSource);
  if (!source) return;
  const IActionTable* table = source->GetActionTable();
  if (table == nullptr) return;
  std::string key;
  std::string name;
  if (!periodKeyFromActionName(actionName, key, name)) return;
  std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> events;
  table->GetPeriodEvents(key, events);
  for (const auto& [index, record] : events) dispatchActionPeriodEvent(actionName, record);
}

void CHumanActorEx::dispatchActionPeriodEvent(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record) {
  if (record == nullptr) return;
  if (record->getType() == action_period_kind::kUICameraAnimation) {
    handleUICameraAnimationEvent(actionName, record);
    return;
  }
  CActionPeriodEventListenerFactory factory(this);
  addActionPeriodListener(factory.createPeriodControlListener(actionName, record));
}

void CHumanActorEx::handleUICameraAnimationEvent(const std::string& /*actionName*/,
                                                 ZARO::ActionPeriodBaseEventInfo* /*record*/) {}

// ---- non-virtual members ----

std::int32_t CHumanActorEx::getAvatarModelValue(int unused) {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->QueryAvatarModel(unused) : -1;
}

std::string CHumanActorEx::getBodyPartName(int position) {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->GetBodyPartName(position) : std::string();
}

std::map<std::int32_t, std::vector<ColorFactorPair>> CHumanActorEx::copyColorFactors() {
  AvatarEntity* avatar = getAvatarEntity();
  if (avatar == nullptr) return {};
  const auto& sets = avatar->GetColorSets();
  return {sets.begin(), sets.end()};
}

std::map<std::int32_t, std::map<std::string, DressColorRecord>> CHumanActorEx::copyDressColors() {
  AvatarEntity* avatar = getAvatarEntity();
  if (avatar == nullptr) return {};
  const auto& matrices = avatar->GetColorMatrices();
  return {matrices.begin(), matrices.end()};
}

CustomTextInfo* CHumanActorEx::getCustomText(std::int32_t key) const {
  const auto it = m_customTextRecords.find(key);
  return it != m_customTextRecords.end() ? it->second : nullptr;
}

const PlayerFullInfo* CHumanActorEx::findPlayerInfo(std::int32_t key) const {
  const auto it = m_playerInfos.find(key);
  return it != m_playerInfos.end() ? &it->second : nullptr;
}

void CHumanActorEx::setFaceActionMode(bool on) {
  if (on == m_faceActionMode) return;
  m_faceActionMode = on;
  setEyeBlinkEnabled(!on && m_eyeBlinkAllowed);
}

void CHumanActorEx::setActionPeriodsPlaying(bool playing) {
  ForEachPeriodListener(PeriodControlOf(*this),
                        [playing](IActionPeriodListener* listener) { listener->onPlayStateChanged(playing); });
}

void CHumanActorEx::stopActionPeriods() {
  ForEachPeriodListener(PeriodControlOf(*this), [](IActionPeriodListener* listener) { listener->stopHandle(); });
}

// The held items are adornments 3 and 4, drawn at the hands.
void CHumanActorEx::setHeldItemsVisible(bool visible) {
  for (CHumanActorEx* actor = this; actor != nullptr; actor = actor->m_copyActor) {
    AvatarEntity* avatar = actor->getAvatarEntity();
    if (avatar == nullptr || avatar->GetSkeletonModel() == nullptr) continue;
    avatar->SetAdornmentHidden(3, !visible);
    avatar->SetAdornmentHidden(4, !visible);
  }
}

void CHumanActorEx::cancelBodyPartLoad(int position) {
  for (CHumanActorEx* actor = this; actor != nullptr; actor = actor->m_copyActor)
    if (actor->m_entity != nullptr) actor->m_entity->CancelBodyPartLoad(position);
}

void CHumanActorEx::cancelAdornmentLoad(int position) {
  for (CHumanActorEx* actor = this; actor != nullptr; actor = actor->m_copyActor)
    if (actor->m_entity != nullptr) actor->m_entity->CancelAdornmentLoad(position);
}

void CHumanActorEx::setAvatarEntityOption(bool on) {
  for (CHumanActorEx* actor = this; actor != nullptr; actor = actor->m_copyActor) {
    if (AvatarEntity* avatar = actor->getAvatarEntity()) {
      avatar->SetReapplyCosmetics(on);
      return;
    }
  }
}

void CHumanActorEx::setAvatarIdFlag(bool on) {
  for (CHumanActorEx* actor = this; actor != nullptr; actor = actor->m_copyActor) {
    if (AvatarEntity* avatar = actor->getAvatarEntity()) {
      avatar->SetAdornmentHidden(kAvatarIdFlag, actor == this && on);
      return;
    }
  }
}

const ActionPeriodAppearanceEntry* CHumanActorEx::findBagAppearance(std::int32_t bagId) const {
  const auto it = m_bagAppearances.find(bagId);
  return it != m_bagAppearances.end() ? &it->second : nullptr;
}

void CHumanActorEx::setBagAppearance(std::int32_t bagId, const ActionPeriodAppearanceEntry& entry) {
  m_bagAppearances[bagId] = entry;
}

void CHumanActorEx::setContexts(IWellknown* wellknown, HostUI* wndMng) {
  iwellknown = wellknown;
  pWndMng = wndMng;
}

}  // namespace KOV_CLIENT
