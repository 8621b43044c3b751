/*
 * Carries each loadable resource from engine task to entity. A constructor sets the type and calls
 * Begin, which starts either the download or the engine task; Start keeps the task in m_engineTask
 * and marks the operation running, and Apply hands the result to the entity and marks it done.
 * Actions, body parts, adornments and cosmetics also occupy a pending slot on their entity, named
 * by a group number (1 action, 2 next action, 4 body part, 5 adornment, 9 cosmetic) and a channel,
 * position or index. Those numbers must match the ones MakeQueuedOperation files under, or a
 * finished operation would leave its slot taken.
 */
#include "scene/load_operations.h"

#include "engine/renderer.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/graphic_log.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

// The engine takes a pair of levels and both halves get the same one: Lod(2) gives {2, 2}.
ZARO::LodPair Lod(int level) { return {level, level}; }

// The starting step every kind shares: download first when it must.
template <class Kind>
void Begin(Kind* op, bool needsDownload) {
  // Called from constructors, where a virtual call reaches the class under construction and
  // nothing more derived. Each constructor therefore calls it last, once the type and the fields
  // that Start reads are set.
  if (needsDownload) {
    op->StartDownload();
  } else {
    op->Start();
  }
}

// The three tests answer false for null, so owners and record entities can be passed unchecked. A
// true answer is what allows the static_casts further down.
bool IsAvatar(const C3DEntity* e) { return e != nullptr && e->IsKindOf(entity_kind::kAvatar); }
bool IsPet(const C3DEntity* e) { return e != nullptr && e->IsKindOf(entity_kind::kAvatarSkeletonModel); }
bool IsSkeleton(const C3DEntity* e) { return e != nullptr && e->IsKindOf(entity_kind::kSkeletonModel); }

}  // namespace

// The true given to the base sets models and effects apart from the other kinds here, which pass
// false and wait for the end of their batch.
ModelOperation::ModelOperation(bool needsDownload, int queueIndex, C3DEntity* owner, const std::string& resourceName,
                               int lodLevel, bool loadFlag)
    : TaskOperation(true, queueIndex, resourceName, owner), m_lodLevel(lodLevel), m_loadFlag(loadFlag) {
  m_type = operation_type::kLoad;
  Begin(this, needsDownload);
}

// Without a renderer no task is made, but the state still becomes running, so the operation goes
// on to Apply instead of staying at its first step.
void ModelOperation::Start() {
  if (ZARO::IRenderer* renderer = g_GetRenderer())
    m_engineTask = renderer->CreateModelTask(m_resourceName.c_str(), Lod(m_lodLevel), m_queueIndex, m_loadFlag, 0, 0);
  m_state = operation_state::kRunning;
}

void ModelOperation::Apply(C3DEntity* entity) {
  ZARO::IRenderer* renderer = g_GetRenderer();
  // The object goes in before the state and the refresh, because RefreshEngineObject sends the
  // entity's stored settings to the object it finds there. Without a renderer the entity becomes
  // ready with a null object.
  entity->SetEngineObject(renderer != nullptr ? renderer->GetTaskResult(m_engineTask) : nullptr);
  entity->SetState(EntityState::kReady);
  entity->RefreshEngineObject();
  m_state = operation_state::kDone;
}

EffectOperation::EffectOperation(bool needsDownload, int queueIndex, C3DEntity* owner, const std::string& resourceName,
                                 int lodLevel)
    : TaskOperation(true, queueIndex, resourceName, owner), m_lodLevel(lodLevel) {
  m_type = operation_type::kLoad;
  Begin(this, needsDownload);
}

void EffectOperation::Start() {
  if (ZARO::IRenderer* renderer = g_GetRenderer())
    m_engineTask = renderer->CreateEffectTask(m_resourceName.c_str(), Lod(m_lodLevel), m_queueIndex);
  m_state = operation_state::kRunning;
}

