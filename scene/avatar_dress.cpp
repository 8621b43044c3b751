// The avatar's adornments, cosmetics, actions and the calls that pass
// straight through to its engine model.
#include <algorithm>

#include "core/text/path_text.h"
#include "scene/avatar_entity.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"

namespace KOV_CLIENT {
namespace {

// A null text becomes an empty string, so callers can compare and store the result without a null
// check. The copy belongs to the caller, unlike the shared m_changedName buffer that
// ChangeAdornment works in.
std::string Normalised(const char* text) {
  std::string name = text != nullptr ? text : "";
  normalise_path(name);
  return name;
}

}  // namespace

// The four action calls differ in two ways: Play or Queue picks the dressed helper, and the Next
// forms pass true as its fifth argument. m_male goes along each time, so the helper works with the
// avatar's own sex.
void AvatarEntity::PlayAction(int channel, const char* name, bool loop, bool preferSync) {
  PlayDressedAction(channel, name, loop, preferSync, false, false, m_male);
}

void AvatarEntity::PlayNextAction(int channel, const char* name, bool loop, bool preferSync) {
  PlayDressedAction(channel, name, loop, preferSync, true, false, m_male);
}

void AvatarEntity::QueueAction(int channel, const char* name, bool loop, bool preferSync) {
  QueueDressedAction(channel, name, loop, preferSync, false, false, m_male);
}

void AvatarEntity::QueueNextAction(int channel, const char* name, bool loop, bool preferSync) {
  QueueDressedAction(channel, name, loop, preferSync, true, false, m_male);
}

void AvatarEntity::Replay() {
  CSkeletonModelEntity::Replay();
  if (m_avatarModel == nullptr) return;
  // The adornments restart after the skeleton's own replay. Without a model the base replay has
  // still run.
  for (int i = 0; i < kAdornments; ++i) m_avatarModel->RestartAdornment(i);
}

// The requested name is normalised before the comparison, so two spellings that normalise alike
// count as the same adornment. From there the call is a move, a removal or a new load.
void AvatarEntity::ChangeAdornment(int index, const char* resource, const char* action, bool preferSync,
                                   const AdornmentOffset* offset) {
  if (index < 0 || index >= kAdornments) return;
  std::string& name = m_changedName;
  name.assign(resource != nullptr ? resource : "");
  normalise_path(name);
  AdornmentRecord& adornment = m_adornments[index];
  const bool validOffset = offset != nullptr && offset->valid;
  if (name == adornment.resourceName) {
    // The same resource without a valid offset changes nothing, and the action argument is not
    // looked at either.
    if (!validOffset) return;
    adornment.offset = *offset;
    // The offset is stored before the object is looked up, so a later Load still uses it when
    // there is no object to move now.
    if (ZARO::IMoveObject* object = GetAdornmentObject(index)) {
      const float* v = adornment.offset.values;
      ApplyAdornmentOffset(object, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    return;
  }
  // The load of the previous resource is cancelled before a new one is queued, so that it cannot
  // put the old adornment on afterwards.
  if (m_pendingAdornments[index] != nullptr) {
    m_pendingAdornments[index]->Cancel();
    m_pendingAdornments[index] = nullptr;
  }
  // After the swap the buffer holds the old name. The code below must therefore read
  // adornment.resourceName and not name.
  adornment.resourceName.swap(name);
  // This runs before the check for an empty resource, so taking off adornment 3 or 4 also changes
  // its channel. A null action is passed as an empty name.
  if (index == 3) PlayAction(2, action != nullptr ? action : "", true, preferSync);
  if (index == 4) PlayAction(3, action != nullptr ? action : "", true, preferSync);
  if (adornment.resourceName.empty()) {
    if (m_avatarModel != nullptr) m_avatarModel->SetAdornmentResource(index, nullptr);
    // Resetting the offset keeps the next resource in this slot from inheriting the position of
    // the one taken off.
    adornment.offset = AdornmentOffset();
    return;
  }
  // Without a valid offset the slot keeps its previous one, and the new resource is loaded with
  // that.
  if (validOffset) adornment.offset = *offset;
  if (m_state != EntityState::kUnloaded) LoadAdornment(index, adornment.resourceName, preferSync, &adornment.offset);
}

// Name, index and offset travel in the operation, and the level of detail is the one in force when
// it is queued. An index outside the slots is still queued, but no pointer is kept to cancel it
// by.
void AvatarEntity::LoadAdornment(int index, const std::string& resource, bool preferSync,
                                 const AdornmentOffset* offset) {
  AdornmentOperationRecord record;
  record.lodLevel = GetLodLevel();
  record.index = index;
  record.entity = this;
  if (offset != nullptr && offset->valid) record.offset = *offset;
  Operation* op = AppendSyncOperation(NewAdornmentOperation(record, resource, preferSync));
  if (index >= 0 && index < kAdornments) m_pendingAdornments[index] = op;
}

bool AvatarEntity::GetAdornmentOffset(int index, AdornmentOffset* out) const {
  // On false, out is left as the caller had it.
  if (index < 0 || index >= kAdornments || !m_adornments[index].offset.valid || out == nullptr) return false;
  *out = m_adornments[index].offset;
  return true;
}

void AvatarEntity::CancelAdornmentLoad(int index) {
  if (index < 0 || index >= kAdornments || m_pendingAdornments[index] == nullptr) return;
  m_pendingAdornments[index]->Cancel();
  m_pendingAdornments[index] = nullptr;
  // Forgetting the name matters as much as the cancel: ChangeAdornment would otherwise take a new
  // request for the same resource as already worn and return early.
  m_adornments[index] = AdornmentRecord();
}

void AvatarEntity::SetAdornmentPaused(bool paused, int index) {
  if (m_avatarModel != nullptr) m_avatarModel->SetAdornmentAnimated(index, !paused);
  // Adornment 3 pauses with channel 2 and adornment 4 with channel 3. Other indices give -1, which
  // skips the channel lookup below.
  const int channel = index == 3 ? 2 : index == 4 ? 3 : -1;
  if (ZARO::IActionChannel* c =
          channel >= 0 && m_skeletonModel != nullptr ? m_skeletonModel->GetChannel(channel) : nullptr)
    c->SetPaused(paused);
}

void AvatarEntity::SetAdornmentsPaused(bool paused, bool all) {
  if (m_avatarModel != nullptr) {
    if (all) {
      for (int i = 0; i < kAdornments; ++i) m_avatarModel->SetAdornmentAnimated(i, !paused);
    } else {
      m_avatarModel->SetAdornmentAnimated(3, !paused);
      m_avatarModel->SetAdornmentAnimated(4, !paused);
    }
  }
  // The two channels are paused or resumed whatever the value of all, because adornments 3 and 4
  // are included in both branches above.
  for (int c : {2, 3})
    if (ZARO::IActionChannel* channel = m_skeletonModel != nullptr ? m_skeletonModel->GetChannel(c) : nullptr)
      channel->SetPaused(paused);
}

void AvatarEntity::SetAdornmentHidden(int index, bool hidden) {
  if (m_avatarModel != nullptr) m_avatarModel->SetAdornmentHidden(index, hidden);
  // The list changes even without a model, and ReapplyAdornmentPlacement reads it once an
  // adornment has been set. Looking the index up first keeps it from being listed twice, so one
  // erase is enough to show it again.
  const auto it = std::find(m_hiddenAdornments.begin(), m_hiddenAdornments.end(), index);
  if (hidden && it == m_hiddenAdornments.end()) m_hiddenAdornments.push_back(index);
  if (!hidden && it != m_hiddenAdornments.end()) m_hiddenAdornments.erase(it);
}

void AvatarEntity::ReapplyAdornmentPlacement(int index, const AdornmentOffset& offset) {
  if (std::find(m_hiddenAdornments.begin(), m_hiddenAdornments.end(), index) != m_hiddenAdornments.end())
    SetAdornmentHidden(index, true);
  if (!offset.valid) return;
  if (ZARO::IMoveObject* object = GetAdornmentObject(index)) {
    const float* v = offset.values;
    ApplyAdornmentOffset(object, v[0], v[1], v[2], v[3], v[4], v[5]);
  }
}

int AvatarEntity::ChangeCosmetic(int index, const char* resource, const char* secondName, bool preferSync) {
  const std::string name = Normalised(resource);
  const std::string second = Normalised(secondName);
  if (index < 0 || index >= kCosmetics) return 0;
  // Both names must match to count as unchanged; a different second name alone reloads the
  // cosmetic.
  if (name == m_cosmeticNames[index] && second == m_cosmeticSecondNames[index]) return 0;
  // While a batch is loading, the earlier operation is left to run. The new one is appended behind
  // it and takes over the pending slot.
  if (m_pendingCosmetics[index] != nullptr && m_state != EntityState::kBatchLoading) {
    m_pendingCosmetics[index]->Cancel();
    m_pendingCosmetics[index] = nullptr;
  }
  m_cosmeticNames[index] = name;
  m_cosmeticSecondNames[index] = second;
  if (m_state == EntityState::kUnloaded) return 0;
  if (!name.empty()) {
    SetCosmetic(index, name.c_str(), second.c_str(), preferSync);
    return 1;
  }
  // Clearing the record stops ApplyLoadedBodyPart from putting the removed cosmetic back on. The
  // return value here is the model's own result for the empty names.
  m_cosmeticRecords[index] = CosmeticRecord();
  return m_avatarModel != nullptr ? m_avatarModel->SetCosmetic(index, "", "") : 0;
}

void AvatarEntity::SetCosmetic(int index, const char* resource, const char* secondName, bool preferSync) {
  const std::string name = resource != nullptr ? resource : "";
  const bool needDownload = FileNeedToUpdate(name);
  CosmeticRecord record;
  record.lodLevel = GetLodLevel();
  record.index = index;
  record.secondName = secondName != nullptr ? secondName : "";
  record.resourceName = name;
  record.entity = this;
  const bool slot = index >= 0 && index < kCosmetics;
  OwnedOperation op;
  // An empty name has nothing to fetch and takes the synchronous path even when preferSync is
  // false. A file that needs an update goes the other way even when it is true.
  if ((preferSync && !needDownload) || name.empty()) {
    op = MakeReleased<CosmeticSyncOperation>(record, name);
  } else {
    op = MakeReleased<CosmeticOperation>(needDownload, m_currentQueueIndex, record, name);
    // Only this path leaves a record, which ApplyLoadedBodyPart re-issues and clears after a part
    // at position 2.
    if (slot) m_cosmeticRecords[index] = record;
  }
  Operation* kept = AppendSyncOperation(std::move(op));
  if (slot) m_pendingCosmetics[index] = kept;
}

std::vector<std::string> AvatarEntity::GetCosmeticNames() const {
  return {std::begin(m_cosmeticNames), std::end(m_cosmeticNames)};
}

std::vector<std::string> AvatarEntity::GetCosmeticSecondNames() const {
  return {std::begin(m_cosmeticSecondNames), std::end(m_cosmeticSecondNames)};
}

void AvatarEntity::SetAvatarModelParam(int a, int b, float c, int d) {
  if (m_avatarModel != nullptr) m_avatarModel->SetParam(a, b, c, d);
}

void AvatarEntity::SetAvatarModelValue(int value, int key) {
  // The key serves as the adornment index and the value as a flag, so the two arguments swap
  // places. Any non-zero value turns the animation on.
  if (m_avatarModel != nullptr) m_avatarModel->SetAdornmentAnimated(key, value != 0);
}

void AvatarEntity::BeginGradientDissolve(const GradientDissolveBlock* block) {
  if (m_avatarModel != nullptr && block != nullptr)
    m_avatarModel->BeginGradientDissolve(block->colour, block->first, block->second, block->name);
}

// The argument is ignored: the model is asked for value 1 whatever the caller passes.
int AvatarEntity::QueryAvatarModel(int) { return m_avatarModel != nullptr ? m_avatarModel->QueryValue(1) : 0; }

void AvatarEntity::AvatarModelSetPair(int a, int b) {
  if (m_avatarModel != nullptr) m_avatarModel->SetPair(a, b);
}

void AvatarEntity::AvatarModelCall() {
  if (m_avatarModel != nullptr) m_avatarModel->Call();
}

void AvatarEntity::AvatarModelSetVectors(int a, int b, float x0, float x1, float x2, float x3, float y0, float y1,
                                         float y2) {
  const float four[4] = {x0, x1, x2, x3};
  const float three[3] = {y0, y1, y2};
  if (m_avatarModel != nullptr) m_avatarModel->SetVectors(a, b, four, three);
}

void AvatarEntity::AvatarModelSetFloatA(float value) {
  if (m_avatarModel != nullptr) m_avatarModel->SetFloatA(value);
}

void AvatarEntity::AvatarModelSetWord(int value) {
  if (m_avatarModel != nullptr) m_avatarModel->SetWord(value);
}

void AvatarEntity::AvatarModelSetFloatB(float value) {
  if (m_avatarModel != nullptr) m_avatarModel->SetFloatB(value);
}

void AvatarEntity::AvatarModelSetFloatC(float value) {
  if (m_avatarModel != nullptr) m_avatarModel->SetFloatC(value);
}

ZARO::IMoveObject* AvatarEntity::GetAdornmentObject(int index) const {
  return m_avatarModel != nullptr ? m_avatarModel->GetAdornmentObject(index) : nullptr;
}

int AvatarEntity::AvatarModelForward(int command, int a, int b) {
  return m_avatarModel != nullptr ? m_avatarModel->Forward(command, a, b) : 0;
}

}  // namespace KOV_CLIENT
