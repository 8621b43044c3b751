/*
 * Runs a pet that can trade its base body for other shapes, keeping one entity per shape used in a
 * map keyed by form number. A change request either switches at once or parks the new form as
 * pending; the per-frame update then drives its loading and finishes the switch. Switching rebinds
 * texts, effects, pick box and summon effects to the new entity and replays the stored action
 * records, which is how running actions survive a change. The constructor has to build the shared
 * form table and register the base entity as form 0 before anything looks up a form.
 */
#include "actor/common_pet_actor.h"

#include <memory>
#include <mutex>

#include "actor/pet_summon_effect_manager.h"
#include "core/log/log.h"
#include "core/math/mat4.h"
#include "download/actor_download_helper.h"
#include "engine/skeleton.h"
#include "host/host_ui.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/actor_manager.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "scene/eye_blink_control.h"
#include "scene/interact_obb.h"
#include "scene/owned_control.h"
#include "scene/scene_entity.h"

namespace KOV_CLIENT {
namespace {

// The skeleton actor's action log.
constexpr int kActionLogCategory = 260;
// What the summon effects' footprints step at for a speed factor of 1.
constexpr float kSummonInterval = 0.6f;
// Stands in for a speed factor of 0, which would otherwise be a division by zero in
// setSummonEffectSpeed.
constexpr float kZeroSpeed = 0.000001f;

// The one table behind every pet in the process, created on first use. findFormRecord and
// findFormModel hand out pointers into it, so they hold only as long as buildFormTable does not
// run again and clear the rows.
std::map<std::int32_t, PetFormRecord>& FormTable() {
  static std::map<std::int32_t, PetFormRecord> table;
  return table;
}

// The folder and the file carry the same name: "pet_change_fox_m" gives
// "../resources/art/role/npc/pet_change_fox_m/pet_change_fox_m.chr".
std::string ModelPath(const std::string& name) { return kPetModelFolder + name + "/" + name + ".chr"; }
std::string EffectPath(const std::string& name) { return kPetModelFolder + name + "/" + name + ".spe"; }

// An empty name stays an empty path instead of becoming a folder with no file name. The effect
// lists start empty; buildFormTable fills them afterwards for the forms that have effects.
PetFormRecord Row(const std::string& male, const std::string& female, float x, float y, float z, bool summonShown) {
  PetFormRecord row;
  row.maleModel = male.empty() ? "" : ModelPath(male);
  row.femaleModel = female.empty() ? "" : ModelPath(female);
  row.boxSize[0] = x;
  row.boxSize[1] = y;
  row.boxSize[2] = z;
  row.summonShown = summonShown;
  return row;
}

// For shapes with one model per sex: "pet_change_cat" becomes "pet_change_cat_m" and
// "pet_change_cat_f". Shapes that share one model use the two-name overload with the same name
// twice.
PetFormRecord Row(const std::string& name, float x, float y, float z, bool summonShown) {
  return Row(name + "_m", name + "_f", x, y, z, summonShown);
}

// A null record is passed over, so callers need not check whether the action records exist. A null
// name is stored as empty, because a std::string cannot be assigned from a null pointer.
void Assign(PetActionRecord* record, const char* name, bool loop, bool allowSync) {
  if (record == nullptr) return;
  record->name.assign(name != nullptr ? name : "");
  record->loop = loop;
  record->allowSync = allowSync;
}

void Clear(PetActionRecord* record) { Assign(record, "", false, true); }

// Guards the indexing of the record arrays, which hold channels 0 to 3.
bool IsChannel(int channel) { return channel >= 0 && channel < kPetActionChannels; }

// Null as soon as the owner or its graphics manager is missing, so callers check this one result
// only.
CEntityFactory* FactoryOf(ActorManager* owner) {
  CGraphicsResMng* graphics = owner != nullptr ? owner->GetGraphicsResMng() : nullptr;
  return graphics != nullptr ? graphics->GetEntityFactory() : nullptr;
}

int EngineOwnerOf(HostUI* hostUI) {
  IEngineRelease* release = hostUI != nullptr ? hostUI->GetEngineRelease() : nullptr;
  return release != nullptr ? release->GetEngineOwner() : 0;
}

}  // namespace

CCommonPetActorEx::CCommonPetActorEx(ActorManager* owner, const char* name, bool female, HostUI* hostUI,
                                     CLevelEntity* level)
    : CSkeletonActorEx(owner, name),
      m_downloads(ActorDownloadHelper::Create()),
      m_female(female),
      m_hostUI(hostUI),
      m_levelEntity(level) {
  CGraphicsResMng* graphics = owner != nullptr ? owner->GetGraphicsResMng() : nullptr;
  CEntityFactory* factory = FactoryOf(owner);
  CAvatarSkeletonModelEntity* base =
      factory != nullptr ? factory->CreateAvatarSkeletonModelEntity(!female, GetName(), EngineOwnerOf(hostUI))
                         : nullptr;
  if (base != nullptr) {
    base->SetPosition(KOVVec3{0, 0, 0});
    setEntity(base);
  }
  SetVisible(true);
  CSceneEntity* scene = owner != nullptr ? owner->GetScene() : nullptr;
  // The dancer managers need a body to bind to.
  if (base != nullptr) {
    IEffectContext* effectContext = hostUI != nullptr ? hostUI->GetEngine() : nullptr;
    m_dancerEffects = new DancerEffectsMng(scene, graphics, base, effectContext, 0, nullptr);
    m_dancerTexts = new DancerTextMng(graphics, base, hostUI, 0);
  }
  // Made even without a base entity, because Update, switchToForm and the summon setters use it
  // without a null check.
  m_summonEffects = std::make_unique<PetSummonEffectManager>(scene, graphics, base);
  static std::once_flag tableBuilt;
  // A virtual call made during construction runs this class's own version, so an override in a
  // derived class does not take part in this first build. Pets constructed at the same time wait
  // here until the table is complete.
  std::call_once(tableBuilt, [this] { buildFormTable(); });
  // Has to come before setEyeBlinkEnabled and updatePickBox below, since both find the base body
  // through this map under form 0.
  if (base != nullptr) m_formEntities[0] = base;
  // A program without the actor downloads makes no helper.
  if (m_downloads != nullptr) m_downloads->SetActor(this);
  setEyeBlinkEnabled(true);
  createActionRecords();
  updatePickBox(0);
  if (m_downloads != nullptr) m_downloads->SetActorKind(ActorDownloadHelper::kKindPet);
}

CCommonPetActorEx::~CCommonPetActorEx() {
  // The summon effects were given the base entity in the constructor, so they go while the
  // entities still exist; those are released later, in the base class's part of the destruction.
  m_summonEffects.reset();
  destroyActionRecords();
  if (m_downloads != nullptr) {
    m_downloads->CancelAll();
    delete m_downloads;
    m_downloads = nullptr;
  }
  // The form effects hang on their forms' models but belong to no entity
  // list: nothing else would release them.
  releaseFormEffects();
  m_formEffects.clear();
  // Drops the pointers only; the entities themselves are not deleted here.
  m_formEntities.clear();
}

// Needs the owner's factory; without one nothing is released. The lists keep their pointers, so
// the caller has to clear them afterwards, or a second call would release the same effects twice.
void CCommonPetActorEx::releaseFormEffects() {
  CEntityFactory* factory = FactoryOf(GetActorManager());
  for (auto& [form, effects] : m_formEffects)
    for (CEffectEntity* effect : effects)
      if (factory != nullptr) factory->ReleaseEntity(effect);
}

// --- The form table ---

void CCommonPetActorEx::buildFormTable() {
  std::map<std::int32_t, PetFormRecord>& table = FormTable();
  table.clear();
  // Form 0 has no model path because its entity is the base body that the constructor makes. The
  // row is still needed for its box size and because changeForm refuses forms without a row.
  table[0] = Row("", "", 0.5f, 0.5f, 1.6f, true);
  table[1] = Row("pet_change_qie", 0.5f, 0.5f, 0.9f, true);
  table[2] = Row("pet_change_hamster", 0.5f, 0.5f, 0.9f, true);
  table[3] = Row("pet_change_fox", 0.5f, 0.5f, 0.9f, true);
  table[4] = Row("pet_change_snowman", 0.5f, 0.5f, 0.9f, true);
  table[5] = Row("pet_change_horse", 0.5f, 0.5f, 0.9f, true);
  table[6] = Row("pet_change_dragon", 0.5f, 0.5f, 0.9f, false);
  table[6].maleEffects = {EffectPath("pet_change_dragon_m")};
  table[6].femaleEffects = {EffectPath("pet_change_dragon_f")};
  table[7] = Row("pet_change_cat", 0.5f, 0.5f, 0.9f, false);
  table[7].maleEffects = {EffectPath("pet_change_cat_m")};
  table[7].femaleEffects = {EffectPath("pet_change_cat_f")};
  table[8] = Row("pet_change_ali_m", "pet_change_ali_m", 0.5f, 0.5f, 0.9f, false);
  table[9] = Row("pet_change_lxh", 0.5f, 0.5f, 0.9f, true);
  table[10] = Row("pet_change_pichuaizi", 0.5f, 0.5f, 0.9f, true);
  table[11] = Row("pet_change_pichuaizi", 0.5f, 0.5f, 1.6f, false);
  table[12] = Row("pet_change_gingerbread", 0.5f, 0.5f, 0.9f, true);
  table[13] = Row("pet_change_taozi", 0.7f, 0.7f, 1.8f, true);
  table[14] = Row("pet_change_lxb", 0.52f, 0.365f, 0.826f, true);
  table[15] = Row("clothing_npc_starlet_001", "clothing_npc_starlet_001", 0.381f, 0.571f, 0.197f, true);
  table[16] = Row("pet_change_my", 0.56f, 0.712f, 0.475f, true);
  // Continues the series begun at form 15 with 001: form 17 gives 17 - 15 = 2, so
  // "clothing_npc_starlet_002", and form 22 gives "clothing_npc_starlet_007". The fixed "00" suits
  // one-digit numbers only.
  for (int form = 17; form <= 22; ++form) {
    const std::string name = "clothing_npc_starlet_00" + std::to_string(form - 15);
    table[form] = Row(name, name, 0.381f, 0.571f, 0.197f, true);
  }
  table[23] = Row("pet_change_monster", 0.384f, 0.205f, 0.924f, true);
  table[24] = Row("pet_change_ultrahero", 0.384f, 0.255f, 0.724f, false);
  table[25] = Row("pet_change_puffbot", 1.354f, 0.706f, 2.6f, false);
  table[26] = Row("pet_change_warmmeow", 0.5f, 0.5f, 0.9f, false);
  table[27] = Row("pet_change_cloud", 0.5f, 0.5f, 0.9f, false);
  table[28] = Row("pet_change_sparkmouse", 0.5f, 0.5f, 0.9f, true);
  table[29] = Row("pet_change_fatrabbit", 0.5f, 0.5f, 0.9f, true);
  table[30] = Row("pet_change_bear", 0.5f, 0.5f, 0.9f, true);
  table[31] = Row("pet_change_rabbit", 0.5f, 0.5f, 0.9f, true);
  table[32] = Row("pet_change_xbenx", 0.5f, 0.5f, 0.9f, true);
  table[33] = Row("pet_change_nanguatou", 0.5f, 0.5f, 0.9f, true);
  table[34] = Row("pet_change_tuanzi", 0.59f, 0.67f, 0.95f, true);
}

const PetFormRecord* CCommonPetActorEx::findFormRecord(std::int32_t form) {
  const std::map<std::int32_t, PetFormRecord>& table = FormTable();
  const auto it = table.find(form);
  return it != table.end() ? &it->second : nullptr;
}

const char* CCommonPetActorEx::findFormModel(std::int32_t form, bool female) {
  const PetFormRecord* row = findFormRecord(form);
  if (row == nullptr) return nullptr;
  return female ? row->femaleModel.c_str() : row->maleModel.c_str();
}

// Null only for a form without a row; a form without effects gives an empty list, so the loops
// over it simply do nothing.
const std::vector<std::string>* CCommonPetActorEx::formEffectFiles(std::int32_t form) const {
  const PetFormRecord* row = findFormRecord(form);
  if (row == nullptr) return nullptr;
  return m_female ? &row->femaleEffects : &row->maleEffects;
}

// --- Form entities ---

CSkeletonModelEntity* CCommonPetActorEx::findFormEntity(std::int32_t form) const {
  // A pure lookup that does not create an entity, unlike getFormEntity.
  const auto it = m_formEntities.find(form);
  return it != m_formEntities.end() ? it->second : nullptr;
}

CSkeletonModelEntity* CCommonPetActorEx::currentEntity() const { return findFormEntity(m_currentForm); }

CAvatarSkeletonModelEntity* CCommonPetActorEx::getBaseEntity() const {
  return dynamic_cast<CAvatarSkeletonModelEntity*>(findFormEntity(0));
}

CSkeletonModelEntity* CCommonPetActorEx::getFormEntity(std::int32_t form) {
  if (form < 0 || form >= kPetFormCount) form = 0;
  // The first request for a form pays for its creation; later ones get the same entity, so
  // switching back and forth does not load it again.
  if (CSkeletonModelEntity* existing = findFormEntity(form)) return existing;
  CSkeletonModelEntity* entity = createFormEntity(form);
  if (entity == nullptr) {
    log_text_value("failed to create model for shape:", form);
    return nullptr;
  }
  m_formEntities[form] = entity;
  // The entity takes over the pet's present shadow setting, since enableShadow reaches only
  // entities already in the map. It starts hidden and is shown by switchToForm.
  entity->EnableShadow(m_shadowOn);
  entity->SetVisible(false);
  entity->SetLayerFlag(true);
  // Forms 10 and 11 share a model: the actor keeps one entity per name, and
  // an entity it refused would get no frame and no release.
  if (FindEntity(entity->GetName()) != nullptr)
    entity->SetName(std::string(entity->GetName()) + "#" + std::to_string(form));
  // Has to follow the name check above: once attached, the entity would find itself under its own
  // name. If form 10 exists when form 11 is made, form 11 is the one that gets "#11" added.
  AttachEntity(entity);
  if (m_levelEntity != nullptr) m_levelEntity->AddEntity(entity);
  return entity;
}

CSkeletonModelEntity* CCommonPetActorEx::createFormEntity(std::int32_t form) {
  const char* model = findFormModel(form, m_female);
  if (model == nullptr) {
    log_text_value("failed to find res path for shape:", form);
    return nullptr;
  }
  CEntityFactory* factory = FactoryOf(GetActorManager());
  if (factory == nullptr) return nullptr;
  const int engineOwner = EngineOwnerOf(m_hostUI);
  CSkeletonModelEntity* entity =
      factory->CreateSkeletonModelEntity(model, model, engineOwner, m_loadFlag, 0, 1, nullptr, 0);
  if (entity == nullptr) return nullptr;
  if (const std::vector<std::string>* files = formEffectFiles(form)) {
    for (const std::string& file : *files) {
      CEffectEntity* effect = factory->CreateEffectEntity(file, file, engineOwner, true, 0);
      // An effect that cannot be made is left out of the list, so isFormReady does not wait for it
      // and the form can still be used.
      if (effect == nullptr) continue;
      effect->SetLayerFlag(true);
      effect->Play();
      effect->SetVisible(true);
      // Recorded besides being attached, because isFormReady polls this list and
      // releaseFormEffects frees from it.
      m_formEffects[form].push_back(effect);
      entity->AttachChild(effect);
    }
  }
  entity->CommitOperations(true);
  return entity;
}

// --- Form change ---

void CCommonPetActorEx::changeForm(std::int32_t form, bool flag) {
  if (!m_formChangeAllowed) return;
  // Recording a form the table lacks would leave the pet without a current
  // entity, and so without any action from then on.
  if (findFormRecord(form) == nullptr) {
    log_text_value("refused to change to shape:", form);
    return;
  }
  // While a change waits, the current form is 0 although the pet is on its way elsewhere. Asking
  // for form 0 then is a real request, which calls the change off, so it must not be dropped here.
  if (form == m_currentForm && !m_changing) return;
  // During a wait the base body has to stay, since it carries the waiting effect; the abandoned
  // pending form is hidden instead.
  hideForm(m_changing ? m_pendingForm : m_currentForm);
  if (m_dancerEffects != nullptr && form != 0) m_dancerEffects->removeEffectGroup(kPetDressEffectGroup);
  CSkeletonModelEntity* entity = getFormEntity(form);
  // Only the entity's own loading counts for a direct switch. The form's effects are waited for
  // only on the pending path, in isFormReady.
  if (entity != nullptr && entity->IsLoaded()) {
    stopChangingEffect();
    switchToForm(form, flag, true);
  } else {
    // Set before startChangingEffect so that the wait already has its target. A second request
    // during a wait just replaces the target, and the latest one wins.
    m_pendingForm = form;
    if (entity != nullptr) {
      entity->SetVisible(false);
      entity->CommitOperations(true);
    }
    startChangingEffect(flag);
  }
  applyActions();
}

void CCommonPetActorEx::hideForm(std::int32_t form) {
  // Goes through getFormEntity, so hiding a form that has no entity yet tries to make one.
  CSkeletonModelEntity* entity = getFormEntity(form);
  if (entity == nullptr) return;
  entity->SetVisible(false);
  // switchToForm adds these effects by file name, so they are taken off again by the same names.
  if (m_dancerEffects != nullptr)
    if (const std::vector<std::string>* files = formEffectFiles(form))
      for (const std::string& file : *files) m_dancerEffects->removeEffect(file.c_str());
  entity->Update(0);
}

void CCommonPetActorEx::startChangingEffect(bool flag) {
  // Already waiting: the base body and the waiting effect are in place, so only the wish for the
  // transform effect is updated.
  if (m_changing) {
    m_changeFlag = flag;
    return;
  }
  // Makes the base body current but fully transparent. It has to come before addPetEffect, because
  // it binds the effects manager to the base entity and the waiting effect should appear there.
  switchToForm(0, false, false);
  m_changing = true;
  m_changeFlag = flag;
  addPetEffect(kPetChangingEffect, true);
  if (m_entity != nullptr) m_entity->CommitOperations(true);
}

void CCommonPetActorEx::stopChangingEffect() {
  // Lets changeForm call this before each direct switch without hiding the base body when nothing
  // was waiting.
  if (!m_changing) return;
  m_changing = false;
  m_changeFlag = false;
  if (m_dancerEffects != nullptr) m_dancerEffects->removeEffect(kPetChangingEffect);
  hideForm(0);
}

void CCommonPetActorEx::updatePendingFormChange() {
  // While the entities are unloaded the wait stands still; the pending form is kept and taken up
  // again after a reload.
  if (isEntityUnloaded()) return;
  // Runs without a waiting change too. A form that was given up for one already loaded therefore
  // goes on loading in the background, without being switched to.
  CSkeletonModelEntity* entity = getFormEntity(m_pendingForm);
  const bool ready = isFormReady(entity);
  if (!ready) {
    // Their loading goes on only through their updates.
    entity->Update(0);
    const auto effects = m_formEffects.find(m_pendingForm);
    if (effects != m_formEffects.end())
      for (CEffectEntity* effect : effects->second) effect->Update(0);
  }
  if (m_changing && ready) {
    // The waiting state ends (hiding the base body) before the switch, so
    // that a change back to the base body leaves it shown.
    const bool flag = m_changeFlag;
    // Resets m_changeFlag, so the copy has to be taken before this call.
    stopChangingEffect();
    switchToForm(m_pendingForm, flag, true);
  }
}

bool CCommonPetActorEx::isFormReady(CSkeletonModelEntity* entity) const {
  if (entity == nullptr) return true;
  if (!entity->IsLoaded()) return false;
  // The effects are looked up by m_pendingForm and not by the entity, so the answer is right only
  // for the pending form's entity.
  const auto effects = m_formEffects.find(m_pendingForm);
  if (effects == m_formEffects.end()) return true;
  for (const CEffectEntity* effect : effects->second)
    if (!effect->IsLoaded()) return false;
  return true;
}

void CCommonPetActorEx::switchToForm(std::int32_t form, bool flag, bool shown) {
  // Without an entity nothing changes. The previous form is not hidden here: callers do that
  // beforehand with hideForm or stopChangingEffect.
  CSkeletonModelEntity* entity = getFormEntity(form);
  if (entity == nullptr) return;
  entity->SetVisible(true);
  entity->SetTransparence(shown ? 1.0f : 0.0f);
  // Both managers are bound to the new entity before any effect is added below, so that the
  // transform and form effects land on the new shape.
  if (m_dancerTexts != nullptr) m_dancerTexts->bindTarget(entity);
  if (m_dancerEffects != nullptr) m_dancerEffects->bindTarget(entity);
  if (flag) addPetEffect(kPetTransformEffect, m_loadFlag);
  if (const std::vector<std::string>* files = formEffectFiles(form))
    for (const std::string& file : *files) addPetEffect(file, true);
  const PetFormRecord* row = findFormRecord(form);
  m_summonEffects->bindTarget(entity);
  // Both the pet's setting and the form's row have to agree. Form 6 hides the summon effects, but
  // m_summonEffectVisible stays true, so a change back to form 0 shows them again.
  m_summonEffects->setVisible(m_summonEffectVisible && (row == nullptr || row->summonShown));
  setEyeBlinkEntity(entity);
  // Works on the entity passed in, since currentEntity still answers with the old form until
  // m_currentForm is set below.
  replayActionsOn(entity);
  updatePickBox(form);
  m_currentForm = form;
  // Keeps the inherited operations, which work on m_entity, in step with m_currentForm; the two
  // have to change together.
  m_entity = entity;
  entity->SetLocation(*entity->GetLocation());
  entity->CommitOperations(true);
}

void CCommonPetActorEx::addPetEffect(const std::string& file, bool loadValue) {
  if (m_dancerEffects == nullptr) return;
  m_dancerEffects->addEffect(file.c_str(), nullptr, -1.0f, 0, 0, 0, nullptr, false, true, true, loadValue, 1.0f, 1.0f,
                             1.0f);
}

void CCommonPetActorEx::allowFormChange() { m_formChangeAllowed = true; }

void CCommonPetActorEx::disallowFormChange() {
  // Has to run before the flag is cleared, because changeForm returns at once when changes are not
  // allowed.
  if (m_currentForm != 0) changeForm(0, true);
  m_formChangeAllowed = false;
}

std::int32_t CCommonPetActorEx::getCurrentForm() { return m_currentForm; }

// --- The frame ---

void CCommonPetActorEx::Update(float elapsedMs) {
  const float seconds = elapsedMs / 1000.0f;
  for (int channel = 0; channel < kPetActionChannels; ++channel) {
    PetActionRecord* after = m_afterActions[channel].get();
    if (after == nullptr || after->name.empty()) continue;
    // The frame's time is added in advance so that the follow-up starts without a gap. With a
    // length of 2.0 s, a time of 1.99 s and a 16 ms frame, 1.99 + 0.016 = 2.006 reaches the
    // length, so it starts in this frame.
    if (getActionTime(channel) + seconds >= getActionLength(channel)) {
      playFormAction(channel, after->name.c_str(), after->loop, after->allowSync);
      Clear(after);
    }
  }
  CSkeletonActorEx::Update(elapsedMs);
  // A finished change is applied before the pick box is placed below, so the box already fits the
  // new form in the same frame.
  updatePendingFormChange();
  m_summonEffects->update(static_cast<int>(elapsedMs));
  updatePickBox(m_currentForm);
}

void CCommonPetActorEx::SetVisible(bool visible) {
  if (m_downloads != nullptr) {
    if (visible) {
      m_downloads->OnShown();
    } else {
      m_downloads->OnHidden();
    }
  }
  CSkeletonActorEx::SetVisible(visible);
  if (visible)
    for (auto& [form, entity] : m_formEntities)
      if (form != m_currentForm && entity != nullptr) entity->SetVisible(false);
  // The constructor calls SetVisible before it makes the summon effects, hence the null check.
  if (m_summonEffects != nullptr) m_summonEffects->setVisible(visible);
}

bool CCommonPetActorEx::IsAllEntitiesLoaded(int* notLoadedCount) {
  // With a download still pending the base class is not asked, so this call leaves notLoadedCount
  // as the caller set it.
  return (m_downloads == nullptr || m_downloads->CountPendingRequests() < 1) &&
         CSkeletonActorEx::IsAllEntitiesLoaded(notLoadedCount);
}

void CCommonPetActorEx::updatePickBox(std::int32_t form) {
  CInteract_OBB* box = MakePickBox();
  const PetFormRecord* row = findFormRecord(form);
  if (row == nullptr) return;
  box->SetLocalMatrix(identity_mat4().m);
  box->SetExtents(row->boxSize[0], row->boxSize[1], row->boxSize[2]);
  CSkeletonModelEntity* entity = findFormEntity(form);
  ZARO::ISkeleton* skeleton = entity != nullptr ? entity->GetSkeleton() : nullptr;
  ZARO::IBone* root = skeleton != nullptr ? skeleton->GetRootBone() : nullptr;
  const KOVMat4* bone = root != nullptr ? entity->GetBoneMatrix(root->GetIndex()) : nullptr;
  // Without a skeleton or root bone the box already has the new size but keeps its previous world
  // matrix.
  if (bone == nullptr) return;
  KOVMat4 world = *GetCombinedMatrix();
  // These three elements place the box at the root bone, while the rest stays the actor's own
  // matrix. The box thus follows the animation's movement but turns with the actor, not with the
  // bone.
  world.m[3] = bone->m[3];
  world.m[7] = bone->m[7];
  world.m[11] = bone->m[11];
  box->SetWorldMatrix(world.m);
}

// --- Actions on the current form ---

void CCommonPetActorEx::applyActions() {
  for (auto& [form, entity] : m_formEntities)
    if (entity != nullptr) entity->CommitOperations(true);
}

void CCommonPetActorEx::queueNextAction(int channel, const char* name, bool loop, bool allowSync) {
  CSkeletonModelEntity* entity = currentEntity();
  if (entity == nullptr) return;
  entity->PlayNextAction(channel, name, loop, allowSync);
  entity->CommitOperations(true);
  // The entity gets the action for any channel, but only channels 0 to 3 are recorded, so only
  // theirs are replayed after a form change.
  if (!IsChannel(channel)) return;
  Assign(m_nextActions[channel].get(), name, loop, allowSync);
  // A newly queued next action replaces a planned after action, which Update would otherwise start
  // over it.
  Clear(m_afterActions[channel].get());
}

void CCommonPetActorEx::playFormAction(int channel, const char* name, bool loop, bool allowSync) {
  CSkeletonModelEntity* entity = currentEntity();
  if (entity == nullptr) return;
  log_pieces("", kActionLogCategory, LogLevel::debug, 0, 0, name);
  entity->PlayAction(channel, name, loop, allowSync);
  entity->CommitOperations(true);
  if (!IsChannel(channel)) return;
  Assign(m_currentActions[channel].get(), name, loop, allowSync);
  // Has to stay last: Update passes the name held in this very record, and clearing it earlier
  // would empty the name before it is played and stored.
  Clear(m_afterActions[channel].get());
}

void CCommonPetActorEx::setActionAfterCurrent(int channel, const char* name, bool loop, bool allowSync) {
  if (currentEntity() != nullptr && IsChannel(channel)) Assign(m_afterActions[channel].get(), name, loop, allowSync);
}

void CCommonPetActorEx::replayActionsOn(CSkeletonModelEntity* entity) {
  if (entity == nullptr) return;
  // One value for all channels, taken from the load state; the allowSync stored in each record is
  // not used for the replay.
  const bool allowSync = !isEntityUnloaded();
  for (int channel = 0; channel < kPetActionChannels; ++channel) {
    const PetActionRecord* current = m_currentActions[channel].get();
    const PetActionRecord* next = m_nextActions[channel].get();
    if (current != nullptr) {
      log_pieces("", kActionLogCategory, LogLevel::debug, 0, 0, current->name);
      entity->PlayAction(channel, current->name.c_str(), current->loop, allowSync);
    }
    if (next != nullptr) entity->PlayNextAction(channel, next->name.c_str(), next->loop, allowSync);
  }
}

bool CCommonPetActorEx::isActionLooped(int channel) {
  CSkeletonModelEntity* entity = currentEntity();
  return entity != nullptr && entity->GetActionLoop(channel);
}

float CCommonPetActorEx::getActionTime(int channel) {
  CSkeletonModelEntity* entity = currentEntity();
  return entity != nullptr ? entity->GetActionTime(channel) : -1.0f;
}

float CCommonPetActorEx::getOwnActionTime(int channel) {
  CSkeletonModelEntity* entity = currentEntity();
  return entity != nullptr ? entity->GetCurrentActionTime(channel) : -1.0f;
}

float CCommonPetActorEx::getActionLength(int channel) {
  CSkeletonModelEntity* entity = currentEntity();
  return entity != nullptr ? entity->GetActionLength(channel) : -1.0f;
}

void CCommonPetActorEx::setTransitionMode(int channel, bool smooth) {
  setTransitionModeValue(channel, smooth ? 15 : 3);
}

void CCommonPetActorEx::setTransitionModeValue(int channel, int mode) {
  if (CSkeletonModelEntity* entity = getFormEntity(m_currentForm)) entity->SetChannelTransitionMode(channel, mode);
}

std::int32_t CCommonPetActorEx::getFormTransitionModeValue(int channel) {
  CSkeletonModelEntity* entity = currentEntity();
  return entity != nullptr ? entity->GetChannelTransitionMode(channel) : 0;
}

void CCommonPetActorEx::setBlendTimeA(int channel, float seconds) {
  if (CSkeletonModelEntity* entity = currentEntity()) entity->SetTransitionTimeFromCurrent(channel, seconds);
}

float CCommonPetActorEx::getBlendTimeA(int channel) {
  CSkeletonModelEntity* entity = currentEntity();
  return entity != nullptr ? entity->GetTransitionTimeFromCurrent(channel) : 0.0f;
}

void CCommonPetActorEx::setBlendTimeB(int channel, float seconds) {
  if (CSkeletonModelEntity* entity = currentEntity()) entity->SetTransitionTimeToNext(channel, seconds);
}

float CCommonPetActorEx::getBlendTimeB(int channel) {
  CSkeletonModelEntity* entity = currentEntity();
  return entity != nullptr ? entity->GetTransitionTimeToNext(channel) : 0.0f;
}

void CCommonPetActorEx::setBlendTimes(float seconds) {
  CSkeletonModelEntity* entity = currentEntity();
  if (entity == nullptr) return;
  // Both blend times are set on channel 0 alone; channels 1 to 3 keep theirs.
  entity->SetTransitionTimeFromCurrent(0, seconds);
  entity->SetTransitionTimeToNext(0, seconds);
}

void CCommonPetActorEx::replayStoredActions() { replayActionsOn(currentEntity()); }

// --- Every form entity ---

void CCommonPetActorEx::enableShadow(bool on) {
  if (on == m_shadowOn) return;
  for (auto& [form, entity] : m_formEntities)
    if (entity != nullptr) entity->EnableShadow(on);
  // Kept for getFormEntity, which gives the setting to forms made later.
  m_shadowOn = on;
}

void CCommonPetActorEx::reloadEntity(bool immediate, int option) {
  for (auto& [form, entity] : m_formEntities)
    if (entity != nullptr) entity->Load(immediate, option, 1);
  m_entityUnloaded = false;
  if (m_downloads != nullptr) m_downloads->Resume();
}

void CCommonPetActorEx::unloadEntity() {
  for (auto& [form, entity] : m_formEntities)
    if (entity != nullptr) entity->Unload();
  m_entityUnloaded = true;
  if (m_downloads != nullptr) m_downloads->Pause();
}

void CCommonPetActorEx::setHighLight(bool on) {
  // Reaches the form entities that exist now. The value is not stored, so a form made later does
  // not receive it.
  for (auto& [form, entity] : m_formEntities)
    if (entity != nullptr) entity->SetHighLight(on);
}

void CCommonPetActorEx::setEngineTimeAll(std::int32_t ms) {
  for (auto& [form, entity] : m_formEntities)
    if (entity != nullptr) entity->SetTime(static_cast<float>(ms));
}

// --- The base body ---

bool CCommonPetActorEx::setBodyPart(std::int32_t index, const char* name, bool preferSync) {
  CAvatarSkeletonModelEntity* base = getBaseEntity();
  if (base == nullptr) return false;
  base->ChangeBodyPart(index, name != nullptr ? name : "", preferSync);
  return true;
}

bool CCommonPetActorEx::setSlotPart(std::int32_t index, const char* name, const char* action, bool preferSync) {
  CAvatarSkeletonModelEntity* base = getBaseEntity();
  if (base == nullptr) return false;
  base->ChangeAdornment(index, name, action, preferSync);
  return true;
}

void CCommonPetActorEx::setPartShown(std::int32_t kind, bool shown) {
  // The entity takes a paused state where this method takes a shown one, so the value is inverted,
  // and the two arguments change places.
  if (CAvatarSkeletonModelEntity* base = getBaseEntity()) base->SetAdornmentPaused(!shown, kind);
}

void CCommonPetActorEx::setAvatarModelValue(std::int32_t value, std::int32_t key) {
  CAvatarSkeletonModelEntity* base = getBaseEntity();
  auto* model = base != nullptr ? dynamic_cast<ZARO::IAvatarSkeletonModel*>(base->GetSkeletonModel()) : nullptr;
  // The argument order is reversed here, and every nonzero value counts as on: 1 and 2 have the
  // same effect.
  if (model != nullptr) model->SetAdornmentAnimated(key, value != 0);
}

bool CCommonPetActorEx::setPartColors(const float* a, const float* b) {
  CAvatarSkeletonModelEntity* base = getBaseEntity();
  if (base == nullptr) return false;
  base->SetColors(a, b);
  return true;
}

// --- Eye blink ---

void CCommonPetActorEx::setEyeBlinkEnabled(bool on) {
  if (on == m_eyeBlinkOn) return;
  if (on) {
    CSkeletonModelEntity* entity = currentEntity();
    if (entity == nullptr) return;
    // The control is made for the entity that is current now. If it cannot be added, the flag
    // stays off and a later call can try again.
    if (!AddOwnedControl(*this, std::make_unique<SkeletonModelEyeBlinkActionControl>(this, entity))) return;
    m_eyeBlinkOn = true;
    return;
  }
  // Taking the control hands back its ownership, and reset destroys it at once. It is found by
  // name, which the pet does not store as a pointer.
  if (IActorControl* control = FindControl(kPetEyeBlinkControlName)) TakeOwnedControl(*this, control).reset();
  m_eyeBlinkOn = false;
}

void CCommonPetActorEx::setEyeBlinkActionName(const char* name) {
  if (auto* blink = dynamic_cast<SkeletonModelEyeBlinkActionControl*>(FindControl(kPetEyeBlinkControlName)))
    blink->setActionName(name != nullptr ? name : "");
}

void CCommonPetActorEx::setEyeBlinkEntity(CSkeletonModelEntity* entity) {
  if (entity != nullptr) return;
  if (auto* blink = dynamic_cast<SkeletonModelEyeBlinkActionControl*>(FindControl(kPetEyeBlinkControlName)))
    blink->SetEntity(nullptr);
}

// --- Summon effects ---

void CCommonPetActorEx::setSummonKind(std::int32_t kind) {
  // The kind starts at 0, so setting 0 on a new pet does nothing. Repeating a kind does not fetch
  // the effect source again.
  if (kind == m_summonKind) return;
  IEngineObject* engine = m_hostUI != nullptr ? m_hostUI->GetEngine() : nullptr;
  m_summonEffects->setSummon(kind, engine != nullptr ? engine->GetSummonEffectSource() : 0, m_loadFlag);
  m_summonKind = kind;
}

std::int32_t CCommonPetActorEx::getSummonKind() { return m_summonKind; }

void CCommonPetActorEx::setSummonEffectVisible(bool visible) {
  // The wish is stored even where the current form hides the effects, so that switchToForm can
  // apply it on the next form.
  m_summonEffectVisible = visible;
  const PetFormRecord* row = findFormRecord(m_currentForm);
  m_summonEffects->setVisible(visible && (row == nullptr || row->summonShown));
}

void CCommonPetActorEx::setSummonEffectSpeed(float factor) {
  if (factor < 0) return;
  // A factor of 2 gives 0.6 / 2 = 0.3. A factor of 0 gives 0.6 / 0.000001, about 600000, so steps
  // practically stop.
  m_summonEffects->setInterval(kSummonInterval / (factor == 0 ? kZeroSpeed : factor));
}

// --- Action records ---

void CCommonPetActorEx::createActionRecords() {
  for (ActionRecords* records : {&m_currentActions, &m_nextActions, &m_afterActions})
    for (std::unique_ptr<PetActionRecord>& record : *records) {
      // Existing records are reset in place, so pointers from getCurrentAction and its siblings
      // stay valid across a repeated call, though their contents are cleared.
      if (record == nullptr) record = std::make_unique<PetActionRecord>();
      *record = PetActionRecord();
    }
}

void CCommonPetActorEx::destroyActionRecords() {
  // Afterwards the getters answer null. Actions can still be played, because Assign and
  // replayActionsOn pass over missing records, but they are no longer remembered for a form
  // change.
  for (ActionRecords* records : {&m_currentActions, &m_nextActions, &m_afterActions})
    for (std::unique_ptr<PetActionRecord>& record : *records) record.reset();
}

const PetActionRecord* CCommonPetActorEx::getCurrentAction(int channel) const {
  return IsChannel(channel) ? m_currentActions[channel].get() : nullptr;
}

const PetActionRecord* CCommonPetActorEx::getNextAction(int channel) const {
  return IsChannel(channel) ? m_nextActions[channel].get() : nullptr;
}

const PetActionRecord* CCommonPetActorEx::getAfterAction(int channel) const {
  return IsChannel(channel) ? m_afterActions[channel].get() : nullptr;
}

}  // namespace KOV_CLIENT
