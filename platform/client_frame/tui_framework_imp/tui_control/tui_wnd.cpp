#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/assert.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/task/func_closure.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_message_box.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/rect_arithmetic.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_text.h"

namespace KOV_CLIENT {
namespace {

constexpr int kCreateLogCategory = 260;

int g_nextInstance = TUIWnd::kFirstInstance;

// The room of the last creation record deleted on a thread, for its next.
// Once the thread's is gone, records made or deleted later (by windows that
// outlive it) take and give back their own.
struct KeptWndDataRoom {
  ~KeptWndDataRoom() {
    ::operator delete(room);
    room = nullptr;
    closed = true;
  }
  void* room = nullptr;
  bool closed = false;
};
thread_local KeptWndDataRoom t_keptRoom;

void GiveBackWndDataRoom(void* room) {
  if (!t_keptRoom.closed && t_keptRoom.room == nullptr) {
    t_keptRoom.room = room;
  } else {
    ::operator delete(room);
  }
}

}  // namespace

void TUIWnd::LogResName(const char* suffix) {
  const char* name = GetResName();
  if (name != nullptr && *name != 0) log_pieces("", kCreateLogCategory, LogLevel::debug, 0, 0, name, suffix);
}

TUIObject::~TUIObject() = default;

TUIWnd::TUIWnd() : m_childCursor(m_children.begin()), m_instance(g_nextInstance++) {}

TUIWnd::~TUIWnd() {
  SetParent(nullptr);
  while (!m_children.empty()) m_children.back()->SetParent(nullptr);
  if (m_hostUI != nullptr && m_nativeWnd != nullptr) {
    if (m_hostUI->IsWindowAlive(m_nativeId)) {
      m_nativeWnd->SetAnimation(nullptr);
      const int unregistered = UnregisterHostWnd(m_nativeWnd);
      KOV_ASSERT(unregistered == 0);
      if (m_hostUI->IsWindowAlive(m_nativeId)) {
        if (IUIWnd* parent = m_nativeWnd->GetParent()) {
          parent->DestroyChild(m_nativeWnd);
        } else if (m_hostUI->CanDestroyTopLevel()) {
          m_hostUI->DestroyTopLevel(m_nativeWnd);
        }
      }
    } else {
      // The native window went with its native parent: the map must not keep
      // its address for this window, unless a later native window at the
      // same address belongs to another one by now.
      HostWndMap& map = *GetHostWndMap();
      auto it = map.find(m_nativeWnd);
      if (it != map.end() && it->second == this) map.erase(it);
    }
    SetNativeWnd(nullptr);
  }
  // Each widget deletes its own record first; one left behind still goes.
  KOV_ASSERT(m_wndData == nullptr);
  DeleteWndData();
  // The native window released it.
  m_ownAnimation = nullptr;
  if (m_webLoading != nullptr) OnWebLoadEnd();
}

void* TUIWnd::TakeWndDataRoom() {
  if (!t_keptRoom.closed && t_keptRoom.room != nullptr) return std::exchange(t_keptRoom.room, nullptr);
  return ::operator new(kWndDataRoom, std::nothrow);
}

void WndDataDeleter::operator()(WndData* data) const {
  if (!inRoom) {
    delete data;
    return;
  }
  void* room = dynamic_cast<void*>(data);
  data->~WndData();
  GiveBackWndDataRoom(room);
}

TUIWnd::HostWndMap* TUIWnd::GetHostWndMap() {
  // Never destroyed: native callbacks may come until the process ends.
  static HostWndMap* map = new HostWndMap();
  return map;
}

int TUIWnd::RegisterHostWnd(IUIWnd* native, TUIWnd* window) {
  if (native == nullptr) return -1;
  GetHostWndMap()->insert_or_assign(native, window);
  return 0;
}

int TUIWnd::UnregisterHostWnd(IUIWnd* native) {
  if (native == nullptr) return -1;
  return GetHostWndMap()->erase(native) != 0 ? 0 : -1;
}

TUIWnd* TUIWnd::FromHostWnd(IUIWnd* native) {
  const HostWndMap& map = *GetHostWndMap();
  auto it = map.find(native);
  return it != map.end() ? it->second : nullptr;
}

void TUIWnd::SetParent(TUIWnd* parent) {
  if (parent == m_parent) return;
  if (m_parent != nullptr) m_parent->DetachChild(this);
  m_parent = parent;
  if (parent != nullptr) parent->AttachChild(this);
}

ListSlot& TUIWnd::ChildSlot(TUIWnd& window) { return window.m_childSlot; }

void TUIWnd::AttachChild(TUIWnd* child) {
  m_children.push_back(child);
  m_childCursor = m_children.begin();
}

void TUIWnd::DetachChild(TUIWnd* child) {
  m_children.erase(child);
  m_childCursor = m_children.begin();
}

void TUIWnd::FirstChild() { m_childCursor = m_children.begin(); }

TUIWnd* TUIWnd::NextChild() { return m_childCursor != m_children.end() ? *m_childCursor++ : nullptr; }

void TUIWnd::ForEachChild(std::function<bool(TUIWnd*)> visitor) {
  for (TUIWnd* child : m_children)
    if (!visitor(child)) return;
}

int TUIWnd::CreateHostWnd(int kind, WndData* data, IUIWnd* parent) {
  KOV_ASSERT(m_hostUI != nullptr);
  if (m_hostUI == nullptr || data == nullptr) return -1;
  HostEventCallback* table = data->callbacks;
  table[kCallbackEventA] = &HostCallback<&TUIWnd::OnNativeEventA>::Call;
  table[kCallbackEventB] = &HostCallback<&TUIWnd::OnNativeEventB>::Call;
  table[kCallbackSetFocus] = &HostCallback<&TUIWnd::OnSetFocus>::Call;
  table[kCallbackKillFocus] = &HostCallback<&TUIWnd::OnKillFocus>::Call;
  table[kCallbackCleared] = nullptr;
  table[kCallbackEventC] = &HostCallback<&TUIWnd::OnNativeEventC>::Call;
  table[kCallbackEventI] = &HostCallback<&TUIWnd::OnNativeEventI>::Call;
  void* map = GetHostWndMap();
  data->callback_context = reinterpret_cast<std::intptr_t>(map);
  IUIWnd* native = m_hostUI->CreateWindow(kind, data, parent);
  if (native == nullptr) return -1;
  SetNativeWnd(native);
  native->SetEventDCallback(map, &HostCallback<&TUIWnd::OnNativeEventD>::Call);
  native->SetWebLoadBeginCallback(map, &HostCallback<&TUIWnd::OnWebLoadBegin>::Call);
  native->SetWebLoadEndCallback(map, &HostCallback<&TUIWnd::OnWebLoadEnd>::Call);
  native->SetWebLoadProgressCallback(map, &HostCallback<&TUIWnd::OnWebLoadProgress>::Call);
  m_nativeId = native->GetNativeID();
  RegisterHostWnd(native, this);
  return 0;
}

void TUIWnd::RegisterHostCallbacks() {
  if (m_nativeWnd == nullptr) return;
  void* map = GetHostWndMap();
  m_nativeWnd->SetMouseEnterCallback(map, &HostCallback<&TUIWnd::OnMouseEnter>::Call);
  m_nativeWnd->SetMouseLeaveCallback(map, &HostCallback<&TUIWnd::OnMouseLeave>::Call);
  m_nativeWnd->SetEventJCallback(map, &HostCallback<&TUIWnd::OnNativeEventJ>::Call);
}

void TUIWnd::AttachOwnAnimation(TUI_AniUpdate* own, I_UI_Animation_Ani* handed) {
  own->Attach(this);
  m_ownAnimation = own;
  m_nativeWnd->SetAnimation(handed);
}

// A window created before keeps its own animation, and the inner one in it.
int TUIWnd::FinishCreate(int rc, bool had_native) {
  if (m_nativeWnd != nullptr && !had_native) {
    auto* own = new TUI_AniUpdate();
    AttachOwnAnimation(own, own);
  }
  OnCreated();
  DeleteWndData();
  LogResName("_leave_0");
  return rc;
}

int TUIWnd::CreateTopLevel(HostUI* host_ui) {
  LogResName("_enter_0");
  const bool had_native = m_nativeWnd != nullptr;
  m_hostUI = host_ui;
  return FinishCreate(Create(nullptr), had_native);
}

int TUIWnd::CreateChild(TUIWnd* parent) {
  LogResName("_enter_0");
  const bool had_native = m_nativeWnd != nullptr;
  int rc;
  if (parent != nullptr) {
    m_hostUI = parent->m_hostUI;
    SetParent(parent);
    rc = Create(parent->m_nativeWnd);
  } else {
    KOV_ASSERT(m_hostUI != nullptr);
    rc = Create(nullptr);
  }
  return FinishCreate(rc, had_native);
}

int TUIWnd::CreateChildEx(TUIWnd* parent, HostUI* host_ui) {
  LogResName("_enter_0");
  const bool had_native = m_nativeWnd != nullptr;
  int rc;
  if (parent != nullptr) {
    m_hostUI = parent->m_hostUI;
    rc = Create(parent->m_nativeWnd);
    SetParent(parent);
  } else {
    KOV_ASSERT(host_ui != nullptr);
    m_hostUI = host_ui;
    rc = Create(nullptr);
  }
  return FinishCreate(rc, had_native);
}

const char* TUIWnd::GetPathName() {
  if (m_pathName == nullptr) {
    auto path = std::make_unique<std::string>();
    for (TUIWnd* w = this; w != nullptr; w = w->m_parent) {
      if (w->m_nativeWnd == nullptr) continue;
      *path += "|";
      *path += g_NarrowText(w->m_nativeWnd->GetIDText());
    }
    m_pathName = std::move(path);
  }
  return m_pathName->c_str();
}

void TUIWnd::PrepareHostTask() {
  if (m_nativeWnd != nullptr)
    if (TaskHost* host = m_nativeWnd->GetTaskHost())
      if (TaskContext* context = host->GetTaskContext()) context->PrepareTask();
}

void TUIWnd::RunTask(TaskToken& token) {
  PrepareHostTask();
  TaskMain(token);
}

void TUIWnd::StartTask() {
  PrepareHostTask();
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  if (IRumoRegistry* registry = g_GetRumoRegistry())
    registry->GetTaskScheduler()->StartTask(new CFuncClosure<void (TUIWnd::*)(TaskToken&), 0>(this, &TUIWnd::TaskMain));
}

std::string TUIWnd::GetText() { return m_nativeWnd != nullptr ? g_NarrowText(m_nativeWnd->GetText()) : std::string(); }

int TUIWnd::GetHostValue(int key) { return ForwardTo(&IUIWnd::GetHostValue, key); }
int TUIWnd::GetHostValue2(int key) { return ForwardTo(&IUIWnd::GetHostValue2, key); }
int TUIWnd::GetHostValue3(int key) { return ForwardTo(&IUIWnd::GetHostValue3, key); }

int TUIWnd::UpdateZoom(int a, int b) {
  auto* zoom = m_nativeWnd != nullptr ? dynamic_cast<I_ZoomSize*>(m_nativeWnd->GetZoomSource()) : nullptr;
  if (zoom == nullptr || m_hostUI == nullptr) return 0;
  const UIRect* r = m_nativeWnd->GetRect();
  const int width = r->right - r->left;
  const std::string t1 = g_NarrowText(m_nativeWnd->GetZoomText1(0));
  const std::string t2 = g_NarrowText(m_nativeWnd->GetZoomText2(0));
  return m_hostUI->ApplyZoomLayout(a, width, b, zoom->GetZoom(), t2.c_str(), t1.c_str(), true);
}

void TUIWnd::ShowWindow(bool show) {
  if (m_nativeWnd == nullptr) return;
  if (m_nativeWnd->IsVisible() == show) {
    m_nativeWnd->RepeatShowState();
    return;
  }
  m_nativeWnd->Show(show);
  if (show) return;
  RemoveMessageBoxAnimation();
  EmitSignal(wnd_signal::kHidden);
}

void TUIWnd::RemoveMessageBoxAnimation() {
  if (dynamic_cast<TUI_AniMessageBox*>(GetAnimation()) != nullptr) SetAnimation(nullptr);
}

void TUIWnd::SetSkin(const char* skin) { ForwardTo(&IUIWnd::SetSkin, MultiByteToWide(skin).wide()); }

void TUIWnd::Refresh() {
  if (m_nativeWnd != nullptr) m_nativeWnd->Refresh();
  UpdateWebLoadingLayout();
}

void TUIWnd::MoveAndResize(int x, int y, int width, int height) {
  SetPosition(x, y);
  SetRectEx(UIRect{0, height - 1, width - 1, 0}, false);
  Refresh();
  EmitSignal(wnd_signal::kSize, width, height);
}

void TUIWnd::OnAnimationEnd(I_UI_Animation_Ani*) { SetAnimation(nullptr); }

void TUIWnd::SetTextOffset(int x, int y) { ForwardTo(&IUIWnd::SetTextOffset, x, y); }

void TUIWnd::DestroyHostWnd() { ForwardTo(&IUIWnd::Destroy); }

void TUIWnd::MoveTo(int x, int y) {
  const UIPoint p{x, y};
  if (m_nativeWnd != nullptr) m_nativeWnd->MoveTo(&p);
}

void TUIWnd::SetSize(int width, int height) {
  const UIRect r{0, height, width, 0};
  if (m_nativeWnd != nullptr) m_nativeWnd->SetRect(&r);
}

void TUIWnd::MoveRelativeToParent(int x, int y) {
  if (m_parent != nullptr && m_parent->m_nativeWnd != nullptr) {
    UIPoint origin;
    m_parent->m_nativeWnd->CopyPosition(&origin);
    MoveTo(x - origin.x, y - origin.y);
  } else {
    MoveTo(x, y);
  }
}

void TUIWnd::SetPosition(int x, int y) {
  if (m_nativeWnd == nullptr) return;
  m_nativeWnd->SetLayoutPosition(x, y);
  m_nativeWnd->Refresh();
}

void TUIWnd::SetRectEx(const UIRect& rect, bool narrow) {
  if (m_nativeWnd != nullptr) {
    m_nativeWnd->SetLayoutRect(&rect, narrow);
    m_nativeWnd->Refresh();
  }
  EmitSignal(wnd_signal::kSize, tui_rect::Extent(rect.left, rect.right), tui_rect::Extent(rect.bottom, rect.top));
}

void TUIWnd::SetRect(int l, int t, int r, int b) { SetRectEx(UIRect{l, t, r, b}, false); }
void TUIWnd::SetMRRectNarrow(int l, int t, int r, int b) { SetRectEx(UIRect{l, t, r, b}, true); }

void TUIWnd::SetTileSize(int a, int b) {
  if (m_nativeWnd == nullptr) return;
  m_nativeWnd->SetTileSize(a, b);
  m_nativeWnd->Refresh();
}

void TUIWnd::SetCharInterval(float interval) {
  if (m_nativeWnd == nullptr) return;
  m_nativeWnd->SetCharInterval(interval);
  Refresh();
}

void TUIWnd::SetRotateDegree(float degree) { ForwardTo(&IUIWnd::SetRotateDegree, degree); }

void TUIWnd::SetID(const char* id) {
  if (m_nativeWnd != nullptr) m_nativeWnd->SetID(MultiByteToWide(id));
  m_name = id != nullptr ? id : "";
}

void TUIWnd::SetCaption(const char* caption) { ForwardTo(&IUIWnd::SetCaption, MultiByteToWide(caption).wide()); }

void TUIWnd::SetResourceID(const char* id) { ForwardTo(&IUIWnd::SetResourceID, MultiByteToWide(id).wide()); }

bool TUIWnd::SetFont(const char* font) { return m_nativeWnd != nullptr && m_nativeWnd->SetFont(MultiByteToWide(font)); }

void TUIWnd::SetCursorName(const char* name) { ForwardTo(&IUIWnd::SetCursorName, MultiByteToWide(name).wide()); }

void TUIWnd::SetToolTips(const char* text, int width, bool flag1, bool, float) {
  if (m_nativeWnd != nullptr) m_nativeWnd->SetToolTips(MultiByteToWide(text), width, flag1);
}

void TUIWnd::SetZoomInherit(bool inherit) {
  if (auto* zoom = dynamic_cast<I_ZoomSize*>(GetZoomSource())) zoom->SetZoomInherit(inherit);
}

void TUIWnd::SetClickSound1(int v) { ForwardTo(&IUIWnd::SetClickSound1, v); }
void TUIWnd::SetClickSound2(int v) { ForwardTo(&IUIWnd::SetClickSound2, v); }
void TUIWnd::SetMouseInSound(int v) { ForwardTo(&IUIWnd::SetMouseInSound, v); }
void TUIWnd::SetWndShowSound(int v) { ForwardTo(&IUIWnd::SetWndShowSound, v); }
void TUIWnd::SetWndHideSound(int v) { ForwardTo(&IUIWnd::SetWndHideSound, v); }
void TUIWnd::SetWindowMode(int v) { ForwardTo(&IUIWnd::SetWindowMode, v); }
void TUIWnd::PlaySound(const char* path, int mode) { ForwardTo(&IUIWnd::PlaySound, path, mode); }
void TUIWnd::SetToolTipsWidth(int v) { ForwardTo(&IUIWnd::SetToolTipsWidth, v); }
void TUIWnd::SetAlign(int h, int v) { ForwardTo(&IUIWnd::SetAlign, h, v); }
void TUIWnd::SetZLevel(int v) { ForwardTo(&IUIWnd::SetZLevel, v); }
void TUIWnd::SetLayer(int v) { ForwardTo(&IUIWnd::SetLayer, v); }
void TUIWnd::SetHostWindowValue(int v) { ForwardTo(&IUIWnd::SetHostWindowValue, v); }
void TUIWnd::SetThroughEvent(bool v) { ForwardTo(&IUIWnd::SetThroughEvent, v); }
void TUIWnd::SetCanChangeSize(bool v) { ForwardTo(&IUIWnd::SetCanChangeSize, v); }
void TUIWnd::SetTileModeAdv(int v) { ForwardTo(&IUIWnd::SetTileModeAdv, v); }
void TUIWnd::SetPositionZoomMode(int v) { ForwardTo(&IUIWnd::SetPositionZoomMode, v); }
void TUIWnd::SetZoomMode(int v) { ForwardTo(&IUIWnd::SetZoomMode, v); }
void TUIWnd::SetTextVertical(bool v) { ForwardTo(&IUIWnd::SetTextVertical, v); }
void TUIWnd::SetMRPosition(int w, int h, int x, int y) { ForwardTo(&IUIWnd::SetMRPosition, w, h, x, y); }
void TUIWnd::SetMRRect(int w, int h, int l, int t, int r, int b) {
  const UIRect rect{l, t, r, b};
  if (m_nativeWnd != nullptr) m_nativeWnd->SetMRRect(w, h, &rect);
}

std::string TUIWnd::GetCaption() {
  const wchar_t* caption = m_nativeWnd != nullptr ? m_nativeWnd->GetCaption() : nullptr;
  return caption != nullptr ? g_NarrowText(caption) : std::string();
}

UIPoint* TUIWnd::CopyPoint(UIPoint* out) {
  if (m_nativeWnd != nullptr) m_nativeWnd->CopyPoint(out);
  return out;
}

UIRect* TUIWnd::CopyArea(UIRect* out) {
  if (m_nativeWnd != nullptr) m_nativeWnd->CopyArea(out);
  return out;
}

IUIRootValue* TUIWnd::GetUIRootValue() { return m_hostUI != nullptr ? m_hostUI->GetUIRootValue() : nullptr; }

I_Zoom* TUIWnd::GetZoomSource() { return m_nativeWnd != nullptr ? m_nativeWnd->GetZoomSource() : nullptr; }

void TUIWnd::SetAnimation(I_UI_Animation_Ani* animation) {
  if (m_nativeWnd != nullptr) {
    if (m_ownAnimation != nullptr && m_nativeWnd->GetAnimation() == m_ownAnimation) {
      m_ownAnimation->SetInner(animation);
    } else {
      m_nativeWnd->SetAnimation(animation);
    }
  }
  if (animation == nullptr) EmitSignal(wnd_signal::kAnimationCleared, m_instance);
}

I_UI_Animation_Ani* TUIWnd::GetAnimation() {
  if (m_nativeWnd == nullptr) return nullptr;
  I_UI_Animation_Ani* current = m_nativeWnd->GetAnimation();
  if (m_ownAnimation != nullptr && current == m_ownAnimation) return m_ownAnimation->GetInner();
  return current;
}

void TUIWnd::SetDataName(const char* name) {
  KOV_ASSERT(m_wndData != nullptr);
  if (m_wndData != nullptr) g_SetDataText(m_wndData->name, name);
  m_name = name != nullptr ? name : "";
}

void TUIWnd::SetDataResourceID(const char* id) {
  KOV_ASSERT(m_wndData != nullptr);
  if (m_wndData != nullptr) g_SetDataText(m_wndData->resource_id, id);
}

void TUIWnd::SetDataFontID(const char* id) {
  KOV_ASSERT(m_wndData != nullptr);
  if (m_wndData != nullptr) g_SetDataText(m_wndData->font_id, id);
}

void TUIWnd::SetDataCaption(const char* caption) {
  KOV_ASSERT(m_wndData != nullptr);
  if (m_wndData != nullptr) g_SetDataText(m_wndData->caption, caption);
}

void TUIWnd::SetDataScrollResource(const char* resource) {
  KOV_ASSERT(m_wndData != nullptr);
  if (m_wndData != nullptr) g_SetDataText(m_wndData->scroll_resource, resource);
}

void TUIWnd::SetDataScrollBackResource(const char* resource) {
  KOV_ASSERT(m_wndData != nullptr);
  if (m_wndData != nullptr) g_SetDataText(m_wndData->scroll_back_resource, resource);
}

IUIWidgetObserver* TUIWnd::Observer() { return m_hostUI != nullptr ? m_hostUI->GetWidgetObserver() : nullptr; }

}  // namespace KOV_CLIENT