// Ends in one of two ways: the effect becomes the entity's engine object, or, after
// SetCancelled(true), it is only offered to the entity's cache.
void EffectOperation::Apply(C3DEntity* entity) {
  ZARO::IRenderer* renderer = g_GetRenderer();
  ZARO::IMoveObject* effect = renderer != nullptr ? renderer->GetTaskResult(m_engineTask) : nullptr;
  // The entity has moved to another resource by now, so its engine object and state must stay as
  // they are.
  if (m_cancelled) {
    // An effect the cache does not take (its entry went with an unload) is
    // given back rather than lost.
    const bool filed = entity->IsKindOf(entity_kind::kEffect) &&
                       static_cast<CEffectEntity*>(entity)->AddCachedEffect(std::string(m_resourceName.view()), effect);
    // A null effect was never loaded, so there is nothing to give back even when the cache refused
    // it.
    if (!filed && effect != nullptr) {
      CGraphicsResMng* manager = entity->GetGraphicsResMng();
      CEntityFactory* factory = manager != nullptr ? manager->GetEntityFactory() : nullptr;
      // The factory is the preferred way back; the direct Release serves an entity without a
      // manager or a manager without a factory.
      if (factory != nullptr) {
        factory->ReleaseEngineObject(effect);
      } else {
        effect->Release();
      }
    }
  } else {
    // Same order as in ModelOperation::Apply: object, state, then refresh.
    entity->SetEngineObject(effect);
    entity->SetState(EntityState::kReady);
    entity->RefreshEngineObject();
  }
  m_state = operation_state::kDone;
}

// Reports 2 to the owner for a failed load, where handle_down_error reports 1 for a failed
// download, so the entity can tell them apart.
void EffectOperation::handle_error() {
  GraphicLog(GetGraphicLog(), "EffectOperation::handle_error():filename=%s", m_resourceName.c_str());
  Cancel();
  if (m_owner != nullptr) m_owner->SetResourceError(2);
}

void EffectOperation::handle_down_error() {
  TaskOperation::handle_down_error();
  if (m_owner != nullptr) m_owner->SetResourceError(1);
}

// Delegates to the protected constructor, which neither sets the type nor starts anything; both
// happen here, once.
ActionOperation::ActionOperation(bool needsDownload, int queueIndex, const ActionRecord& record,
                                 const std::string& resourceName, bool loadThroughModel)
    : ActionOperation(Next{}, needsDownload, queueIndex, record, resourceName, loadThroughModel) {
  m_type = operation_type::kAction;
  Begin(this, needsDownload);
}

// Only stores its arguments; the download flag is ignored because the calling constructor passes
// it to Begin itself. Starting here as well would make a NextActionOperation begin twice.
ActionOperation::ActionOperation(Next, bool, int queueIndex, const ActionRecord& record,
                                 const std::string& resourceName, bool loadThroughModel)
    : TaskOperation(false, queueIndex, resourceName, record.entity),
      m_record(record),
      m_loadThroughModel(loadThroughModel) {}

// Takes one of two routes. Through the model, the entity's own skeleton model makes the task from
// the action name; otherwise the renderer makes it and also needs the record's engineParam and
// male. If the model or renderer is absent there is no task, and Apply falls back to the name.
void ActionOperation::Start() {
  if (m_loadThroughModel) {
    ZARO::ISkeletonModel* model = m_record.entity != nullptr ? m_record.entity->GetSkeletonModel() : nullptr;
    if (model != nullptr) m_engineTask = model->CreateActionTask(m_record.actionName.c_str(), m_queueIndex);
  } else if (ZARO::IRenderer* renderer = g_GetRenderer()) {
    m_engineTask =
        renderer->CreateActionTask(m_record.actionName.c_str(), m_record.engineParam, m_record.male, m_queueIndex);
  }
  m_state = operation_state::kRunning;
}

// The entity must be a skeleton model entity, since the cast is not checked.
void ActionOperation::Apply(C3DEntity* entity) {
  auto* skeleton = static_cast<CSkeletonModelEntity*>(entity);
  // Frees the slot before the model is looked up, so it is cleared even when the model or channel
  // does not exist.
  skeleton->ClearPendingOperation(1, m_record.channel);
  ZARO::ISkeletonModel* model = skeleton->GetSkeletonModel();
  ZARO::IActionChannel* channel = model != nullptr ? model->GetChannel(m_record.channel) : nullptr;
  if (channel != nullptr) {
    // A prepared task is played as it is; without one the channel is asked for the action by name,
    // so a missing task does not by itself drop the action.
    if (m_engineTask != nullptr) {
      channel->PlayActionTask(m_engineTask, m_record.loop);
    } else {
      channel->PlayAction(m_record.actionName.c_str(), m_record.loop);
    }
    // The new main action starts at the entity's action clock.
    if (m_record.channel == 0) channel->SetTime(skeleton->GetActionTime(0));
  }
  m_state = operation_state::kDone;
}

