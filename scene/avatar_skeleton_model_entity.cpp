/*
 * Drives a pet's engine model from names it remembers. A change of body part or adornment
 * normalises the name, compares it with the stored one and, unless the entity is unloaded, appends
 * a load operation whose pointer goes into a pending slot, so that a later change can cancel it.
 * Load walks the same stored names to rebuild the pet after Unload, which is why names are kept
 * even while nothing is loaded. Actions, unloading and the start of a load go through the dressed
 * helpers, which get the pet model or the pet's sex from here.
 */
#include "scene/avatar_skeleton_model_entity.h"

#include <algorithm>

#include "core/text/path_text.h"
#include "engine/renderer.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {

CAvatarSkeletonModelEntity::CAvatarSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name, bool male,
                                                       int lodLevel)
    : CSkeletonModelEntity(resMng, name, "", lodLevel, true), m_male(male) {
  m_completesLoad = true;
  EnableShadow(true);
  SetLayerFlag(true);
  CRenderSystem* system = resMng != nullptr ? resMng->GetRenderSystem() : nullptr;
  ZARO::IRenderer* renderer = system != nullptr ? system->GetRenderer() : nullptr;
  if (renderer == nullptr) return;
  // In the constructor's body the object already is of this class, so this runs the override below
  // and fills m_petModel. Without a renderer that step is skipped and m_petModel stays null, which
  // the direct calls on the model test for.
  SetEngineObject(renderer->CreateAvatarSkeletonModel({lodLevel, lodLevel}, name.c_str(), male, 0));
  RefreshEngineObject();
}

int CAvatarSkeletonModelEntity::GetKind() const { return entity_kind::kAvatarSkeletonModel; }
bool CAvatarSkeletonModelEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kAvatarSkeletonModel || CSkeletonModelEntity::IsKindOf(kind);
}

void CAvatarSkeletonModelEntity::SetEngineObject(ZARO::IMoveObject* object) {
  CSkeletonModelEntity::SetEngineObject(object);
  // The cast gives null for a null object or one of another type, so m_petModel never points at a
  // former model after the object changes.
  m_petModel = dynamic_cast<ZARO::IAvatarSkeletonModel*>(object);
}

void CAvatarSkeletonModelEntity::ApplyColour() {
  // Levels 0 and 1 both give colour A; level 2 gives colour B.
  if (m_petModel != nullptr) m_petModel->SetColor(GetLodLevel() == 2 ? m_colourB : m_colourA);
}

void CAvatarSkeletonModelEntity::SetLodLevel(int level) {
  // The base goes first because ApplyColour chooses by GetLodLevel, which has to return the new
  // level by then.
  CSkeletonModelEntity::SetLodLevel(level);
  ApplyColour();
}

void CAvatarSkeletonModelEntity::SetColors(const float a[4], const float b[4]) {
  std::copy(a, a + 4, m_colourA);
  std::copy(b, b + 4, m_colourB);
  ApplyColour();
}

void CAvatarSkeletonModelEntity::ClearOperations() {
  CSkeletonModelEntity::ClearOperations();
  // The slots only borrow their operations. They are emptied together with the base's, or a later
  // change would call Cancel through a pointer to a cleared operation.
  std::fill(std::begin(m_pendingAdornments), std::end(m_pendingAdornments), nullptr);
  std::fill(std::begin(m_pendingBodyParts), std::end(m_pendingBodyParts), nullptr);
}

void CAvatarSkeletonModelEntity::SetPendingOperation(int kind, int index, Operation* operation) {
  // The base is told of every kind, 4 and 5 included; an index outside the arrays leaves the slots
  // here alone.
  CSkeletonModelEntity::SetPendingOperation(kind, index, operation);
  if (kind == 4 && index >= 0 && index < kBodyParts) m_pendingBodyParts[index] = operation;
  if (kind == 5 && index >= 0 && index < kAdornments) m_pendingAdornments[index] = operation;
}

Operation* CAvatarSkeletonModelEntity::GetPendingOperation(int kind, int index) const {
  // Kinds 4 and 5 are answered from the slots here and do not fall through to the base: adornment
  // index 4, for example, gives null.
  if (kind == 4) return index >= 0 && index < kBodyParts ? m_pendingBodyParts[index] : nullptr;
  if (kind == 5) return index >= 0 && index < kAdornments ? m_pendingAdornments[index] : nullptr;
  return CSkeletonModelEntity::GetPendingOperation(kind, index);
}

void CAvatarSkeletonModelEntity::Unload() { UnloadDressed(m_petModel); }

void CAvatarSkeletonModelEntity::Load(bool sync, int queueIndex, int /*third*/) {
  if (!BeginDressedLoad(m_petModel, queueIndex)) return;
  for (int p = 0; p < kBodyParts; ++p)
    if (!m_bodyPartNames[p].empty()) LoadBodyPart(p, m_bodyPartNames[p], sync);
  for (int i = 0; i < kAdornments; ++i) {
    if (m_adornmentNames[i].empty()) continue;
    // Adornments 2 and 3 have their channel's stored action queued before the adornment itself. It
    // loops and prefers sync whatever the caller's sync says, unlike channel 0's action further
    // down, which uses its stored loop flag and sync.
    if (i == 2 || i == 3) QueueAction(i, m_actionNames[i].c_str(), true, true);
    LoadAdornment(i, m_adornmentNames[i].c_str(), sync);
  }
  ReloadAttachments(sync);
  ReloadChildEffects(sync, queueIndex);
  if (!m_actionNames[0].empty()) QueueAction(0, m_actionNames[0].c_str(), m_actionLoops[0], sync);
  // Committed last, so that the operations appended above are all in place by then.
  CommitOperations(true);
}

