/*
 * Keeps the effect entities that belong to one target model and drives them from creation to
 * release. Effects live in three places: records under a string key, with lifetime, fade and bound
 * materials; a fixed array of slots; and lists per item, hung on the item's own model. An entity
 * is placed either in the scene or on a model, and the in-scene marker it carries decides later
 * how it is taken out again. Group names sit in a map of their own from effect key to group, which
 * the group methods walk to reach the records. update moves clocks, fades and lifetimes forward
 * and releases records that run out, while renderEffects submits the visible ones.
 */
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

#include <algorithm>
#include <stdexcept>

#include "core/assert.h"
#include "core/math/saturate.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "host/effect_context.h"
#include "host/entity_cache_pool.h"
#include "platform/client_frame/avatar/effectmng/no_offset_effect_list.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "scene/model_entity.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

namespace {

constexpr const char* kSourceFile = "platform/client_frame/avatar/effectmng/effect_mng.cpp";
// Without an effect context effects are made at this level.
constexpr int kDefaultEffectLevel = 2;

// Valid slots run from 0 to kFixedEffectSlots - 1. The slot methods test this first, so an index
// outside does nothing or gives null.
bool InRange(int index) { return index >= 0 && index < kFixedEffectSlots; }

// The caller's reference on a material goes back.
void ReleaseMaterial(ZARO::IMaterial* material) {
  // Null passes through, so callers can hand over the result of a failed creation without a test
  // of their own.
  if (material == nullptr) return;
  material->DelRef();
  material->Destroy();
}

ZARO::IRenderer* RendererOf(CGraphicsResMng* graphics) {
  CRenderSystem* renderSystem = graphics != nullptr ? graphics->GetRenderSystem() : nullptr;
  return renderSystem != nullptr ? renderSystem->GetRenderer() : nullptr;
}

}  // namespace

namespace {

// Binary search for the first entry whose key is not less than the one asked for. It needs the
// entries sorted by key, which operator[] preserves by inserting at this position.
template <class Entries>
auto LowerBound(Entries& entries, std::string_view key) {
  return std::lower_bound(entries.begin(), entries.end(), key,
                          [](const auto& entry, std::string_view k) { return std::string_view(entry.first) < k; });
}

}  // namespace

// The bound may land on a different key, hence the second comparison: with the keys "a" and "c", a
// search for "b" stops at "c" and must report nothing found.
DancerEffectRecords::iterator DancerEffectRecords::find(std::string_view key) {
  const auto it = LowerBound(m_entries, key);
  return it != m_entries.end() && it->first == key ? it : m_entries.end();
}

DancerEffectRecords::const_iterator DancerEffectRecords::find(std::string_view key) const {
  const auto it = LowerBound(m_entries, key);
  return it != m_entries.end() && it->first == key ? it : m_entries.end();
}

// Unlike operator[], this does not add a record for an unknown key but throws.
const DancerEffectRecord& DancerEffectRecords::at(std::string_view key) const {
  const auto it = find(key);
  if (it == m_entries.end()) throw std::out_of_range("no dancer effect under that key");
  return it->second;
}

// A new key gets a default record at its sorted place, so later searches still find every entry.
DancerEffectRecord& DancerEffectRecords::operator[](const std::string& key) {
  const auto it = LowerBound(m_entries, key);
  if (it != m_entries.end() && it->first == key) return it->second;
  return m_entries.insert(it, Entry(key, DancerEffectRecord{}))->second;
}

DancerEffectsMng::DancerEffectsMng(CSceneEntity* scene, CGraphicsResMng* graphics, CModelEntity* target,
                                   IEffectContext* effectContext, std::uint8_t raised, I_Entity_Cache_Pool* cachePool)
    : m_scene(scene), m_graphics(graphics), m_raised(raised), m_cachePool(cachePool), m_effectContext(effectContext) {
  bindTarget(target);
}

// Releasing calls into the scene, the pool or factory and the models the effects hang on, so these
// must still exist when the manager is destroyed.
DancerEffectsMng::~DancerEffectsMng() {
  removeEffectGroup(nullptr);
  clearItemEffects();
  for (int i = 0; i < kFixedEffectSlots; ++i) clearFixedEffect(i);
}

// ---- entities -------------------------------------------------------------

