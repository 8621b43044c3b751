/*
 * Wraps the host's drop list: the constructor fills a data record with the default look, Create
 * hands that record to the host and hooks up the callbacks, and later setters go to the native
 * list or its scroll bar. User events come back through the callbacks and leave as window signals.
 * CreateTopLevel and CreateChild also put the drop list's own animation in place, which a direct
 * Create does not.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_drop_list.h"

#include <new>

#include "core/assert.h"
#include "core/log/log.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_text.h"

namespace KOV_CLIENT {

TUIDropList::TUIDropList() {
  MakeWndData<DropListData>();
  auto* data = WndDataAs<DropListData>();
  if (data == nullptr) return;
  // These defaults have to be in the record before Create, which passes it to CreateHostWnd.
  data->frame_sizes[0] = 12;
  data->frame_sizes[1] = 12;
  data->frame_sizes[2] = 120;
  data->list_tile[0] = data->list_tile[1] = 12;
  data->selection_line[0] = data->selection_line[1] = 4;
  data->first_line_offset_x = 0;
  data->first_line_offset_w = 0;
  g_SetDataText(data->frame_resource, "NshopCard");
  SetDataScrollResource("NewScrBar");
  SetDataScrollBackResource("NewScrBarBackPic");
}

TUIDropList::~TUIDropList() { DeleteWndData(); }

int TUIDropList::WithDropListAnimation(bool had_native, int rc) {
  // The test is on the native window, not on rc: the animation is attached only when this call
  // brought the window into being. A repeated creation has had_native true and attaches nothing,
  // and neither does a failed first one, which leaves no window.
  if (!had_native && GetNativeWnd() != nullptr) {
    auto* update = new TUI_AniDropListUpdate();
    AttachOwnAnimation(update, static_cast<TUI_AniUpdate*>(update));
  }
  return rc;
}

int TUIDropList::CreateTopLevel(HostUI* host_ui) {
  // Read before the base call, which may create the window; read afterwards, a fresh window and an
  // old one would look the same.
  const bool had_native = GetNativeWnd() != nullptr;
  return WithDropListAnimation(had_native, TUIWnd::CreateTopLevel(host_ui));
}

int TUIDropList::CreateChild(TUIWnd* parent) {
  const bool had_native = GetNativeWnd() != nullptr;
  return WithDropListAnimation(had_native, TUIWnd::CreateChild(parent));
}

int TUIDropList::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  if (CreateHostWnd(7, GetWndData(), parent) != 0) return -1;
  if (auto* list = NativeAs<IUIDropList>()) {
    list->SetSelectCallback(&HostCallback<&TUIDropList::OnSelect>::Call);
    list->SetListShowCallback(&HostCallback<&TUIDropList::OnListShow>::Call);
    list->SetListEventCallback(&HostCallback<&TUIDropList::OnListEvent>::Call);
    list->SetTextChangeCallback(&HostCallback<&TUIDropList::OnTextChange>::Call);
  }
  if (IUIWidgetObserver* observer = Observer()) observer->RegisterWidget(this, "TUIDropList");
  return 0;
}

int TUIDropList::GetSelection() { return ForwardTo(&IUIDropList::GetSelection); }

void TUIDropList::AddItem(int value, const char* text, bool flag) {
  auto* list = NativeAs<IUIDropList>();
  if (list == nullptr) return;
  // A named converter keeps the wide text alive until the native AddItem has returned; a temporary
  // would be gone after the assignment below.
  MultiByteToWide wide(text);
  DropListItem item;
  item.value = value;
  item.text = wide.wide() != nullptr ? wide.wide() : L"";
  item.second_text = L"";
  item.flag = flag ? 1 : 0;
  list->AddItem(&item, 0);
}

void TUIDropList::SetCurSel(int index) { ForwardTo(&IUIDropList::SetCurSel, index); }

std::string TUIDropList::GetCurText() {
  auto* list = NativeAs<IUIDropList>();
  const wchar_t* text = list != nullptr ? list->GetCurText() : nullptr;
  // A null text, from a missing list or no current item, becomes empty instead of reaching
  // g_NarrowText.
  return text != nullptr ? g_NarrowText(text) : std::string();
}

void TUIDropList::OnSelect(int index) {
  if (IUIWidgetObserver* observer = Observer()) observer->OnDropListSelect(this, index);
  EmitSignal(wnd_signal::kDropListSelect, GetInstanceID(), index);
}

void TUIDropList::OnListShow(bool shown) {
  // Cleared ahead of the signal, so an animation set by a handler during the emit is not wiped
  // out.
  if (!shown) SetAnimation(nullptr);
  EmitSignal(wnd_signal::kDropListShow, shown);
}

void TUIDropList::OnListEvent() { EmitSignal(wnd_signal::kDropListEvent, GetInstanceID()); }

void TUIDropList::OnTextChange() {
  g_Log<LogCat::SystemLog, LogLevel::info>("TUIChangeTextFunc");
  EmitSignal(wnd_signal::kDropListTextChange, GetInstanceID());
}

// The operation's parameter types P and the values' types A are deduced separately, so a value may
// need a conversion, such as wchar_t* to const wchar_t*, without breaking deduction.
template <class R, class... P, class... A>
void TUIDropList::ForwardToBar(R (I_ScrollBar_Adv::*operation)(P...), A... values) {
  IUIDropList* list = NativeAs<IUIDropList>();
  if (list != nullptr) ForwardOn(list->GetScrollBar(), operation, values...);
}

void TUIDropList::SetCaretHeight(int v) { ForwardTo(&IUIDropList::SetCaretHeight, v); }
void TUIDropList::SetCaretWidth(int v) { ForwardTo(&IUIDropList::SetCaretWidth, v); }
// The converter is a temporary that lives to the end of the full statement, so its pointer stays
// valid throughout the forwarded call.
void TUIDropList::SetCursorUir(const char* t) { ForwardTo(&IUIDropList::SetCursorUir, MultiByteToWide(t).wide()); }
void TUIDropList::SetFrameS(int a, int b, int c) { ForwardTo(&IUIDropList::SetFrameS, a, b, c); }
void TUIDropList::SetFrameRes(const char* t) { ForwardTo(&IUIDropList::SetFrameRes, t); }
void TUIDropList::SetListTile(int a, int b) { ForwardTo(&IUIDropList::SetListTile, a, b); }
void TUIDropList::SetSelLineT(int a, int b) { ForwardTo(&IUIDropList::SetSelLineT, a, b); }
void TUIDropList::SetFLOffsetX(int v) { ForwardTo(&IUIDropList::SetFLOffsetX, v); }
void TUIDropList::SetFLOffsetW(int v) { ForwardTo(&IUIDropList::SetFLOffsetW, v); }
// SetMRTextOffset(1, 2, 30, 40) sends (1, 2, 30) as the X offset and (1, 2, 40) as the Y offset:
// the first two values are shared.
void TUIDropList::SetMRTextOffset(int a, int b, int c, int d) {
  ForwardTo(&IUIDropList::SetMRTextOffsetX, a, b, c);
  ForwardTo(&IUIDropList::SetMRTextOffsetY, a, b, d);
}

void TUIDropList::SetScrollAlways(bool v) { ForwardToBar(&I_ScrollBar_Adv::SetScrollAlways, v); }
void TUIDropList::SetScrollBack(const char* t) {
  ForwardToBar(&I_ScrollBar_Adv::SetScrollBack, MultiByteToWide(t).wide());
}
void TUIDropList::SetEndButtonSize(int v) { ForwardToBar(&I_ScrollBar_Adv::SetEndButtonSize, v); }
void TUIDropList::SetFixSize(int v) { ForwardToBar(&I_ScrollBar_Adv::SetFixSize, v); }
void TUIDropList::SetHeadTailSize(int a, int b) { ForwardToBar(&I_ScrollBar_Adv::SetHeadTailSize, a, b); }
void TUIDropList::SetScrollRes(const char* t) {
  ForwardToBar(&I_ScrollBar_Adv::SetScrollRes, MultiByteToWide(t).wide());
}
void TUIDropList::SetUpDownSize(int v) { ForwardToBar(&I_ScrollBar_Adv::SetUpDownSize, v); }

}  // namespace KOV_CLIENT
