#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"

#include <tuple>

#include "core/reflection/register.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_complex.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_layout_keys.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_reflected_classes.h"

namespace KOV_CLIENT {
namespace {

// The methods of W's keys, in order.
template <class W, class Record>
void AddKeyMethods(Record& record) {
  std::apply([&record](const auto&... keys) { (record.Method(keys.name, keys.operation), ...); },
             layout_key::kKeysOf<W>);
}

// Class T under its reflected base Base (which is not always its own base)
// with the methods of its keys, then its creator.
template <class T, class Base>
void RegisterWidget(const char* name) {
  oxa::reflection::Record<T, Base> record(name);
  AddKeyMethods<T>(record);
  record.Creator(&NewWidgetInstance<T>);
}

}  // namespace

void InitTUIWidgetReflection() {
  {
    // The window base: no reflected base (its casts answer null) and no
    // creator.
    oxa::reflection::Record<TUIWnd> record("TUIWnd");
    record.Method("GetParentTUI", &TUIWnd::GetParent);
    AddKeyMethods<TUIWnd>(record);
  }
  // Windows, frame windows and dialogs derive from the resource window,
  // which is not reflected; dialogs name the window base too.
  RegisterWidget<TUIWindow, TUIWnd>("TUIWindow");
  RegisterWidget<TUIDialog, TUIWnd>("TUIDialog");
  RegisterWidget<TUIFrameWnd, TUIWnd>("TUIFrameWnd");
  RegisterWidget<TUIStaticText, TUIWnd>("TUIStaticText");
  RegisterWidget<TUIButton, TUIWnd>("TUIButton");
  RegisterWidget<TUISlider, TUIWnd>("TUISlider");
  RegisterWidget<TUIScrollBar_Adv, TUIWnd>("TUIScrollBar_Adv");
  RegisterWidget<TUIProgressBar, TUIWnd>("TUIProgressBar");
  RegisterWidget<TUINumberText, TUIStaticText>("TUINumberText");
  RegisterWidget<TUIMenu, TUIWnd>("TUIMenu");
  RegisterWidget<TUIImageText, TUIWnd>("TUIImageText");
  RegisterWidget<TUIImage, TUIWnd>("TUIImage");
  RegisterWidget<TUIDropList, TUIWnd>("TUIDropList");
  RegisterWidget<TUIRichView, TUIWnd>("TUIRichView");
  RegisterWidget<TUIMultiEditor, TUIWnd>("TUIMultiEditor");
  RegisterWidget<TUIGroupContainer, TUIWindow>("TUIGroupContainer");
  RegisterWidget<TUIContainerDD, TUIGroupContainer>("TUIContainerDD");
  RegisterWidget<TUIScrollBarContainerDD, TUIContainerDD>("TUIScrollBarContainerDD");
  // A tab container is a window, yet names the window base.
  RegisterWidget<TUITabContainer, TUIWnd>("TUITabContainer");
  RegisterWidget<TUICheckBox, TUIWnd>("TUICheckBox");
  RegisterWidget<TUITabBox, TUICheckBox>("TUITabBox");
  RegisterWidget<TUINavigationContainerDD, TUIContainerDD>("TUINavigationContainerDD");
  RegisterWidget<TUIScrollBar_Adv_H, TUIWnd>("TUIScrollBar_Adv_H");
  RegisterWidget<TUIEditBox, TUIWnd>("TUIEditBox");
  RegisterWidget<TUIComplex, TUIWindow>("TUIComplex");
  RegisterWidget<TUINumberRes, TUIWnd>("TUINumberRes");
  RegisterWidget<TUIEffectRes, TUIWnd>("TUIEffectRes");
  RegisterWidget<TUIEffectNumberRes, TUIWnd>("TUIEffectNumberRes");
  RegisterWidget<TUIScrollBarAni, TUIScrollBar_Adv>("TUIScrollBarAni");
}

}  // namespace KOV_CLIENT
