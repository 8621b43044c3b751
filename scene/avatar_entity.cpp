// The avatar's construction, load lifecycle, body parts and per-part
// parameters; its adornments, cosmetics and actions are in avatar_dress.cpp.
#include "scene/avatar_entity.h"

#include <algorithm>
#include <cstring>

#include "core/text/path_text.h"
#include "engine/renderer.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {

// The reference to a [5][4] array fixes the argument's size at compile time, so a bare pointer or
// a smaller table cannot be passed to the copy.
ExquisiteColor::ExquisiteColor(std::string channelName, const float (&values)[5][4]) : channel(std::move(channelName)) {
  std::memcpy(rows, values, sizeof rows);
}

// The twenty values add up element by element, so 0.25 plus 0.5 gives 0.75 with no clamping. The
// channel is not combined: the right-hand side's name replaces it.
ExquisiteColor& ExquisiteColor::operator+=(const ExquisiteColor& other) {
  channel = other.channel;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) rows[r][c] += other.rows[r][c];
  return *this;
}

AvatarEntity::AvatarEntity(CGraphicsResMng* resMng, const std::string& name, bool male, int lodLevel)
    : CSkeletonModelEntity(resMng, name, "", lodLevel, true), m_male(male) {
  // While this flag is set, LoadBodyPart does not treat a loading batch as open and appends new
  // parts to the end.
  m_completesLoad = true;
  EnableShadow(true);
  SetLayerFlag(true);
  CRenderSystem* system = resMng != nullptr ? resMng->GetRenderSystem() : nullptr;
  ZARO::IRenderer* renderer = system != nullptr ? system->GetRenderer() : nullptr;
  // Without a renderer the entity stays without a model, which is why the methods below test
  // m_avatarModel before using it. Names can still be remembered in that state.
  if (renderer == nullptr) return;
  // In a constructor this call resolves to AvatarEntity's own override, which also fills
  // m_avatarModel.
  SetEngineObject(renderer->CreateAvatarModel({lodLevel, lodLevel}, name.c_str(), male, 0));
  RefreshEngineObject();
}

int AvatarEntity::GetKind() const { return entity_kind::kAvatar; }
bool AvatarEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kAvatar || CSkeletonModelEntity::IsKindOf(kind);
}

void AvatarEntity::SetEngineParams(const float* values, int count) {
  if (m_avatarModel != nullptr) m_avatarModel->SetEngineParams(values, count);
}

// The avatar model is the entity's engine object, which the skeleton's
// update has advanced by the frame already: a second Update would run its
// channels at twice the speed.
void AvatarEntity::OnUpdate(float elapsedMs) { CSkeletonModelEntity::OnUpdate(elapsedMs); }

void AvatarEntity::SetEngineObject(ZARO::IMoveObject* object) {
  CSkeletonModelEntity::SetEngineObject(object);
  // m_avatarModel is a second, typed view of the object the base holds, so the two must change
  // together. The cast yields null for a null object or one of another type.
  m_avatarModel = dynamic_cast<ZARO::IAvatarModel*>(object);
}

void AvatarEntity::ClearOperations() {
  CSkeletonModelEntity::ClearOperations();
  // The slots hold plain pointers to queued operations. They are emptied along with the base's
  // clear, so that no later cancel goes through a pointer from before it.
  std::fill(std::begin(m_pendingCosmetics), std::end(m_pendingCosmetics), nullptr);
  std::fill(std::begin(m_pendingAdornments), std::end(m_pendingAdornments), nullptr);
  std::fill(std::begin(m_pendingBodyParts), std::end(m_pendingBodyParts), nullptr);
  m_extraPendingBodyParts.clear();
}

