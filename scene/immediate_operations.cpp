/*
 * Carries queued operations out on an entity once they are ready. The link operations poll a child
 * until its engine object exists, and their Apply ends in Cancel, which drops the owner's pending
 * entry and both pointers. The sync operations are ready from construction; their Apply hands the
 * stored names to the engine model, if there is one, and ends in the done state. The action
 * operations take the entity's kind for granted in their casts, while the piece operations test it
 * first.
 */
#include "scene/immediate_operations.h"

#include "engine/renderer.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/entity_kinds.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

// Null answers false in both tests, so a null entity falls through the branches of the piece
// operations; the static_casts there rest on these tests.
bool IsAvatar(const C3DEntity* e) { return e != nullptr && e->IsKindOf(entity_kind::kAvatar); }
bool IsPet(const C3DEntity* e) { return e != nullptr && e->IsKindOf(entity_kind::kAvatarSkeletonModel); }

// The engine channel of a skeleton model entity; null without a model.
ZARO::IActionChannel* ChannelOf(CSkeletonModelEntity* entity, int channel) {
  // The entity itself must not be null. Only its model may be missing, and callers then skip the
  // engine call but still finish the operation.
  ZARO::ISkeletonModel* model = entity->GetSkeletonModel();
  return model != nullptr ? model->GetChannel(channel) : nullptr;
}

}  // namespace

EntityOperation::EntityOperation(C3DEntity* owner, C3DEntity* child)
    : Operation(false), m_owner(owner), m_child(child) {
  // Running is set before Poll, which leaves it alone while the child is neither loaded nor
  // failed. A child that already has its engine object makes the operation ready within the
  // constructor.
  m_state = operation_state::kRunning;
  Poll();
}

void EntityOperation::Poll() {
  // Cancel clears the child, so a later poll keeps the done state.
  if (m_child == nullptr) return;
  // Tested first: a child with an engine object counts as ready even if it also reports a resource
  // error.
  if (m_child->GetEngineObject() != nullptr) {
    m_state = operation_state::kReady;
  } else if (m_child->GetResourceError() != 0) {
    m_state = operation_state::kDone;  // the child failed to load: no link
  }
}

void EntityOperation::Cancel() {
  // The pending entry is found by the child's pointer, so it is erased before m_child is cleared.
  // With the owner cleared too, a second Cancel touches neither entity and only sets the done
  // state again.
  if (m_owner != nullptr) {
    m_owner->ErasePendingOperation(m_child);
    m_owner = nullptr;
    m_child = nullptr;
  }
  m_state = operation_state::kDone;
}

SetEffectOperation::SetEffectOperation(C3DEntity* owner, C3DEntity* child) : EntityOperation(owner, child) {
  m_type = operation_type::kSetEffect;
}

void SetEffectOperation::Apply(C3DEntity* entity) {
  // A child without an engine object, or with one that is not a special effect, gives null here,
  // and the operation ends without a link.
  auto* effect = m_child != nullptr ? dynamic_cast<ZARO::ISpecialEffect*>(m_child->GetEngineObject()) : nullptr;
  if (effect != nullptr) {
    const ZARO::ParentLink parent{entity->GetEngineObject(), 0};
    effect->AttachToParent(&parent, 1, 0);
  }
  // Comes last because it clears m_child, which the cast above reads.
  Cancel();
}

AttachOperation::AttachOperation(C3DEntity* owner, C3DEntity* child, int boneKey, int attachmentId)
    : EntityOperation(owner, child), m_boneKey(boneKey), m_attachmentId(attachmentId) {
  m_type = operation_type::kAttach;
}

void AttachOperation::Apply(C3DEntity* entity) {
  // The cast is unchecked, so entity must be a skeleton model entity. The attachment is looked up
  // by bone key and id at this point, not held as a pointer since the operation was queued.
  auto* skeleton = static_cast<CSkeletonModelEntity*>(entity);
  // A record detached meanwhile is skipped.
  if (ZARO::AttachRecord* r = skeleton->FindAttachment(m_boneKey, m_attachmentId)) {
    // The engine object is read from the record's own entity now, before the model is given the
    // record.
    r->engine_object = r->entity != nullptr ? r->entity->GetEngineObject() : nullptr;
    if (ZARO::ISkeletonModel* model = skeleton->GetSkeletonModel()) model->AttachToBone(r);
  }
  Cancel();
}

ShowOperation::ShowOperation(bool completesLoad) : Operation(true), m_completesLoad(completesLoad) {
  m_type = operation_type::kShow;
  m_state = operation_state::kReady;
}

ActionSyncOperation::ActionSyncOperation(const ActionRecord& record, bool loadThroughModel)
    : Operation(true), m_record(record), m_loadThroughModel(loadThroughModel) {
  m_type = operation_type::kAction;
  m_immediate = true;
  m_state = operation_state::kReady;
}

