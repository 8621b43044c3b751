/*
 * Fetches the files an actor's appearance items lack, one request per kind, and hands each item
 * over once its files are there. A start method replaces the kind's former request and passes the
 * new one to StartOrQueue, which starts it, enters the helper into the shared queue or merely
 * keeps it while paused. The downloader reports back through OnProgress and OnFinished; the last
 * task of a request leads to OnRequestDone, or to EndFailedRequest if a task failed. Both paths
 * end in AfterRequestEnded, which redraws the percentage or leaves the queue. A request can
 * complete inside the call that makes it, so callbacks and parameters have to be stored
 * beforehand.
 */
#include "actor_download/actor_download_helper_impl.h"

#include <algorithm>

#include "actor/human_actor_ex.h"
#include "actor_download/download_priorities.h"
#include "core/log/log.h"
#include "host/host_ui.h"
#include "host/ui_settings.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace KOV_CLIENT {
namespace {

// A new request for this position, started or deferred with parameters, clears the pending dress
// form.
constexpr std::uint32_t kDressPosition = 15;

ActorDownloadHelper* MakeHelper() { return new ActorDownloadHelperImpl(); }

// The comma expression runs the registration while this constant is initialised; its value is
// always true.
[[maybe_unused]] const bool g_makerInstalled = (ActorDownloadHelper::SetMaker(&MakeHelper), true);

}  // namespace

ActorDownloadHelperImpl::ActorDownloadHelperImpl() {
  for (std::int32_t digit = 0; digit < 10; ++digit) {
    std::string file = "../resources/art/eff/web/web_shuzi_" + std::to_string(digit) + ".spe";
    // Both places of a number may need the same file: 33 percent shows digit 3 twice, told apart
    // by the "10" key for the tens and the "01" key for the units. The keys are built before the
    // name is moved away.
    m_digitKeys[digit] = {"10" + file, "01" + file};
    m_digitFiles[digit] = std::move(file);
  }
}

ActorDownloadHelperImpl::~ActorDownloadHelperImpl() {
  // Tasks are cancelled while the downloader still exists, and the queue entry goes because it
  // holds a raw pointer to this helper. Callbacks still held are released without being told of a
  // download.
  CancelAll();
  LeaveQueue();
  for (auto& [id, callback] : m_callbacks) callback->Release();
  m_callbacks.clear();
  if (m_downloader != nullptr) m_downloader->Release();
  m_downloader = nullptr;
  m_snapshot.reset();
}

// ---- VFS::IDownloadNotifier ----

void ActorDownloadHelperImpl::OnProgress(std::uint32_t task, std::uint32_t percent) {
  std::int32_t tens = 0;
  std::int32_t units = 0;
  // The digits are taken before and after the change, so the effects are rebuilt only when the
  // shown number moves. With two tasks of 100, going from 40 to 41 done is 20 and then 20.5
  // percent: both show 20 and nothing is redrawn.
  ComputePercentDigits(&tens, &units);
  for (auto& [kind, request] : m_requests) {
    if (ActorDownloadTaskState* state = request->StateOf(task)) {
      state->progress = percent;
      break;
    }
  }
  std::int32_t newTens = 0;
  std::int32_t newUnits = 0;
  ComputePercentDigits(&newTens, &newUnits);
  if (newTens != tens || newUnits != units) ShowProgress(false);
}

void ActorDownloadHelperImpl::OnFinished(std::uint32_t task, bool ok) {
  for (auto& [kind, request] : m_requests) {
    if (!request->TaskEnded(task, ok)) continue;
    if (request->running().empty()) {
      // The request ends only with its last running task, so one failed file does not stop the
      // others from arriving.
      request->setStarted(false);
      if (request->failed()) {
        EndFailedRequest(request.get());
      } else {
        OnRequestDone(request->kind(), request->id());
      }
    }
    // Return at once: finishing the request erases it from the map this loop walks.
    return;
  }
}

void ActorDownloadHelperImpl::OnReport(std::uint32_t, std::uint32_t) {}

void ActorDownloadHelperImpl::OnError(std::uint32_t, int code, int) {
  if (code != 7 || m_wndMng == nullptr) return;
  IUIConfigSource* config = m_wndMng->GetConfigSource();
  IDownloadErrorHandler* handler = config != nullptr ? config->GetDownloadErrorHandler() : nullptr;
  if (handler != nullptr) handler->OnDownloadError();
}

