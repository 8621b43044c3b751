/*
 * Creates the host's custom window and turns its plain callbacks and messages into virtual calls
 * on the client's window object. TUICustomDrawWnd::Create registers the object as the native
 * window's custom function, and BindHost fills a host's callback slots with Route instances. Those
 * callbacks carry no window pointer; they find the window again by asking the host object for its
 * custom function.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_custom_wnd.h"

#include <new>

#include "core/assert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

// The window behind a host object, through the custom function it was given.
TUICustomDrawWnd* WindowOf(IUICustomHost* host) {
  // dynamic_cast checks the object's real type, so a null or foreign custom function gives null
  // and Route drops the event.
  return host != nullptr ? dynamic_cast<TUICustomDrawWnd*>(host->GetCustomFunc()) : nullptr;
}

// The hook is a template argument, so each instance is a distinct plain function the host can
// store. The hook's parameters pick the overload: OnHostEventG takes one int and matches only the
// (host, int) version. Calling through the member pointer is still a virtual call, so a derived
// window's override runs.
template <void (TUICustomDrawWnd::*Hook)()>
void Route(IUICustomHost* host) {
  if (TUICustomDrawWnd* window = WindowOf(host)) (window->*Hook)();
}
template <void (TUICustomDrawWnd::*Hook)(int)>
void Route(IUICustomHost* host, int value) {
  if (TUICustomDrawWnd* window = WindowOf(host)) (window->*Hook)(value);
}
template <void (TUICustomDrawWnd::*Hook)(int, int)>
void Route(IUICustomHost* host, int a, int b) {
  if (TUICustomDrawWnd* window = WindowOf(host)) (window->*Hook)(a, b);
}

}  // namespace

TUICustomWnd::TUICustomWnd() { MakeWndData<CustomWndData>(); }

TUICustomWnd::~TUICustomWnd() { DeleteWndData(); }

int TUICustomWnd::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  return CreateHostWnd(8, GetWndData(), parent) != 0 ? -1 : 0;
}

int TUICustomWnd::CustomOpA(int v) { return ForwardTo(&IUICustomWnd::CustomOpA, v); }
int TUICustomWnd::CustomOpB(int v) { return ForwardTo(&IUICustomWnd::CustomOpB, v); }
int TUICustomWnd::CustomOpC(int v) { return ForwardTo(&IUICustomWnd::CustomOpC, v); }
int TUICustomWnd::CustomOpD(int v) { return ForwardTo(&IUICustomWnd::CustomOpD, v); }
int TUICustomWnd::CustomOpE(int v) { return ForwardTo(&IUICustomWnd::CustomOpE, v); }
void TUICustomWnd::SetCustomFunc(I_UI_CustomFunc* func, int flags) {
  ForwardTo(&IUICustomWnd::SetCustomFunc, func, flags);
}
int TUICustomWnd::CustomOpF(int v) { return ForwardTo(&IUICustomWnd::CustomOpF, v); }
int TUICustomWnd::CustomOpG(int v) { return ForwardTo(&IUICustomWnd::CustomOpG, v); }
int TUICustomWnd::CustomOpH(int v) { return ForwardTo(&IUICustomWnd::CustomOpH, v); }

int TUICustomDrawWnd::Create(IUIWnd* parent) {
  if (TUICustomWnd::Create(parent) != 0) return -1;
  // The function is set before it is enabled, and both steps need the native window, so they
  // follow a successful base Create.
  SetCustomFunc(this, 0);
  GetNativeWnd()->EnableCustomFunc(true);
  return 0;
}

void TUICustomDrawWnd::BindHost(IUICustomHost* host) {
  if (host == nullptr) return;
  host->SetCallbackA(&Route<&TUICustomDrawWnd::OnHostEventA>);
  host->SetCallbackB(&Route<&TUICustomDrawWnd::OnHostEventC>);
  host->SetCallbackC(&Route<&TUICustomDrawWnd::OnHostEventB>);
  host->SetCallbackD(&Route<&TUICustomDrawWnd::OnHostEventD>);
  host->SetCallbackE(&Route<&TUICustomDrawWnd::OnHostEventE>);
  host->SetCallbackF(&Route<&TUICustomDrawWnd::OnHostEventF>);
  host->SetCallbackG(&Route<&TUICustomDrawWnd::OnHostEventG>);
  host->SetCallbackH(&Route<&TUICustomDrawWnd::OnHostEventH>);
}

bool TUICustomDrawWnd::HandleMessage(const UIHostMessage* message) {
  if (message == nullptr) return false;
  // Code 205 goes to OnMessageC, while 207 has no case and gives false, the same answer as a hook
  // that is not overridden.
  switch (message->words[2]) {
    case kMessageI: return OnMessageI(message);
    case kMessageA: return OnMessageA(message);
    case kMessageB: return OnMessageB(message);
    case kMessageC: return OnMessageC(message);
    case kMessageD: return OnMessageD(message);
    case kMessageE: return OnMessageE(message);
    case kMessageF: return OnMessageF(message);
    case kMessageG: return OnMessageG(message);
    case kMessageH: return OnMessageH(message);
    default: return false;
  }
}

void TUICustomDrawWnd::NotifyMouseLeave() { EmitSignal(wnd_signal::kMouseLeave, GetInstanceID()); }

}  // namespace KOV_CLIENT
