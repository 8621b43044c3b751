/*
 * Fetches resources for stage entities and keeps the outcome by entity. init makes the channels
 * with one shared notifier; request adds a task to the channel chosen by the entity's kind and
 * records it as pending under its task id. When the notifier reports the end, finished moves that
 * record into a success or failure table, and a failure is also told to the stage's animation
 * player and the download info notifier. Callers then ask getResult and drop the entry with
 * removeResult.
 */
#include "stage/download/stage_download_manager.h"

#include "scene/download_slots.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage_interface.h"

namespace KOV_CLIENT {
namespace {

// The other downloaders of the client pass the same.
constexpr int kPriority = 1024;
constexpr int kSpeed = 100;
constexpr int kReserved = 0;
constexpr int kOrder = 0;
constexpr int kMode = 3;

StageDownloadManager::Channel ChannelOf(const C3DEntity* entity) {
  switch (entity != nullptr ? entity->GetKind() : 0) {
    case entity_kind::kEffect: return StageDownloadManager::kEffectChannel;
    case entity_kind::kModel: return StageDownloadManager::kModelChannel;
    case entity_kind::kSkeletonModel: return StageDownloadManager::kSkeletonChannel;
    default: return StageDownloadManager::kOtherChannel;
  }
}

// A missing switch counts as downloads being on.
bool DownloadsOff() {
  I_BTypeResourceDownloadSwitch* downloadSwitch = GetTypeResourceDownloadSwitch();
  return downloadSwitch != nullptr && !downloadSwitch->IsEnabled();
}

}  // namespace

void CStageDownloadNotifier::OnFinished(std::uint32_t taskId, bool ok) { m_owner->finished(taskId, ok); }

StageDownloadManager::~StageDownloadManager() {
  // The channels were given the notifier when they were made, so they are released before it is
  // deleted.
  for (VFS::IDownLoad*& channel : m_channels) {
    if (channel != nullptr) channel->Release();
    channel = nullptr;
  }
  delete m_notifier;
}

void StageDownloadManager::init(IStage* stage) {
  // A second run would overwrite the notifier and the channels without releasing the first ones.
  if (IsStarted()) return;
  m_stage = stage;
  m_notifier = new CStageDownloadNotifier(this);
  for (VFS::IDownLoad*& channel : m_channels) channel = VFS::CreateDownload(m_notifier, kPriority, kSpeed);
}

void StageDownloadManager::request(const char* resourceName, int category, C3DEntity* entity, const char* entityName,
                                   int subKind) {
  // A request dropped here or refused by AddTask leaves no record, so neither a result nor a
  // failure follows.
  if (DownloadsOff() || !IsStarted() || resourceName == nullptr) return;
  const Channel channel = ChannelOf(entity);
  std::uint32_t taskId = 0;
  if (m_channels[channel] == nullptr || !m_channels[channel]->AddTask(resourceName, &taskId, kReserved, kOrder, kMode))
    return;
  Pending pending;
  pending.record.taskId = static_cast<int>(taskId);
  pending.record.category = category;
  pending.record.entity = entity;
  pending.record.entityName = entityName != nullptr ? entityName : "";
  pending.record.resourceName = resourceName;
  pending.record.subKind = subKind;
  // Kept because a task has to be cancelled on the channel that took it.
  pending.channel = channel;
  m_pending.emplace(taskId, std::move(pending));
}

StageDownloadManager::Table* StageDownloadManager::ResultTable(int category) {
  return category >= 0 && category <= 2 ? &m_success[category] : nullptr;
}

bool StageDownloadManager::getResult(C3DEntity* entity, int category, PendingDownload* out) {
  Table* table = ResultTable(category);
  if (table == nullptr) return false;
  const auto found = table->find(entity);
  if (found == table->end()) return false;
  // A copy; the entry stays in the table until removeResult or forgetEntity.
  if (out != nullptr) *out = found->second;
  return true;
}

bool StageDownloadManager::removeResult(C3DEntity* entity, int category) {
  Table* table = ResultTable(category);
  return table != nullptr && table->erase(entity) != 0;
}

// Only running tasks go; results already in the tables stay.
void StageDownloadManager::cancelAll() {
  for (const auto& [taskId, pending] : m_pending) m_channels[pending.channel]->CancelTask(taskId);
  m_pending.clear();
}

// The records and tables hold plain entity pointers, so this clears the pending tasks, the
// successes and the failures of one entity together.
void StageDownloadManager::forgetEntity(C3DEntity* entity) {
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    if (it->second.record.entity != entity) {
      ++it;
      continue;
    }
    m_channels[it->second.channel]->CancelTask(it->first);
    it = m_pending.erase(it);
  }
  for (int table = 0; table < 3; ++table) {
    m_success[table].erase(entity);
    m_failures[table].erase(entity);
  }
}

int StageDownloadManager::TableOf(const PendingDownload& record) {
  switch (record.category) {
    case 0: return 0;
    // Category 1 is split by subKind: 2 shares table 0 and 1 has table 1. A success of category 1
    // with subKind 2 is therefore found by getResult under category 0, not 1.
    case 1: return record.subKind == 2 ? 0 : record.subKind == 1 ? 1 : -1;
    case 2: return 2;
    default: return -1;
  }
}

void StageDownloadManager::finished(std::uint32_t taskId, bool success) {
  const auto found = m_pending.find(taskId);
  // An id that is no longer pending, such as a cancelled one, is ignored.
  if (found == m_pending.end()) return;
  // Moved out first, because the erase destroys the entry it came from.
  const PendingDownload record = std::move(found->second.record);
  m_pending.erase(found);
  const int table = TableOf(record);
  // A category or subKind without a table ends here, and a failure is then reported to nobody.
  if (table < 0) return;
  (success ? m_success : m_failures)[table].emplace(record.entity, record);
  if (success) return;

  // The cast gives null for a player of another class; the notifier below is still told.
  auto* player = m_stage != nullptr ? dynamic_cast<StageAnimationPlayer*>(m_stage->getAnimationPlayer()) : nullptr;
  if (player != nullptr) {
    // Table 0 fails the first stage, tables 1 and 2 the second.
    if (table == 0)
      player->SetFirstStageFailed();
    else
      player->SetSecondStageFailed();
  }
  if (I_Download_Info_Notifier* notifier = GetDownloadInfoNotifier()) notifier->OnTaskFinished(taskId, false);
}

}  // namespace KOV_CLIENT
