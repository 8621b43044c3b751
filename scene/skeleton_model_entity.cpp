/*
 * Keeps a current and a next action for four channels and turns requests for them into operations
 * on the entity's queue. Requests made before the engine model exists are held as flags, and
 * RefreshEngineObject plays them once there is one. The queue owns the operations; the pending
 * arrays hold plain pointers used to cancel them, and ClearOperations must null these along with
 * the queue. Settings of the main channel are kept in members too, so that they can be given to a
 * later engine model.
 */
#include "scene/skeleton_model_entity.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "core/text/path_text.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/graphic_log.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"

namespace KOV_CLIENT {
namespace {

// The per-channel arrays have four entries, 0 to 3, and this test guards their indexing.
bool IsChannel(int index) { return index >= 0 && index < 4; }

bool EqualNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The action the engine channel plays is the one stored for it. One pass
// over the engine's name (a name holds no zero byte), rather than its
// length first and a compare after: every frame asks it.
bool PlaysStored(ZARO::IActionChannel* channel, const std::string& stored) {
  // A null channel, or one playing nothing, counts as not playing the stored action, even when the
  // stored name is empty.
  ZARO::IAction* action = channel != nullptr ? channel->GetCurrentAction() : nullptr;
  return action != nullptr && std::strcmp(stored.c_str(), action->GetName()) == 0;
}

}  // namespace

CSkeletonModelEntity::CSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name,
                                           const std::string& resourceName, int lodLevel, bool checkForUpdates)
    : CModelEntity(resMng, name, resourceName, lodLevel, checkForUpdates) {
  m_renderLayer = 5;
  m_layerFlag = true;
}

// Attached entities are owned through their records, so they are released here, before the members
// that hold the records are destroyed.
CSkeletonModelEntity::~CSkeletonModelEntity() { DetachAllBones(); }

int CSkeletonModelEntity::GetKind() const { return entity_kind::kSkeletonModel; }
bool CSkeletonModelEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kSkeletonModel || CModelEntity::IsKindOf(kind);
}

// Answers null for a missing model as well as for a channel outside 0 to 3, so callers need a
// single test.
ZARO::IActionChannel* CSkeletonModelEntity::Channel(int channel) const {
  return m_skeletonModel != nullptr && IsChannel(channel) ? m_skeletonModel->GetChannel(channel) : nullptr;
}

void CSkeletonModelEntity::SetLodLevel(int level) {
  CModelEntity::SetLodLevel(level);
  ApplyLodLevel();
}

// Entities hung on bones have their operations processed from here, ahead of the skeleton's own
// update. The clock counts milliseconds and runs whether or not the engine is playing.
void CSkeletonModelEntity::OnUpdate(float elapsedMs) {
  for (C3DEntity* entity : m_attachedEntities) entity->ProcessOperations();
  C3DEntity::OnUpdate(elapsedMs);
  m_actionClock += elapsedMs;
}

// With update checks on, a file that still has to be fetched just marks the resource as out of
// date, and true is returned with the old model kept. False means the replacement itself failed.
// With checks off, a changed name starts a load at once.
bool CSkeletonModelEntity::SetResource(const std::string& name) {
  std::string n = name;
  normalise_path(n);
  if (m_checkForUpdates) {
    if (FileNeedToUpdate(n)) {
      m_resourceUpToDate = false;
      return true;
    }
    m_resourceUpToDate = true;
    // Paths are compared without regard to case, so a name differing just in case causes no
    // reload.
    if (EqualNoCase(n, GetResourceName())) return true;
    // The new name is stored after the swap succeeds; a failure leaves the entity with the name of
    // the model it still has.
    if (!ReplaceWithNewModel(n)) return false;
    SetResourceName(n);
    return true;
  }
  m_loadStarted = true;
  if (!EqualNoCase(n, GetResourceName())) {
    // The name is set before the load begins, since BeginLoad is not given the path.
    SetResourceName(n);
    BeginLoad(false, 0, 1, nullptr, 0);
  }
  return true;
}