// The base is told of every kind, then the kinds kept here go into their own slots. An index
// outside a kind's range is ignored by this class.
void AvatarEntity::SetPendingOperation(int kind, int index, Operation* operation) {
  CSkeletonModelEntity::SetPendingOperation(kind, index, operation);
  if (kind == 4) {
    if (index >= 0 && index < kBodyParts) m_pendingBodyParts[index] = operation;
    if (IsExtra(index)) {
      // Clearing an absent entry adds none.
      if (operation != nullptr || m_extraPendingBodyParts.count(index) != 0) m_extraPendingBodyParts[index] = operation;
    }
  } else if (kind == 5 && index >= 0 && index < kAdornments) {
    m_pendingAdornments[index] = operation;
  } else if (kind == 9 && index >= 0 && index < kCosmetics) {
    m_pendingCosmetics[index] = operation;
  }
}

Operation* AvatarEntity::GetPendingOperation(int kind, int index) const {
  if (kind == 4) {
    if (index >= 0 && index < kBodyParts) return m_pendingBodyParts[index];
    // find is used because operator[] would add an entry, which a const lookup cannot do.
    const auto it = m_extraPendingBodyParts.find(index);
    return it != m_extraPendingBodyParts.end() ? it->second : nullptr;
  }
  // For kinds 4, 5 and 9 an index out of range gives null and does not fall through to the base.
  if (kind == 5) return index >= 0 && index < kAdornments ? m_pendingAdornments[index] : nullptr;
  if (kind == 9) return index >= 0 && index < kCosmetics ? m_pendingCosmetics[index] : nullptr;
  return CSkeletonModelEntity::GetPendingOperation(kind, index);
}

// Both kinds of storage are reduced to a pointer to the slot, so the cancel and the reset are
// written once. A position with no entry or no running load does nothing.
void AvatarEntity::CancelBodyPartLoad(int position) {
  Operation** pending = nullptr;
  if (position >= 0 && position < kBodyParts) {
    pending = &m_pendingBodyParts[position];
  } else if (auto it = m_extraPendingBodyParts.find(position); it != m_extraPendingBodyParts.end()) {
    pending = &it->second;
  }
  if (pending == nullptr || *pending == nullptr) return;
  (*pending)->Cancel();
  *pending = nullptr;
}

void AvatarEntity::Unload() { UnloadDressed(m_avatarModel); }

void AvatarEntity::Load(bool sync, int queueIndex, int /*third*/) {
  // A refused start returns before anything is queued. After that the order is body parts,
  // adornments, cosmetics, attachments, child effects and actions, with the commit at the end.
  if (!BeginDressedLoad(m_avatarModel, queueIndex)) return;
  // LoadBodyPart is called directly because ChangeBodyPart would find the remembered name
  // unchanged and return.
  for (int p = 0; p < kBodyParts; ++p)
    if (!m_bodyPartNames[p].empty()) LoadBodyPart(p, m_bodyPartNames[p], sync);
  for (const auto& [position, name] : m_extraBodyPartNames)
    if (!name.empty()) LoadBodyPart(position, name, sync);
  for (int i = 0; i < kAdornments; ++i) {
    const AdornmentRecord& adornment = m_adornments[i];
    if (adornment.resourceName.empty()) continue;
    // The action of adornment 3 or 4 is queued ahead of the adornment itself, looping and with
    // sync preferred whatever this call's sync is. The loop over the channels further down uses
    // the stored loop flags.
    if (i == 3) QueueAction(2, m_actionNames[2].c_str(), true, true);
    if (i == 4) QueueAction(3, m_actionNames[3].c_str(), true, true);
    LoadAdornment(i, adornment.resourceName, sync, &adornment.offset);
  }
  for (int i = 0; i < kCosmetics; ++i)
    if (!m_cosmeticNames[i].empty() && !m_cosmeticSecondNames[i].empty())
      SetCosmetic(i, m_cosmeticNames[i].c_str(), m_cosmeticSecondNames[i].c_str(), sync);
  ReloadAttachments(sync);
  ReloadChildEffects(sync, queueIndex);
  for (int c = 0; c < 4; ++c)
    if (!m_actionNames[c].empty()) QueueAction(c, m_actionNames[c].c_str(), m_actionLoops[c], sync);
  // The commit comes last so that the batch holds every piece queued above.
  CommitOperations(true);
}

