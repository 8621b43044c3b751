// The bone side of CSkeletonModelEntity: entities hung on bones through
// their records, and the bone queries.
#include <algorithm>

#include "engine/skeleton.h"
#include "scene/entity_factory.h"
#include "scene/immediate_operations.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

// A record counts as already attached when its bone key and id match a stored one; the call then
// returns before touching the entity. The new entity takes the current visibility of the
// attachments, so one hung on while they are hidden stays hidden.
void CSkeletonModelEntity::AttachToBone(const ZARO::AttachRecord* record) {
  if (record == nullptr || record->entity == nullptr || FindAttachmentIndex(record) != -1) return;
  record->entity->SetVisible(m_attachmentsVisible);
  std::vector<ZARO::AttachRecord>& records = m_boneAttachments[record->bone_key];
  records.push_back(*record);
  ListAttachedEntities();
  // In the not-loaded and unloaded states the record is just stored; ReloadAttachments queues the
  // attach operation for it later.
  if (m_state != EntityState::kNotLoaded && m_state != EntityState::kUnloaded) QueueAttachment(records.back());
}

// The operation is built from the record's values, not its address, because the vector holding the
// record may move its elements. It is also noted as the entity's pending child operation, which is
// what LetGo cancels.
void CSkeletonModelEntity::QueueAttachment(const ZARO::AttachRecord& record) {
  SetPendingChildOperation(record.entity, AppendSyncOperation(MakeReleased<AttachOperation>(
                                              this, record.entity, record.bone_key, record.id)));
}

// Ends one record: the engine detaches first, while the record still names its entity, and the
// pending operation is cancelled before the entity is released, so that no queued attach reaches a
// deleted entity. It leaves the record itself in place; the callers erase it and rebuild the flat
// list.
void CSkeletonModelEntity::LetGo(ZARO::AttachRecord& record) {
  if (m_skeletonModel != nullptr) m_skeletonModel->DetachFromBone(&record);
  C3DEntity* entity = record.entity;
  if (entity == nullptr) return;
  record.entity = nullptr;
  CancelPendingOperation(entity);
  CEntityFactory* factory = m_resMng != nullptr ? m_resMng->GetEntityFactory() : nullptr;
  if (factory != nullptr) {
    factory->ReleaseEntity(entity);
  } else {
    // The record owns it whoever made it; the engine's record holds a plain pointer.
    delete entity;  // NOLINT(cppcoreguidelines-owning-memory)
  }
}

// The record passed in serves as a key: its bone key and id choose the stored record. Erasing
// shifts the later records of that bone, so pointers obtained from FindAttachment for it must not
// be used afterwards.
void CSkeletonModelEntity::DetachFromBone(const ZARO::AttachRecord* record) {
  if (record == nullptr) return;
  const int index = FindAttachmentIndex(record);
  if (index < 0) return;
  std::vector<ZARO::AttachRecord>& records = m_boneAttachments[record->bone_key];
  LetGo(records[index]);
  records.erase(records.begin() + index);
  ListAttachedEntities();
}

// A key of -1 means no bone and is ignored. The emptied list stays in the map under its key, which
// the loops over the map tolerate.
void CSkeletonModelEntity::DetachBone(int boneKey) {
  if (boneKey == -1) return;
  const auto it = m_boneAttachments.find(boneKey);
  if (it == m_boneAttachments.end()) return;
  for (ZARO::AttachRecord& r : it->second) LetGo(r);
  it->second.clear();
  ListAttachedEntities();
}

// Also run by the destructor, so the attached entities go while the resource manager and engine
// model pointers can still be read.
void CSkeletonModelEntity::DetachAllBones() {
  for (auto& [key, records] : m_boneAttachments)
    for (ZARO::AttachRecord& r : records) LetGo(r);
  m_boneAttachments.clear();
  m_attachedEntities.clear();
}

// Rebuilds the flat list that OnUpdate walks each frame. It must run after a record is added or
// removed, or OnUpdate would miss an entity or reach a released one.
void CSkeletonModelEntity::ListAttachedEntities() {
  m_attachedEntities.clear();
  for (auto& [key, records] : m_boneAttachments)
    for (ZARO::AttachRecord& r : records)
      if (r.entity != nullptr) m_attachedEntities.push_back(r.entity);
}