// ---- requests ----

bool ActorDownloadHelperImpl::AnyFileNeedsUpdate(const Files& files) {
  return std::any_of(files.begin(), files.end(), [this](const std::string& file) { return FileNeedsUpdate(file); });
}

bool ActorDownloadHelperImpl::FileNeedsUpdate(const std::string& file) { return VFS::FileNeedToUpdate(file.c_str()); }

VFS::IDownLoad* ActorDownloadHelperImpl::EnsureDownloader() {
  // Made on first use and kept until the destructor; passing this makes the helper the receiver of
  // the task reports.
  if (m_downloader == nullptr) m_downloader = VFS::CreateDownload(this, 1024, 100);
  return m_downloader;
}

bool ActorDownloadHelperImpl::StartPartDownload(std::uint32_t position, std::int64_t id, const Files& files) {
  // False leaves an earlier request for the position running, since nothing has been dropped yet.
  if (!AnyFileNeedsUpdate(files)) return false;
  if (position == kDressPosition) m_pendingDressForm = -1;
  // Only pets tell a repeat from a first request; other actors take the first-request order each
  // time.
  const bool repeat = HasRecord(position);
  DropRequest(position);
  if (AnyFileNeedsUpdate(files)) {
    std::uint32_t order = 0;
    if (IsPet()) {
      order =
          repeat ? PetDownloadPriorities().RepeatValue(position) : PetDownloadPriorities().FirstRequestValue(position);
    } else {
      order = ActorDownloadPriorities().FirstRequestValue(position);
    }
    AddRequest(position, id, order, files);
  }
  ShowProgress(false);
  return true;
}

bool ActorDownloadHelperImpl::DownloadDressEffect(const Files& files) {
  if (!AnyFileNeedsUpdate(files)) return false;
  // A running one would go on unowned and unreported.
  DropRequest(kKindDressEffect);
  AddRequest(kKindDressEffect, 0, kDressEffectOrder, files);
  ShowProgress(false);
  return true;
}

bool ActorDownloadHelperImpl::StartCallbackDownload(std::int64_t id, const Files& files,
                                                    ActorDownloadCallback* callback) {
  // On false the callback was not stored, so the helper will not release it.
  if (!AnyFileNeedsUpdate(files)) return false;
  if (m_requests.count(kKindCallback) != 0) {
    if (auto held = m_callbacks.find(id); held != m_callbacks.end()) {
      // With a request under way and a callback held for this id, only the callback changes; the
      // request goes on with the files it was made with. Handing in the same pointer again must
      // not release it, as it stays in use.
      if (held->second != callback) held->second->Release();
      held->second = callback;
      return true;
    }
  }
  CancelRequest(kKindCallback);
  // A callback kept past its request (CancelAll keeps them) is let go, not lost.
  if (auto kept = m_callbacks.find(id); kept != m_callbacks.end() && kept->second != callback) kept->second->Release();
  // Stored before AddRequest, which may complete the request at once and then looks the callback
  // up by id.
  m_callbacks[id] = callback;
  AddRequest(kKindCallback, id, kCallbackOrder, files);
  ShowProgress(false);
  return true;
}

void ActorDownloadHelperImpl::CancelCallbackDownload(std::int64_t id) {
  const auto it = m_requests.find(kKindCallback);
  // The id has to match, so a late cancel for a replaced item does not stop the request that took
  // its place.
  if (it != m_requests.end() && it->second->id() == id) CancelRequest(kKindCallback);
}

void ActorDownloadHelperImpl::CancelRequest(std::uint32_t kind) {
  const auto it = m_requests.find(kind);
  if (it == m_requests.end()) return;
  if (auto held = m_callbacks.find(it->second->id()); held != m_callbacks.end()) {
    ActorDownloadCallback* callback = held->second;
    // Erased before Release, so code run by Release finds no entry for a callback that is going
    // away. DropRequest then searches by kind again instead of reusing the iterator.
    m_callbacks.erase(held);
    callback->Release();
  }
  DropRequest(kind);
}

