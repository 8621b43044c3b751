// The dress of CHumanActorEx: body parts, cosmetics, adornments and
// accessories, colours and shades, passed on to the avatar entity and the
// dissolve copy.
#include "actor/human_actor_ex.h"

#include <memory>

#include "engine/skeleton.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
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
    // Without a factory the entity is deleted here, when the pointer leaves this block.
    const std::unique_ptr<C3DEntity> unreleased(entity);
  }
}

}  // namespace

// Reaches this actor only, unlike most setters below. beginDissolve depends on that to dress the
// actor and its copy differently.
void CHumanActorEx::setBodyPart(int position, std::string_view resource, bool sync) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->ChangeBodyPart(position, resource, sync);
}

void CHumanActorEx::setCosmetic(int index, const char* first, const char* second, bool sync) {
  // The copy gets the pointers as they came, null included, and turns null into an empty string in
  // its own run of this method.
  if (m_copyActor != nullptr) m_copyActor->setCosmetic(index, first, second, sync);
  if (AvatarEntity* avatar = getAvatarEntity())
    avatar->ChangeCosmetic(index, first != nullptr ? first : "", second != nullptr ? second : "", sync);
}

// An empty list can mean that there are no names or that there is no avatar entity.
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

// On false the four floats are left unwritten, so a caller may use them only after true, as
// beginDissolve does.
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

// The avatar is told whether the adornment is paused, the opposite of `show`, hence the negation.
// The hidden state is recorded even when there is no avatar entity.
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
    // Without `all`, just the held items at 3 and 4 change their record, and the other positions
    // keep the state they had.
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
    // Taking an adornment off also puts the default colour factors back under its key, position +
    // 12, so that the next one there does not inherit the old colours. For position 3 the key is
    // 15.0f. The copy does the same in its own call.
    const BodyPartColorPair plain;
    avatar->SetColorFactors(plain.factorA, 4, plain.factorB, 4, static_cast<float>(position + 12), true);
  }
}

bool CHumanActorEx::getAdornmentInfo(int position, AdornmentOffset* out) {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr && avatar->GetAdornmentOffset(position, out);
}

void CHumanActorEx::setSubPart(int index, const char* name, std::uint32_t code, bool sync,
                               const SubPartColour* colour) {
  // The check comes before setAdornment, so an index outside the range changes neither the avatar
  // nor the copy nor the record.
  if (index < 0 || index >= AvatarEntity::kAdornments) return;
  setAdornment(index, name, nullptr, sync, nullptr);
  SubPartRecord& record = m_subParts[index];
  if (name == nullptr) {
    // Without a name the item is taken off, and its record goes back to the defaults so that the
    // getters do not report the former item's code and colour.
    record = SubPartRecord{};
    return;
  }
  record.code = code;
  record.coloured = colour != nullptr;
  // Without a colour the default is stored over the old one, and `coloured` is false, which makes
  // getSubPartColor return false and leave `out` alone.
  record.colour = colour != nullptr ? *colour : SubPartColour{};
}

bool CHumanActorEx::getSubPartColor(int index, SubPartColour& out) const {
  if (index < 0 || index >= AvatarEntity::kAdornments || !m_subParts[index].coloured) return false;
  out = m_subParts[index].colour;
  return true;
}

// An index outside the range gives 0 rather than an error.
std::uint32_t CHumanActorEx::getSubPartCode(int index) const {
  return index >= 0 && index < AvatarEntity::kAdornments ? m_subParts[index].code : 0;
}

void CHumanActorEx::addAccessory(const ZARO::AttachRecord& record, bool sync) {
  CSkeletonModelEntity* entity = getEntity();
  if (entity == nullptr) {
    // With no entity to attach to, nothing would take over the accessory's entity, so it is
    // released here. The caller must not use it after this call.
    if (record.entity != nullptr) ReleaseUnattached(record.entity);
    return;
  }
  // An attachment with the same bone key and id is detached first, so adding an accessory again
  // replaces the old one instead of doubling it.
  if (const ZARO::AttachRecord* old = entity->FindAttachment(record.bone_key, record.id)) entity->DetachFromBone(old);
  const ActorAdornmentRecord adornment{&record, nullptr};
  attachAdornment(&adornment, sync ? 1 : 0);
}