// The slot was handed a plain pointer to this operation, so a failed action has to leave it too,
// not only an applied one.
void ActionOperation::handle_error() {
  GraphicLog(GetGraphicLog(), "ActionOperation::handle_error():actionname=%s", m_record.actionName.c_str());
  Cancel();
  if (m_record.entity != nullptr) m_record.entity->ClearPendingOperation(1, m_record.channel);
}

void ActionOperation::handle_down_error() {
  GraphicLog(GetGraphicLog(), "ActionOperation::handle_down_error():actionname=%s", m_record.actionName.c_str());
  TaskOperation::handle_down_error();
  // The kind is tested as well as null, so an entity that is no skeleton model is left alone.
  if (IsSkeleton(m_record.entity)) m_record.entity->ClearPendingOperation(1, m_record.channel);
}

// NextActionOperation inherits this, so both action kinds report to the same entity method.
void ActionOperation::SetDownloadResult(bool ok) {
  if (IsSkeleton(m_owner)) static_cast<CSkeletonModelEntity*>(m_owner)->SetActionDownloaded(ok);
}

// Next{} selects the base constructor that does not start, so the operation begins once and
// already has its own type.
NextActionOperation::NextActionOperation(bool needsDownload, int queueIndex, const ActionRecord& record,
                                         const std::string& resourceName, bool loadThroughModel)
    : ActionOperation(Next{}, needsDownload, queueIndex, record, resourceName, loadThroughModel) {
  m_type = operation_type::kNextAction;
  Begin(this, needsDownload);
}

// Follows ActionOperation::Apply, but uses slot group 2 and gives the channel a next action
// instead of playing one. The channel's time is therefore not set.
void NextActionOperation::Apply(C3DEntity* entity) {
  auto* skeleton = static_cast<CSkeletonModelEntity*>(entity);
  skeleton->ClearPendingOperation(2, m_record.channel);
  ZARO::ISkeletonModel* model = skeleton->GetSkeletonModel();
  ZARO::IActionChannel* channel = model != nullptr ? model->GetChannel(m_record.channel) : nullptr;
  if (channel != nullptr) {
    if (m_engineTask != nullptr) {
      channel->SetNextActionTask(m_engineTask, m_record.loop);
    } else {
      channel->SetNextAction(m_record.actionName.c_str(), m_record.loop);
    }
  }
  m_state = operation_state::kDone;
}

// Group 2, not 1: clearing group 1 would drop a pending main action on the same channel.
void NextActionOperation::handle_error() {
  GraphicLog(GetGraphicLog(), "NextActionOperation::handle_error():actionname=%s", m_record.actionName.c_str());
  Cancel();
  if (m_record.entity != nullptr) m_record.entity->ClearPendingOperation(2, m_record.channel);
}

// Goes straight to TaskOperation because ActionOperation's version would log a second time and
// clear slot 1 of this channel, which belongs to the main action.
void NextActionOperation::handle_down_error() {
  GraphicLog(GetGraphicLog(), "NextActionOperation::handle_down_error():filename=%s", m_record.actionName.c_str());
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the action's own handling is not wanted here
  TaskOperation::handle_down_error();
  if (IsSkeleton(m_record.entity)) m_record.entity->ClearPendingOperation(2, m_record.channel);
}

// Plays nothing and clears no slot; the record only supplies what the renderer needs to load the
// action.
LoadActionOperation::LoadActionOperation(bool needsDownload, int queueIndex, const ActionRecord& record,
                                         const std::string& resourceName)
    : TaskOperation(false, queueIndex, resourceName, record.entity), m_record(record) {
  m_type = operation_type::kLoadAction;
  Begin(this, needsDownload);
}