CEffectEntity* DancerEffectsMng::createEffectEntity(const std::string& resourceName, CModelEntity* attachTo,
                                                    bool inScene, bool creationFlag) {
  // A pool is preferred to the factory, and releaseEffectEntity chooses the same way, so that an
  // entity goes back to where it came from. If neither gives an entity, nothing has been placed
  // and callers get null.
  const int level = m_effectContext != nullptr ? m_effectContext->QueryEffectLevel(1, 0) : kDefaultEffectLevel;
  CEffectEntity* entity = nullptr;
  if (m_cachePool != nullptr) {
    entity = m_cachePool->GetEffectEntity(resourceName, level, creationFlag);
  } else if (CEntityFactory* factory = m_graphics != nullptr ? m_graphics->GetEntityFactory() : nullptr) {
    entity = factory->CreateEffectEntity(resourceName, resourceName, level, creationFlag, 0);
  }
  if (entity == nullptr) return nullptr;
  entity->SetLayerFlag(true);
  entity->Play();
  // Written either way: an entity from the pool may carry an earlier use's.
  entity->SetInSceneMarker(inScene ? 1 : 0);
  if (inScene) {
    if (m_scene != nullptr) m_scene->AddEntity(entity);
  } else if (attachTo != nullptr) {
    attachTo->AttachChild(entity);
    attachTo->CommitOperations(true);
  }
  entity->SetVisible(groupVisibility(resourceName));
  return entity;
}

// An attached effect leaves the model it hangs on, which for an item effect
// is the item's and not the target.
void DancerEffectsMng::releaseEffectEntity(CEffectEntity* entity) {
  if (entity == nullptr) return;
  if (entity->GetInSceneMarker() != 0) {
    if (m_scene != nullptr) m_scene->RemoveEntity(entity);
  } else if (CModelEntity* parent = entity->GetParentModel()) {
    parent->DetachChild(entity);
  }
  // The entity has left its scene or model by now, so the pool does not get one that is still
  // placed. Callers must drop their pointer after this.
  if (m_cachePool != nullptr) {
    m_cachePool->ReturnEntity(entity);
  } else if (CEntityFactory* factory = m_graphics != nullptr ? m_graphics->GetEntityFactory() : nullptr) {
    factory->ReleaseEntity(entity);
  }
}

// Each slot is unbound before our reference on its material goes back. This has to run while the
// entity is still held, because the engine effect is reached through it; without an engine effect
// only the unbinding is skipped.
void DancerEffectsMng::releaseRecordMaterials(DancerEffectRecord& record) {
  ZARO::ISpecialEffect* effect = record.entity != nullptr ? record.entity->GetEngineEffect() : nullptr;
  for (auto& [slot, material] : record.boundMaterials) {
    if (effect != nullptr) effect->BindMaterial(slot.c_str(), nullptr);
    ReleaseMaterial(material);
  }
  record.boundMaterials.clear();
}

// Returns the iterator after the erased record, so a loop over the table can release and go on.
// The entry in m_groups is left to the caller.
DancerEffectsMng::Records::iterator DancerEffectsMng::releaseRecord(Records::iterator it) {
  releaseRecordMaterials(it->second);
  releaseEffectEntity(it->second.entity);
  return m_effects.erase(it);
}

// A choice remembered for the key's group wins over the default. After setAllVisible(false) and
// setGroupVisible("g", true), a key listed in group "g" gives true and a key without a group gives
// false.
bool DancerEffectsMng::groupVisibility(const std::string& key) const {
  const auto group = m_groups.find(key);
  if (group != m_groups.end()) {
    const auto remembered = m_groupVisible.find(group->second);
    if (remembered != m_groupVisible.end()) return remembered->second;
  }
  return m_defaultVisible != 0;
}

// The common entry of the methods that take a key: a null key, an unknown key and a record without
// an entity all give null, and the callers then do nothing or report failure. The pointer must not
// be kept once the record is removed.
DancerEffectRecord* DancerEffectsMng::findRecord(const char* key) {
  if (key == nullptr) return nullptr;
  const auto it = m_effects.find(key);
  return it != m_effects.end() && it->second.entity != nullptr ? &it->second : nullptr;
}

// The record is reset first, so no fade, pause or lifetime carries over from an earlier one. An
// entity already stored under the key would be overwritten without being released, which is why
// callers run removeEffect before this.
void DancerEffectsMng::addRecord(const std::string& key, CEffectEntity* entity, float lifetimeMs,
                                 const std::string& resourceName, bool excludeFromPass) {
  DancerEffectRecord& record = m_effects[key];
  record = DancerEffectRecord{};
  record.entity = entity;
  record.lifetime = lifetimeMs;
  record.resourceName = resourceName;
  record.excludeFromPass = excludeFromPass ? 1 : 0;
}