void ActorDownloadHelperImpl::DropRequest(std::uint32_t kind) {
  const auto it = m_requests.find(kind);
  if (it == m_requests.end()) return;
  // Taken out of the map before its tasks are cancelled: a report raised during the cancelling
  // finds no request and changes nothing.
  const std::unique_ptr<ActorDownloadRequest> request = std::move(it->second);
  m_requests.erase(it);
  request->CancelTasks();
}

void ActorDownloadHelperImpl::AddRequest(std::uint32_t kind, std::int64_t id, std::uint32_t order, const Files& files) {
  auto made = std::make_unique<ActorDownloadRequest>(EnsureDownloader(), order, kind, id, files);
  ActorDownloadRequest* request = made.get();
  m_requests[kind] = std::move(made);
  // The pointer may be dead after this call, because a request without a running task is completed
  // and deleted inside it.
  StartOrQueue(request);
}

void ActorDownloadHelperImpl::StartOrQueue(ActorDownloadRequest* request) {
  // While paused the request just stays in the map; Resume picks it up. In the waiting state
  // nothing is done either, as StartAll will go through all requests.
  if (m_autoStart == 0) return;
  if (m_queueState == kIdle) {
    EnterQueue();
  } else if (m_queueState == kDownloading && !request->started()) {
    if (!StartRequestTasks(request)) OnRequestDone(request->kind(), request->id());
  }
}

bool ActorDownloadHelperImpl::StartRequestTasks(ActorDownloadRequest* request) {
  // Clears the states and the failed mark of an earlier run. It also clears the started flag, so
  // that is set afterwards.
  request->CancelTasks();
  request->setStarted(true);
  request->StartTasks();
  return !request->running().empty();
}

void ActorDownloadHelperImpl::DeferPartDownload(std::uint32_t position, std::int64_t id, const Files& files,
                                                const ActorDownloadRequestParams* params, const TProcessParam* param) {
  if (position == kDressPosition) m_pendingDressForm = -1;
  // A fresh entry replaces the position's earlier one, so the last deferral wins and no old
  // parameters remain. Both parameter sets are copied; the pointers need to live only for this
  // call.
  DeferredPartRequest& entry = m_deferred[position] = DeferredPartRequest{};
  entry.position = position;
  entry.id = id;
  entry.files = files;
  entry.has_params = params != nullptr ? 1 : 0;
  if (params != nullptr) entry.params = *params;
  entry.has_process_param = param != nullptr ? 1 : 0;
  if (param != nullptr) entry.process_param = *param;
}

void ActorDownloadHelperImpl::DeferPartFiles(std::uint32_t position, std::int64_t id, const Files& files) {
  // Both flags stay 0, so starting this entry leaves the helper's current parameters as they are.
  DeferredPartRequest& entry = m_deferred[position] = DeferredPartRequest{};
  entry.position = position;
  entry.id = id;
  entry.files = files;
}

void ActorDownloadHelperImpl::StartDeferredDownloads() {
  // Taken out first: a request completing at once may defer new ones.
  const std::map<std::uint32_t, DeferredPartRequest> deferred = std::move(m_deferred);
  m_deferred.clear();
  for (const auto& [position, entry] : deferred) {
    // The parameters go in first, since StartPartDownload may finish the request before it
    // returns.
    if (entry.has_process_param != 0) SetProcessParam(static_cast<std::int32_t>(entry.position), entry.process_param);
    if (entry.has_params != 0) SetRequestParams(entry.params);
    StartPartDownload(entry.position, entry.id, entry.files);
  }
}

void ActorDownloadHelperImpl::StartAll() {
  // Works in two passes, because OnRequestDone erases requests and may lead to new ones. If kind 3
  // lacks a file and kind 7 lacks none, 3 is started and 7 only noted; 7 is completed after the
  // loop.
  std::vector<std::pair<std::uint32_t, ActorDownloadRequest*>> copy;
  for (const auto& [kind, request] : m_requests) copy.emplace_back(kind, request.get());
  std::vector<std::pair<std::uint32_t, std::int64_t>> done;
  bool downloading = false;
  for (const auto& [kind, request] : copy) {
    if (request->AnyFileMissing() && (request->started() || StartRequestTasks(request))) {
      downloading = true;
    } else {
      done.emplace_back(kind, request->id());  // nothing missing, or every task refused
    }
  }
  // Set before the completions run, so that a request made by one of them starts directly instead
  // of entering the queue again.
  if (downloading) m_queueState = kDownloading;
  for (const auto& [kind, id] : done) OnRequestDone(kind, id);
  // Asked again because the completions may have removed the last request and left the queue.
  if (downloading && !m_requests.empty()) {
    m_queueState = kDownloading;
    ShowProgress(false);
  }
}