// Prepares channels 1 to 3, leaving out channel 0, whose transition settings are kept in members.
// The channels are enabled, given an empty looping action and then set to switch without a
// transition time. Run again for each new engine model.
void CSkeletonModelEntity::GiveChannelsTheirSettings() {
  EnableChannel(1);
  EnableChannel(2);
  EnableChannel(3);
  for (int c = 1; c < 4; ++c)
    if (ZARO::IActionChannel* channel = Channel(c)) channel->PlayAction("", true);
  for (int c = 1; c < 4; ++c)
    if (ZARO::IActionChannel* channel = Channel(c)) {
      channel->SetTransitionTimeToNext(0);
      channel->SetTransitionTimeFromCurrent(0);
    }
}

// An object that is not a skeleton model is refused before anything changes. The skeleton pointer
// is set ahead of the channel calls because they work through it, and the base class takes the
// object last. Mode 15 is the one SetTransitionMode uses for smooth.
bool CSkeletonModelEntity::ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) {
  auto* skeleton = dynamic_cast<ZARO::ISkeletonModel*>(object);
  if (skeleton == nullptr) return false;
  m_skeletonModel = skeleton;
  m_smoothTransition = true;
  SetChannelTransitionMode(0, 15);
  GiveChannelsTheirSettings();
  return CModelEntity::ReplaceEngineObject(object, keepLocation);
}

// Without an engine model the batch is committed now and once more later: the retry flag makes
// RefreshEngineObject repeat the commit. While operations are suspended, neither the commit nor
// the flag happens.
void CSkeletonModelEntity::CommitOperations(bool makeReady) {
  if (m_operationsSuspended) return;
  CommitBatch(makeReady, m_loadStarted, true);
  if (m_skeletonModel == nullptr) m_retryCommit = true;
}

// Returns early if there is a model and the state is past not-loaded. The commit comes last, so
// that the operations queued for child effects and the main action are part of the batch.
void CSkeletonModelEntity::Load(bool sync, int queueIndex, int /*a*/) {
  if (m_skeletonModel != nullptr && m_state != EntityState::kNotLoaded) return;
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the skeleton loads its own way, not the model's
  C3DEntity::Load(sync, queueIndex, m_loadFlag ? 1 : 0);
  ReloadChildEffects(sync, queueIndex);
  // Channel 0 is the one restarted here. With no model yet, the request is flagged, together with
  // its sync wish, for RefreshEngineObject.
  if (!m_actionNames[0].empty()) {
    if (m_skeletonModel != nullptr) {
      PlayThroughOperation(0, false, sync);
    } else {
      m_pendingPlay[0] = true;
      m_pendingImmediate[0] = sync;
    }
  }
  CommitOperations(true);
}

// The pending pointers refer to operations the base class has just dropped. Left in place, they
// would let the next request call Cancel on a dead operation.
void CSkeletonModelEntity::ClearOperations() {
  CModelEntity::ClearOperations();
  for (int i = 0; i < 4; ++i) m_pendingActions[i] = m_pendingNextActions[i] = nullptr;
}

// The preload list is kept by address and read later by PreloadActions, so the caller's array and
// strings must live until then. When there is something to preload, the base class gets 0 for the
// flag, while the caller's value stays in m_loadFlag for Load.
void CSkeletonModelEntity::CreateEngineObject(bool sync, int flag, const char* const* preloadNames, int preloadCount) {
  m_loadStarted = true;
  m_loadFlag = flag != 0;
  m_preloadNames = preloadNames;
  m_preloadCount = preloadCount;
  const bool preloads = preloadNames != nullptr && preloadCount != 0;
  CModelEntity::CreateEngineObject(sync, preloads ? 0 : flag, preloadNames, preloadCount);
}

// An object of another type, or null, leaves the skeleton pointer null, and the methods here then
// treat the entity as having no model.
void CSkeletonModelEntity::SetEngineObject(ZARO::IMoveObject* object) {
  CModelEntity::SetEngineObject(object);
  m_skeletonModel = dynamic_cast<ZARO::ISkeletonModel*>(object);
}