// Resources named in m_compensated get their scale divided: with a divisor of 2, a scale of 1 is
// set as 0.5. A divisor of zero or less leaves the scale as given, which also rules out a division
// by zero.
void DancerEffectsMng::compensateScale(CEffectEntity* entity, const std::string& resourceName, float sx, float sy,
                                       float sz) const {
  entity->SetVec3Param(sx, sy, sz);
  if (m_compensation > 0 && m_compensated.count(resourceName) != 0) {
    entity->SetVec3Param(sx / m_compensation, sy / m_compensation, sz / m_compensation);
  }
}

void DancerEffectsMng::addListEffect(const std::string& key, const std::string& resourceName, const char* group,
                                     float lifetimeMs, float x, float y, float z, bool inScene, bool excludeFromPass,
                                     bool creationFlag, float sx, float sy, float sz) {
  if (CEffectEntity* entity = createEffectEntity(resourceName, m_target, inScene, creationFlag)) {
    entity->SetOffsetPosition(x, y, z);
    compensateScale(entity, resourceName, sx, sy, sz);
    addRecord(key, entity, lifetimeMs, resourceName, excludeFromPass);
    // Parameters set earlier through setEffectParams reach effects that are added later as well.
    if (!m_params.empty()) entity->SetEngineParams(m_params.data(), static_cast<int>(m_params.size()));
  }
  if (group != nullptr) m_groups[key] = group;
}

// Walks the group map and looks each key up again, because a group entry can outlive its record:
// update releases an expired record but leaves the entry. The callback must not add or remove
// effects, since the map is being walked. A null group reaches nothing.
template <class Each>
void DancerEffectsMng::forGroup(const char* group, Each each) {
  if (group == nullptr) return;
  for (const auto& [key, name] : m_groups) {
    if (name != group) continue;
    const auto it = m_effects.find(key);
    if (it != m_effects.end() && it->second.entity != nullptr) each(it->second);
  }
}

// ---- the table ------------------------------------------------------------

void DancerEffectsMng::bindTarget(CModelEntity* target) {
  // A null target is logged and refused, and the earlier target stays bound with its effects.
  if (target == nullptr) {
    g_WriteAssertFailure(kSourceFile, __LINE__, "bindTarget");
    return;
  }
  // Only entities without the in-scene marker move to the new model; those in the scene stay
  // there. Item effects are not touched, as they hang on the models of their items.
  auto attached = [](CEffectEntity* entity) { return entity != nullptr && entity->GetInSceneMarker() == 0; };
  if (m_target != nullptr) {
    for (auto& [key, record] : m_effects)
      if (attached(record.entity)) m_target->DetachChild(record.entity);
    for (CEffectEntity* entity : m_fixed)
      if (attached(entity)) m_target->DetachChild(entity);
  }
  // The old model must have given up its effects before this line, because afterwards it can no
  // longer be reached from here.
  m_target = target;
  for (auto& [key, record] : m_effects)
    if (attached(record.entity)) m_target->AttachChild(record.entity);
  m_target->CommitOperations(true);
  for (CEffectEntity* entity : m_fixed)
    if (attached(entity)) m_target->AttachChild(entity);
  m_target->CommitOperations(true);
}

void DancerEffectsMng::addEffect(const char* resourceName, const char* group, float lifetimeMs, float x, float y,
                                 float z, const char* key, bool inScene, bool allowRaise, bool excludeFromPass,
                                 bool creationFlag, float sx, float sy, float sz) {
  // While disabled, nothing is added and an effect already under the key stays. Without a key the
  // resource name serves as one, so adding the same resource twice without keys replaces the first
  // effect.
  if (m_enabled == 0 || resourceName == nullptr) return;
  const std::string name = resourceName;
  const std::string effectKey = key != nullptr ? key : name;
  removeEffect(effectKey.c_str());
  // The lift needs all three: a raised target, the caller's consent and a name that the no-offset
  // list does not match.
  const bool lift = m_raised == 1 && allowRaise && !NoOffsetEffectList::Instance().matches(name);
  addListEffect(effectKey, name, group, lifetimeMs, x, y, lift ? z + kRaiseOffset : z, inScene, excludeFromPass,
                creationFlag, sx, sy, sz);
}

