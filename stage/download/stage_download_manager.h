#pragma once
// StageDownloadManager: the stage's downloader of the resources its scene
// objects name but the store does not hold yet (IStageDownloadRequests
// states what the player asks of it). A stage owns one, starts it in
// initialize2 and, when it goes, calls cancelAll before deleting it.
//
// - Four VFS download channels, one per entity kind: effects (26), models
//   (22), skeleton models (38) and every other kind, made by init.
// - A finished task's record is filed under its entity in one of three
//   tables by category: A (0, and 1 with sub-kind 2), B (1 with sub-kind 1)
//   and C (2); the first record of an entity stays. Failures go to three
//   tables of the same split, which nobody reads, and set the player's
//   first (A) or second (B, C) download-failure flag, then tell the entity
//   layer's download notifier of the failed task.
// - Nothing is requested while the entity layer's download switch answers
//   off, before init, or when the store refuses the name.
// - A pending record keeps the channel its task went to: cancelling never
//   reads the entity, which may be gone. An entity about to be deleted is
//   handed to forgetEntity first.
// Frame thread only: the VFS library reports from its Update.
#include <cstdint>
#include <map>

#include "stage/stage_download_requests.h"
#include "vfs/download.h"

namespace KOV_CLIENT {

class IStage;
class StageDownloadManager;

// Receives the VFS reports of the manager's four channels; only the end of
// a task matters here.
class CStageDownloadNotifier final : public VFS::IDownloadNotifier {
 public:
  explicit CStageDownloadNotifier(StageDownloadManager* owner) : m_owner(owner) {}
  void OnProgress(std::uint32_t, std::uint32_t) override {}
  void OnFinished(std::uint32_t taskId, bool ok) override;
  void OnReport(std::uint32_t, std::uint32_t) override {}
  void OnError(std::uint32_t, int, int) override {}

 private:
  StageDownloadManager* m_owner;
};

class StageDownloadManager final : public IStageDownloadRequests {
 public:
  // The channel of an entity kind.
  enum Channel { kEffectChannel, kModelChannel, kSkeletonChannel, kOtherChannel, kChannelCount };
  using Table = std::map<C3DEntity*, PendingDownload>;

  StageDownloadManager() = default;
  // Releases the channels (their tasks end without a report).
  ~StageDownloadManager();
  StageDownloadManager(const StageDownloadManager&) = delete;
  StageDownloadManager& operator=(const StageDownloadManager&) = delete;

  // Keeps the stage, whose player hears of failures, and makes the notifier
  // and the channels; a second call changes nothing.
  void init(IStage* stage);

  void request(const char* resourceName, int category, C3DEntity* entity, const char* entityName, int subKind) override;
  bool getResult(C3DEntity* entity, int category, PendingDownload* out) override;
  bool removeResult(C3DEntity* entity, int category) override;

  // Every running task is cancelled on its channel and forgotten.
  void cancelAll();
  // The entity's running tasks are cancelled and every record of it, done
  // or failed, forgotten: nothing here points at it afterwards.
  void forgetEntity(C3DEntity* entity);

  // A task ended: see the contract above. An unknown id changes nothing.
  void finished(std::uint32_t taskId, bool success);

  bool IsStarted() const { return m_channels[kOtherChannel] != nullptr; }
  std::size_t PendingCount() const { return m_pending.size(); }
  // The success or failure table 0 (A), 1 (B) or 2 (C).
  const Table& SuccessTable(int table) const { return m_success[table]; }
  const Table& FailureTable(int table) const { return m_failures[table]; }

 private:
  struct Pending {
    PendingDownload record;
    Channel channel;
  };
  // A record's table, -1 outside the split.
  static int TableOf(const PendingDownload& record);
  // The lookup table of a category, null for another.
  Table* ResultTable(int category);

  VFS::IDownLoad* m_channels[kChannelCount] = {};
  CStageDownloadNotifier* m_notifier = nullptr;
  IStage* m_stage = nullptr;
  std::map<std::uint32_t, Pending> m_pending;
  Table m_success[3];
  Table m_failures[3];
};

}  // namespace KOV_CLIENT
