/*
 * Drives an operation through its states, from new through downloading, running and ready to done.
 * StartDownload hands the resource name to the download library, whose OnFinished callback either
 * starts the engine load or ends the operation. From then on Step polls the engine task until it
 * is ready or has failed. Cancel reads the state to tell whether a download or an engine task is
 * outstanding, so the state has to match what is held.
 */
#include "scene/operation.h"

#include "engine/renderer.h"
#include "scene/download_slots.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/graphic_log.h"

namespace KOV_CLIENT {
namespace {

// Priority and speed the operations' downloads ask for; AddTask's reserved,
// order and mode.
constexpr int kDownloadPriority = 1024;
constexpr int kDownloadSpeed = 100;
constexpr int kTaskReserved = 0, kTaskOrder = 0, kTaskMode = 3;

}  // namespace

void Operation::Cancel() { m_state = operation_state::kDone; }
void Operation::Apply(C3DEntity*) {}
void Operation::Start() { m_state = operation_state::kRunning; }
void Operation::Poll() {}
void Operation::handle_error() { Cancel(); }

// The state is read after Poll, so a task that ends during this call is reported at once: 1 on
// entry can come back as 2 or 3.
int Operation::Step() {
  if (m_state == operation_state::kRunning) Poll();
  return m_state;
}

// Cancel runs before the delete because a virtual call made from the base destructor would no
// longer reach the derived class's Cancel.
void Operation::Release() {
  Cancel();
  delete this;
}

TaskOperation::TaskOperation(bool applyNow, int queueIndex, std::string_view resourceName, C3DEntity* owner)
    : Operation(applyNow), m_queueIndex(queueIndex), m_resourceName(resourceName), m_owner(owner) {}

// An applied operation is dead (state 3) before it is destroyed, so Cancel
// leaves its finished task alone: it goes back here, or each load would keep
// its task in the engine for good.
TaskOperation::~TaskOperation() {
  if (m_download != nullptr) m_download->Release();
  if (m_engineTask != nullptr)
    if (ZARO::IRenderer* renderer = g_GetRenderer()) renderer->ReleaseTask(m_engineTask);
}

// The download object itself is kept until the destructor; only its task is cancelled here. In the
// new or done state nothing is released, so a second call is harmless.
void TaskOperation::Cancel() {
  if (m_state == operation_state::kDownloading) {
    if (m_download != nullptr) {
      m_download->CancelTask(m_downloadId);
      if (I_Download_Info_Notifier* observer = GetDownloadInfoNotifier()) observer->OnTaskCanceled(m_downloadId);
      GraphicLog(GetGraphicLog(), "VFStask被cancel:optype=%d,resname=%s", m_type, m_resourceName.c_str());
    }
  } else if (m_state == operation_state::kRunning || m_state == operation_state::kReady) {
    if (m_engineTask != nullptr) {
      if (ZARO::IRenderer* renderer = g_GetRenderer()) renderer->ReleaseTask(m_engineTask);
      // Cleared so that the destructor does not release the same task again.
      m_engineTask = nullptr;
      GraphicLog(GetGraphicLog(), "引擎task被cancel:optype=%d,resname=%s", m_type, m_resourceName.c_str());
    }
  }
  m_state = operation_state::kDone;
}

void TaskOperation::Poll() {
  ZARO::IRenderer* renderer = g_GetRenderer();
  const int r = renderer != nullptr ? renderer->QueryTask(m_engineTask) : 0;
  // Without a renderer r is 0 and the operation becomes ready; a result other than 0 or 2 leaves
  // it running for the next Step.
  if (r == 0) {
    m_state = operation_state::kReady;
  } else if (r == 2) {
    // The state is still running here, so the Cancel behind the default handle_error gives the
    // engine task back.
    handle_error();
  }
}

void TaskOperation::SetDownloadResult(bool ok) {
  if (m_owner != nullptr) m_owner->SetDownloadSucceeded(ok);
}

void TaskOperation::handle_down_error() {
  m_state = operation_state::kDone;
  GraphicLog(GetGraphicLog(), "handle_down_error():optype=%d,resname=%s", m_type, m_resourceName.c_str());
}

void TaskOperation::OnProgress(std::uint32_t, std::uint32_t percent) {
  if (I_Download_Info_Notifier* observer = GetDownloadInfoNotifier()) observer->OnTaskProgress(m_downloadId, percent);
}

void TaskOperation::OnFinished(std::uint32_t, bool ok) {
  if (I_Download_Info_Notifier* observer = GetDownloadInfoNotifier()) observer->OnTaskFinished(m_downloadId, ok);
  // The owner's flag is set before Start, so it is already current when the load begins.
  SetDownloadResult(ok);
  if (ok) {
    Start();
  } else {
    handle_down_error();
  }
}

void TaskOperation::OnReport(std::uint32_t, std::uint32_t value) {
  if (I_Download_Info_Notifier* observer = GetDownloadInfoNotifier()) observer->OnTaskReport(m_downloadId, value);
}

void TaskOperation::OnError(std::uint32_t taskId, int code, int detail) {
  if (I_Download_Info_Notifier* observer = GetDownloadInfoNotifier()) observer->OnTaskError(taskId, code, detail);
}

void TaskOperation::StartDownload() {
  if (m_download != nullptr) return;
  m_download = VFS::CreateDownload(this, kDownloadPriority, kDownloadSpeed);
  m_state = operation_state::kDownloading;
  // A name the store refuses is never fetched: waiting on it would hold the
  // queue for ever, so it ends as a failed download.
  if (m_download == nullptr ||
      !m_download->AddTask(m_resourceName.c_str(), &m_downloadId, kTaskReserved, kTaskOrder, kTaskMode)) {
    SetDownloadResult(false);
    handle_down_error();
    return;
  }
  // Reported only after AddTask has accepted the name and filled in the id.
  if (I_Download_Info_Notifier* observer = GetDownloadInfoNotifier())
    observer->OnTaskStarted(m_resourceName.c_str(), m_downloadId);
}

}  // namespace KOV_CLIENT
