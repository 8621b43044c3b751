#pragma once
// ActorDownloadHelper: the resource downloads of one avatar or pet actor.
// The files of the actor's items that the store lacks are gathered into
// requests, one per kind: a body-part position 0..63, or the special kinds
// below. When a request's last task has finished, the helper puts the item
// on the actor through a short-lived appearance builder (or plays the dress
// effect, or tells the callback). Helpers of many actors may share an
// ActorDownloadQueue whose owner lets them download in turn; while a helper
// downloads, a ring and a two-digit percentage float over its actor.
//
// The actor makes its helper with Create, at once calls SetActor with
// itself (a pet also SetActorKind(kKindPet)), forwards Resume, Pause,
// OnShown and OnHidden, counts itself loaded while CountPendingRequests is
// 0, and calls CancelAll before deleting it through this face.
//
// Kinds are compared as unsigned keys: the requests are walked 0..63, 1001,
// 1002, then -2, then -1. Item ids are signed; 0 is no item. Everything runs
// on the frame thread, where the VFS library reports from its Update; the
// only lock is the shared queue's.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "vfs/download.h"

class IWellknown;
class PlayerFullInfo;
class TProcessParam;

namespace KOV_CLIENT {

class AvatarAppearanceHelperEx;
class CSkeletonActorEx;
class HostUI;
class ActorDownloadHelper;

// The seven values the appearance builder hands over with a request; kept
// for the builder, read by nothing here. The builder's defaults.
struct ActorDownloadRequestParams {
  std::uint8_t value1 = 0;
  std::int32_t value2 = -1;
  std::uint16_t value3 = 0;
  std::int32_t value4 = -1;
  std::uint32_t value5 = 0;
  std::uint32_t value6 = 0;
  std::uint16_t value7 = 1;
};

// The builder's dress-effect filter at the time of a request, so that the
// builder that applies the downloaded item filters as the requesting one did.
struct ActorEffectFilterSnapshot {
  std::uint8_t except_only = 0;
  std::set<std::int64_t> except_ids;
};

// Told when the files of a callback download are present; the helper owns
// it once handed over and lets it go with Release.
class ActorDownloadCallback {
 public:
  virtual void OnDownloaded(std::int64_t id) = 0;
  virtual void Release() = 0;

 protected:
  ~ActorDownloadCallback() = default;
};

// Shared by the helpers of many actors. Its owner (outside the helpers)
// starts a waiting helper's downloads with StartAll when its turn comes and
// records the key in a started set; a helper that has nothing left to fetch
// leaves: its key goes from waiting to ended (when the owner started it).
// The owner holds lock while it reads or moves keys; the helpers take it
// only to enter and to leave.
struct ActorDownloadQueue {
  std::mutex lock;
  std::map<std::uint32_t, ActorDownloadHelper*> waiting;
  std::set<std::uint32_t> started[2];
  std::vector<std::uint32_t> ended;
};

class ActorDownloadHelper : public VFS::IDownloadNotifier {
 public:
  using Files = std::vector<std::string>;

  static constexpr std::uint32_t kKindPet = 1;
  // Request kinds beside the positions 0..63.
  static constexpr std::uint32_t kKindDressEffect = 1001;
  static constexpr std::uint32_t kKindCallback = 1002;
  static constexpr std::uint32_t kKindWeaponEffect = static_cast<std::uint32_t>(-2);
  static constexpr std::uint32_t kKindBuffLooks = static_cast<std::uint32_t>(-1);
  // Queue states.
  static constexpr std::uint32_t kIdle = 0;
  static constexpr std::uint32_t kWaiting = 1;
  static constexpr std::uint32_t kDownloading = 2;

  using Maker = ActorDownloadHelper* (*)();
  // A new helper, the caller's, from the maker the actor downloads install
  // at load time; null in a program without them (the actors then download
  // nothing).
  static ActorDownloadHelper* Create() { return maker() != nullptr ? maker()() : nullptr; }
  static void SetMaker(Maker make) { maker() = make; }

  ActorDownloadHelper(const ActorDownloadHelper&) = delete;
  ActorDownloadHelper& operator=(const ActorDownloadHelper&) = delete;

  // VFS::IDownloadNotifier: a task's progress redraws the display when a
  // digit changes; a finished task ends its request once none of the
  // request's tasks runs; code 7 reaches the window manager's download-error
  // handler.

