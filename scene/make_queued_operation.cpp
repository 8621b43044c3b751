// An immediate operation the entity cannot take yet becomes the queued
// operation of its kind, filed in the entity's slot.
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

// Takes ownership of op and returns either op itself, unchanged, or its replacement, so the caller
// must go on with the returned pointer. The replacement's constructor has already run Start.
OwnedOperation MakeQueuedOperation(C3DEntity* entity, OwnedOperation op, int queueIndex, bool loadThroughModel) {
  // A dead operation was cancelled by the one that replaced it: it must not
  // come back to life, nor take that one's slot.
  if (op == nullptr || !op->IsImmediate() || op->IsDead()) return op;
  // Used for actions and body parts, whose slot is on the entity passed in; adornments and
  // cosmetics use the entity in their record.
  const bool skeleton = entity != nullptr && entity->IsKindOf(entity_kind::kSkeletonModel);
  OwnedOperation made;
  switch (op->GetType()) {
    case operation_type::kAction: {
      const auto* sync = static_cast<ActionSyncOperation*>(op.get());
      // No download is asked for, and the resource name is empty because ActionOperation::Start
      // loads by the record's action name.
      made = MakeReleased<ActionOperation>(false, queueIndex, sync->GetRecord(), "", loadThroughModel);
      if (skeleton)
        static_cast<CSkeletonModelEntity*>(entity)->SetPendingOperation(1, sync->GetRecord().channel, made.get());
      break;
    }
    case operation_type::kNextAction: {
      const auto* sync = static_cast<NextActionSyncOperation*>(op.get());
      made = MakeReleased<NextActionOperation>(false, queueIndex, sync->GetRecord(), "", loadThroughModel);
      if (skeleton)
        static_cast<CSkeletonModelEntity*>(entity)->SetPendingOperation(2, sync->GetRecord().channel, made.get());
      break;
    }
    case operation_type::kBodypart: {
      const auto* sync = static_cast<BodypartSyncOperation*>(op.get());
      // Without a resource name there is nothing for a task to load, so the operation stays
      // immediate.
      if (sync->GetResourceName().empty()) return op;
      made = MakeReleased<BodypartOperation>(false, queueIndex, sync->GetRecord(), sync->GetResourceName());
      if (skeleton)
        static_cast<CSkeletonModelEntity*>(entity)->SetPendingOperation(4, sync->GetRecord().position, made.get());
      break;
    }
    case operation_type::kAdornment: {
      const auto* sync = static_cast<AdornmentSyncOperation*>(op.get());
      if (sync->GetResourceName().empty()) return op;
      made = MakeReleased<AdornmentOperation>(false, queueIndex, sync->GetRecord(), sync->GetResourceName());
      if (CSkeletonModelEntity* owner = sync->GetRecord().entity)
        owner->SetPendingOperation(5, sync->GetRecord().index, made.get());
      break;
    }
    case operation_type::kCosmetic: {
      const auto* sync = static_cast<CosmeticSyncOperation*>(op.get());
      if (sync->GetResourceName().empty()) return op;
      made = MakeReleased<CosmeticOperation>(false, queueIndex, sync->GetRecord(), sync->GetResourceName());
      CSkeletonModelEntity* owner = sync->GetRecord().entity;
      // The same avatar test as in CosmeticOperation::ClearSlot, so whatever is filed here can
      // also be cleared there.
      if (owner != nullptr && owner->IsKindOf(entity_kind::kAvatar))
        owner->SetPendingOperation(9, sync->GetRecord().index, made.get());
      break;
    }
    // Types without a queued counterpart go back as they came.
    default: return op;
  }
  // Destroyed only now because sync points into it and its record was read until here.
  op.reset();
  return made;
}

}  // namespace KOV_CLIENT