void DancerEffectsMng::addEffectSimple(const char* resourceName, const char* group, float lifetimeMs, float x, float y,
                                       float z, const char* key, bool inScene, bool /*ignored*/, bool excludeFromPass,
                                       bool creationFlag) {
  // Works like addEffect but takes z as given, even on a raised target, and uses a scale of 1.
  if (m_enabled == 0 || resourceName == nullptr) return;
  const std::string name = resourceName;
  const std::string effectKey = key != nullptr ? key : name;
  removeEffect(effectKey.c_str());
  addListEffect(effectKey, name, group, lifetimeMs, x, y, z, inScene, excludeFromPass, creationFlag, 1, 1, 1);
}

void DancerEffectsMng::setEffectScale(const char* key, float sx, float sy, float sz) {
  if (DancerEffectRecord* record = findRecord(key)) record->entity->SetVec3Param(sx, sy, sz);
}

// Replaces the whole offset, including a lift that addEffect worked into z, so the caller gives
// the final position.
void DancerEffectsMng::setEffectOffset(const char* key, float x, float y, float z) {
  if (DancerEffectRecord* record = findRecord(key)) record->entity->SetOffsetPosition(x, y, z);
}

// The paused flag stops the lifetime countdown in update. A fade still runs, so a paused effect
// that is fading out is released at the end of the fade.
void DancerEffectsMng::pauseEffect(const char* key) {
  if (DancerEffectRecord* record = findRecord(key)) {
    record->entity->Pause();
    record->paused = 1;
  }
}

void DancerEffectsMng::resumeEffect(const char* key) {
  if (DancerEffectRecord* record = findRecord(key)) {
    record->entity->Resume();
    record->paused = 0;
  }
}

// The key is read again after the record is erased, so it must not point into the record's own
// key. The group entry goes even when there is no record, which clears one left by an expired
// effect.
void DancerEffectsMng::removeEffect(const char* key) {
  if (key == nullptr) return;
  const auto it = m_effects.find(key);
  if (it != m_effects.end()) releaseRecord(it);
  m_groups.erase(key);
}

void DancerEffectsMng::setEffectAlpha(const char* key, float alpha) {
  if (DancerEffectRecord* record = findRecord(key)) record->entity->SetTransparence(alpha);
}

bool DancerEffectsMng::setEffectMaterial(const char* key, const char* slotName, const char* materialName,
                                         const char* materialFile) {
  ZARO::IRenderer* renderer = RendererOf(m_graphics);
  ZARO::IMaterial* material = renderer != nullptr ? renderer->CreateMaterial(materialFile, materialName) : nullptr;
  // From here on we hold a reference, and each way out either gives it back or stores it in the
  // record.
  if (material != nullptr) material->AddRef();
  DancerEffectRecord* record = findRecord(key);
  ZARO::ISpecialEffect* effect = record != nullptr ? record->entity->GetEngineEffect() : nullptr;
  if (effect == nullptr || slotName == nullptr) {
    ReleaseMaterial(material);
    return false;
  }
  const bool bound = effect->BindMaterial(slotName, material);
  if (!bound) {
    ReleaseMaterial(material);
    return false;
  }
  // The earlier material of the slot is released only after the new one was bound, so a refused
  // binding leaves the record as it was.
  const auto earlier = record->boundMaterials.find(slotName);
  if (earlier != record->boundMaterials.end()) {
    ReleaseMaterial(earlier->second);
    record->boundMaterials.erase(earlier);
  }
  // When no material could be created, null was bound and nothing is recorded for the slot.
  if (material != nullptr) record->boundMaterials.emplace(slotName, material);
  return true;
}

// Media time is in milliseconds, the animation's length in seconds.
bool DancerEffectsMng::isEffectFinished(const char* key) {
  // An unknown key counts as finished, so waiting for a removed effect ends. A length of 0 is
  // never finished; a length of 1.5 is finished from a media time of 1500.
  DancerEffectRecord* record = findRecord(key);
  if (record == nullptr) return true;
  const float length = record->entity->GetAnimationLength();
  if (length == 0) return false;
  return record->entity->GetTime() >= length * 1000.0f;
}

// Null stands for everything, not only for effects without a group.
void DancerEffectsMng::removeEffectGroup(const char* group) {
  if (group == nullptr) {
    for (auto it = m_effects.begin(); it != m_effects.end();) it = releaseRecord(it);
    m_groups.clear();
    return;
  }
  for (auto entry = m_groups.begin(); entry != m_groups.end();) {
    if (entry->second != group) {
      ++entry;
      continue;
    }
    // The record goes before the group entry, because the entry holds the key needed to find it.
    const auto it = m_effects.find(entry->first);
    if (it != m_effects.end()) releaseRecord(it);
    entry = m_groups.erase(entry);
  }
}