  // Kind 1001: the first of files is played on the avatar once all are
  // present; replaces (and cancels) an earlier one. False when nothing is
  // missing.
  virtual bool DownloadDressEffect(const Files& files) = 0;
  // Every request cancelled and deleted; the finished shares cleared.
  // Queue state, callbacks, records and deferred requests stay.
  virtual void CancelAll() = 0;
  // VFS::FileNeedToUpdate for any name, in order up to the first.
  virtual bool AnyFileNeedsUpdate(const Files& files) = 0;
  virtual bool FileNeedsUpdate(const std::string& file) = 0;
  // The request of a position: false (nothing changes, no record) when no
  // file is missing; otherwise a running request of the position is
  // cancelled first, and the new one starts or queues. Position 15 clears
  // the pending dress form.
  virtual bool StartPartDownload(std::uint32_t position, std::int64_t id, const Files& files) = 0;
  // Kept until StartDeferredDownloads, replacing an earlier one of the
  // position; params and param (either may be null) are set then.
  virtual void DeferPartDownload(std::uint32_t position, std::int64_t id, const Files& files,
                                 const ActorDownloadRequestParams* params, const TProcessParam* param) = 0;
  virtual void DeferPartFiles(std::uint32_t position, std::int64_t id, const Files& files) = 0;
  // Each deferred request in position order, then none is kept.
  virtual void StartDeferredDownloads() = 0;
  // The helper's own download (priority 1024, speed 100), made on first use.
  virtual VFS::IDownLoad* EnsureDownloader() = 0;
  // A request's files are present: apply (or play, or call back), finish it,
  // and leave the queue and hide the display when none is left.
  virtual void OnRequestDone(std::uint32_t kind, std::int64_t id) = 0;
  // The last item whose request completed at the kind.
  virtual bool HasRecord(std::uint32_t kind) = 0;
  virtual void SetRecord(std::uint32_t kind, std::int64_t id) = 0;
  // CancelAll, then leave the queue and hide the display.
  virtual void Reset() = 0;
  // A finished share of (100, 100) in the percentage.
  virtual void AddFinishedUnit() = 0;
  // Kind 1002: callback (owned from now on) hears OnDownloaded(id) once the
  // files are present. A second call for the same id only replaces the
  // callback; for another id the first request and its callback go. False
  // (the callback stays the caller's) when nothing is missing.
  virtual bool StartCallbackDownload(std::int64_t id, const Files& files, ActorDownloadCallback* callback) = 0;
  // Cancels request 1002 when it is for id.
  virtual void CancelCallbackDownload(std::int64_t id) = 0;
  // Cancels and deletes one request (and its callback).
  virtual void CancelRequest(std::uint32_t kind) = 0;
  // The dress effects of the item that completes as pending dress item are
  // attached in form (-1: none) by the builder that applies it.
  virtual void SetPendingDressForm(std::int32_t form) = 0;
  virtual void SetPendingDressItem(std::int64_t id) = 0;
  // Not owned; the actor and the builder's two context objects.
  virtual void SetActor(CSkeletonActorEx* actor) = 0;
  virtual void SetWellKnown(IWellknown* wellknown) = 0;
  virtual void SetWndMng(HostUI* wndMng) = 0;
  // kKindPet marks a pet.
  virtual void SetActorKind(std::uint32_t kind) = 0;
  virtual bool IsPet() = 0;
  virtual void SetRequestParams(const ActorDownloadRequestParams& params) = 0;
  // The builder's record of the player, kept for kinds -1 and -2; the copy.
  virtual PlayerFullInfo* SetPlayerInfo(const PlayerFullInfo& info) = 0;
  // True while either context object is missing.
  virtual bool NeedsContext() = 0;
  // Handed to the builder that applies the position, then dropped.
  virtual void SetProcessParam(std::int32_t position, const TProcessParam& param) = 0;
  // Requests with at least one file still missing.
  virtual std::uint32_t CountPendingRequests() = 0;
  // Not owned; null: the helper starts its requests itself.
  virtual void SetQueue(std::uint32_t key, ActorDownloadQueue* queue) = 0;
  // Work of the caller's beside the downloads: shown (blended in when
  // SetBlendExternalProgress) until done.
  virtual void SetExternalProgress(bool done, float fraction) = 0;
  virtual void SetBlendExternalProgress(bool blend) = 0;
  // Starts every request that still misses files; those complete that miss
  // none. The queue's owner calls it when the helper's turn comes.
  virtual void StartAll() = 0;
  // Requests start again (through the queue when there is one).
  virtual void Resume() = 0;
  // New requests are only kept; running tasks are cancelled, the helper
  // leaves its queue and the display goes.
  virtual void Pause() = 0;
  virtual void OnShown() = 0;
  virtual void OnHidden() = 0;
  // Draws the ring and the percentage while downloading; force ends a
  // HideProgress(true).
  virtual void ShowProgress(bool force) = 0;
  // keepHidden: no redraw until ShowProgress(true).
  virtual void HideProgress(bool keepHidden) = 0;
  // Kept from now on, replacing the kept one; null is ignored.
  virtual void SetEffectFilterSnapshot(std::unique_ptr<ActorEffectFilterSnapshot> snapshot) = 0;
  // The kept snapshot into the handle's builder; drop deletes it after.
  virtual void ApplyEffectFilterSnapshot(AvatarAppearanceHelperEx* handle, bool drop) = 0;

  // The actor deletes its helper through this face.
  virtual ~ActorDownloadHelper() = default;

 protected:
  ActorDownloadHelper() = default;

 private:
  // Constant-initialised, so a maker installed by any library's static
  // initialiser is never overwritten.
  static Maker& maker() {
    static constinit Maker make = nullptr;
    return make;
  }
};

}  // namespace KOV_CLIENT