void AvatarEntity::ChangeBodyPart(int position, std::string_view resource, bool preferSync) {
  std::string& name = m_changedName;
  // The text is copied into the buffer first, so the view is no longer needed when the slots
  // change below.
  name.assign(resource);
  normalise_path(name);
  const std::string* worn = &name;  // a position that keeps no name loads the one asked for
  if (position >= 0 && position < kBodyParts) {
    // Slots 0 to 11 start out empty, so asking for an empty name on an unworn one returns here. An
    // extra position with no entry yet goes on, gets an entry and queues an operation for the
    // empty name.
    if (name == m_bodyPartNames[position]) return;
    CancelBodyPartLoad(position);
    // The swap leaves the old name in the buffer, so worn is pointed at the slot from here on.
    m_bodyPartNames[position].swap(name);
    worn = &m_bodyPartNames[position];
  } else if (IsExtra(position)) {
    const auto it = m_extraBodyPartNames.find(position);
    if (it != m_extraBodyPartNames.end() && it->second == name) return;
    CancelBodyPartLoad(position);
    std::string& kept = m_extraBodyPartNames[position];
    kept.swap(name);
    worn = &kept;
  }
  // The name is stored by now, and Load will issue it later.
  if (m_state == EntityState::kUnloaded) return;
  // The operation keeps its own copy of the name before anything can
  // change the buffer again.
  LoadBodyPart(position, *worn, preferSync);
}

void AvatarEntity::LoadBodyPart(int position, const std::string& resource, bool preferSync) {
  OwnedOperation op = NewBodyPartOperation({0, position, GetLodLevel(), this}, resource, preferSync);
  // The raw pointer is taken while op still owns the operation, because op is empty after the move
  // below.
  Operation* kept = op.get();
  // A committed batch not yet finished takes the part before its end marker.
  const bool batchOpen = m_state == EntityState::kBatchLoading && !m_completesLoad;
  // Insertion is tried only for an open batch. If it reports false, op still has to be appended
  // like any other operation.
  if (!batchOpen || !InsertBeforeShowOperation(op)) AppendSyncOperation(std::move(op));
  if (position >= 0 && position < kBodyParts) {
    m_pendingBodyParts[position] = kept;
  } else if (IsExtra(position)) {
    m_extraPendingBodyParts[position] = kept;
  }
}

std::string AvatarEntity::GetBodyPartName(int position) const { return std::string(BodyPartNameView(position)); }

// An extra position that was never set and a position outside the known ones both give an empty
// view, the same as a slot with no part.
std::string_view AvatarEntity::BodyPartNameView(int position) const {
  if (position >= 0 && position < kBodyParts) return m_bodyPartNames[position];
  const auto it = m_extraBodyPartNames.find(position);
  return it != m_extraBodyPartNames.end() ? std::string_view(it->second) : std::string_view();
}

void AvatarEntity::SetBodyPartColorSets(int position, const std::vector<BodyPartColorPair>& pairs) {
  // The pairs are only stored here and reach the model in ApplyLoadedBodyPart. An empty list
  // replaces the earlier pairs and makes that call use the plain default pair.
  m_colorSets[position] = pairs;
}

