/*
 * Moves registered windows from a waiting list to the shown set, directly or through a download
 * task, and strikes them off when their conditions fail, they hide themselves or they are
 * unregistered. Update drives this: it first weeds out shown windows, then admits waiting ones
 * against the highest type left on screen. OnUIStatusChanged runs a separate check at a state
 * switch and stores the state that later Update calls test. Windows are held as plain pointers, so
 * the walks look a window up in its list again before they touch it.
 */
#include "ui_components/ui_conditioned_wnd/conditionedwndmng.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/log/log.h"
#include "core/task/start_member_task.h"
#include "host/host_ui.h"
#include "os/debug.h"
#include "platform/client_frame/tui_framework_imp/cloud_gate/cloud_gate.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {
namespace {

// The host's value that names the last window registered.
constexpr int kRegisteredNameValue = 10025;

I_ConditionedWndMng* g_manager = nullptr;
std::int32_t g_uiStatus = 0;

// Calls into windows may change the lists, so walks go over copies and look
// every window up again.
template <class Container>
std::vector<I_ConditionedWnd*> Copy(const Container& windows) {
  // Copies pointers only, so a pointer must be found in the live list before it is followed.
  return std::vector<I_ConditionedWnd*>(windows.begin(), windows.end());
}

bool Listed(const std::list<I_ConditionedWnd*>& windows, I_ConditionedWnd* window) {
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

std::int32_t TypeOf(I_ConditionedWnd* window) { return window->GetCondInfo()->type; }

IDownloadResourceManager* DownloadsOf(HostUI* host) { return host != nullptr ? host->GetAResourceManager() : nullptr; }

}  // namespace

void SetConditionedWndMng(I_ConditionedWndMng* manager) {
  if (manager == nullptr) {
    g_LogError1("set null cond wnd mng");
    return;
  }
  g_manager = manager;
}

I_ConditionedWndMng* GetConditionedWndMng() { return g_manager; }

std::int32_t GetConditionedWndUIStatus() { return g_uiStatus; }

// A window destroyed after its manager must not reach it.
ConditionedWndMng::~ConditionedWndMng() {
  // Only its own publication is withdrawn; a manager published in its place stays.
  if (g_manager == this) g_manager = nullptr;
}

// While the flag is set, an UnregisterWnd call from the window's hide code leaves the lists alone.
// The window must outlive this call, since the flag is cleared on it afterwards.
void ConditionedWndMng::HideWnd(I_ConditionedWnd* window) {
  window->SetBusy(true);
  window->HideCondWnd();
  window->SetBusy(false);
}

// Calls ShowCondWnd directly, without the destruction test that ConditionedWndBase puts into
// HideCondWnd, so it suits live windows only.
void ConditionedWndMng::CloseWnd(I_ConditionedWnd* window) {
  window->SetBusy(true);
  window->ShowCondWnd(false);
  window->SetBusy(false);
}

// The caller has already taken the window off the waiting or downloading list; it joins m_shown
// only after its show call returns. Pop-up mode is entered beforehand, and only for dialogs.
void ConditionedWndMng::ShowWnd(I_ConditionedWnd* window) {
  if (window->IsDialog()) UpdatePopupMode(false);
  window->SetBusy(true);
  window->ShowCondWnd(true);
  window->SetBusy(false);
  m_shown.insert(window);
}

void ConditionedWndMng::RegisterWnd(I_ConditionedWnd* window) {
  if (window == nullptr) return;
  const char* name = window->GetCondWndName();
  // Only waiting names count: a shown or downloading window of the same name does not keep a new
  // one out of the queue.
  const bool name_waits = std::any_of(m_waiting.begin(), m_waiting.end(), [name](I_ConditionedWnd* w) {
    return std::strcmp(w->GetCondWndName(), name) == 0;
  });
  if (!name_waits || window->AllowsDuplicate()) {
    m_waiting.push_back(window);
    window->SetRegistered(true);
  }
  // Reached for a refused duplicate too, so the value is written whether or not the window was
  // queued.
  auto* tui = dynamic_cast<TUIWnd*>(window);
  IUIRootValue* root = m_hostUI != nullptr ? m_hostUI->GetUIRootValue() : nullptr;
  void* service = nullptr;
  if (tui == nullptr || root == nullptr || root->QueryInterface(IUIValueService::kInterfaceId, &service) != 0 ||
      service == nullptr)
    return;
  auto* values = static_cast<IUIValueService*>(service);
  values->SetValueText(kRegisteredNameValue, tui->GetResName());
  values->Release();
}

void ConditionedWndMng::UnregisterWnd(I_ConditionedWnd* window) {
  if (window == nullptr) return;
  if (window == m_pendingWindow && !window->IsBusy()) {
    if (auto* resource = dynamic_cast<IAResourceWnd*>(window)) {
      if (IDownloadResourceManager* downloads = DownloadsOf(m_hostUI)) downloads->CancelWindowDownload(resource);
      HideWnd(window);
      window->OnCondWndRemoved();
      m_downloadPending = 0;
    }
  }
  // Its download task, which may end later, then shows nothing.
  if (IsDownloading(window) && !window->IsBusy()) {
    m_downloading.remove(window);
    // Frees the download slot at once; otherwise the queue would stand still until the task ended.
    if (window == m_pendingWindow) {
      m_pendingWindow = nullptr;
      m_downloadPending = 0;
    }
    Leave(window);
  }
  if (Listed(m_waiting, window)) {
    if (window->IsBusy()) return;
    m_waiting.remove(window);
    Leave(window);
    HideWnd(window);
    window->OnCondWndRemoved();
    return;
  }
  if (m_shown.count(window) == 0 || window->IsBusy()) return;
  m_shown.erase(window);
  Leave(window);
  HideWnd(window);
  window->OnCondWndRemoved();
  // Makes Update pass over the queue once before it admits another window.
  m_shownChanged = true;
  UpdatePopupMode(true);
}

// No other bookkeeping: neither the shown set's change nor the pop-up mode.
void ConditionedWndMng::DropWaiting(const std::function<bool(I_ConditionedWnd*)>& matches) {
  for (I_ConditionedWnd* w : Copy(m_waiting)) {
    // Membership is tested first because hiding an earlier window may have removed this one; only
    // then is w called.
    if (!Listed(m_waiting, w) || w->IsBusy() || !matches(w)) continue;
    m_waiting.remove(w);
    Leave(w);
    HideWnd(w);
  }
}

void ConditionedWndMng::DropShown(const std::function<bool(I_ConditionedWnd*)>& matches) {
  for (I_ConditionedWnd* w : Copy(m_shown)) {
    if (m_shown.count(w) == 0 || w->IsBusy() || !matches(w)) continue;
    m_shown.erase(w);
    Leave(w);
    HideWnd(w);
  }
}

void ConditionedWndMng::CloseByName(const char* name, bool all_but_name) {
  // The copy stays valid even if name points into a window being closed. With wanted "a" and
  // all_but_name true, window "a" gives true != true and stays, while "b" gives false != true and
  // is dropped.
  const std::string wanted = name != nullptr ? name : "";
  auto matches = [&](I_ConditionedWnd* w) { return (wanted == w->GetCondWndName()) != all_but_name; };
  DropWaiting(matches);
  DropShown(matches);
}

void ConditionedWndMng::CloseAll() {
  auto every = [](I_ConditionedWnd*) { return true; };
  DropWaiting(every);
  DropShown(every);
}

bool ConditionedWndMng::IsManaged(I_ConditionedWnd* window) {
  return Listed(m_waiting, window) || m_shown.count(window) != 0 || IsDownloading(window);
}

bool ConditionedWndMng::IsDownloading(I_ConditionedWnd* window) const { return Listed(m_downloading, window); }

void ConditionedWndMng::HideAllDialogs() {
  g_LogInfo1("Hide All Dialog!!!");
  DropShown([](I_ConditionedWnd* w) { return w->IsDialog(); });
}

void ConditionedWndMng::DropWaitingDialogs() {
  DropWaiting([](I_ConditionedWnd* w) { return w->IsDialog(); });
}

void ConditionedWndMng::CloseAllDialogs() {
  DropWaitingDialogs();
  HideAllDialogs();
}

void ConditionedWndMng::OnWndShowChanged(I_ConditionedWnd* window, bool shown) {
  if (window == nullptr || TypeOf(window) == -1) return;
  // Another shown window whose type is not -1 keeps the cloud command in force. With types 2 and 3
  // shown, closing the first finds the second and sends nothing; closing the second then sends
  // PopCommand.
  for (I_ConditionedWnd* other : m_shown) {
    if (other == window || TypeOf(other) == -1) continue;
    os::OutputDebugString(other->GetCondWndName());
    return;
  }
  if (shown) {
    g_CloudGateCall("PushCommand");
    g_CloudGateSendData(kCloudCmdPriorityPopup);
  } else {
    g_CloudGateCall("PopCommand");
  }
}

void ConditionedWndMng::OnUIStatusChanged(std::int32_t previous, std::int32_t status) {
  for (I_ConditionedWnd* w : Copy(m_shown)) {
    if (m_shown.count(w) == 0 || w->IsBusy()) continue;
    // A window that has hidden itself is just struck off, without a call to CloseWnd.
    if (!w->IsCondWndVisible()) {
      m_shown.erase(w);
      Leave(w);
      continue;
    }
    UIStatusInfo info{previous, status};
    if (w->CheckChange(&info)) continue;
    m_shown.erase(w);
    Leave(w);
    CloseWnd(w);
  }
  // Stored after the walk, so GetConditionedWndUIStatus still returns the old state to windows
  // closed here.
  g_uiStatus = status;
}

bool ConditionedWndMng::CheckConditions(I_ConditionedWnd* window) {
  // An enabled entry without a condition object refuses the window; disabled entries are ignored,
  // and an empty map lets it pass.
  for (auto& [name, entry] : m_conditions)
    if (entry.enabled && (entry.condition == nullptr || !entry.condition->CanShow(window))) return false;
  return true;
}

bool ConditionedWndMng::Qualifies(I_ConditionedWnd* window, UIStatusInfo* status) {
  // A window that is not conditional qualifies even when both checks fail.
  return (window->CheckRetain(status) && CheckConditions(window)) || !window->IsConditional();
}

std::int32_t ConditionedWndMng::TopType() const {
  // Stays -1 when nothing is shown.
  std::int32_t top = -1;
  for (I_ConditionedWnd* w : m_shown) top = std::max(top, TypeOf(w));
  return top;
}

void ConditionedWndMng::Update(std::int32_t elapsed_ms) {
  UIStatusInfo status{-1, g_uiStatus};
  for (I_ConditionedWnd* w : Copy(m_shown)) {
    if (m_shown.count(w) == 0) continue;
    if (w->IsCondWndVisible()) {
      w->SetBusy(true);
      w->UpdateCondWnd(elapsed_ms);
      w->SetBusy(false);
    }
    // UpdateCondWnd may have changed the set, so the window is looked up once more.
    if (m_shown.count(w) == 0 || w->IsBusy()) continue;
    if (!w->IsCondWndVisible()) {
      m_shown.erase(w);
      Leave(w);
      m_shownChanged = true;
      UpdatePopupMode(true);
      continue;
    }
    // With m_checkConditions set, the condition map can also close a shown window, and a
    // non-conditional one stays; otherwise the retain strategy alone decides.
    const bool stays = m_checkConditions ? Qualifies(w, &status) : w->CheckRetain(&status);
    if (stays) continue;
    m_shown.erase(w);
    Leave(w);
    CloseWnd(w);
    if (w->IsCondWndVisible())
      g_Log<LogCat::SystemLog, LogLevel::info>("[ConditionedWndMng] still visible after closing: ",
                                               w->GetCondWndName());
    m_shownChanged = true;
  }
  // Set after the walk above, so waiting windows are tested against the highest type that remains.
  status.level = TopType();

  // After a shown window has left, one pass goes by without admitting another.
  if (m_shownChanged) {
    m_shownChanged = false;
  } else {
    for (I_ConditionedWnd* w : Copy(m_waiting)) {
      if (m_downloadPending == 1 || m_queuePaused) break;
      if (!Listed(m_waiting, w) || !Qualifies(w, &status)) continue;
      IAResourceWnd* resource = w->GetAResourceWnd();
      if (resource == nullptr) {
        m_waiting.remove(w);
        ShowWnd(w);
        // The next window in this walk is tested against the raised level: showing type 4 at level
        // 1 makes it 4, and showing type 2 after that leaves it at 4.
        status.level = std::max(status.level, TypeOf(w));
        continue;
      }
      // Without the host's manager nothing can be fetched: the window is
      // taken as ready.
      IDownloadResourceManager* downloads = DownloadsOf(m_hostUI);
      if (downloads == nullptr || downloads->GetWindowState(resource) == a_resource::kReady) {
        m_waiting.remove(w);
        ShowWnd(w);
        status.level = std::max(status.level, TypeOf(w));
        // A window with resources ends the walk, so at most one is shown per pass, whereas windows
        // without resources may follow one another.
        break;
      }
      // Holds the queue in later Update calls until DownloadTask or UnregisterWnd clears it.
      m_downloadPending = 1;
      m_pendingWindow = w;
      log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
      g_StartMemberTask(this, &ConditionedWndMng::DownloadTask, w);
      // Being on this list is what entitles the window to be shown when its download ends.
      if (!IsDownloading(w)) m_downloading.push_back(w);
      m_waiting.remove(w);
      break;
    }
  }

  // Waiting windows get their time even when the queue is paused or was passed over.
  for (I_ConditionedWnd* w : Copy(m_waiting))
    if (Listed(m_waiting, w)) w->UpdateCondWnd(elapsed_ms);
}

void ConditionedWndMng::UpdatePopupMode(bool window_left) {
  IPopupModeHost* popup = m_hostUI != nullptr ? m_hostUI->GetPopupModeHost() : nullptr;
  if (popup == nullptr) return;
  if (!window_left) {
    if (!popup->IsPopupMode()) {
      popup->SetPopupMode(true);
      popup->SetPopupInput(true);
    }
    return;
  }
  if (m_shown.empty()) return;
  const std::int32_t top = TopType();
  // The first window of the top type in the set's order decides alone: with types 1 and 3 shown,
  // only the type 3 window is asked.
  for (I_ConditionedWnd* w : m_shown) {
    if (TypeOf(w) != top) continue;
    if (w->ReleasesPopupMode()) popup->SetPopupMode(false);
    return;
  }
}

void ConditionedWndMng::DownloadTask(TaskToken& token, I_ConditionedWnd* window) {
  a_resource::State state = a_resource::kReady;
  // The window may have been unregistered before the task got here, so the pointer is only
  // compared until it is found on the list.
  if (IsDownloading(window)) {
    IDownloadResourceManager* downloads = DownloadsOf(m_hostUI);
    IAResourceWnd* resource = window->GetAResourceWnd();
    if (downloads != nullptr && resource != nullptr) state = downloads->DownloadWindow(token, resource);
  }
  if (m_pendingWindow == window) {
    m_pendingWindow = nullptr;
    m_downloadPending = 0;
  }
  // Looked up again because the window may have been taken off the list while DownloadWindow ran.
  if (!IsDownloading(window)) return;
  m_downloading.remove(window);
  // A failed or cancelled window is not queued again; it has to be registered anew to appear.
  if (state == a_resource::kFailed || state == a_resource::kCancelled) {
    Leave(window);
    return;
  }
  ShowWnd(window);
}

}  // namespace KOV_CLIENT