// Brings a fresh engine model up to the stored state. Settings come first, then preloads, then the
// held play requests, and the repeated commit last, so that the batch includes the operations
// queued just before it.
void CSkeletonModelEntity::RefreshEngineObject() {
  if (m_skeletonModel == nullptr) return;
  CModelEntity::RefreshEngineObject();
  SetTransitionMode(0, m_smoothTransition);
  GiveChannelsTheirSettings();
  // The base of channel 0's timing is in members, because the times may have been set before this
  // model existed.
  if (ZARO::IActionChannel* main = Channel(0)) {
    main->SetTransitionTimeFromCurrent(m_transitionFromCurrent);
    main->SetTransitionTimeToNext(m_transitionToNext);
  }
  m_skeletonModel->SetSwitch(m_skeletonSwitch);
  PreloadActions();
  // Current actions are sent before next ones, and each flag is cleared once sent, so a second
  // refresh does not play them again.
  for (int c = 0; c < 4; ++c)
    if (m_pendingPlay[c]) {
      PlayThroughOperation(c, false, m_pendingImmediate[c]);
      m_pendingPlay[c] = false;
    }
  for (int c = 0; c < 4; ++c)
    if (m_pendingNextPlay[c]) {
      PlayThroughOperation(c, true, m_pendingNextImmediate[c]);
      m_pendingNextPlay[c] = false;
    }
  // The value -1 marks that no parameter is waiting.
  if (m_pendingMainChannelValue != -1) {
    if (ZARO::IActionChannel* main = Channel(0)) main->SetParam(m_pendingMainChannelValue);
    m_pendingMainChannelValue = -1;
  }
  // The flag is cleared after the call; the model exists by now, so the commit does not raise it
  // again.
  if (m_retryCommit) {
    CommitOperations(true);
    m_retryCommit = false;
  }
}

// Null names, actions already loaded and names without a path are skipped. An up-to-date file is
// loaded on the spot when the entity's sync flag is set; the rest go through load operations. The
// stored list is kept, so another refresh goes through it again.
void CSkeletonModelEntity::PreloadActions() {
  if (m_preloadNames == nullptr) return;
  for (int i = 0; i < m_preloadCount; ++i) {
    const char* name = m_preloadNames[i];
    if (name == nullptr || m_skeletonModel->IsActionLoaded(name)) continue;
    const char* path = m_skeletonModel->GetActionPath(name);
    if (path == nullptr) continue;
    std::string file = path;
    normalise_path(file);
    const bool needsUpdate = FileNeedToUpdate(file);
    if (m_syncFlag && !needsUpdate) {
      m_skeletonModel->LoadAction(name);
      continue;
    }
    ActionRecord record;
    record.actionName = name;
    record.entity = this;
    // The file is what a download fetches; the engine loads by the record's name.
    AppendOperation(m_loadQueueIndex,
                    MakeReleased<LoadActionOperation>(needsUpdate, m_currentQueueIndex, record, file));
  }
}

// Sends the stored current actions straight to the engine, without operations or file checks.
// Channels with an empty name are sent too, which passes the empty action on.
void CSkeletonModelEntity::Replay() {
  if (m_skeletonModel == nullptr) return;
  for (int c = 0; c < 4; ++c)
    if (ZARO::IActionChannel* channel = Channel(c)) channel->PlayAction(m_actionNames[c].c_str(), m_actionLoops[c]);
}

// The last request for a slot wins: the earlier operation is cancelled, then the name and loop are
// stored. Asked for channel 2 before the model exists, it sets m_pendingPlay[2], and
// RefreshEngineObject plays whatever name is stored at that time.
void CSkeletonModelEntity::Ask(int channel, bool next, const char* name, bool loop, bool immediate) {
  if (!IsChannel(channel)) return;
  Operation*& pending = next ? m_pendingNextActions[channel] : m_pendingActions[channel];
  if (pending != nullptr) {
    pending->Cancel();
    pending = nullptr;
  }
  (next ? m_nextActionNames : m_actionNames)[channel] = name != nullptr ? name : "";
  (next ? m_nextActionLoops : m_actionLoops)[channel] = loop;
  if (m_skeletonModel != nullptr) {
    PlayThroughOperation(channel, next, immediate);
  } else {
    (next ? m_pendingNextPlay : m_pendingPlay)[channel] = true;
    (next ? m_pendingNextImmediate : m_pendingImmediate)[channel] = immediate;
  }
}

