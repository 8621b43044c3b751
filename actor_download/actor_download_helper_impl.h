#pragma once
// ActorDownloadHelperImpl: the one ActorDownloadHelper
// (download/actor_download_helper.h states the contract). This library
// installs its maker at load time, so ActorDownloadHelper::Create makes one.
//
// Beyond the face's contract:
// - every request is made over the helper's own downloader, made first
//   when needed;
// - a finish report goes to the request that holds its task; a request
//   whose tasks were all refused completes right after its start;
// - a request with a task that ended without its file ends, once none of
//   its tasks runs, without applying the item and without a record (an
//   error line): the actor keeps its default look and the next build asks
//   again;
// - while Pause holds, new requests are only kept, with or without a queue.
//
// The display (download_percent_ring and download_percent_number over the
// actor's dancer effects) is in actor_download_progress.cpp, the apply path
// in actor_download_apply.cpp.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor_download/actor_download_request.h"
#include "download/actor_download_helper.h"
#include "records/appearance_records.h"
#include "records/player_full_info.h"

namespace KOV_CLIENT {

class DancerEffectsMng;

class ActorDownloadHelperImpl final : public ActorDownloadHelper {
 public:
  struct DeferredPartRequest {
    std::uint32_t position = 0;
    std::int64_t id = 0;
    Files files;
    std::uint8_t has_params = 0;
    ActorDownloadRequestParams params;
    std::uint8_t has_process_param = 0;
    TProcessParam process_param;
  };
  using Requests = std::map<std::uint32_t, std::unique_ptr<ActorDownloadRequest>>;

  // The ring's and the digits' effects, their groups and keys.
  static constexpr const char* kRingFile = "../resources/art/eff/web/web_player_loading.spe";
  static constexpr const char* kRingGroup = "download_percent_ring";
  static constexpr const char* kRingKey = "outside";
  static constexpr const char* kNumberGroup = "download_percent_number";
  // Order values of the special kinds.
  static constexpr std::uint32_t kDressEffectOrder = 5000;
  static constexpr std::uint32_t kCallbackOrder = 10000;

  ActorDownloadHelperImpl();
  // CancelAll, leave the queue, release every callback, release the
  // downloader, delete the snapshot.
  ~ActorDownloadHelperImpl() override;

  // VFS::IDownloadNotifier
  void OnProgress(std::uint32_t task, std::uint32_t percent) override;
  void OnFinished(std::uint32_t task, bool ok) override;
  void OnReport(std::uint32_t task, std::uint32_t value) override;
  void OnError(std::uint32_t task, int code, int detail) override;

  // ActorDownloadHelper
  bool DownloadDressEffect(const Files& files) override;
  void CancelAll() override;
  bool AnyFileNeedsUpdate(const Files& files) override;
  bool FileNeedsUpdate(const std::string& file) override;
  bool StartPartDownload(std::uint32_t position, std::int64_t id, const Files& files) override;
  void DeferPartDownload(std::uint32_t position, std::int64_t id, const Files& files,
                         const ActorDownloadRequestParams* params, const TProcessParam* param) override;
  void DeferPartFiles(std::uint32_t position, std::int64_t id, const Files& files) override;
  void StartDeferredDownloads() override;
  VFS::IDownLoad* EnsureDownloader() override;
  void OnRequestDone(std::uint32_t kind, std::int64_t id) override;
  bool HasRecord(std::uint32_t kind) override;
  void SetRecord(std::uint32_t kind, std::int64_t id) override;
  void Reset() override;
  void AddFinishedUnit() override;
  bool StartCallbackDownload(std::int64_t id, const Files& files, ActorDownloadCallback* callback) override;
  void CancelCallbackDownload(std::int64_t id) override;
  void CancelRequest(std::uint32_t kind) override;
  void SetPendingDressForm(std::int32_t form) override;
  void SetPendingDressItem(std::int64_t id) override;
  void SetActor(CSkeletonActorEx* actor) override;
  void SetWellKnown(IWellknown* wellknown) override;
  void SetWndMng(HostUI* wndMng) override;
  void SetActorKind(std::uint32_t kind) override;
  bool IsPet() override;
  void SetRequestParams(const ActorDownloadRequestParams& params) override;
  PlayerFullInfo* SetPlayerInfo(const PlayerFullInfo& info) override;
  bool NeedsContext() override;
  void SetProcessParam(std::int32_t position, const TProcessParam& param) override;
  std::uint32_t CountPendingRequests() override;
  void SetQueue(std::uint32_t key, ActorDownloadQueue* queue) override;
  void SetExternalProgress(bool done, float fraction) override;
  void SetBlendExternalProgress(bool blend) override;
  void StartAll() override;
  void Resume() override;
  void Pause() override;
  void OnShown() override;
  void OnHidden() override;
  void ShowProgress(bool force) override;
  void HideProgress(bool keepHidden) override;
  void SetEffectFilterSnapshot(std::unique_ptr<ActorEffectFilterSnapshot> snapshot) override;
  void ApplyEffectFilterSnapshot(AvatarAppearanceHelperEx* handle, bool drop) override;