void DancerEffectsMng::update(float frameMs) {
  // The scaled time drives fades, clocks and lifetimes alike, so a scale of 0 holds all of them.
  const float dt = m_timeScale * frameMs;
  for (auto it = m_effects.begin(); it != m_effects.end();) {
    DancerEffectRecord& record = it->second;
    CEffectEntity* entity = record.entity;
    if (record.fadeIn != 0) {
      // The value is set from the time before this frame is added. A fade of 100 ms with frames of
      // 40 ms sets 0, 0.4 and 0.8, then 1 on the fourth update, where the fade is cleared. A
      // duration of 0 goes straight to the end and is not divided by.
      if (record.fadeElapsed < record.fadeDuration) {
        entity->SetTransparence(static_cast<float>(record.fadeElapsed) / static_cast<float>(record.fadeDuration));
        // Whole milliseconds are kept: a frame of 16.7 moves the fade from 0 to 16, and the next
        // one to 32.
        record.fadeElapsed = TruncateToInt32(static_cast<double>(record.fadeElapsed) + dt);
      } else {
        entity->SetTransparence(1.0f);
        record.fadeIn = 0;
        record.fadeDuration = record.fadeElapsed = 0;
      }
    } else if (record.fadeOut != 0) {
      if (record.fadeElapsed < record.fadeDuration) {
        entity->SetTransparence(static_cast<float>(record.fadeDuration - record.fadeElapsed) /
                                static_cast<float>(record.fadeDuration));
        record.fadeElapsed = TruncateToInt32(static_cast<double>(record.fadeElapsed) + dt);
      } else {
        entity->SetTransparence(0.0f);
        // Both record and entity are gone after this, so the loop continues from the returned
        // iterator without updating or advancing.
        it = releaseRecord(it);
        continue;
      }
    }
    entity->Update(dt);
    // A negative lifetime means no limit. Otherwise the record goes once the time falls below
    // zero: 50 ms with frames of 30 ms leaves 20, then -10, and the effect is released on the
    // second update.
    if (record.lifetime >= 0 && record.paused == 0) {
      record.lifetime -= dt;
      if (record.lifetime < 0) {
        it = releaseRecord(it);
        continue;
      }
    }
    ++it;
  }
  // Fixed and item effects have no lifetime or fade; they only move on and stay until they are
  // removed.
  for (CEffectEntity* entity : m_fixed)
    if (entity != nullptr) entity->Update(dt);
  for (auto& [item, entities] : m_itemEffects)
    for (CEffectEntity* entity : entities) entity->Update(dt);
}

void DancerEffectsMng::noOperation(void* /*p*/) {}

void DancerEffectsMng::renderEffects(CRenderSystem* renderSystem) {
  ZARO::IRenderer* renderer = renderSystem != nullptr ? renderSystem->GetRenderer() : nullptr;
  if (renderer == nullptr) return;
  renderer->SetEffectBatch(true);
  for (auto& [key, record] : m_effects) {
    CEffectEntity* entity = record.entity;
    // Only keyed records are submitted here, and those marked excludeFromPass are left out. The
    // loop has no early return, so the flush and the end of the batch below are reached after it.
    if (record.excludeFromPass != 0 || !entity->IsVisible() || !entity->IsActive()) continue;
    if (ZARO::ISpecialEffect* effect = entity->GetEngineEffect()) renderer->SubmitEffect(effect);
  }
  renderer->FlushEffects();
  renderer->SetEffectBatch(false);
}

// Only closes the way in for addEffect, addEffectSimple and adoptEffect. Effects already held
// stay, and fixed and item effects do not ask for this flag.
void DancerEffectsMng::setEnabled(bool on) { m_enabled = on ? 1 : 0; }

// Works only for a target with a skeleton; another kind of model, or no target, leaves the effects
// as they are.
void DancerEffectsMng::updateFollowEffects(const CameraRecord& camera) {
  auto* skeleton = dynamic_cast<CSkeletonModelEntity*>(m_target);
  if (skeleton == nullptr) return;
  for (auto& [key, record] : m_effects) record.entity->UpdateFollow(camera, skeleton);
}

// Null means all records here, whereas forGroup takes null as nothing, hence the separate loop.
void DancerEffectsMng::setSceneMarker(const char* group, std::uint8_t marker) {
  if (group == nullptr) {
    for (auto& [key, record] : m_effects) record.entity->SetInSceneMarker(marker);
    return;
  }
  forGroup(group, [marker](DancerEffectRecord& record) { record.entity->SetInSceneMarker(marker); });
}

