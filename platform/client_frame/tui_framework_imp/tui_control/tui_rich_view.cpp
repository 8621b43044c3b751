/*
 * Feeds text to a native rich view and turns that view's callbacks into window signals. Create
 * builds the window, caches the view in m_richView and registers the callbacks; the later
 * operations go through that cached pointer, so they need Create first. Text goes in through
 * Append, which widens it and settles whether it is read as markup. Events come back the other
 * way: wide texts are narrowed and emitted with the window's instance id.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_rich_view.h"

#include <new>
#include <string>

#include "core/log/log.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_text.h"

namespace KOV_CLIENT {

// Works byte by byte, putting an extra '$' before each one found: "a$5" becomes "a$$5". A null
// text gives an empty string.
std::string g_EscapeRichText(const char* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) {
    if (*text == '$') out += '$';
    out += *text;
  }
  return out;
}

TUIRichView::TUIRichView() { MakeWndData<WndData>(); }

TUIRichView::~TUIRichView() { DeleteWndData(); }

int TUIRichView::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) {
    // The cached view is refreshed even on this failing path, so the forwarding methods can work
    // with a native window that was made elsewhere.
    m_richView = NativeAs<I_UIRichView>();
    return -1;
  }
  if (CreateHostWnd(27, GetWndData(), parent) != 0) return -1;
  m_richView = NativeAs<I_UIRichView>();
  // A window without this interface still counts as created: Create answers 0, but no callback is
  // registered and m_richView stays null.
  if (m_richView != nullptr) {
    m_richView->SetCallbackLinkA(&HostCallback<&TUIRichView::OnLinkA>::Call);
    m_richView->SetCallbackLinkClick(&HostCallback<&TUIRichView::OnLinkClick>::Call);
    m_richView->SetCallbackLinkB(&HostCallback<&TUIRichView::OnLinkB>::Call);
    m_richView->SetCallbackValue(&HostCallback<&TUIRichView::OnValue>::Call);
    m_richView->SetCallbackLinkOver(&HostCallback<&TUIRichView::OnLinkOver>::Call);
    m_richView->SetCallbackText(&HostCallback<&TUIRichView::OnText>::Call);
  }
  return 0;
}

int TUIRichView::RichOpB(int v) { return ForwardOn(m_richView, &I_UIRichView::RichOpB, v); }

void TUIRichView::Append(const char* text, bool ask_script, bool script) {
  if (m_richView == nullptr) return;
  // The converter is a named local because w may point into its buffer, which has to live until
  // AppendText returns.
  MultiByteToWide wide(text);
  // A conversion that yields no text becomes an empty string, so the native view is never given a
  // null pointer here.
  const wchar_t* w = wide.wide() != nullptr ? wide.wide() : L"";
  // The host is asked only when ask_script is set, and its answer then replaces the script
  // argument; otherwise script decides alone.
  m_richView->AppendText(w, ask_script ? m_richView->IsScript(w) : script);
}

void TUIRichView::AppendText(const char* text) { Append(text, true, false); }

// With force the call is Append(text, false, true), so markup is certain. Without it the host is
// asked, and the result is the same as AppendText.
void TUIRichView::AppendTextEx(const char* text, bool, bool force) { Append(text, !force, true); }

void TUIRichView::AppendPlainText(const char* text) { Append(text, false, false); }

void TUIRichView::SetCutString(const char* text) {
  // The temporary converter lives until the end of this full expression, so the wide pointer stays
  // valid during the call but not after it.
  ForwardOn(m_richView, &I_UIRichView::SetCutString, MultiByteToWide(text).wide());
}

void TUIRichView::BindScrollBar(TUIScrollBar_Adv* bar, int value) {
  // A null bar, a bar without a native window and a native window of another type all end as a
  // null pointer here, so one test below covers them.
  auto* native = bar != nullptr ? dynamic_cast<I_ScrollBar_Adv*>(bar->GetNativeWnd()) : nullptr;
  if (native != nullptr && m_richView != nullptr) m_richView->BindScrollBar(native, value);
}

void TUIRichView::RichOpA(int a, int b) { ForwardOn(m_richView, &I_UIRichView::RichOpA, a, b); }

void TUIRichView::RichOpC() { ForwardOn(m_richView, &I_UIRichView::RichOpC); }

void TUIRichView::Clear() { ForwardOn(m_richView, &I_UIRichView::Clear); }

void TUIRichView::SetSingleLineMode(bool v) { ForwardOn(m_richView, &I_UIRichView::SetSingleLineMode, v); }
void TUIRichView::SetMaxLine(int v) { ForwardOn(m_richView, &I_UIRichView::SetMaxLine, v); }
void TUIRichView::SetScriptCut(bool v) { ForwardOn(m_richView, &I_UIRichView::SetScriptCut, v); }
void TUIRichView::SetAlignToTop(bool v) { ForwardOn(m_richView, &I_UIRichView::SetAlignToTop, v); }
void TUIRichView::SetMRLineHeight(int w, int h, int v) {
  ForwardOn(m_richView, &I_UIRichView::SetMRLineHeight, w, h, v);
}
void TUIRichView::SetZoomByAxisY(bool v) { ForwardOn(m_richView, &I_UIRichView::SetZoomByAxisY, v); }
void TUIRichView::SetZoomByWndRes(bool v) { ForwardOn(m_richView, &I_UIRichView::SetZoomByWndRes, v); }
void TUIRichView::SetAutoSize(bool v) { ForwardOn(m_richView, &I_UIRichView::SetAutoSize, v); }
void TUIRichView::SetFirstLineIndex(int v) { ForwardOn(m_richView, &I_UIRichView::SetFirstLineIndex, v); }
void TUIRichView::SetMaxDisplayLine(int v) { ForwardOn(m_richView, &I_UIRichView::SetMaxDisplayLine, v); }

void TUIRichView::EmitTexts(int signal, const wchar_t* a, const wchar_t* b) {
  EmitSignal(signal, GetInstanceID(), g_NarrowText(a), g_NarrowText(b));
}

void TUIRichView::OnLinkA(const wchar_t* a, const wchar_t* b) { EmitTexts(wnd_signal::kRichLinkA, a, b); }
void TUIRichView::OnLinkClick(const wchar_t* a, const wchar_t* b) { EmitTexts(wnd_signal::kRichLinkClick, a, b); }
void TUIRichView::OnLinkB(const wchar_t* a, const wchar_t* b) { EmitTexts(wnd_signal::kRichLinkB, a, b); }

void TUIRichView::OnLinkOver(const wchar_t* a, const wchar_t* b) {
  g_Log<LogCat::SystemLog, LogLevel::info>("----------------MouseOverLink");
  EmitTexts(wnd_signal::kRichLinkOver, a, b);
}

void TUIRichView::OnValue(int value) { EmitSignal(wnd_signal::kRichValue, GetInstanceID(), value); }

void TUIRichView::OnText(const wchar_t* text) {
  if (text == nullptr) return;
  EmitSignal(wnd_signal::kRichText, GetInstanceID(), g_NarrowText(text));
}

}  // namespace KOV_CLIENT