// The part goes to the model first, then the position's colours and remembered values, since these
// are meant for the newly loaded part.
void AvatarEntity::ApplyLoadedBodyPart(ZARO::ITask* task, int position) {
  if (m_avatarModel != nullptr) m_avatarModel->ApplyBodyPartTask(task);
  const float intensity = static_cast<float>(position);  // the position stands in the intensity's place
  const auto sets = m_colorSets.find(position);
  if (sets != m_colorSets.end() && !sets->second.empty()) {
    for (const BodyPartColorPair& pair : sets->second)
      SetColorFactors(pair.factorA, 4, pair.factorB, 4, intensity, true);
  } else {
    // A position without pairs still sends a default-built pair.
    const BodyPartColorPair plain;
    SetColorFactors(plain.factorA, 4, plain.factorB, 4, intensity, true);
  }
  ReapplyPartParameters(position);
  if (position == 2 && m_reapplyCosmetics) {
    for (int i = 0; i < kCosmetics; ++i) {
      const CosmeticRecord copy = m_cosmeticRecords[i];
      if (copy.resourceName.empty()) continue;
      // As in ChangeCosmetic, a running operation is cancelled only outside a loading batch.
      if (m_pendingCosmetics[i] != nullptr && m_state != EntityState::kBatchLoading) {
        m_pendingCosmetics[i]->Cancel();
        m_pendingCosmetics[i] = nullptr;
      }
      // The need to download is checked again now, as the file may have arrived since the record
      // was stored.
      m_pendingCosmetics[i] = AppendSyncOperation(MakeReleased<CosmeticOperation>(
          FileNeedToUpdate(copy.resourceName), m_currentQueueIndex, copy, copy.resourceName));
      // Clearing the record makes the re-issue happen once: another part at position 2 finds an
      // empty resource name and skips this cosmetic until SetCosmetic stores a new record.
      m_cosmeticRecords[i] = CosmeticRecord();
    }
  }
  CommitOperations(true);
}

// Only body-part positions ever get entries in these maps, so for an adornment position neither
// lookup finds anything.
void AvatarEntity::ReapplyPartParameters(int position) {
  // Copies: the setters write the same maps again.
  if (const auto it = m_colorMatrices.find(position); it != m_colorMatrices.end()) {
    const std::map<std::string, ExquisiteColor> matrices = it->second;
    for (const auto& [channel, c] : matrices)
      SetPartColorMatrix(position, channel.c_str(), c.rows[0], c.rows[1], c.rows[2], c.rows[3], c.rows[4]);
  }
  if (const auto it = m_shaderVectors.find(position); it != m_shaderVectors.end()) {
    const std::map<std::string, ShaderVectorValue> vectors = it->second;
    for (const auto& [variable, v] : vectors) SetPartShaderVector(position, variable.c_str(), v.x, v.y, v.z, v.w);
  }
}

void AvatarEntity::SetBodyPartList(const std::string& list) {
  // An empty list is ignored and does not undress the avatar.
  if (list.empty() || list == m_bodyPartList) return;
  m_bodyPartList = list;
  std::size_t start = 0;
  while (start <= list.size()) {
    // Without a further separator, find returns npos and min cuts it to the list's length. For
    // "a;;b" the pieces are "a", an empty one that is skipped, and "b"; start then becomes 5, past
    // the length 4, and the loop ends.
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string piece = list.substr(start, end - start);
    if (!piece.empty() && m_avatarModel != nullptr) m_avatarModel->SetBodyPartResource(piece.c_str());
    start = end + 1;
  }
  // These pieces bypass the operation queue, so no batch is there to complete the load. The state
  // is set here instead, and the hidden flag is applied after it.
  if (m_state != EntityState::kReady && m_engineObject != nullptr) {
    m_state = EntityState::kReady;
    ApplyHiddenFlag();
  }
}

// rgba must point to four floats. The colour is kept even without a model, so GetAvatarColor still
// returns it.
void AvatarEntity::SetAvatarColor(const float rgba[4]) {
  std::copy(rgba, rgba + 4, m_avatarColor);
  if (m_avatarModel != nullptr) m_avatarModel->SetColor(m_avatarColor);
}

void AvatarEntity::GetAvatarColor(float out[4]) const { std::copy(m_avatarColor, m_avatarColor + 4, out); }