// The slot is emptied first, so a null name clears it, and it stays empty when no entity can be
// made.
void DancerEffectsMng::setFixedEffect(int index, const char* resourceName, bool creationFlag) {
  if (!InRange(index)) return;
  clearFixedEffect(index);
  if (resourceName == nullptr) return;
  CEffectEntity* entity = createEffectEntity(resourceName, m_target, false, creationFlag);
  if (entity == nullptr) return;
  if (!m_params.empty()) entity->SetEngineParams(m_params.data(), static_cast<int>(m_params.size()));
  m_fixed[index] = entity;
}

// The slot is set to null after the release, so clearing it again, as the destructor does, finds
// nothing to release twice.
void DancerEffectsMng::clearFixedEffect(int index) {
  if (!InRange(index) || m_fixed[index] == nullptr) return;
  releaseEffectEntity(m_fixed[index]);
  m_fixed[index] = nullptr;
}

void DancerEffectsMng::clearFixedEffects() {
  for (int i = 0; i < kFixedEffectSlots; ++i) clearFixedEffect(i);
}

// Effects are filed under the item's kind and id, not its address, so another item object with the
// same pair replaces them.
void DancerEffectsMng::addItemEffects(const IDancerEffectItem* item, bool creationFlag) {
  if (item == nullptr) return;
  removeItemEffects(item);
  const ItemKey pair{item->GetKind(), item->GetId()};
  for (const std::string& name : item->GetEffectNames()) {
    // Only entities that were made are stored. The loops over item effects rely on this and do not
    // test for null.
    if (CEffectEntity* entity = createEffectEntity(name, item->GetModel(), false, creationFlag)) {
      m_itemEffects[pair].push_back(entity);
    }
  }
}

void DancerEffectsMng::removeItemEffects(const IDancerEffectItem* item) {
  if (item == nullptr) return;
  const auto it = m_itemEffects.find(ItemKey{item->GetKind(), item->GetId()});
  if (it == m_itemEffects.end()) return;
  for (CEffectEntity* entity : it->second) releaseEffectEntity(entity);
  m_itemEffects.erase(it);
}

// Hands the entity over to the caller, who owns it from then on; it goes neither to the pool nor
// to the factory. altKey wins over key when both are given. If nothing is found, outLifetime is
// left untouched.
CEffectEntity* DancerEffectsMng::takeEffect(const char* key, bool /*ignored*/, float* outLifetime, const char* altKey) {
  const char* effectKey = altKey != nullptr ? altKey : key;
  DancerEffectRecord* record = findRecord(effectKey);
  if (record == nullptr) return nullptr;
  CEffectEntity* entity = record->entity;
  if (outLifetime != nullptr) *outLifetime = record->lifetime;
  // The effect keeps its bindings (it holds its own references); ours would
  // be lost with the record.
  for (auto& [slot, material] : record->boundMaterials) ReleaseMaterial(material);
  // The record ends here, so the entity and the lifetime were copied out before.
  m_effects.erase(m_effects.find(effectKey));
  m_groups.erase(effectKey);
  // The marker stays on the entity, and adoptEffect reads it to place the entity the same way
  // again.
  const bool inScene = entity->GetInSceneMarker() != 0;
  if (inScene) {
    if (m_scene != nullptr) m_scene->RemoveEntity(entity);
  } else if (m_target != nullptr) {
    m_target->DetachChild(entity);
  }
  float x = 0, y = 0, z = 0;
  entity->GetOffsetPosition(&x, &y, &z);
  // Undoes the lift of adoptEffect: an effect adopted at z on a raised target sits at z +
  // kRaiseOffset and leaves with z.
  if (!inScene && m_raised == 1) entity->SetOffsetPosition(x, y, z - kRaiseOffset);
  return entity;
}