void LoadActionOperation::Start() {
  if (ZARO::IRenderer* renderer = g_GetRenderer())
    m_engineTask =
        renderer->CreateActionTask(m_record.actionName.c_str(), m_record.engineParam, m_record.male, m_queueIndex);
  m_state = operation_state::kRunning;
}

// The entity is not used. The pointer is set to null after the release so that the task cannot be
// given back twice.
void LoadActionOperation::Apply(C3DEntity*) {
  if (m_engineTask != nullptr)
    if (ZARO::IRenderer* renderer = g_GetRenderer()) renderer->ReleaseTask(m_engineTask);
  m_engineTask = nullptr;
  m_state = operation_state::kDone;
}

BodypartOperation::BodypartOperation(bool needsDownload, int queueIndex, const BodypartRecord& record,
                                     const std::string& resourceName)
    : TaskOperation(false, queueIndex, resourceName, record.entity), m_record(record) {
  m_type = operation_type::kBodypart;
  Begin(this, needsDownload);
}

// The record's pet value goes to the renderer with the name, so one operation kind serves avatars
// and pets.
void BodypartOperation::Start() {
  if (ZARO::IRenderer* renderer = g_GetRenderer())
    m_engineTask =
        renderer->CreateBodyPartTask(m_resourceName.c_str(), m_record.pet, Lod(m_record.lodLevel), m_queueIndex);
  m_state = operation_state::kRunning;
}

// Avatars keep slots for positions 0 to 11, 55 and 56, pets for 0 and 1;
// other positions have none to clear.
void BodypartOperation::ClearSlot() {
  C3DEntity* e = m_record.entity;
  const int p = m_record.position;
  // On an avatar, position 55 clears slot (4, 55) and position 12 clears nothing; on a pet,
  // position 2 clears nothing.
  if (IsAvatar(e)) {
    if ((p >= 0 && p <= 11) || p == 55 || p == 56) m_record.entity->ClearPendingOperation(4, p);
  } else if (IsPet(e)) {
    if (p == 0 || p == 1) m_record.entity->ClearPendingOperation(4, p);
  }
}

// An avatar takes the task through its own method together with the position, while a pet's engine
// model takes the task alone. Other kinds of entity are left untouched and the operation still
// ends as done.
void BodypartOperation::Apply(C3DEntity* entity) {
  if (IsAvatar(entity)) {
    static_cast<AvatarEntity*>(entity)->ApplyLoadedBodyPart(m_engineTask, m_record.position);
  } else if (IsPet(entity)) {
    if (ZARO::IAvatarSkeletonModel* pet = static_cast<CAvatarSkeletonModelEntity*>(entity)->GetPetModel())
      pet->ApplyBodyPartTask(m_engineTask);
  }
  // Comes after the task is handed over, and also runs for a pet without a model, so the slot does
  // not stay taken.
  if (IsAvatar(entity) || IsPet(entity)) ClearSlot();
  m_state = operation_state::kDone;
}

// Cancels first and then frees the slot, so a part that failed to load no longer counts as
// pending.
void BodypartOperation::handle_error() {
  GraphicLog(GetGraphicLog(), "BodypartOperation::handle_error():resname=%s", m_resourceName.c_str());
  Cancel();
  ClearSlot();
}

void BodypartOperation::handle_down_error() {
  TaskOperation::handle_down_error();
  ClearSlot();
}

// Reports to the body-part method of the entity, separate from the one for actions; owners that
// are no skeleton model hear nothing.
void BodypartOperation::SetDownloadResult(bool ok) {
  if (IsSkeleton(m_owner)) static_cast<CSkeletonModelEntity*>(m_owner)->SetBodyPartDownloaded(ok);
}

AdornmentOperation::AdornmentOperation(bool needsDownload, int queueIndex, const AdornmentOperationRecord& record,
                                       const std::string& resourceName)
    : TaskOperation(false, queueIndex, resourceName, record.entity), m_record(record) {
  m_type = operation_type::kAdornment;
  Begin(this, needsDownload);
}

void AdornmentOperation::Start() {
  if (ZARO::IRenderer* renderer = g_GetRenderer())
    m_engineTask = renderer->CreateAdornmentTask(m_resourceName.c_str(), Lod(m_record.lodLevel), m_queueIndex);
  m_state = operation_state::kRunning;
}