// Passes the hidden state on as 1 or 0, without the negation of setPartVisible. Both methods write
// the same m_partHidden entry, so the later call decides what it holds.
void CHumanActorEx::setPartHidden(bool hidden, int position) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->SetAvatarModelValue(hidden ? 1 : 0, position);
  if (m_copyActor != nullptr) m_copyActor->setPartHidden(hidden, position);
  m_partHidden[position] = hidden;
}

// The result comes from this actor's avatar alone: what the copy returns is dropped, and without
// an avatar entity the result is 0 even if the copy took the colours.
int CHumanActorEx::setDressColor(int key, const char* name, const float* row0, const float* row1, const float* row2,
                                 const float* row3, const float* row4) {
  if (m_copyActor != nullptr) m_copyActor->setDressColor(key, name, row0, row1, row2, row3, row4);
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->SetPartColorMatrix(key, name, row0, row1, row2, row3, row4) : 0;
}

// Returns like setDressColor: this actor's own result, or 0 without an avatar entity.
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

void CHumanActorEx::setEntityParams(int a, int b, float c, int d) {
  if (m_entity != nullptr) m_entity->SetAvatarModelParam(a, b, c, d);
}

void CHumanActorEx::playDressAction(std::uint32_t part, const std::string& action, float value, std::uint8_t flag) {
  const AvatarEntity* avatar = getAvatarEntity();
  // Two things may be absent, the avatar entity and its model, and in either case the call does
  // nothing.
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

// Each actor looks up its own object for the position, so the copy is still handled when this
// actor has none there.
void CHumanActorEx::resetAdornmentTransform(int position, float a, float b, float c, float d, float e, float f) {
  if (AvatarEntity* avatar = getAvatarEntity())
    if (ZARO::IMoveObject* object = avatar->GetAdornmentObject(position))
      ApplyAdornmentOffset(object, a, b, c, d, e, f);
  if (m_copyActor != nullptr) m_copyActor->resetAdornmentTransform(position, a, b, c, d, e, f);
}

void CHumanActorEx::setAvatarValue(float value) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->AvatarModelSetFloatC(value);
}

// Without an avatar entity the answer is 0, whereas getAvatarModelValue answers -1.
std::int32_t CHumanActorEx::getAvatarState() {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->AvatarModelForward(0, 0, 0) : 0;
}

// The argument is passed on to QueryAvatarModel in spite of its name, so its value matters.
std::int32_t CHumanActorEx::getAvatarModelValue(int unused) {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->QueryAvatarModel(unused) : -1;
}

std::string CHumanActorEx::getBodyPartName(int position) {
  AvatarEntity* avatar = getAvatarEntity();
  return avatar != nullptr ? avatar->GetBodyPartName(position) : std::string();
}

// Hands out a map of its own, ordered by key. beginDissolve can walk it while it sets colours,
// without holding on to the avatar's container.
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

// The held items are adornments 3 and 4, drawn at the hands.
void CHumanActorEx::setHeldItemsVisible(bool visible) {
  // Walks from this actor to its copy, and on to that one's copy if there is one. An actor without
  // a skeleton model is skipped and the walk goes on.
  for (CHumanActorEx* actor = this; actor != nullptr; actor = actor->m_copyActor) {
    AvatarEntity* avatar = actor->getAvatarEntity();
    if (avatar == nullptr || avatar->GetSkeletonModel() == nullptr) continue;
    // Changes the avatar's hidden flag only; m_partHidden is not updated here, unlike in
    // setPartVisible.
    avatar->SetAdornmentHidden(3, !visible);
    avatar->SetAdornmentHidden(4, !visible);
  }
}

void CHumanActorEx::cancelBodyPartLoad(int position) {
  // Goes through the same chain, so a load under way on the copy is cancelled together with the
  // actor's own.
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
      // Stops at the first actor that has an avatar entity, so the copy gets the option only when
      // this actor has none.
      return;
    }
  }
}

void CHumanActorEx::setAvatarIdFlag(bool on) {
  for (CHumanActorEx* actor = this; actor != nullptr; actor = actor->m_copyActor) {
    if (AvatarEntity* avatar = actor->getAvatarEntity()) {
      // The flag can be true on this actor only. If the walk had to go on to the copy, the copy
      // gets false: with `on` true and no avatar entity here, `actor == this` fails and the flag
      // is cleared there.
      avatar->SetAdornmentHidden(kAvatarIdFlag, actor == this && on);
      return;
    }
  }
}

}  // namespace KOV_CLIENT