// The counterpart of takeEffect: the entity becomes the manager's, which is why it is released at
// once when the manager is disabled.
void DancerEffectsMng::adoptEffect(const char* resourceName, const char* group, CEffectEntity* entity, float lifetimeMs,
                                   float x, float y, float z, const char* key, bool excludeFromPass) {
  if (m_enabled == 0) {
    releaseEffectEntity(entity);
    return;
  }
  if (resourceName == nullptr || entity == nullptr) return;
  const std::string name = resourceName;
  const std::string effectKey = key != nullptr ? key : name;
  removeEffect(effectKey.c_str());
  float placedZ = z;
  // The marker the entity brings decides its place, not an argument. Only an attached effect is
  // lifted, since the lift belongs to the target.
  if (entity->GetInSceneMarker() != 0) {
    if (m_scene != nullptr) m_scene->AddEntity(entity);
  } else {
    if (m_raised == 1) placedZ = z + kRaiseOffset;
    if (m_target != nullptr) {
      m_target->AttachChild(entity);
      m_target->CommitOperations(true);
    }
  }
  entity->SetVisible(groupVisibility(name));
  entity->SetOffsetPosition(x, y, placedZ);
  addRecord(effectKey, entity, lifetimeMs, name, excludeFromPass);
  if (group != nullptr) m_groups[effectKey] = group;
}

void DancerEffectsMng::removeItemEffectsOfKind(std::int32_t kind) {
  for (auto& [pair, entities] : m_itemEffects) {
    if (pair.first != kind) continue;
    for (CEffectEntity* entity : entities) releaseEffectEntity(entity);
    // The emptied list stays in the map, which is being walked. With no pointers left in it, a
    // later removal does not release them again.
    entities.clear();
  }
}

void DancerEffectsMng::clearItemEffects() {
  for (auto& [pair, entities] : m_itemEffects)
    for (CEffectEntity* entity : entities) releaseEffectEntity(entity);
  m_itemEffects.clear();
}

// Forgets the choices made for single groups, so the new default holds for all groups until
// setGroupVisible is called again.
void DancerEffectsMng::setAllVisible(bool visible) {
  m_defaultVisible = visible ? 1 : 0;
  m_groupVisible.clear();
  for (auto& [key, record] : m_effects)
    if (!record.entity->IsEnabled()) record.entity->SetVisible(visible);
  for (CEffectEntity* entity : m_fixed)
    if (entity != nullptr) entity->SetVisible(visible);
  for (auto& [pair, entities] : m_itemEffects)
    for (CEffectEntity* entity : entities) entity->SetVisible(visible);
}

// The choice is remembered for groupVisibility as well as applied to the records of the group now.
void DancerEffectsMng::setGroupVisible(const char* group, bool visible) {
  if (group == nullptr) return;
  m_groupVisible[group] = visible;
  forGroup(group, [visible](DancerEffectRecord& record) { record.entity->SetVisible(visible); });
}

// The values are copied for effects added later, and a null pointer or a count of zero or less
// clears that copy. Keyed and fixed effects get them at once; item effects do not.
void DancerEffectsMng::setEffectParams(const float* values, int count) {
  if (values != nullptr && count > 0) {
    m_params.assign(values, values + count);
  } else {
    m_params.clear();
  }
  for (auto& [key, record] : m_effects) record.entity->SetEngineParams(values, count);
  for (CEffectEntity* entity : m_fixed)
    if (entity != nullptr) entity->SetEngineParams(values, count);
}

// Empty slots are skipped, while records and item lists are passed on untested. The callback must
// not add or remove entities, as the containers are being walked.
template <class Each>
static void ForEveryEntity(DancerEffectRecords& effects, std::array<CEffectEntity*, kFixedEffectSlots>& fixed,
                           std::map<DancerEffectsMng::ItemKey, std::vector<CEffectEntity*>>& items, Each each) {
  for (auto& [key, record] : effects) each(record.entity);
  for (CEffectEntity* entity : fixed)
    if (entity != nullptr) each(entity);
  for (auto& [pair, entities] : items)
    for (CEffectEntity* entity : entities) each(entity);
}

// The entities keep their places in the tables, so loadEffects later reaches the same ones.
void DancerEffectsMng::unloadEffects() {
  ForEveryEntity(m_effects, m_fixed, m_itemEffects, [](CEffectEntity* entity) { entity->Unload(); });
}

void DancerEffectsMng::loadEffects(bool loadKind, int mode) {
  ForEveryEntity(m_effects, m_fixed, m_itemEffects,
                 [loadKind, mode](CEffectEntity* entity) { entity->Load(loadKind, mode, 1); });
}

// The media clock's speed: the one free float setting of the media part.
void DancerEffectsMng::setEffectMediaValue(const char* key, float value) {
  if (DancerEffectRecord* record = findRecord(key)) record->entity->SetSpeed(value);
}

// Moves only the entity's own clock, without the time scale; lifetime and fade do not count this
// time.
void DancerEffectsMng::advanceEffect(const char* key, int ms) {
  if (DancerEffectRecord* record = findRecord(key)) record->entity->Update(static_cast<float>(ms));
}