void ActorDownloadHelperImpl::OnRequestDone(std::uint32_t kind, std::int64_t id) {
  if (kind == kKindDressEffect) {
    const auto it = m_requests.find(kind);
    if (it != m_requests.end()) {
      // Only the first file is attached, and only to a human actor that is no pet. The request is
      // finished even when there is nothing to attach to.
      CHumanActorEx* human = !IsPet() ? dynamic_cast<CHumanActorEx*>(m_actor) : nullptr;
      DancerEffectsMng* effects = Effects();
      if (human != nullptr && effects != nullptr && !it->second->files().empty())
        effects->addEffect(it->second->files().front().c_str(), kDressAttachGroup, -1.0f, 0, 0, 0, nullptr, false,
                           false, true, true, 1.0f, 1.0f, 1.0f);
      FinishRequest(kind);
    }
  } else if (kind == kKindCallback) {
    const auto held = m_callbacks.find(id);
    if (held == m_callbacks.end()) return;
    ActorDownloadCallback* callback = held->second;
    // Out of the map before it is called, so the callback can register a new download under the
    // same id. The request pointer kept below is only compared, never followed.
    m_callbacks.erase(held);
    const auto it = m_requests.find(kind);
    ActorDownloadRequest* request = it != m_requests.end() ? it->second.get() : nullptr;
    callback->OnDownloaded(id);
    callback->Release();
    // The callback may have replaced the request meanwhile.
    if (request != nullptr && m_requests.count(kind) != 0 && m_requests[kind].get() == request) FinishRequest(kind);
  } else {
    ApplyRequest(kind, id);
  }
  AfterRequestEnded();
}

void ActorDownloadHelperImpl::EndFailedRequest(ActorDownloadRequest* request) {
  g_Log<LogCat::SystemLog, LogLevel::error>("ActorDownloadHelper: the files of kind ", request->kind(), " item ",
                                            request->id(), " were not all downloaded; the item is not applied");
  // This deletes the request, so the pointer must not be used after it.
  FinishRequest(request->kind());
  AfterRequestEnded();
}

void ActorDownloadHelperImpl::AfterRequestEnded() {
  if (m_requests.empty()) {
    // The next batch counts from zero. The display stays up only while blended external work is
    // unfinished.
    m_finishedShares.clear();
    LeaveQueue();
    if (!(m_blendExternal != 0 && m_externalDone == 0)) HideProgress(false);
  } else {
    ShowProgress(false);
  }
}

void ActorDownloadHelperImpl::FinishRequest(std::uint32_t kind) {
  const auto it = m_requests.find(kind);
  if (it == m_requests.end()) return;
  const std::unique_ptr<ActorDownloadRequest> request = std::move(it->second);
  // The share keeps the percentage from falling when a request goes: with one task at 100 and
  // another at 50 the display shows 75, and without the share it would drop to 50. It is read
  // before CancelTasks clears the states.
  m_finishedShares.emplace_back(request->TotalSum(), request->ProgressSum());
  m_requests.erase(it);
  request->CancelTasks();
}

void ActorDownloadHelperImpl::CancelAll() {
  const Requests requests = std::move(m_requests);
  m_requests.clear();
  for (const auto& [kind, request] : requests) request->CancelTasks();
  m_finishedShares.clear();
}

void ActorDownloadHelperImpl::Reset() {
  CancelAll();
  m_finishedShares.clear();
  LeaveQueue();
  HideProgress(false);
}

// Counts as one completed task: beside a single task at 0 of 100 the display shows 50 percent. It
// lasts until the shares are next cleared.
void ActorDownloadHelperImpl::AddFinishedUnit() { m_finishedShares.emplace_back(100, 100); }

bool ActorDownloadHelperImpl::HasRecord(std::uint32_t kind) { return m_records.count(kind) != 0; }

