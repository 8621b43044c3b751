/*
 * Wraps the host's single-line edit box and spreads its events over three outlets: the widget
 * observer, the window signals and the cloud gate. Create wires the record's callback before the
 * native box exists and the others after it. SetInputType feeds m_inputType, the one piece of
 * state this class adds, and OnTextChanged consults it to decide what text the observer receives.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_edit_box.h"

#include <new>

#include "core/assert.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/cloud_gate/cloud_gate.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_text.h"

namespace KOV_CLIENT {

TUIEditBox::TUIEditBox() {
  MakeWndData<EditBoxData>();
  auto* data = WndDataAs<EditBoxData>();
  if (data == nullptr) return;
  SetDataResourceID("star_chatLine");
  data->value_d = 2;
  data->size_pair[0] = 5;
  data->size_pair[1] = 5;
  data->edit_parameter = 120;
}

TUIEditBox::~TUIEditBox() { DeleteWndData(); }

int TUIEditBox::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  // Unlike the three callbacks below, this one travels in the record, so it must be filled in
  // before CreateHostWnd receives it.
  if (auto* data = WndDataAs<EditBoxData>()) data->edit_callback = &HostCallback<&TUIEditBox::OnEditEvent>::Call;
  if (CreateHostWnd(2, GetWndData(), parent) != 0) return -1;
  if (IUIWidgetObserver* observer = Observer()) observer->RegisterWidget(this, "TUIEditBox");
  if (auto* box = NativeAs<IUIEditBox>()) {
    box->SetTextChangeCallback(&HostCallback<&TUIEditBox::OnTextChanged>::Call);
    box->SetEditCallbackA(&HostCallback<&TUIEditBox::OnEditEventA>::Call);
    box->SetEditCallbackB(&HostCallback<&TUIEditBox::OnEditEventB>::Call);
  }
  // Comes last, so that the native callbacks are already in place for anything this call sets off.
  ForwardTo(&IUIEditBox::PrepareInput);
  return 0;
}

void TUIEditBox::OnSetFocus() {
  g_CloudGateSendData(kCloudCmdInputFocused);
  EmitSignal(wnd_signal::kEditSetFocus, GetInstanceID());
}

void TUIEditBox::OnKillFocus() {
  g_CloudGateSendData(kCloudCmdInputUnfocused);
  TUIWnd::OnKillFocus();
}

int TUIEditBox::EditOpA(int v) { return ForwardTo(&IUIEditBox::EditOpA, v); }
int TUIEditBox::EditOpB(int v) { return ForwardTo(&IUIEditBox::EditOpB, v); }
int TUIEditBox::EditOpC(int v) { return ForwardTo(&IUIEditBox::EditOpC, v); }
int TUIEditBox::EditOpD(int v) { return ForwardTo(&IUIEditBox::EditOpD, v); }

void TUIEditBox::OnEditEvent() {
  if (IUIWidgetObserver* observer = Observer()) observer->OnEditEvent(this);
  EmitSignal(wnd_signal::kEditEvent, GetInstanceID());
}

void TUIEditBox::OnTextChanged() {
  if (IUIWidgetObserver* observer = Observer()) {
    // The observer follows edits, never a secret.
    const std::string text = IsPassword() ? std::string() : GetText();
    // The pointer belongs to the local string, so the observer can use it only during this call.
    observer->OnEditText(this, text.c_str());
  }
  // The signal carries no text, only the instance number, and goes out for password boxes too.
  EmitSignal(wnd_signal::kEditTextChanged, GetInstanceID());
}

void TUIEditBox::OnEditEventA() { EmitSignal(wnd_signal::kEditEventA, GetInstanceID()); }
void TUIEditBox::OnEditEventB() { EmitSignal(wnd_signal::kEditEventB, GetInstanceID()); }

std::string TUIEditBox::GetText() {
  auto* box = NativeAs<IUIEditBox>();
  return box != nullptr ? g_NarrowText(box->GetText()) : std::string();
}

void TUIEditBox::SetText(const char* t) { ForwardTo(&IUIEditBox::SetText, MultiByteToWide(t).wide()); }
void TUIEditBox::SetHelpText(const char* t) { ForwardTo(&IUIEditBox::SetHelpText, MultiByteToWide(t).wide()); }
void TUIEditBox::SetMaxInputLen(int v) { ForwardTo(&IUIEditBox::SetMaxInputLen, v); }
void TUIEditBox::SetTextStartX(int v) { ForwardTo(&IUIEditBox::SetTextStartX, v); }
void TUIEditBox::SetCursorResource(const char* t) { ForwardTo(&IUIEditBox::SetCursorResource, t); }
void TUIEditBox::SetInputType(int type) {
  // Stored even when there is no native box, and before the forward, so that a text change
  // reported during it is already judged by the new type. The member starts at 0 and earlier
  // changes are judged by that, so a password type has to be set before any text.
  m_inputType = type;
  ForwardTo(&IUIEditBox::SetInputType, type);
}
void TUIEditBox::SetCaretWidth(int v) { ForwardTo(&IUIEditBox::SetCaretWidth, v); }
void TUIEditBox::SetCaretHeight(int v) { ForwardTo(&IUIEditBox::SetCaretHeight, v); }
// For (5, 6, 10, 20) the native box gets X offset (5, 6, 10), then Y offset (5, 6, 20).
void TUIEditBox::SetMRTextOffset(int a, int b, int c, int d) {
  ForwardTo(&IUIEditBox::SetMRTextOffsetX, a, b, c);
  ForwardTo(&IUIEditBox::SetMRTextOffsetY, a, b, d);
}

}  // namespace KOV_CLIENT
