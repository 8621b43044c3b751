/*
 * Hosts a native multi-line editor and passes its activity on. Create hooks eight callbacks: six
 * plain events become signals with the widget's instance ID, and two text events add the narrowed
 * text. Focus changes are also reported to the cloud gate, and one edit event hands the full text
 * to the widget observer. The layout setters pass their values straight to the native editor and
 * keep no copy here.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_multi_editor.h"

#include <new>
#include <string>

#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/cloud_gate/cloud_gate.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_text.h"

namespace KOV_CLIENT {

TUIMultiEditor::TUIMultiEditor() { MakeWndData<WndData>(); }

TUIMultiEditor::~TUIMultiEditor() { DeleteWndData(); }

int TUIMultiEditor::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) return -1;
  const int rc = CreateHostWnd(25, GetWndData(), parent);
  // The host's own failure code goes back to the caller, and neither callbacks nor observer
  // registration take place.
  if (rc != 0) return rc;
  if (auto* editor = NativeAs<I_UIMLEditor>()) {
    editor->SetEventCallbackF(&HostCallback<&TUIMultiEditor::OnEditEventF>::Call);
    editor->SetEventCallbackB(&HostCallback<&TUIMultiEditor::OnEditEventB>::Call);
    editor->SetEventCallbackA(&HostCallback<&TUIMultiEditor::OnEditEventA>::Call);
    editor->SetEventCallbackC(&HostCallback<&TUIMultiEditor::OnEditEventC>::Call);
    editor->SetEventCallbackE(&HostCallback<&TUIMultiEditor::OnEditEventE>::Call);
    editor->SetEventCallbackD(&HostCallback<&TUIMultiEditor::OnEditEventD>::Call);
    editor->SetTextCallbackA(&HostCallback<&TUIMultiEditor::OnTextA>::Call);
    editor->SetTextCallbackB(&HostCallback<&TUIMultiEditor::OnTextB>::Call);
  }
  // Registration comes last, when the native window exists and its callbacks are hooked.
  if (IUIWidgetObserver* observer = Observer()) observer->RegisterWidget(this, "MultiEditor");
  return 0;
}

void TUIMultiEditor::OnSetFocus() {
  // The bridge is told before the base handler runs, so it already knows of the focus when
  // anything the base sets off happens.
  g_CloudGateSendData(kCloudCmdInputFocused);
  TUIWnd::OnSetFocus();
}

void TUIMultiEditor::OnKillFocus() {
  g_CloudGateSendData(kCloudCmdInputUnfocused);
  TUIWnd::OnKillFocus();
}

// This is the one event handler here that is virtual: a derived editor can override it and be
// reached through the callback, whereas a same-named method for the other events would merely hide
// them.
void TUIMultiEditor::OnEditEventC() { EmitSignal(wnd_signal::kEditorEventC, GetInstanceID()); }

void TUIMultiEditor::OnEditEventF() {
  // The observer gets a pointer into the string GetText returned, good for this call; it must copy
  // the text to keep it. The signal after it carries only the ID, so listeners read the text from
  // the widget.
  if (IUIWidgetObserver* observer = Observer()) observer->OnEditText(this, GetText().c_str());
  EmitSignal(wnd_signal::kEditorEventF, GetInstanceID());
}

void TUIMultiEditor::OnEditEventA() { EmitSignal(wnd_signal::kEditorEventA, GetInstanceID()); }
void TUIMultiEditor::OnEditEventB() { EmitSignal(wnd_signal::kEditorEventB, GetInstanceID()); }
void TUIMultiEditor::OnEditEventD() { EmitSignal(wnd_signal::kEditorEventD, GetInstanceID()); }
void TUIMultiEditor::OnEditEventE() { EmitSignal(wnd_signal::kEditorEventE, GetInstanceID()); }

void TUIMultiEditor::OnTextA(const wchar_t* text) {
  // Checked before the conversion, so a null text is dropped, while an empty one is still emitted.
  if (text == nullptr) return;
  EmitSignal(wnd_signal::kEditorTextA, GetInstanceID(), g_NarrowText(text));
}

void TUIMultiEditor::OnTextB(const wchar_t* text) {
  if (text == nullptr) return;
  EmitSignal(wnd_signal::kEditorTextB, GetInstanceID(), g_NarrowText(text));
}

void TUIMultiEditor::SetMaxInputLen(int v) { ForwardTo(&I_UIMLEditor::SetMaxInputLen, v); }
void TUIMultiEditor::SetMaxLine(int v) { ForwardTo(&I_UIMLEditor::SetMaxLine, v); }
void TUIMultiEditor::SetSingleLineMode(bool v) { ForwardTo(&I_UIMLEditor::SetSingleLineMode, v); }
void TUIMultiEditor::SetCursorResource(const char* t) {
  // The wide text belongs to a temporary that lasts until this call returns.
  ForwardTo(&I_UIMLEditor::SetCursorResource, MultiByteToWide(t).wide());
}
void TUIMultiEditor::SetMarginLeft(int v) { ForwardTo(&I_UIMLEditor::SetMarginLeft, v); }
void TUIMultiEditor::SetMarginRight(int v) { ForwardTo(&I_UIMLEditor::SetMarginRight, v); }
void TUIMultiEditor::SetMarginTop(int v) { ForwardTo(&I_UIMLEditor::SetMarginTop, v); }
void TUIMultiEditor::SetCursorHeight(int v) { ForwardTo(&I_UIMLEditor::SetCursorHeight, v); }
// The screen size travels with the value; no choice by resolution is made here. The same holds for
// the other MR setters.
void TUIMultiEditor::SetMRCursorHeight(int w, int h, int v) { ForwardTo(&I_UIMLEditor::SetMRCursorHeight, w, h, v); }
void TUIMultiEditor::SetSpaceBetweenLine(int v) { ForwardTo(&I_UIMLEditor::SetSpaceBetweenLine, v); }
void TUIMultiEditor::SetMRSpaceBetweenLine(int w, int h, int v) {
  ForwardTo(&I_UIMLEditor::SetMRSpaceBetweenLine, w, h, v);
}
void TUIMultiEditor::SetSpaceToBottom(int v) { ForwardTo(&I_UIMLEditor::SetSpaceToBottom, v); }
void TUIMultiEditor::SetMRSpaceToBottom(int w, int h, int v) { ForwardTo(&I_UIMLEditor::SetMRSpaceToBottom, w, h, v); }

void TUIMultiEditor::BindScrollBar(TUIScrollBar_Adv* bar) {
  // A null bar, a bar not yet created and a native window of another kind all end as null. The
  // editor is then not called, so passing null does not undo an earlier binding.
  auto* native = bar != nullptr ? dynamic_cast<I_ScrollBar_Adv*>(bar->GetNativeWnd()) : nullptr;
  if (native != nullptr) ForwardTo(&I_UIMLEditor::BindScrollBar, native);
}

}  // namespace KOV_CLIENT
