/*
 * Connects a native check box to the toolkit: three callbacks travel in the window data, a fourth
 * is set on the created object, and each event ends in a signal carrying the window's instance ID.
 * The checked state is not cached here but asked of the native box each time. Most setters forward
 * to that box, while SetDataFlag and SetDataValue write to the window data that Create hands over.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_check_box.h"

#include <new>

#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {

TUICheckBox::TUICheckBox() {
  MakeWndData<CheckBoxData>();
  // The resource ID is set only if the record was made.
  if (GetWndData() != nullptr) SetDataResourceID("star_ui_NewChk");
}

TUICheckBox::~TUICheckBox() { DeleteWndData(); }

int TUICheckBox::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) return -1;
  if (auto* data = WndDataAs<CheckBoxData>()) {
    data->callback_a = &HostCallback<&TUICheckBox::OnCheckEventA>::Call;
    data->callback_b = &HostCallback<&TUICheckBox::OnCheckEventB>::Call;
    data->callback_c = &HostCallback<&TUICheckBox::OnCheckEventC>::Call;
  }
  // The result is held rather than tested at once, so the observer is told of the box even on
  // failure, and the caller still gets the code.
  const int rc = CreateHostWnd(5, GetWndData(), parent);
  // The fourth callback is a field of the concrete CUICheckBox, so it is set after creation and
  // skipped when the native object is of another type.
  if (auto* object = NativeAs<CUICheckBox>())
    object->m_eventCallback = &HostCallback<&TUICheckBox::OnCheckEventD>::Call;
  if (IUIWidgetObserver* observer = Observer()) observer->RegisterWidget(this, "TUICheckBox");
  return rc;
}

int TUICheckBox::CheckOpA(int value) { return ForwardTo(&IUICheckBox::CheckOpA, value); }

int TUICheckBox::CheckOpB(int value) { return ForwardTo(&IUICheckBox::CheckOpB, value); }

bool TUICheckBox::IsChecked() {
  auto* box = NativeAs<IUICheckBox>();
  return box != nullptr && box->IsChecked();
}

void TUICheckBox::SetChecked(bool checked) { ForwardTo(&IUICheckBox::SetChecked, checked); }

void TUICheckBox::SetEnable(bool enable) { ForwardTo(enable ? &IUICheckBox::Enable : &IUICheckBox::Disable); }
void TUICheckBox::SetCheck(bool checked) { ForwardTo(&IUICheckBox::SetCheck, checked); }
void TUICheckBox::SetAlignOffset(int offset) { ForwardTo(&IUICheckBox::SetAlignOffset, offset); }
void TUICheckBox::SetAlignOffsetY(int offset) { ForwardTo(&IUICheckBox::SetAlignOffsetY, offset); }
void TUICheckBox::SetTextAlign(int align) { ForwardTo(&IUICheckBox::SetTextAlign, align); }
void TUICheckBox::SetMode(int mode) { ForwardTo(&IUICheckBox::SetMode, mode); }
// Both calls share a and b as the screen size: (1024, 768, 5, -3) gives X offset 5 and Y offset
// -3.
void TUICheckBox::SetMRTextOffset(int a, int b, int c, int d) {
  ForwardTo(&IUICheckBox::SetMRTextOffsetX, a, b, c);
  ForwardTo(&IUICheckBox::SetMRTextOffsetY, a, b, d);
}

void TUICheckBox::SetDataFlag(bool flag) {
  if (auto* data = WndDataAs<CheckBoxData>()) data->flag = flag ? 1 : 0;
}

// Writes the record and not the native box, so it has to come before Create to count at creation.
void TUICheckBox::SetDataValue(int value) {
  if (auto* data = WndDataAs<CheckBoxData>()) data->values[1] = value;
}

void TUICheckBox::OnCheckChanged() {
  if (IUIWidgetObserver* observer = Observer()) observer->OnCheckChanged(this, IsChecked());
}

// The observer hears of the change before the signal goes out. The state is read afresh for the
// signal, so it reflects anything the observer changed meanwhile.
void TUICheckBox::OnCheckEventA() {
  OnCheckChanged();
  EmitSignal(wnd_signal::kCheckEventA, GetInstanceID(), IsChecked());
}

void TUICheckBox::OnCheckEventB(int a, int b) { EmitSignal(wnd_signal::kCheckEventB, GetInstanceID(), a, b); }
void TUICheckBox::OnCheckEventC() { EmitSignal(wnd_signal::kCheckEventC, GetInstanceID()); }
void TUICheckBox::OnCheckEventD() { EmitSignal(wnd_signal::kCheckEventD, GetInstanceID()); }

}  // namespace KOV_CLIENT