void CSkeletonModelEntity::PlayAction(int channel, const char* name, bool loop, bool immediate) {
  if (channel == 0) m_actionClock = 0;
  Ask(channel, false, name, loop, immediate);
}

// Unlike PlayAction, leaves the clock running, because the current action goes on until the next
// one takes over.
void CSkeletonModelEntity::PlayNextAction(int channel, const char* name, bool loop, bool immediate) {
  Ask(channel, true, name, loop, immediate);
}

// Needs a model and a valid channel, both checked by its callers. It reads the name and loop from
// the slots, so they must be stored first. An action the skeleton has no path for is dropped
// quietly and its name stays in the slot.
void CSkeletonModelEntity::PlayThroughOperation(int channel, bool next, bool immediate) {
  const std::string& name = next ? m_nextActionNames[channel] : m_actionNames[channel];
  const char* path = m_skeletonModel->GetActionPath(name.c_str());
  if (path == nullptr) return;
  std::string file = path;
  normalise_path(file);
  const bool needsUpdate = FileNeedToUpdate(file);
  const bool loaded = m_skeletonModel->IsActionLoaded(name.c_str());
  ActionRecord record;
  record.channel = channel;
  record.actionName = name;
  record.loop = next ? m_nextActionLoops[channel] : m_actionLoops[channel];
  record.entity = this;
  OwnedOperation op;
  // An immediate request runs synchronously if the action is loaded or its file is current.
  // Immediate with an unloaded, outdated file falls through to the queued operation, which
  // downloads first.
  if (immediate && (loaded || !needsUpdate)) {
    op = next ? OwnedOperation(MakeReleased<NextActionSyncOperation>(record, true))
              : OwnedOperation(MakeReleased<ActionSyncOperation>(record, true));
  } else if (next) {
    op = MakeReleased<NextActionOperation>(needsUpdate, m_currentQueueIndex, record, path, true);
  } else {
    op = MakeReleased<ActionOperation>(needsUpdate, m_currentQueueIndex, record, path, true);
  }
  (next ? m_pendingNextActions : m_pendingActions)[channel] = AppendSyncOperation(std::move(op));
}

const char* CSkeletonModelEntity::GetActionName(int channel) const {
  return IsChannel(channel) ? m_actionNames[channel].c_str() : "";
}

bool CSkeletonModelEntity::GetActionLoop(int channel) const { return IsChannel(channel) && m_actionLoops[channel]; }

const char* CSkeletonModelEntity::GetNextActionName(int channel) const {
  return IsChannel(channel) ? m_nextActionNames[channel].c_str() : "";
}

bool CSkeletonModelEntity::GetNextActionLoop(int channel) const {
  return IsChannel(channel) && m_nextActionLoops[channel];
}

void CSkeletonModelEntity::SetChannelVector(int channel, float x, float y, float z) {
  if (ZARO::IActionChannel* c = Channel(channel)) c->SetVector3(x, y, z);
}

// A missing model is normal before loading and passes silently; a model that lacks the channel is
// written to the graphic log.
void CSkeletonModelEntity::SetChannelTransitionMode(int channel, int mode) {
  if (m_skeletonModel == nullptr) return;
  ZARO::IActionChannel* c = m_skeletonModel->GetChannel(channel);
  if (c == nullptr) {
    GraphicLog(GetGraphicLog(), "set_transition_mode:%s", GetName());
    return;
  }
  c->SetTransitionMode(mode);
}

int CSkeletonModelEntity::GetChannelTransitionMode(int channel) const {
  ZARO::IActionChannel* c = Channel(channel);
  return c != nullptr ? c->GetTransitionMode() : 0;
}