int AvatarEntity::SetPartColorMatrix(int position, const char* channel, const float* row0, const float* row1,
                                     const float* row2, const float* row3, const float* row4) {
  // Without a model nothing is remembered either, so a value set that early is not sent later.
  if (m_avatarModel == nullptr || channel == nullptr) return 0;
  if (IsBodyPart(position)) {
    ExquisiteColor colour;
    colour.channel = channel;
    const float* rows[5] = {row0, row1, row2, row3, row4};
    // A null row leaves that row of the remembered colour at its initial values, while the model
    // call below receives the null pointer itself.
    for (int r = 0; r < 5; ++r)
      if (rows[r] != nullptr) std::memcpy(colour.rows[r], rows[r], sizeof colour.rows[r]);
    m_colorMatrices[position][channel] = colour;
    m_avatarModel->EnablePartColorMatrix(position, channel, true);
    return m_avatarModel->SetPartColorMatrix(position, channel, row0, row1, row2, row3, row4);
  }
  if (IsAdornmentPosition(position)) {
    // Adornment positions start at 12, so position 15 addresses adornment 3.
    m_avatarModel->EnableAdornmentColorMatrix(position - 12, channel, true);
    return m_avatarModel->SetAdornmentColorMatrix(position - 12, channel, row0, row1, row2, row3, row4);
  }
  return 0;
}

int AvatarEntity::SetPartShaderVector(int position, const char* variable, float x, float y, float z, float w) {
  if (m_avatarModel == nullptr || variable == nullptr) return 0;
  if (IsBodyPart(position)) {
    // Values are kept by position and then by variable name, so setting the same variable again
    // overwrites it and other variables stay.
    m_shaderVectors[position][variable] = ShaderVectorValue{variable, x, y, z, w};
    m_avatarModel->EnablePartShaderVector(position, variable, true);
    return m_avatarModel->SetPartShaderVector(position, variable, x, y, z, w);
  }
  if (IsAdornmentPosition(position)) {
    m_avatarModel->EnableAdornmentShaderVector(position - 12, variable, true);
    // The adornment result is reduced to 0 or 1, while the body-part branch above returns the
    // model's number unchanged.
    return m_avatarModel->SetAdornmentShaderVector(position - 12, variable, x, y, z, w) != 0 ? 1 : 0;
  }
  return 0;
}

// The value is passed on and not kept, so ReapplyPartParameters does not send it again for a newly
// loaded part.
void AvatarEntity::SetPartParameter(int position, int a, int b, float value) {
  if (m_avatarModel == nullptr) return;
  if (IsBodyPart(position)) {
    m_avatarModel->SetPartParameter(position, a, b, value);
  } else if (IsAdornmentPosition(position)) {
    m_avatarModel->SetAdornmentParameter(position - 12, a, b, value);
  }
}

void AvatarEntity::RemovePartShaderVector(int position, const char* variable) {
  if (m_avatarModel == nullptr) return;
  if (IsBodyPart(position)) {
    // The erase covers the whole position. With "a" and "b" remembered at position 3, removing "a"
    // drops both from the map but switches off only "a" on the model.
    m_shaderVectors.erase(position);
    m_avatarModel->EnablePartShaderVector(position, variable, false);
  } else if (IsAdornmentPosition(position)) {
    m_avatarModel->EnableAdornmentShaderVector(position - 12, variable, false);
  }
}

void AvatarEntity::RemovePartColorMatrix(int position, const char* channel) {
  if (m_avatarModel == nullptr) return;
  if (IsBodyPart(position)) {
    m_colorMatrices.erase(position);
    m_avatarModel->EnablePartColorMatrix(position, channel, false);
  } else if (IsAdornmentPosition(position)) {
    // Nothing is remembered for adornments, so switching the channel off on the model is all there
    // is to undo.
    m_avatarModel->EnableAdornmentColorMatrix(position - 12, channel, false);
  }
}

void ApplyAdornmentOffset(ZARO::IMoveObject* object, float a, float b, float c, float d, float e, float f) {
  if (object == nullptr) return;
  KOVMat4 m;
  // The ones on the diagonal leave rotation and scale neutral. The translation sits in elements 3,
  // 7 and 11: a = 1, b = 2, c = 3 gives 3, -2 and 1.
  m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1;
  m.m[3] = c;
  m.m[7] = -b;
  m.m[11] = a;
  object->SetLocationMatrix(&m);
  object->SetAngles(d, e, f);
}

}  // namespace KOV_CLIENT