// The answer points into the bone's vector, so attaching to or detaching from that bone can
// invalidate it. Asking about a key that has no list creates an empty one.
ZARO::AttachRecord* CSkeletonModelEntity::FindAttachment(int boneKey, int id) {
  for (ZARO::AttachRecord& r : m_boneAttachments[boneKey])
    if (r.id == id) return &r;
  return nullptr;
}

// Matches by id within the bone of the record, so the same id may appear on two bones. The result
// is an index into that bone's list, or -1.
int CSkeletonModelEntity::FindAttachmentIndex(const ZARO::AttachRecord* record) const {
  if (record == nullptr) return -1;
  const auto it = m_boneAttachments.find(record->bone_key);
  if (it == m_boneAttachments.end()) return -1;
  const auto& records = it->second;
  const auto found = std::find_if(records.begin(), records.end(),
                                  [record](const ZARO::AttachRecord& r) { return r.id == record->id; });
  return found != records.end() ? static_cast<int>(found - records.begin()) : -1;
}

// Each entity is told to load before its attach operation is queued, on the queue index this
// skeleton is using at the time.
void CSkeletonModelEntity::ReloadAttachments(bool sync) {
  for (auto& [key, records] : m_boneAttachments)
    for (ZARO::AttachRecord& r : records) {
      if (r.entity == nullptr) continue;
      r.entity->Load(sync, m_currentQueueIndex, 1);
      r.entity->SetSyncFlag(sync);
      QueueAttachment(r);
    }
}

// The records stay, so that ReloadAttachments can hang the same entities on again; the engine
// object pointer is cleared because it belonged to the load that has ended.
void CSkeletonModelEntity::UnloadAttachments() {
  for (auto& [key, records] : m_boneAttachments)
    for (ZARO::AttachRecord& r : records) {
      if (r.entity != nullptr) r.entity->Unload();
      r.engine_object = nullptr;
    }
}

// The flag is remembered as well as applied, because AttachToBone gives it to entities that come
// later.
void CSkeletonModelEntity::SetAttachmentsVisible(bool on) {
  m_attachmentsVisible = on;
  for (auto& [key, records] : m_boneAttachments)
    for (ZARO::AttachRecord& r : records)
      if (r.entity != nullptr) r.entity->SetVisible(on);
}

ZARO::ISkeleton* CSkeletonModelEntity::GetSkeleton() const {
  return m_skeletonModel != nullptr ? m_skeletonModel->GetSkeleton() : nullptr;
}

const KOVMat4* CSkeletonModelEntity::GetBoneMatrix(int boneIndex) const {
  if (m_skeletonModel == nullptr || m_state == EntityState::kUnloaded) return nullptr;
  return m_skeletonModel->GetBoneMatrix(boneIndex);
}

// The engine model is not checked again: a bone can be found only through GetSkeleton, which needs
// the model.
const KOVMat4* CSkeletonModelEntity::GetBoneMatrixByName(const std::string& boneName) const {
  ZARO::ISkeleton* skeleton = GetSkeleton();
  ZARO::IBone* bone = skeleton != nullptr ? skeleton->FindBone(boneName.c_str()) : nullptr;
  return bone != nullptr ? m_skeletonModel->GetBoneTransform(bone->GetIndex()) : nullptr;
}

// Reads the translation from elements 3, 7 and 11, the last column of a matrix stored row by row.
// When the skeleton, root bone or matrix is absent, the output keeps its old value, so the caller
// should set it beforehand.
void CSkeletonModelEntity::GetRootBonePosition(KOVVec3* out) const {
  ZARO::ISkeleton* skeleton = GetSkeleton();
  ZARO::IBone* root = skeleton != nullptr ? skeleton->GetRootBone() : nullptr;
  const KOVMat4* m = root != nullptr ? GetBoneMatrix(root->GetIndex()) : nullptr;
  if (m == nullptr || out == nullptr) return;
  *out = {m->m[3], m->m[7], m->m[11]};
}

}  // namespace KOV_CLIENT