void DancerEffectsMng::replayEffect(const char* key) {
  if (DancerEffectRecord* record = findRecord(key)) record->entity->Replay();
}

void DancerEffectsMng::setEffectVisible(const char* key, bool visible) {
  if (DancerEffectRecord* record = findRecord(key)) record->entity->SetVisible(visible);
}

void DancerEffectsMng::showFixedEffect(int index, bool visible) {
  if (InRange(index) && m_fixed[index] != nullptr) m_fixed[index]->SetVisible(visible);
}

// Changes only the effects present now; unlike setGroupVisible it remembers nothing for later
// ones.
void DancerEffectsMng::showEffectGroup(const char* group, bool visible) {
  forGroup(group, [visible](DancerEffectRecord& record) { record.entity->SetVisible(visible); });
}

// Starts from the beginning, even over a running fade, and sets just one of the two flags. A
// fade-out ends with update releasing the effect, not merely hiding it.
void DancerEffectsMng::fadeEffect(const char* key, bool fadeIn, int durationMs) {
  if (DancerEffectRecord* record = findRecord(key)) {
    record->fadeIn = fadeIn ? 1 : 0;
    record->fadeOut = fadeIn ? 0 : 1;
    record->fadeDuration = durationMs;
    record->fadeElapsed = 0;
  }
}

// fadeEffect changes only fields of a record and not the table, so it may be called while the
// table is walked.
void DancerEffectsMng::fadeAllEffects(bool fadeIn, int durationMs) {
  for (auto& [key, record] : m_effects) fadeEffect(key.c_str(), fadeIn, durationMs);
}

// The highlight belongs to the whole target, so the last call decides it, whichever effect it was
// made for.
void DancerEffectsMng::setEffectHighLight(const char* key, bool on) {
  DancerEffectRecord* record = findRecord(key);
  if (record == nullptr) return;
  record->entity->SetEnable(on);
  if (m_target != nullptr) m_target->SetHighLight(on);
}

// True means that the effect exists, even when it has no engine effect to take the value.
bool DancerEffectsMng::setEngineEffectValue(const char* key, float value) {
  DancerEffectRecord* record = findRecord(key);
  if (record == nullptr) return false;
  if (ZARO::ISpecialEffect* effect = record->entity->GetEngineEffect()) effect->SetValue(value);
  return true;
}

void DancerEffectsMng::setEngineEffectParams(const char* key, float a, float b, float c, float d, float e, float f,
                                             float g) {
  if (DancerEffectRecord* record = findRecord(key)) record->entity->SetParams7(a, b, c, d, e, f, g);
}

bool DancerEffectsMng::hasEffect(const char* key) { return findRecord(key) != nullptr; }

// Results are filed by resource name, so effects of one resource share an entry and the last key
// in order wins: keys "a" and "b" of one resource in groups "g1" and "g2" give "g2". Effects
// without a group give an empty string, and entries already in out are kept.
void DancerEffectsMng::collectEffectGroups(std::map<std::string, std::string>& out) {
  for (const auto& [key, record] : m_effects) {
    const auto group = m_groups.find(key);
    out[record.resourceName] = group != m_groups.end() ? group->second : std::string();
  }
}

void DancerEffectsMng::replayEffectGroup(const char* group) {
  forGroup(group, [](DancerEffectRecord& record) { record.entity->Replay(); });
}

// Only lends the entity, which stays in the table; takeEffect is the way to take it over.
CEffectEntity* DancerEffectsMng::findEffect(const std::string& key) {
  const auto it = m_effects.find(key);
  return it != m_effects.end() ? it->second.entity : nullptr;
}

void DancerEffectsMng::setTimeScale(float scale) { m_timeScale = scale; }

// The names are resource names, not keys. They count for effects added from now on; those already
// present are not scaled again.
void DancerEffectsMng::setScaleCompensation(float divisor, const std::set<std::string>& names) {
  m_compensation = divisor;
  m_compensated = names;
}

void DancerEffectsMng::setEffectMatrix(const char* key, const KOVMat4& matrix) {
  if (DancerEffectRecord* record = findRecord(key)) record->entity->SetLocation(matrix);
}

// Gives null both for an index out of range and for an empty slot, and the entity remains the
// manager's.
CEffectEntity* DancerEffectsMng::getFixedEffect(int index) const { return InRange(index) ? m_fixed[index] : nullptr; }

}  // namespace KOV_CLIENT