void CAvatarSkeletonModelEntity::ChangeBodyPart(int position, const std::string& resource, bool preferSync) {
  std::string name = resource;
  normalise_path(name);
  if (position >= 0 && position < kBodyParts) {
    // Both sides are normalised, so two spellings of one path count as the same name. Leaving here
    // also keeps a pending load of that name from being cancelled and started again.
    if (name == m_bodyPartNames[position]) return;
    if (m_pendingBodyParts[position] != nullptr && m_state != EntityState::kBatchLoading) {
      m_pendingBodyParts[position]->Cancel();
      m_pendingBodyParts[position] = nullptr;
    }
    m_bodyPartNames[position] = name;
  }
  // Reached by any position: one other than 0 or 1 is not remembered, yet its load is still
  // appended. An empty name is passed on as a load too, where an adornment would be taken off
  // directly.
  if (m_state != EntityState::kUnloaded) LoadBodyPart(position, name, preferSync);
}

void CAvatarSkeletonModelEntity::LoadBodyPart(int position, const std::string& resource, bool preferSync) {
  Operation* op = AppendSyncOperation(NewBodyPartOperation({1, position, GetLodLevel(), this}, resource, preferSync));
  if (position >= 0 && position < kBodyParts) m_pendingBodyParts[position] = op;
}

void CAvatarSkeletonModelEntity::ChangeAdornment(int index, const char* resource, const char* action, bool preferSync) {
  std::string name = resource != nullptr ? resource : "";
  normalise_path(name);
  // Unlike a body part, an adornment with an index outside 0 to 3 is dropped altogether.
  if (index < 0 || index >= kAdornments) return;
  if (name == m_adornmentNames[index]) return;
  if (m_pendingAdornments[index] != nullptr && m_state != EntityState::kBatchLoading) {
    m_pendingAdornments[index]->Cancel();
    m_pendingAdornments[index] = nullptr;
  }
  m_adornmentNames[index] = name;
  // Comes before the test for an empty name, so taking off adornment 2 or 3 also gives its channel
  // the action passed in, or an empty one for null.
  if (index == 2 || index == 3) PlayAction(index, action != nullptr ? action : "", true, preferSync);
  if (name.empty()) {
    // Taking off needs no load operation: the model is told directly, in any state, and the
    // pending load was cancelled above unless a batch is loading.
    if (m_petModel != nullptr) m_petModel->SetAdornmentResource(index, nullptr);
  } else if (m_state != EntityState::kUnloaded) {
    LoadAdornment(index, name.c_str(), preferSync);
  }
}

void CAvatarSkeletonModelEntity::LoadAdornment(int index, const char* resource, bool preferSync) {
  AdornmentOperationRecord record;  // a pet's adornments have no offset
  record.lodLevel = GetLodLevel();
  record.index = index;
  record.entity = this;
  Operation* op = AppendOperation(m_currentQueueIndex,
                                  NewAdornmentOperation(record, resource != nullptr ? resource : "", preferSync));
  if (index >= 0 && index < kAdornments) m_pendingAdornments[index] = op;
}

void CAvatarSkeletonModelEntity::PlayAction(int channel, const char* name, bool loop, bool preferSync) {
  // The four action methods differ in two ways: Play or Queue picks the helper, and the fifth
  // argument is true for the Next forms and false for the others.
  PlayDressedAction(channel, name, loop, preferSync, false, true, m_male);
}

void CAvatarSkeletonModelEntity::PlayNextAction(int channel, const char* name, bool loop, bool preferSync) {
  PlayDressedAction(channel, name, loop, preferSync, true, true, m_male);
}

void CAvatarSkeletonModelEntity::QueueAction(int channel, const char* name, bool loop, bool preferSync) {
  QueueDressedAction(channel, name, loop, preferSync, false, true, m_male);
}

void CAvatarSkeletonModelEntity::QueueNextAction(int channel, const char* name, bool loop, bool preferSync) {
  QueueDressedAction(channel, name, loop, preferSync, true, true, m_male);
}

void CAvatarSkeletonModelEntity::Replay() {
  if (m_petModel == nullptr) return;
  // The base replays first; the adornments restart after it.
  CSkeletonModelEntity::Replay();
  for (int i = 0; i < kAdornments; ++i) m_petModel->RestartAdornment(i);
}

void CAvatarSkeletonModelEntity::SetAdornmentPaused(bool paused, int index) {
  if (m_petModel == nullptr) return;
  m_petModel->SetAdornmentAnimated(index, !paused);
  // Adornments 0 and 1 have no action channel of their own, so for them the animated flag is all
  // there is to set. Pausing 2 clears its flag and also pauses channel 2, if the model has that
  // channel.
  if (index == 2 || index == 3)
    if (ZARO::IActionChannel* c = m_petModel->GetChannel(index)) c->SetPaused(paused);
}

void CAvatarSkeletonModelEntity::SetAdornmentsPaused(bool paused) {
  if (m_petModel == nullptr) return;
  // Touches adornments 2 and 3 only; 0 and 1 keep the state SetAdornmentPaused gave them.
  for (int c : {2, 3})
    if (ZARO::IActionChannel* channel = m_petModel->GetChannel(c)) channel->SetPaused(paused);
  m_petModel->SetAdornmentAnimated(2, !paused);
  m_petModel->SetAdornmentAnimated(3, !paused);
}

}  // namespace KOV_CLIENT