// CancelAll and Reset leave the records alone, so a pet's position still counts as a repeat after
// them.
void ActorDownloadHelperImpl::SetRecord(std::uint32_t kind, std::int64_t id) { m_records[kind] = id; }

std::uint32_t ActorDownloadHelperImpl::CountPendingRequests() {
  std::uint32_t count = 0;
  // The store is asked anew, so a request whose files have all arrived is not counted, even if it
  // is still in the map.
  for (const auto& [kind, request] : m_requests)
    if (AnyFileNeedsUpdate(request->files())) ++count;
  return count;
}

// ---- queue ----

void ActorDownloadHelperImpl::SetQueue(std::uint32_t key, ActorDownloadQueue* queue) {
  m_queueKey = key;
  // Not owned: the queue has to outlive the helper, whose destructor still locks it.
  m_queue = queue;
}

void ActorDownloadHelperImpl::EnterQueue() {
  if (m_queue == nullptr) {
    StartAll();
    return;
  }
  // No task starts here; the requests wait until StartAll is called.
  m_queueState = kWaiting;
  const std::lock_guard<std::mutex> hold(m_queue->lock);
  m_queue->waiting[m_queueKey] = this;
}

void ActorDownloadHelperImpl::LeaveQueue() {
  m_queueState = kIdle;
  if (m_queue == nullptr) return;
  const std::lock_guard<std::mutex> hold(m_queue->lock);
  // A key found in either started list is only reported as ended; the started lists themselves are
  // not changed here.
  if (m_queue->started[0].count(m_queueKey) != 0 || m_queue->started[1].count(m_queueKey) != 0)
    m_queue->ended.push_back(m_queueKey);
  m_queue->waiting.erase(m_queueKey);
}

void ActorDownloadHelperImpl::Resume() {
  m_autoStart = 1;
  if (m_queueState == kIdle && !m_requests.empty()) EnterQueue();
}

void ActorDownloadHelperImpl::Pause() {
  m_autoStart = 0;
  if (m_queueState == kWaiting || m_queueState == kDownloading) {
    // The requests stay without tasks. CancelTasks cleared their started flags, so after Resume
    // StartAll starts them again, asking only for files still missing.
    for (const auto& [kind, request] : m_requests) request->CancelTasks();
    LeaveQueue();
  }
  HideProgress(false);
}

void ActorDownloadHelperImpl::OnShown() {}

void ActorDownloadHelperImpl::OnHidden() {}

// ---- context ----

void ActorDownloadHelperImpl::SetPendingDressForm(std::int32_t form) { m_pendingDressForm = form; }

void ActorDownloadHelperImpl::SetPendingDressItem(std::int64_t id) { m_pendingDressItem = id; }

void ActorDownloadHelperImpl::SetActor(CSkeletonActorEx* actor) { m_actor = actor; }

void ActorDownloadHelperImpl::SetWellKnown(IWellknown* wellknown) { m_wellknown = wellknown; }

void ActorDownloadHelperImpl::SetWndMng(HostUI* wndMng) { m_wndMng = wndMng; }

void ActorDownloadHelperImpl::SetActorKind(std::uint32_t kind) { m_actorKind = kind; }

bool ActorDownloadHelperImpl::IsPet() { return m_actorKind == kKindPet; }

void ActorDownloadHelperImpl::SetRequestParams(const ActorDownloadRequestParams& params) { m_requestParams = params; }

PlayerFullInfo* ActorDownloadHelperImpl::SetPlayerInfo(const PlayerFullInfo& info) {
  m_playerInfo = info;
  // Points to the helper's own copy, which the next call overwrites.
  return &m_playerInfo;
}

bool ActorDownloadHelperImpl::NeedsContext() { return m_wellknown == nullptr || m_wndMng == nullptr; }

void ActorDownloadHelperImpl::SetProcessParam(std::int32_t position, const TProcessParam& param) {
  m_processParams[position] = param;
}

void ActorDownloadHelperImpl::SetEffectFilterSnapshot(std::unique_ptr<ActorEffectFilterSnapshot> snapshot) {
  // Null keeps the snapshot already held.
  if (snapshot != nullptr) m_snapshot = std::move(snapshot);
}

}  // namespace KOV_CLIENT
