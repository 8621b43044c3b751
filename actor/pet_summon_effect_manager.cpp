/*
 * Keeps one summon effect and a ring of footprint effects on a model and paces them from the frame
 * updates. setSummon builds the set through the graphics manager's entity factory and hangs it on
 * the target; bindTarget carries the same effects over to another model. update raises a negative
 * timer towards zero and replays the footprint at the cursor once it passes. Two visibility flags
 * meet in areFootprintsShown, which the setters consult before they store a new flag. Detaching
 * goes through m_target, so effects must leave the old model before that pointer changes.
 */
#include "actor/pet_summon_effect_manager.h"

#include "core/log/log.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "scene/model_entity.h"

namespace KOV_CLIENT {

namespace {

struct SummonFiles {
  const char* summon;
  const char* footprint;
};

// By summon index 1..9.
constexpr SummonFiles kSummonFiles[] = {
    {"../resources/art/eff/pet/summon/fire/pet_eff_zh_firelev1.spe",
     "../resources/art/eff/pet/summon/fire/pet_eff_zh_jiaoyin_firelev1_g.spe"},
    {"../resources/art/eff/pet/summon/fire/pet_eff_zh_firelev2.spe",
     "../resources/art/eff/pet/summon/fire/pet_eff_zh_jiaoyin_firelev2_g.spe"},
    {"../resources/art/eff/pet/summon/fire/pet_eff_zh_firelev3.spe",
     "../resources/art/eff/pet/summon/fire/pet_eff_zh_jiaoyin_firelev3_g.spe"},
    {"../resources/art/eff/pet/summon/Lightning/pet_eff_zh_Lightninglev1.spe",
     "../resources/art/eff/pet/summon/Lightning/pet_eff_zh_jiaoyin_Lightninglev1.spe"},
    {"../resources/art/eff/pet/summon/Lightning/pet_eff_zh_Lightninglev2.spe",
     "../resources/art/eff/pet/summon/Lightning/pet_eff_zh_jiaoyin_Lightninglev2.spe"},
    {"../resources/art/eff/pet/summon/Lightning/pet_eff_zh_Lightninglev3.spe",
     "../resources/art/eff/pet/summon/Lightning/pet_eff_zh_jiaoyin_Lightninglev3.spe"},
    {"../resources/art/eff/pet/summon/ice/pet_eff_zh_icelev1.spe",
     "../resources/art/eff/pet/summon/ice/pet_eff_zh_icelev1_jiaoyin.spe"},
    {"../resources/art/eff/pet/summon/ice/pet_eff_zh_icelev2.spe",
     "../resources/art/eff/pet/summon/ice/pet_eff_zh_icelev2_jiaoyin.spe"},
    {"../resources/art/eff/pet/summon/ice/pet_eff_zh_icelev3.spe",
     "../resources/art/eff/pet/summon/ice/pet_eff_zh_icelev3_jiaoyin.spe"},
};

// Index 5 gives entry 4, the Lightning pair of level 2 (1 x 3 + 2). The range test comes before
// the subtraction is used, so 0 and negative indexes give null.
const SummonFiles* FilesOf(int index) {
  return index >= 1 && index <= static_cast<int>(std::size(kSummonFiles)) ? &kSummonFiles[index - 1] : nullptr;
}

}  // namespace

PetSummonEffectManager::PetSummonEffectManager(CSceneEntity* scene, CGraphicsResMng* graphics, CModelEntity* target)
    : m_scene(scene), m_graphics(graphics), m_target(target) {}

// Detaching calls into m_target, so a model still bound here must be alive; bind null first when
// the model goes earlier. The virtual call runs this class's clear even for a derived manager.
PetSummonEffectManager::~PetSummonEffectManager() { clear(); }

CEffectEntity* PetSummonEffectManager::makeEffect(const char* file, unsigned level, bool loadKind) {
  CEntityFactory* factory = m_graphics != nullptr ? m_graphics->GetEntityFactory() : nullptr;
  if (factory == nullptr) return nullptr;
  CEffectEntity* effect = factory->CreateEffectEntity(file, file, static_cast<int>(level), loadKind, 0);
  // Hidden at creation: attachAll shows the summon effect, while a new footprint normally waits
  // for its own step in update.
  if (effect != nullptr) effect->SetVisible(false);
  return effect;
}

void PetSummonEffectManager::releaseEffect(CEffectEntity* effect) {
  CEntityFactory* factory = m_graphics != nullptr ? m_graphics->GetEntityFactory() : nullptr;
  if (factory != nullptr) factory->ReleaseEntity(effect);
}

void PetSummonEffectManager::bindTarget(CModelEntity* model) {
  detachAll();
  if (model != nullptr) attachAll(model);
  // Stored last, because detachAll above still needs the old target. Binding the same model again
  // takes the effects off, puts them back and restarts the summon effect.
  m_target = model;
}

void PetSummonEffectManager::setSummon(int index, unsigned level, bool loadKind) {
  // Asking for the current index keeps the running effects and the ring's place, even when level
  // or loadKind differs.
  if (index == m_currentIndex || m_target == nullptr) return;
  if (index != 0) {
    createEffects(index, level, loadKind);
    attachAll(m_target);
  } else {
    clear();
  }
  m_footprintCursor = 0;
  m_currentIndex = index;
}

void PetSummonEffectManager::clear() {
  if (m_summonEffect != nullptr) {
    // Detached before release, so the model does not keep a child that has gone back to the
    // factory.
    detachEffect(m_summonEffect);
    releaseEffect(m_summonEffect);
    m_summonEffect = nullptr;
  }
  for (CEffectEntity* footprint : m_footprints) {
    detachEffect(footprint);
    releaseEffect(footprint);
  }
  m_footprints.clear();
}

void PetSummonEffectManager::setFootprintsVisible(bool visible) {
  if (visible == m_footprintsVisible) return;
  const bool shown = visible && m_visible;
  // areFootprintsShown still answers from the old flag, as m_footprintsVisible is written below.
  // Storing it first would make both sides equal and the footprints would keep their old state.
  // While m_visible is false both sides are false and just the flag changes.
  if (shown != areFootprintsShown()) {
    for (CEffectEntity* footprint : m_footprints) footprint->SetVisible(shown);
  }
  m_footprintsVisible = visible;
}

void PetSummonEffectManager::update(int dtMs) {
  if (m_currentIndex == 0) return;
  const float dt = static_cast<float>(dtMs);
  if (m_summonEffect != nullptr) m_summonEffect->Update(dt);
  m_stepTimer += dt;
  if (m_stepTimer > 0.0f) {
    // The excess is carried over, so the pace does not drift with the frame length. At interval 1,
    // a timer of -500 and a frame of 600 ms give 100, one footprint, then -400. A frame of 1200 ms
    // gives 700, then 200, so the next frame steps again.
    m_stepTimer -= m_interval * kFootprintStepMs;
    if (m_footprintCursor >= static_cast<int>(m_footprints.size())) {
      g_Log<LogCat::SystemLog, LogLevel::info>("[CommonPet] Error , effect index not legal");
      return;
    }
    CEffectEntity* footprint = m_footprints[m_footprintCursor];
    footprint->Replay();
    footprint->SetVisible(areFootprintsShown());
    // After footprint 9 the cursor reaches 10 and wraps to 0, so the oldest footprint is the next
    // one replayed.
    if (++m_footprintCursor >= kFootprintRing) m_footprintCursor -= kFootprintRing;
  }
  for (CEffectEntity* footprint : m_footprints) footprint->Update(dt);
}

void PetSummonEffectManager::setInterval(float interval) {
  // The starting -5000000 at interval 10000 becomes -500 at interval 1. An old interval of 0 would
  // divide by zero, and a timer at or above 0 has no wait left to scale.
  if (m_interval != 0 && m_stepTimer < 0) m_stepTimer = m_stepTimer * interval / m_interval;
  m_interval = interval;
}

void PetSummonEffectManager::setVisible(bool visible) {
  if (m_summonEffect != nullptr) m_summonEffect->SetVisible(visible);
  const bool shown = visible && m_footprintsVisible;
  if (shown != areFootprintsShown()) {
    for (CEffectEntity* footprint : m_footprints) footprint->SetVisible(shown);
  }
  m_visible = visible;
}

// The effects stay attached and listed, so loadAll can load the same objects again without the
// factory.
void PetSummonEffectManager::unloadAll() {
  for (CEffectEntity* footprint : m_footprints) footprint->Unload();
  if (m_summonEffect != nullptr) m_summonEffect->Unload();
}

void PetSummonEffectManager::loadAll(bool loadKind, int mode) {
  for (CEffectEntity* footprint : m_footprints) footprint->Load(loadKind, mode, 1);
  if (m_summonEffect != nullptr) m_summonEffect->Load(loadKind, mode, 1);
}

void PetSummonEffectManager::replaySummon() {
  if (m_summonEffect != nullptr) m_summonEffect->Replay();
}

void PetSummonEffectManager::createEffects(int index, unsigned level, bool loadKind) {
  clear();
  if (const char* summon = getSummonEffectPath(index)) m_summonEffect = makeEffect(summon, level, loadKind);
  if (const char* footprint = getFootprintEffectPath(index)) {
    for (int i = 0; i < kFootprintRing; ++i) {
      // Null results are not stored, so the loops over m_footprints need no check; the ring may
      // then be shorter than kFootprintRing, which is why update tests the cursor against the real
      // size.
      if (CEffectEntity* effect = makeEffect(footprint, level, loadKind)) m_footprints.push_back(effect);
    }
  }
}

void PetSummonEffectManager::attachEffect(CModelEntity* model, CEffectEntity* effect) {
  if (model == nullptr || effect == nullptr) return;
  effect->SetLayerFlag(true);
  model->AttachChild(effect);
  model->CommitOperations(true);
}

void PetSummonEffectManager::detachEffect(CEffectEntity* effect) {
  if (m_target != nullptr && effect != nullptr) m_target->DetachChild(effect);
}

void PetSummonEffectManager::attachAll(CModelEntity* model) {
  if (m_summonEffect != nullptr) {
    attachEffect(model, m_summonEffect);
    m_summonEffect->Replay();
    m_summonEffect->SetVisible(true);
    m_summonEffect->Play();
  }
  attachFootprints(model);
}

void PetSummonEffectManager::detachAll() {
  if (m_summonEffect != nullptr) detachEffect(m_summonEffect);
  detachFootprints();
}

void PetSummonEffectManager::attachFootprints(CModelEntity* model) {
  for (CEffectEntity* footprint : m_footprints) attachEffect(model, footprint);
}

void PetSummonEffectManager::detachFootprints() {
  for (CEffectEntity* footprint : m_footprints) detachEffect(footprint);
}

const char* PetSummonEffectManager::getSummonEffectPath(int index) {
  const SummonFiles* files = FilesOf(index);
  return files != nullptr ? files->summon : nullptr;
}

const char* PetSummonEffectManager::getFootprintEffectPath(int index) {
  const SummonFiles* files = FilesOf(index);
  return files != nullptr ? files->footprint : nullptr;
}

bool PetSummonEffectManager::areFootprintsShown() { return m_footprintsVisible && m_visible; }

}  // namespace KOV_CLIENT