  // The shown percentage's digits: the running and finished tasks' share
  // (1.0 without requests), blended with the external fraction when asked,
  // truncated to a percent. 100 percent gives tens 10, which has no file.
  void ComputePercentDigits(std::int32_t* tens, std::int32_t* units) const;

  // For the owners and tests.
  const Requests& requests() const { return m_requests; }
  const std::map<std::uint32_t, std::int64_t>& records() const { return m_records; }
  const std::map<std::uint32_t, DeferredPartRequest>& deferred() const { return m_deferred; }
  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& finishedShares() const { return m_finishedShares; }
  const std::map<std::int32_t, TProcessParam>& processParams() const { return m_processParams; }
  const ActorDownloadRequestParams& requestParams() const { return m_requestParams; }
  const PlayerFullInfo& playerInfo() const { return m_playerInfo; }
  const ActorEffectFilterSnapshot* effectFilterSnapshot() const { return m_snapshot.get(); }
  std::uint32_t queueState() const { return m_queueState; }
  bool autoStart() const { return m_autoStart != 0; }
  bool ringShown() const { return m_ringShown != 0; }
  bool progressHidden() const { return m_progressHidden != 0; }
  std::int32_t pendingDressForm() const { return m_pendingDressForm; }
  std::int64_t pendingDressItem() const { return m_pendingDressItem; }
  CSkeletonActorEx* actor() const { return m_actor; }
  VFS::IDownLoad* downloader() const { return m_downloader; }

 private:
  // Stores the request as requests[kind] (the caller removed any earlier
  // one), then starts or queues it.
  void AddRequest(std::uint32_t kind, std::int64_t id, std::uint32_t order, const Files& files);
  void StartOrQueue(ActorDownloadRequest* request);
  // Starts the request's tasks; true when one runs.
  bool StartRequestTasks(ActorDownloadRequest* request);
  void EnterQueue();
  void LeaveQueue();
  // The request of kind, deleted and removed after its tasks are
  // cancelled; nothing else (callbacks stay).
  void DropRequest(std::uint32_t kind);
  // Appends the request's share and deletes it.
  void FinishRequest(std::uint32_t kind);
  // After a request ended: with none left, leave the queue and hide (unless
  // external work still shows), else redraw.
  void AfterRequestEnded();
  // A request that ended with a failed task: no apply, no record.
  void EndFailedRequest(ActorDownloadRequest* request);
  void ApplyRequest(std::uint32_t kind, std::int64_t id);
  void ApplyToAvatar(std::uint32_t kind, std::int64_t id);
  void ApplyToPet(std::uint32_t kind, std::int64_t id);
  DancerEffectsMng* Effects() const;

  float m_blendWeight = 0.8f;
  std::uint8_t m_externalDone = 1;
  std::uint8_t m_blendExternal = 0;
  float m_externalFraction = 0.0f;
  CSkeletonActorEx* m_actor = nullptr;  // not owned
  IWellknown* m_wellknown = nullptr;    // not owned
  HostUI* m_wndMng = nullptr;           // not owned
  VFS::IDownLoad* m_downloader = nullptr;
  Requests m_requests;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> m_finishedShares;  // (total, progress)
  std::map<std::uint32_t, std::int64_t> m_records;
  std::map<std::uint32_t, DeferredPartRequest> m_deferred;
  std::uint32_t m_actorKind = 0;
  ActorDownloadRequestParams m_requestParams;
  PlayerFullInfo m_playerInfo;
  std::map<std::int32_t, TProcessParam> m_processParams;
  // Digit to its file, and the keys the tens and units take with it.
  std::map<std::int32_t, std::string> m_digitFiles;
  std::map<std::int32_t, std::pair<std::string, std::string>> m_digitKeys;
  std::map<std::int64_t, ActorDownloadCallback*> m_callbacks;  // owned, let go through Release
  std::uint32_t m_queueKey = 0;
  ActorDownloadQueue* m_queue = nullptr;  // not owned
  std::uint32_t m_queueState = kIdle;
  std::uint8_t m_autoStart = 1;
  std::uint8_t m_ringShown = 0;
  std::uint8_t m_progressHidden = 0;
  std::int32_t m_pendingDressForm = -1;
  std::int64_t m_pendingDressItem = -1;
  std::unique_ptr<ActorEffectFilterSnapshot> m_snapshot;
};

}  // namespace KOV_CLIENT