// The main channel's time is remembered even without a model and given to it on refresh. For
// channels 1 to 3 it is lost when there is no model.
void CSkeletonModelEntity::SetTransitionTimeFromCurrent(int channel, float seconds) {
  if (channel == 0) m_transitionFromCurrent = seconds;
  if (ZARO::IActionChannel* c = Channel(channel)) c->SetTransitionTimeFromCurrent(seconds);
}

// Channel 0 answers the stored time, not the engine's. For another channel, -1 means that the
// channel cannot be reached.
float CSkeletonModelEntity::GetTransitionTimeFromCurrent(int channel) const {
  if (channel == 0) return m_transitionFromCurrent;
  ZARO::IActionChannel* c = Channel(channel);
  return c != nullptr ? c->GetTransitionTimeFromCurrent() : -1.0f;
}

void CSkeletonModelEntity::SetTransitionTimeToNext(int channel, float seconds) {
  if (channel == 0) m_transitionToNext = seconds;
  if (ZARO::IActionChannel* c = Channel(channel)) c->SetTransitionTimeToNext(seconds);
}

float CSkeletonModelEntity::GetTransitionTimeToNext(int channel) const {
  if (channel == 0) return m_transitionToNext;
  ZARO::IActionChannel* c = Channel(channel);
  return c != nullptr ? c->GetTransitionTimeToNext() : -1.0f;
}

// The flag is shared by the whole entity, whichever channel is named, and a refresh applies it to
// channel 0.
void CSkeletonModelEntity::SetTransitionMode(int channel, bool smooth) {
  m_smoothTransition = smooth;
  SetChannelTransitionMode(channel, smooth ? 15 : 3);
}

void CSkeletonModelEntity::ClearPendingOperation(int kind, int index) { SetPendingOperation(kind, index, nullptr); }

// Kind 1 is the current action and kind 2 the next one, in the same arrays that Ask cancels from;
// other kinds are ignored. The old pointer is overwritten without being cancelled.
void CSkeletonModelEntity::SetPendingOperation(int kind, int index, Operation* operation) {
  if (!IsChannel(index)) return;
  if (kind == 1) m_pendingActions[index] = operation;
  if (kind == 2) m_pendingNextActions[index] = operation;
}

Operation* CSkeletonModelEntity::GetPendingOperation(int kind, int index) const {
  if (!IsChannel(index)) return nullptr;
  if (kind == 1) return m_pendingActions[index];
  if (kind == 2) return m_pendingNextActions[index];
  return nullptr;
}

// False means there was no main channel and the value was not kept, unlike SetMainChannelParam,
// which stores it for later.
bool CSkeletonModelEntity::SetMainChannelState(int value) {
  ZARO::IActionChannel* main = Channel(0);
  if (main == nullptr) return false;
  main->SetState(value);
  UpdateEngineObject(0);
  return true;
}

// Writes through the pointer without a test, so it must not be null; without a main channel the
// result is the zero vector.
KOVVec3* CSkeletonModelEntity::GetMainChannelVector(KOVVec3* out) const {
  *out = {0, 0, 0};
  if (ZARO::IActionChannel* main = Channel(0)) *out = main->GetVector3();
  return out;
}

// Names what the engine is playing, which can differ from the stored name while an operation is
// pending. Null means nothing is playing.
const char* CSkeletonModelEntity::GetCurrentActionName(int channel) const {
  ZARO::IActionChannel* c = Channel(channel);
  ZARO::IAction* action = c != nullptr ? c->GetCurrentAction() : nullptr;
  return action != nullptr ? action->GetName() : nullptr;
}

void CSkeletonModelEntity::CancelBodyPartLoad(int /*position*/) {}
void CSkeletonModelEntity::CancelAdornmentLoad(int /*index*/) {}
void CSkeletonModelEntity::SetAvatarModelParam(int /*a*/, int /*b*/, float /*c*/, int /*d*/) {}

// Channel 0 answers from the entity's own clock, so time passes even before the action is loaded:
// 2500 ms gives 2.5 seconds. Other channels ask the engine and give 0 without one.
float CSkeletonModelEntity::GetActionTime(int channel) const {
  if (channel == 0) return m_actionClock / 1000.0f;
  ZARO::IActionChannel* c = Channel(channel);
  return c != nullptr ? c->GetTime() : 0.0f;
}