void ActionSyncOperation::Apply(C3DEntity* entity) {
  auto* skeleton = static_cast<CSkeletonModelEntity*>(entity);
  // Cleared before the channel is looked up, so this call is made even when the model or the
  // channel is missing. The next action passes 2 instead of 1 for the same channel.
  skeleton->ClearPendingOperation(1, m_record.channel);
  if (ZARO::IActionChannel* channel = ChannelOf(skeleton, m_record.channel)) {
    channel->PlayAction(m_record.actionName.c_str(), m_record.loop);
    // The main action goes on at the entity's action clock.
    if (m_record.channel == 0) channel->SetTime(skeleton->GetActionTime(0));
  }
  m_state = operation_state::kDone;
}

NextActionSyncOperation::NextActionSyncOperation(const ActionRecord& record, bool loadThroughModel)
    : ActionSyncOperation(record, loadThroughModel) {
  // Replaces the type set by the base constructor; the ready state and the immediate flag stay as
  // set there.
  m_type = operation_type::kNextAction;
}

void NextActionSyncOperation::Apply(C3DEntity* entity) {
  auto* skeleton = static_cast<CSkeletonModelEntity*>(entity);
  skeleton->ClearPendingOperation(2, m_record.channel);
  if (ZARO::IActionChannel* channel = ChannelOf(skeleton, m_record.channel))
    channel->SetNextAction(m_record.actionName.c_str(), m_record.loop);
  m_state = operation_state::kDone;
}

BodypartSyncOperation::BodypartSyncOperation(const BodypartRecord& record, const std::string& resourceName)
    : Operation(true), m_record(record), m_resourceName(resourceName) {
  m_type = operation_type::kBodypart;
  m_immediate = true;
  m_state = operation_state::kReady;
}

void BodypartSyncOperation::Apply(C3DEntity* entity) {
  const int p = m_record.position;
  if (IsAvatar(entity)) {
    auto* avatar = static_cast<AvatarEntity*>(entity);
    if (ZARO::IAvatarModel* model = avatar->GetAvatarModel()) model->SetBodyPartResource(m_resourceName.c_str());
    // Position 20, for example, still gets its resource and its parameters reapplied, but no
    // pending entry is cleared for it.
    if ((p >= 0 && p <= 11) || p == 55 || p == 56) avatar->ClearPendingOperation(4, p);
    avatar->ReapplyPartParameters(p);
  } else if (IsPet(entity)) {
    auto* pet = static_cast<CAvatarSkeletonModelEntity*>(entity);
    if (ZARO::IAvatarSkeletonModel* model = pet->GetPetModel()) model->SetBodyPartResource(m_resourceName.c_str());
    // The unsigned cast folds both bounds into one test: 0 and 1 pass, while -1 becomes 4294967295
    // and is refused.
    if (static_cast<unsigned>(p) <= 1) pet->ClearPendingOperation(4, p);
  }
  m_state = operation_state::kDone;
}

AdornmentSyncOperation::AdornmentSyncOperation(const AdornmentOperationRecord& record, const std::string& resourceName)
    : Operation(true), m_record(record), m_resourceName(resourceName) {
  m_type = operation_type::kAdornment;
  m_immediate = true;
  m_state = operation_state::kReady;
}

void AdornmentSyncOperation::Apply(C3DEntity* entity) {
  const int index = m_record.index;
  if (IsAvatar(entity)) {
    auto* avatar = static_cast<AvatarEntity*>(entity);
    if (ZARO::IAvatarModel* model = avatar->GetAvatarModel())
      model->SetAdornmentResource(index, m_resourceName.c_str());
    // Follows the resource change, and runs even without a model. The record's offset matters only
    // to avatars, as the pet branch makes no placement call.
    avatar->ReapplyAdornmentPlacement(index, m_record.offset);
    avatar->ClearPendingOperation(5, index);
  } else if (IsPet(entity)) {
    auto* pet = static_cast<CAvatarSkeletonModelEntity*>(entity);
    if (ZARO::IAvatarSkeletonModel* model = pet->GetPetModel())
      model->SetAdornmentResource(index, m_resourceName.c_str());
    pet->ClearPendingOperation(5, index);
  }
  m_state = operation_state::kDone;
}

CosmeticSyncOperation::CosmeticSyncOperation(const CosmeticRecord& record, const std::string& resourceName)
    : Operation(true), m_record(record), m_resourceName(resourceName) {
  m_type = operation_type::kCosmetic;
  m_immediate = true;
  m_state = operation_state::kReady;
}

void CosmeticSyncOperation::Apply(C3DEntity* entity) {
  // Any entity but an avatar is left as it is, and the operation still ends as done.
  if (IsAvatar(entity)) {
    auto* avatar = static_cast<AvatarEntity*>(entity);
    if (ZARO::IAvatarModel* model = avatar->GetAvatarModel())
      model->SetCosmetic(m_record.index, m_resourceName.c_str(), m_record.secondName.c_str());
    avatar->ClearPendingOperation(9, m_record.index);
  }
  m_state = operation_state::kDone;
}

}  // namespace KOV_CLIENT
