// What dressed skeletons (avatars and pets) share: actions looked up in
// the engine's action catalogue by human or pet and sex rather than in the
// skeleton's own list (cleared on the engine channel at once when asked for
// without a name), the choice of their pieces' operations, their unload and
// the first steps of their load.
#include "core/text/path_text.h"
#include "engine/renderer.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

// Stores the request in the channel's current or next slot, then acts on it. A name goes through
// an operation, and an empty or null name clears the engine channel directly. While the entity is
// unloaded a name is just stored.
void CSkeletonModelEntity::PlayDressedAction(int channel, const char* name, bool loop, bool preferSync, bool next,
                                             bool pet, bool male) {
  if (channel < 0 || channel >= 4) return;
  // The clock belongs to the action now playing on channel 0, so queuing a next action must not
  // restart it.
  if (channel == 0 && !next) m_actionClock = 0;
  Operation*& pending = next ? m_pendingNextActions[channel] : m_pendingActions[channel];
  // The older request is cancelled before the slot changes; otherwise it could finish later and
  // play over the newer one.
  if (pending != nullptr) {
    pending->Cancel();
    pending = nullptr;
  }
  if (next) {
    SetNextActionSlot(channel, name, loop);
  } else {
    SetActionSlot(channel, name, loop);
  }
  if (name != nullptr && *name != '\0') {
    if (m_state != EntityState::kUnloaded) QueueDressedAction(channel, name, loop, preferSync, next, pet, male);
    return;
  }
  ZARO::IActionChannel* engineChannel = m_skeletonModel != nullptr ? m_skeletonModel->GetChannel(channel) : nullptr;
  if (engineChannel == nullptr) return;
  if (next) {
    engineChannel->SetNextAction("", false);
  } else {
    engineChannel->PlayAction("", false);
  }
}

// Asks the renderer's catalogue for the file and gives up quietly when it has none, leaving the
// slot stored but nothing queued.
void CSkeletonModelEntity::QueueDressedAction(int channel, const char* name, bool loop, bool preferSync, bool next,
                                              bool pet, bool male) {
  CRenderSystem* system = m_resMng != nullptr ? m_resMng->GetRenderSystem() : nullptr;
  ZARO::IRenderer* renderer = system != nullptr ? system->GetRenderer() : nullptr;
  const char* path = renderer != nullptr && name != nullptr ? renderer->GetActionResource(name, pet, male) : nullptr;
  if (path == nullptr) return;
  std::string resource = path;
  normalise_path(resource);
  const bool needDownload = FileNeedToUpdate(resource);
  ZARO::IRenderer* global = g_GetRenderer();
  // The global renderer is asked first, and the render system's own one stands in when there is no
  // global one.
  const bool loaded = (global != nullptr ? global : renderer)->IsActionLoaded(name, pet, male);
  ActionRecord record;
  record.channel = channel;
  record.actionName = name;
  record.loop = loop;
  record.engineParam = pet ? 1 : 0;
  record.male = male;
  record.entity = this;
  OwnedOperation op;
  // The synchronous operation needs the caller's wish and an action that is either loaded or has
  // an up-to-date file. With preferSync true, loaded false and needDownload true, the queued kind
  // is chosen, and it is told to download.
  if (preferSync && (loaded || !needDownload)) {
    op = next ? OwnedOperation(MakeReleased<NextActionSyncOperation>(record, false))
              : OwnedOperation(MakeReleased<ActionSyncOperation>(record, false));
  } else if (next) {
    op = MakeReleased<NextActionOperation>(needDownload, m_currentQueueIndex, record, resource, false);
  } else {
    op = MakeReleased<ActionOperation>(needDownload, m_currentQueueIndex, record, resource, false);
  }
  // The queue takes ownership; the plain pointer it answers is kept so that a later request for
  // the same slot can cancel this one.
  Operation* kept = AppendSyncOperation(std::move(op));
  if (channel >= 0 && channel < 4) (next ? m_pendingNextActions : m_pendingActions)[channel] = kept;
}

// An empty resource takes the synchronous operation whatever the caller prefers, as there is no
// file to fetch. Otherwise that kind needs both the preference and an up-to-date file. The result
// is handed to the caller and is not queued here.
OwnedOperation CSkeletonModelEntity::NewBodyPartOperation(const BodypartRecord& record, const std::string& resource,
                                                          bool preferSync) const {
  const bool needDownload = FileNeedToUpdate(resource);
  if ((preferSync && !needDownload) || resource.empty()) return MakeReleased<BodypartSyncOperation>(record, resource);
  return MakeReleased<BodypartOperation>(needDownload, m_currentQueueIndex, record, resource);
}

// Follows the same choice as NewBodyPartOperation: an up-to-date file without preferSync still
// gives the queued kind, just with its download turned off.
OwnedOperation CSkeletonModelEntity::NewAdornmentOperation(const AdornmentOperationRecord& record,
                                                           const std::string& resource, bool preferSync) const {
  const bool needDownload = FileNeedToUpdate(resource);
  if ((preferSync && !needDownload) || resource.empty()) return MakeReleased<AdornmentSyncOperation>(record, resource);
  return MakeReleased<AdornmentOperation>(needDownload, m_currentQueueIndex, record, resource);
}

// A second call does nothing. Queued operations are dropped first, so that none of them works on
// resources being released; the state changes before the model is touched, and GetBoneMatrix
// answers null from then on. The attachments unload even when the model is null.
template <class Model>
void CSkeletonModelEntity::UnloadDressed(Model* model) {
  if (m_state == EntityState::kUnloaded) return;
  ClearOperations();
  m_state = EntityState::kUnloaded;
  m_completesLoad = true;
  SetRenderFlag(render_flag::kHidden, true);
  if (model != nullptr) {
    model->SetBatchMode(false);
    model->ReleaseResources();
  }
  UnloadAttachments();
  UnloadChildEffects();
}

// Starts a load from the unloaded state alone; false tells the caller that nothing was begun.
// Operations left from before are cleared prior to the state change.
template <class Model>
bool CSkeletonModelEntity::BeginDressedLoad(Model* model, int queueIndex) {
  if (m_state != EntityState::kUnloaded) return false;
  ClearOperations();
  m_state = EntityState::kBatchLoading;
  if (model != nullptr) {
    // The level of detail goes to the model before its resources are restored, so that the restore
    // starts with the current level.
    model->SetLodLevel(GetLodLevel());
    model->RestoreResources();
  }
  SetCurrentQueueIndex(queueIndex);
  return true;
}

// The template bodies live in this source file, so each model type used elsewhere has to be
// instantiated here. A new dressed model type needs its own pair of lines, or linking fails.
template void CSkeletonModelEntity::UnloadDressed(ZARO::IAvatarModel*);
template void CSkeletonModelEntity::UnloadDressed(ZARO::IAvatarSkeletonModel*);
template bool CSkeletonModelEntity::BeginDressedLoad(ZARO::IAvatarModel*, int);
template bool CSkeletonModelEntity::BeginDressedLoad(ZARO::IAvatarSkeletonModel*, int);

}  // namespace KOV_CLIENT