// Unlike body parts, the index is passed on without a range test, so it must already be a valid
// slot for the entity.
void AdornmentOperation::ClearSlot() {
  if (IsAvatar(m_record.entity) || IsPet(m_record.entity)) m_record.entity->ClearPendingOperation(5, m_record.index);
}

void AdornmentOperation::Apply(C3DEntity* entity) {
  const int index = m_record.index;
  if (IsAvatar(entity)) {
    auto* avatar = static_cast<AvatarEntity*>(entity);
    if (ZARO::IAvatarModel* model = avatar->GetAvatarModel()) model->ApplyAdornmentTask(index, m_engineTask);
    // Only avatars need this step. It follows the task so that the record's offset acts on the
    // adornment just applied.
    avatar->ReapplyAdornmentPlacement(index, m_record.offset);
    avatar->ClearPendingOperation(5, index);
  } else if (IsPet(entity)) {
    auto* pet = static_cast<CAvatarSkeletonModelEntity*>(entity);
    if (ZARO::IAvatarSkeletonModel* model = pet->GetPetModel()) model->ApplyAdornmentTask(index, m_engineTask);
    pet->ClearPendingOperation(5, index);
  }
  m_state = operation_state::kDone;
}

// Failure frees the same group 5 slot that Apply clears on success.
void AdornmentOperation::handle_error() {
  GraphicLog(GetGraphicLog(), "AdornmentOperation::handle_error():resname=%s", m_resourceName.c_str());
  Cancel();
  ClearSlot();
}

void AdornmentOperation::handle_down_error() {
  TaskOperation::handle_down_error();
  ClearSlot();
}

void AdornmentOperation::SetDownloadResult(bool ok) {
  if (IsSkeleton(m_owner)) static_cast<CSkeletonModelEntity*>(m_owner)->SetAdornmentDownloaded(ok);
}

CosmeticOperation::CosmeticOperation(bool needsDownload, int queueIndex, const CosmeticRecord& record,
                                     const std::string& resourceName)
    : TaskOperation(false, queueIndex, resourceName, record.entity), m_record(record) {
  m_type = operation_type::kCosmetic;
  Begin(this, needsDownload);
}

// Only an avatar with a model has cosmetics: any other entity starts without a task.
void CosmeticOperation::Start() {
  // The task comes from the avatar's own model, not from the renderer, and takes a second name
  // from the record.
  if (IsAvatar(m_record.entity))
    if (ZARO::IAvatarModel* model = static_cast<AvatarEntity*>(m_record.entity)->GetAvatarModel())
      m_engineTask = model->CreateCosmeticTask(m_resourceName.c_str(), m_record.secondName.c_str(), m_queueIndex);
  m_state = operation_state::kRunning;
}

// Group 9 is cleared for avatars only, the same condition under which MakeQueuedOperation fills
// it.
void CosmeticOperation::ClearSlot() {
  if (IsAvatar(m_record.entity)) m_record.entity->ClearPendingOperation(9, m_record.index);
}

// The slot is cleared even when the avatar has no model to take the task; entities of other kinds
// only see the operation end.
void CosmeticOperation::Apply(C3DEntity* entity) {
  if (IsAvatar(entity)) {
    auto* avatar = static_cast<AvatarEntity*>(entity);
    if (ZARO::IAvatarModel* model = avatar->GetAvatarModel()) model->ApplyCosmeticTask(m_record.index, m_engineTask);
    avatar->ClearPendingOperation(9, m_record.index);
  }
  m_state = operation_state::kDone;
}

void CosmeticOperation::handle_error() {
  GraphicLog(GetGraphicLog(), "CosmeticOperation::handle_error():resname=%s", m_resourceName.c_str());
  Cancel();
  ClearSlot();
}

void CosmeticOperation::handle_down_error() {
  TaskOperation::handle_down_error();
  ClearSlot();
}

// Cosmetics report through the adornment method; the entity is not told which of the two kinds it
// was.
void CosmeticOperation::SetDownloadResult(bool ok) {
  if (IsSkeleton(m_owner)) static_cast<CSkeletonModelEntity*>(m_owner)->SetAdornmentDownloaded(ok);
}

}  // namespace KOV_CLIENT