// Asks the engine for channel 0 too, and gives 0 until the engine plays the stored action, so the
// time of a previous action is not reported as the new one's. The null test comes first and also
// keeps the array index in range.
float CSkeletonModelEntity::GetCurrentActionTime(int channel) const {
  ZARO::IActionChannel* c = Channel(channel);
  return c != nullptr && PlaysStored(c, m_actionNames[channel]) ? c->GetTime() : 0.0f;
}

float CSkeletonModelEntity::GetActionLength(int channel) const {
  ZARO::IActionChannel* c = Channel(channel);
  return c != nullptr && PlaysStored(c, m_actionNames[channel]) ? c->GetLength() : 0.0f;
}

// Sets the clock in any case, 1.5 seconds becoming 1500 ms, but moves the engine just when it
// plays the stored action; otherwise another action would be shifted.
void CSkeletonModelEntity::SetActionTime(float seconds) {
  m_actionClock = seconds * 1000.0f;
  ZARO::IActionChannel* main = Channel(0);
  if (!PlaysStored(main, m_actionNames[0])) return;
  main->SetTime(seconds);
  main->Refresh();
}

// The engine takes the active channels as a whole list, so it is read, extended and written back.
// Active channels {0} with 2 enabled become {0, 2}. A channel already listed, or a full list,
// changes nothing.
void CSkeletonModelEntity::EnableChannel(int channel) {
  if (m_skeletonModel == nullptr) return;
  int list[ZARO::ISkeletonModel::kMaxActiveChannels];
  const int count = m_skeletonModel->GetActiveChannels(list, ZARO::ISkeletonModel::kMaxActiveChannels);
  if (std::find(list, list + count, channel) != list + count || count >= ZARO::ISkeletonModel::kMaxActiveChannels)
    return;
  list[count] = channel;
  m_skeletonModel->SetActiveChannels(list, count + 1);
}

// Removing 1 from {0, 1, 2} writes back {0, 2} with a count of 2. When the last channel goes, a
// null list with count 0 is passed.
void CSkeletonModelEntity::DisableChannel(int channel) {
  if (m_skeletonModel == nullptr) return;
  int list[ZARO::ISkeletonModel::kMaxActiveChannels];
  const int count = m_skeletonModel->GetActiveChannels(list, ZARO::ISkeletonModel::kMaxActiveChannels);
  int* end = list + count;
  if (std::find(list, end, channel) == end) return;
  end = std::remove(list, end, channel);
  const int left = static_cast<int>(end - list);
  m_skeletonModel->SetActiveChannels(left != 0 ? list : nullptr, left);
}

void CSkeletonModelEntity::SetSkeletonSwitch(bool on) {
  m_skeletonSwitch = on;
  if (m_skeletonModel != nullptr) m_skeletonModel->SetSwitch(on);
}

void CSkeletonModelEntity::SetLayerVisible(int index) {
  if (m_skeletonModel != nullptr) m_skeletonModel->SetLayerVisible(index, 1);
}

// Before the model exists just the latest value is held; RefreshEngineObject hands it to channel
// 0.
void CSkeletonModelEntity::SetMainChannelParam(int value) {
  if (m_skeletonModel == nullptr) {
    m_pendingMainChannelValue = value;
    return;
  }
  if (ZARO::IActionChannel* main = Channel(0)) main->SetParam(value);
}

// Stores the request without telling the engine, queuing an operation or resetting the clock;
// PlayDressedAction does those steps itself. A null name is stored as empty.
void CSkeletonModelEntity::SetActionSlot(int channel, const char* name, bool loop) {
  if (!IsChannel(channel)) return;
  m_actionNames[channel] = name != nullptr ? name : "";
  m_actionLoops[channel] = loop;
}

void CSkeletonModelEntity::SetNextActionSlot(int channel, const char* name, bool loop) {
  if (!IsChannel(channel)) return;
  m_nextActionNames[channel] = name != nullptr ? name : "";
  m_nextActionLoops[channel] = loop;
}

}  // namespace KOV_CLIENT
