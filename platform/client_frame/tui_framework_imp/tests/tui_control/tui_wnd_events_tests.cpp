// Native events and widget callbacks through the kit: every route, its
// signal and payload byte for byte, and the observer's call before it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_check_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_custom_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_drop_list.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_edit_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_menu.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_multi_editor.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_rich_view.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv_h.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_slider.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using headless_host::NativeWindow;
using kit_test::Bytes;
using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::TUIWnd;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// Picks the class a route runs on. A new enumerator needs its own case in Make, because the
// fallback there is nullptr and the route test calls CreateChild on the result straight away.
enum class Widget {
  kPlain,
  kImage,
  kButton,
  kCheckBox,
  kDropList,
  kScrollBar,
  kScrollBarH,
  kSlider,
  kEditBox,
  kMultiEditor,
  kRichView,
  kImageText,
  kMenu,
  kCustomDraw
};

// Gives a freshly constructed object that has not been created in the host yet: the caller must
// run CreateChild before Native can give it a host window. The concrete type is lost in the return
// value, so a route that calls a member of the derived class casts back, which holds only while
// its widget field names that class.
std::unique_ptr<TUIWnd> Make(Widget widget) {
  switch (widget) {
    case Widget::kPlain: return std::make_unique<PlainWnd>();
    case Widget::kImage: return std::make_unique<KOV_CLIENT::TUIImage>();
    case Widget::kButton: return std::make_unique<KOV_CLIENT::TUIButton>();
    case Widget::kCheckBox: return std::make_unique<KOV_CLIENT::TUICheckBox>();
    case Widget::kDropList: return std::make_unique<KOV_CLIENT::TUIDropList>();
    case Widget::kScrollBar: return std::make_unique<KOV_CLIENT::TUIScrollBar_Adv>();
    case Widget::kScrollBarH: return std::make_unique<KOV_CLIENT::TUIScrollBar_Adv_H>();
    case Widget::kSlider: return std::make_unique<KOV_CLIENT::TUISlider>();
    case Widget::kEditBox: return std::make_unique<KOV_CLIENT::TUIEditBox>();
    case Widget::kMultiEditor: return std::make_unique<KOV_CLIENT::TUIMultiEditor>();
    case Widget::kRichView: return std::make_unique<KOV_CLIENT::TUIRichView>();
    case Widget::kImageText: return std::make_unique<KOV_CLIENT::TUIImageText>();
    case Widget::kMenu: return std::make_unique<KOV_CLIENT::TUIMenu>();
    case Widget::kCustomDraw: return std::make_unique<KOV_CLIENT::TUICustomDrawWnd>();
  }
  // Reached only by a value without a case; it keeps the function returning on every path.
  return nullptr;
}

// One row of the route table: which widget to build, how to raise the event, and what must come
// out. The expected payload is a function and not a value because the instance number in it exists
// only once the test has built the widget.
struct Route {
  const char* name;
  Widget widget;
  // Drives the event, through the native window or (for events no callback
  // of the host reaches) the window itself; false when the route is missing.
  std::function<bool(NativeWindow&, TUIWnd&)> fire;
  // Watched on the widget before fire runs; the route must emit it exactly once.
  int signal;
  // Builds the payload from the window's instance number.
  std::function<std::vector<std::uint8_t>(int)> payload;
  const char* observer;  // the observer's call before the signal, or null
  // Read only when observer is set, so both are null together. An empty string is different from
  // null: it means the observer is called, but with no values, as for OnButtonClick.
  const char* observer_values;
};

// Built once, at the first call, and shared by both passes of the test. That works because the
// lambdas capture nothing and change only the widget they are given. Several use the comma
// operator to prepare something and then return the result of the last operand: the mouse rows
// call RegisterHostCallbacks before firing, and the slider row makes the host answer 250 to
// GetValue, which must arrive as 2.5f. Payloads may hold more than the callback passed: the
// horizontal scroll fires with 40 alone and expects 6 and 40 after the instance number.
const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {"focus gained", Widget::kPlain, [](NativeWindow& n, TUIWnd&) { return n.Fire("Table3"); }, wnd_signal::kSetFocus,
       [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"focus lost", Widget::kPlain, [](NativeWindow& n, TUIWnd&) { return n.Fire("Table4"); }, wnd_signal::kKillFocus,
       [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"event C", Widget::kPlain, [](NativeWindow& n, TUIWnd&) { return n.Fire("Table7"); }, wnd_signal::kEventC,
       [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"event I", Widget::kPlain, [](NativeWindow& n, TUIWnd&) { return n.Fire("Table8"); }, wnd_signal::kEventI,
       [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"event D", Widget::kPlain, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEventDCallback"); },
       wnd_signal::kEventD, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"mouse enter", Widget::kPlain,
       [](NativeWindow& n, TUIWnd& w) { return w.RegisterHostCallbacks(), n.Fire("SetMouseEnterCallback"); },
       wnd_signal::kMouseEnter, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"mouse leave", Widget::kPlain,
       [](NativeWindow& n, TUIWnd& w) { return w.RegisterHostCallbacks(), n.Fire("SetMouseLeaveCallback"); },
       wnd_signal::kMouseLeave, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"event J", Widget::kPlain,
       [](NativeWindow& n, TUIWnd& w) { return w.RegisterHostCallbacks(), n.Fire("SetEventJCallback"); },
       wnd_signal::kEventJ, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"event E", Widget::kPlain, [](NativeWindow&, TUIWnd& w) { return w.OnNativeEventE(), true; },
       wnd_signal::kEventE, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"event F", Widget::kPlain, [](NativeWindow&, TUIWnd& w) { return w.OnNativeEventF(3, -4), true; },
       wnd_signal::kEventF, [](int id) { return Bytes(id, 3, -4); }, nullptr, nullptr},
      {"event G", Widget::kPlain, [](NativeWindow&, TUIWnd& w) { return w.OnNativeEventG(5, 6), true; },
       wnd_signal::kEventG, [](int id) { return Bytes(id, 5, 6); }, nullptr, nullptr},
      {"event H", Widget::kPlain, [](NativeWindow&, TUIWnd& w) { return w.OnNativeEventH(7, 8), true; },
       wnd_signal::kEventH, [](int id) { return Bytes(id, 7, 8); }, nullptr, nullptr},
      {"image A", Widget::kImage, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEventCallbackA"); },
       wnd_signal::kImageEventA, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"image B", Widget::kImage, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEventCallbackB"); },
       wnd_signal::kImageEventB, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"image C", Widget::kImage, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEventCallbackC"); },
       wnd_signal::kImageEventC, [](int id) { return Bytes(id); }, "OnImageEvent", ""},
      {"image D", Widget::kImage,
       [](NativeWindow&, TUIWnd& w) { return static_cast<KOV_CLIENT::TUIImage&>(w).OnImageEventD(), true; },
       wnd_signal::kImageEventD, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"button click", Widget::kButton, [](NativeWindow& n, TUIWnd&) { return n.Fire("ButtonData.click_callback"); },
       wnd_signal::kButtonClick, [](int id) { return Bytes(id); }, "OnButtonClick", ""},
      {"button second", Widget::kButton,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("ButtonData.second_callback", 9, 10); }, wnd_signal::kButtonEventA,
       [](int id) { return Bytes(id, 9, 10); }, nullptr, nullptr},
      {"button event", Widget::kButton, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetButtonEventCallback", 11); },
       wnd_signal::kButtonEvent, [](int id) { return Bytes(id, 11); }, nullptr, nullptr},
      {"check A unchecked", Widget::kCheckBox,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("CheckBoxData.callback_a"); }, wnd_signal::kCheckEventA,
       [](int id) { return Bytes(id, false); }, "OnCheckChanged", "0"},
      {"check A checked", Widget::kCheckBox,
       [](NativeWindow& n, TUIWnd&) {
         // The callback has no argument for the state, so the native box must be checked before it
         // fires. The row above fires the same callback on a fresh box and expects false and "0".
         dynamic_cast<KOV_CLIENT::IUICheckBox&>(n).SetChecked(true);
         return n.Fire("CheckBoxData.callback_a");
       },
       wnd_signal::kCheckEventA, [](int id) { return Bytes(id, true); }, "OnCheckChanged", "1"},
      {"check B", Widget::kCheckBox, [](NativeWindow& n, TUIWnd&) { return n.Fire("CheckBoxData.callback_b", 1, 2); },
       wnd_signal::kCheckEventB, [](int id) { return Bytes(id, 1, 2); }, nullptr, nullptr},
      {"check C", Widget::kCheckBox, [](NativeWindow& n, TUIWnd&) { return n.Fire("CheckBoxData.callback_c"); },
       wnd_signal::kCheckEventC, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"check D", Widget::kCheckBox, [](NativeWindow& n, TUIWnd&) { return n.Fire("CUICheckBox.m_eventCallback"); },
       wnd_signal::kCheckEventD, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"drop list select", Widget::kDropList, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetSelectCallback", 3); },
       wnd_signal::kDropListSelect, [](int id) { return Bytes(id, 3); }, "OnDropListSelect", "3"},
      {"drop list shown", Widget::kDropList,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("SetListShowCallback", true); }, wnd_signal::kDropListShow,
       [](int) { return Bytes(true); }, nullptr, nullptr},
      {"drop list closed", Widget::kDropList,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("SetListShowCallback", false); }, wnd_signal::kDropListShow,
       [](int) { return Bytes(false); }, nullptr, nullptr},
      {"drop list event", Widget::kDropList, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetListEventCallback"); },
       wnd_signal::kDropListEvent, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"drop list text", Widget::kDropList, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetTextChangeCallback"); },
       wnd_signal::kDropListTextChange, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"scroll", Widget::kScrollBar, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetScrollCallback", 3, 40); },
       wnd_signal::kScroll, [](int id) { return Bytes(id, 3, 40); }, nullptr, nullptr},
      {"horizontal scroll", Widget::kScrollBarH,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("SetScrollCallback", 40); }, wnd_signal::kScroll,
       [](int id) { return Bytes(id, 6, 40); }, nullptr, nullptr},
      {"slider", Widget::kSlider,
       [](NativeWindow& n, TUIWnd&) { return n.SetAnswer("GetValue", 250), n.Fire("SetChangeCallback"); },
       wnd_signal::kSliderChanged, [](int id) { return Bytes(id, 2.5f); }, nullptr, nullptr},
      {"edit event", Widget::kEditBox, [](NativeWindow& n, TUIWnd&) { return n.Fire("EditBoxData.edit_callback"); },
       wnd_signal::kEditEvent, [](int id) { return Bytes(id); }, "OnEditEvent", ""},
      {"edit text", Widget::kEditBox,
       [](NativeWindow& n, TUIWnd&) {
         // The text has to be in the native box first: the callback passes none, yet the observer
         // must be told "hi". The signal itself carries the instance number alone.
         dynamic_cast<KOV_CLIENT::IUIEditBox&>(n).SetText(L"hi");
         return n.Fire("SetTextChangeCallback");
       },
       wnd_signal::kEditTextChanged, [](int id) { return Bytes(id); }, "OnEditText", "hi"},
      {"edit A", Widget::kEditBox, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEditCallbackA"); },
       wnd_signal::kEditEventA, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"edit B", Widget::kEditBox, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEditCallbackB"); },
       wnd_signal::kEditEventB, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"edit focus", Widget::kEditBox, [](NativeWindow& n, TUIWnd&) { return n.Fire("Table3"); },
       wnd_signal::kEditSetFocus, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"edit unfocus", Widget::kEditBox, [](NativeWindow& n, TUIWnd&) { return n.Fire("Table4"); },
       wnd_signal::kKillFocus, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"editor F", Widget::kMultiEditor,
       [](NativeWindow& n, TUIWnd&) { return n.SetCaption(L"cap"), n.Fire("SetEventCallbackF"); },
       wnd_signal::kEditorEventF, [](int id) { return Bytes(id); }, "OnEditText", "cap"},
      {"editor A", Widget::kMultiEditor, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEventCallbackA"); },
       wnd_signal::kEditorEventA, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"editor B", Widget::kMultiEditor, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEventCallbackB"); },
       wnd_signal::kEditorEventB, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"editor C", Widget::kMultiEditor, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEventCallbackC"); },
       wnd_signal::kEditorEventC, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"editor D", Widget::kMultiEditor, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEventCallbackD"); },
       wnd_signal::kEditorEventD, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"editor E", Widget::kMultiEditor, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetEventCallbackE"); },
       wnd_signal::kEditorEventE, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"editor text A", Widget::kMultiEditor,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("SetTextCallbackA", L"文字"); }, wnd_signal::kEditorTextA,
       [](int id) { return Bytes(id, "文字"); }, nullptr, nullptr},
      {"editor text B", Widget::kMultiEditor, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetTextCallbackB", L"b"); },
       wnd_signal::kEditorTextB, [](int id) { return Bytes(id, "b"); }, nullptr, nullptr},
      {"editor focus", Widget::kMultiEditor, [](NativeWindow& n, TUIWnd&) { return n.Fire("Table3"); },
       wnd_signal::kSetFocus, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"editor unfocus", Widget::kMultiEditor, [](NativeWindow& n, TUIWnd&) { return n.Fire("Table4"); },
       wnd_signal::kKillFocus, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"rich link A", Widget::kRichView,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("SetCallbackLinkA", L"链接", L"b"); }, wnd_signal::kRichLinkA,
       [](int id) { return Bytes(id, "链接", "b"); }, nullptr, nullptr},
      {"rich link click", Widget::kRichView,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("SetCallbackLinkClick", L"a", L"歌"); }, wnd_signal::kRichLinkClick,
       [](int id) { return Bytes(id, "a", "歌"); }, nullptr, nullptr},
      {"rich link B", Widget::kRichView,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("SetCallbackLinkB", L"a", L"b"); }, wnd_signal::kRichLinkB,
       [](int id) { return Bytes(id, "a", "b"); }, nullptr, nullptr},
      {"rich link over", Widget::kRichView,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("SetCallbackLinkOver", L"a", L"b"); }, wnd_signal::kRichLinkOver,
       [](int id) { return Bytes(id, "a", "b"); }, nullptr, nullptr},
      {"rich value", Widget::kRichView, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetCallbackValue", 7); },
       wnd_signal::kRichValue, [](int id) { return Bytes(id, 7); }, nullptr, nullptr},
      {"rich text", Widget::kRichView, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetCallbackText", L"t"); },
       wnd_signal::kRichText, [](int id) { return Bytes(id, "t"); }, nullptr, nullptr},
      {"image text item", Widget::kImageText,
       [](NativeWindow& n, TUIWnd&) { return n.Fire("SetItemCallback", L"图", L"b"); }, wnd_signal::kImageTextItem,
       [](int id) { return Bytes(id, "图", "b"); }, nullptr, nullptr},
      {"menu A", Widget::kMenu, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetMenuCallbackA"); },
       wnd_signal::kMenuEventA, [](int id) { return Bytes(id); }, nullptr, nullptr},
      {"menu B", Widget::kMenu, [](NativeWindow& n, TUIWnd&) { return n.Fire("SetMenuCallbackB"); },
       wnd_signal::kMenuEventB, [](int id) { return Bytes(id, true); }, nullptr, nullptr},
      {"custom mouse leave", Widget::kCustomDraw,
       [](NativeWindow&, TUIWnd& w) {
         // Calls through the I_UI_CustomFunc interface instead of the window class: the first cast
         // goes down to the concrete widget, the second up to the interface. No named host
         // callback is looked up here, so the lambda simply yields true.
         return static_cast<KOV_CLIENT::I_UI_CustomFunc&>(static_cast<KOV_CLIENT::TUICustomDrawWnd&>(w))
                    .NotifyMouseLeave(),
                true;
       },
       wnd_signal::kMouseLeave, [](int id) { return Bytes(id); }, nullptr, nullptr},
  };
  return routes;
}

// Runs the whole table twice, with and without an observer, building a new parent and widget for
// each row so that no state passes from one route to the next. The signal and its payload must be
// the same in both passes; only the observer's part differs.
TEST_F(KitTest, EveryRouteEmitsItsSignalAndPayloadAfterTheObserverWithOrWithoutOne) {
  for (const bool with_observer : {true, false}) {
    // Set before the widgets of this pass are made, so their creation already runs under it.
    answers().widget_observer = with_observer;
    for (const Route& route : Routes()) {
      // The rows share the same assertions, so a failure can be told apart only by the route name
      // and pass printed here.
      SCOPED_TRACE(std::string(route.name) + (with_observer ? "" : " (no observer)"));
      // Declared before the widget, so it is destroyed after it and the child never outlives its
      // parent.
      PlainWnd parent;
      ASSERT_EQ(parent.CreateTopLevel(ui), 0);
      std::unique_ptr<TUIWnd> w = Make(route.widget);
      ASSERT_EQ(w->CreateChild(&parent), 0);
      // A log of its own for each row keeps the count of emissions at this route's. It is given
      // the shared journal, where the observer's calls are looked up too, and that makes their
      // order comparable below.
      kit_test::SignalLog log(journal());
      log.Watch(*w, route.signal);
      // Taken after CreateChild, because some widgets already call the observer when they are
      // created. What is compared later is the growth from here.
      const std::size_t calls = control->ObserverCalls().size();
      // Drops the entries of the creation, so the index lookups below find only what the route
      // itself caused.
      journal().Clear();
      // False means the host has no callback under that name, which is a failure of the wiring and
      // not of the signal.
      ASSERT_TRUE(route.fire(*Native(*w), *w));
      ASSERT_EQ(log.emissions().size(), 1u);
      EXPECT_EQ(log.emissions()[0].payload, route.payload(w->GetInstanceID()));
      // Two reasons to expect silence: the route has no observer call, or there is no observer in
      // this pass. The count must then be unchanged, so an unexpected call fails as well.
      if (route.observer == nullptr || !with_observer) {
        EXPECT_EQ(control->ObserverCalls().size(), calls);
        // Also keeps the null observer_values of such rows away from the string comparisons below.
        continue;
      }
      // Fatal on failure, since the next line takes the last call and needs one to be there.
      ASSERT_EQ(control->ObserverCalls().size(), calls + 1);
      const headless_host::ObserverCall& call = control->ObserverCalls().back();
      EXPECT_EQ(call.operation, route.observer);
      EXPECT_EQ(call.window, w.get());
      EXPECT_EQ(call.values, route.observer_values);
      // The journal spells a call as its name with the values in brackets:
      // "observer.OnCheckChanged(1)", or "observer.OnButtonClick()" when there are no values.
      const int told = journal().IndexOf("observer." + std::string(route.observer) + "(" + route.observer_values + ")");
      // Checked apart from the order: a negative index would pass the comparison that follows
      // without any call having been recorded.
      EXPECT_GE(told, 0);
      // The observer must hear of the event before the signal goes out, so its entry has the
      // smaller index.
      EXPECT_LT(told, journal().IndexOf(kit_test::SignalLog::EntryOf(route.signal)));
    }
  }
}

// Both entries are wired, as Fire returning true shows, but lead to none of the watched signals.
TEST_F(KitTest, TheFirstTwoTableEntriesEmitNothing) {
  PlainWnd w;
  w.CreateTopLevel(ui);
  // These are the signals that the routes expect from Table3, Table4, Table7 and Table8, so an
  // entry shifted by a few places in the table would be noticed here.
  for (int signal : {wnd_signal::kSetFocus, wnd_signal::kKillFocus, wnd_signal::kEventC, wnd_signal::kEventI})
    signals.Watch(w, signal);
  EXPECT_TRUE(Native(w)->Fire("Table1"));
  EXPECT_TRUE(Native(w)->Fire("Table2"));
  EXPECT_TRUE(signals.emissions().empty());
}

// Follows the RegisterWidget calls in order of creation. The plain parent does not appear among
// them, and the multi editor goes by "MultiEditor", without the prefix the others have.
TEST_F(KitTest, WidgetsTellTheObserverOfThemselvesAtCreation) {
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  KOV_CLIENT::TUIImage image;
  KOV_CLIENT::TUIButton button;
  KOV_CLIENT::TUIDropList list;
  KOV_CLIENT::TUIEditBox box;
  KOV_CLIENT::TUIMultiEditor editor;
  image.CreateChild(&parent);
  button.CreateChild(&parent);
  list.CreateChild(&parent);
  box.CreateChild(&parent);
  editor.CreateChild(&parent);
  // Switched off only now, after the parent and five widgets have received their native windows.
  answers().create_windows = false;
  KOV_CLIENT::TUICheckBox failed;  // tells it also without a native window
  // The creation fails with -1, yet the check box must still be the last name in the list. A
  // TUITabContainer behaves differently: its own test expects no registration after a failed
  // creation.
  EXPECT_EQ(failed.CreateChild(&parent), -1);
  std::vector<std::string> seen;
  for (const auto& call : control->ObserverCalls())
    if (call.operation == "RegisterWidget") seen.push_back(call.values);
  EXPECT_EQ(seen, (std::vector<std::string>{"TUIImage", "TUIButton", "TUIDropList", "TUIEditBox", "MultiEditor",
                                            "TUICheckBox"}));
  // The observer is given the widget object itself, which exists even though its native window
  // does not.
  EXPECT_EQ(control->ObserverCalls().back().window, &failed);
}

// Calls the host's entry points directly with windows they do not fit. The click signal is watched
// on both real windows, so a click delivered to either would show, and the observer's count
// catches a call made without a signal.
TEST_F(KitTest, CallbacksForOtherClassesUnknownOrGoneWindowsDoNothing) {
  PlainWnd plain;
  plain.CreateTopLevel(ui);
  KOV_CLIENT::TUIButton button;
  button.CreateChild(&plain);
  signals.Watch(plain, wnd_signal::kButtonClick);
  signals.Watch(button, wnd_signal::kButtonClick);
  // A button's callback on a window of another class.
  const std::size_t calls = control->ObserverCalls().size();
  // The window is known to the kit but is not a button, so OnClick must not run on it.
  KOV_CLIENT::HostCallback<&KOV_CLIENT::TUIButton::OnClick>::Call(plain.GetNativeWnd());
  // A native window never registered.
  KOV_CLIENT::WndData data;
  // Made through the host directly, so no TUIWnd object stands behind it.
  KOV_CLIENT::IUIWnd* stray = ui->CreateWindow(16, &data, nullptr);
  KOV_CLIENT::HostCallback<&KOV_CLIENT::TUIButton::OnClick>::Call(stray);
  // OnSetFocus belongs to the base class, so here the class of the window cannot be what stops the
  // call; it must stop because no window object is found.
  KOV_CLIENT::HostCallback<&TUIWnd::OnSetFocus>::Call(stray);
  KOV_CLIENT::HostCallback<&TUIWnd::OnSetFocus>::Call(nullptr);
  EXPECT_TRUE(signals.emissions().empty());
  EXPECT_EQ(control->ObserverCalls().size(), calls);
}

// Closing the list has to emit two signals in a fixed order: the animation is cleared first, and
// then the list reports that it is no longer shown.
TEST_F(KitTest, ClosingADropListClearsItsAnimationFirst) {
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  KOV_CLIENT::TUIDropList list;
  list.CreateChild(&parent);
  // Handed to the list and never deleted here. After the close the test does not touch the pointer
  // again.
  auto* inner = new KOV_CLIENT::TUI_AniUpdate();
  list.SetAnimation(inner);
  ASSERT_EQ(list.GetAnimation(), inner);
  // Both signals go into the same log, so the positions of the emissions give their order.
  signals.Watch(list, wnd_signal::kAnimationCleared);
  signals.Watch(list, wnd_signal::kDropListShow);
  Native(list)->Fire("SetListShowCallback", false);
  EXPECT_EQ(list.GetAnimation(), nullptr);
  ASSERT_EQ(signals.emissions().size(), 2u);
  EXPECT_EQ(signals.emissions()[0].signal, wnd_signal::kAnimationCleared);
  // The show signal carries just the flag, without the instance number that most other payloads
  // begin with.
  EXPECT_EQ(signals.emissions()[1].payload, Bytes(false));
}

TEST_F(KitTest, AddItemHandsTheHostTheItemAndTheDropListIsAChildOnly) {
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  KOV_CLIENT::TUIDropList list;
  list.CreateChild(&parent);
  list.AddItem(7, "A", true);
  // Three arguments go in and six fields reach the host; the test fixes the values of those the
  // caller did not give as well.
  EXPECT_EQ(*Native(list)->Value("AddItem"), "7,A,,1,0,0");
  KOV_CLIENT::TUIDropList top;
  // Creation as a top level window is refused with -1 and must not leave a native window behind.
  EXPECT_EQ(top.CreateTopLevel(ui), -1);
  EXPECT_EQ(top.GetNativeWnd(), nullptr);
}

// The web loading effect over a window of the given rectangle.
class WebLoadingTest : public KitTest {
 protected:
  // Creates the window, gives it its rectangle and then starts the loading effect. The rectangle
  // comes before the begin callback because the text and the effect are placed from it.
  // Coordinates are inclusive and start at 0, so Open(199, 99) gives a window 200 wide and 100
  // high.
  void Open(int right, int top) {
    ASSERT_EQ(window.CreateTopLevel(ui), 0);
    window.SetRect(0, top, right, 0);
    Native(window)->Fire("SetWebLoadBeginCallback");
    effect = window.GetWebLoadingEffect();
    ASSERT_NE(effect, nullptr);
  }
  // Both accessors go through effect, so they may be used only between Open and the end callback
  // or the window's destruction.
  NativeWindow& Text() { return *Native(*effect->text); }
  NativeWindow& Effect() { return *Native(*effect->effect); }
  PlainWnd window;
  // Borrowed from the window. The pointer is not reset when the loading ends, so it must not be
  // followed after that.
  KOV_CLIENT::WebLoadingEffect* effect = nullptr;
};

// Checks the text, which covers the window's rectangle, and the effect, which sits at its middle.
TEST_F(WebLoadingTest, BeginBuildsTheTextAndTheEffectOverTheWindow) {
  Open(199, 99);
  EXPECT_EQ(Text().kind(), 1);
  EXPECT_EQ(Text().id_text(), L"1");
  EXPECT_EQ(Text().caption(), L"0");
  EXPECT_EQ(*Text().Value("SetRect"), "0,99,199,0");
  EXPECT_EQ(Effect().kind(), 17);
  // The midpoint in whole numbers: 199 / 2 = 99 and 99 / 2 = 49.
  EXPECT_EQ(*Effect().Value("MoveTo"), "99,49");
  for (const char* op : {"SetLoop", "Start", "Apply", "SetPlaying"}) EXPECT_NE(Effect().Value(op), nullptr) << op;
  EXPECT_EQ(*Effect().Value("SetScaleX"), "1");  // 200 wide, max 100
  // A second begin changes nothing.
  const std::size_t windows = control->WindowCount();
  // The same effect pointer and an unchanged window count show that the running effect is kept,
  // neither rebuilt nor doubled.
  Native(window)->Fire("SetWebLoadBeginCallback");
  EXPECT_EQ(window.GetWebLoadingEffect(), effect);
  EXPECT_EQ(control->WindowCount(), windows);
}

// Only values above 100 become 99. Exactly 100 is shown as it is, and negative numbers pass
// through unchanged, so there is no lower limit.
TEST_F(WebLoadingTest, ProgressShowsThePercentCappedAt99AboveAHundred) {
  Open(199, 99);
  const std::vector<std::pair<int, std::wstring>> cases = {{57, L"57"}, {150, L"99"}, {100, L"100"}, {-5, L"-5"}};
  for (const auto& [percent, shown] : cases) {
    ASSERT_TRUE(Native(window)->Fire("SetWebLoadProgressCallback", percent));
    EXPECT_EQ(Text().caption(), shown) << percent;
  }
  // Progress computes the x position from the width, 200 / 2 = 100, where the begin callback had
  // put it at 99. The y position stays at 49.
  EXPECT_EQ(*Effect().Value("MoveTo"), "100,49");  // (right - left + 1) / 2 here
}

// Finds the limit from both sides: with right at 73 the window is 74 wide and the text is hidden,
// with 74 it is 75 wide and the text stays.
TEST_F(WebLoadingTest, ANarrowWindowHidesTheTextOnRefresh) {
  for (const auto& [right, hidden] : std::vector<std::pair<int, bool>>{{73, true}, {74, false}}) {
    PlainWnd w;
    ASSERT_EQ(w.CreateTopLevel(ui), 0);
    w.SetRect(0, 40, 200, 0);
    Native(w)->Fire("SetWebLoadBeginCallback");
    // Narrowed only after the loading began at full width, so the result depends on Refresh
    // applying the new width and not on how the text was built.
    w.SetRect(0, 40, right, 0);
    w.Refresh();
    EXPECT_EQ(Native(*w.GetWebLoadingEffect()->text)->visible(), !hidden) << right;
  }
}

// The scale is the width divided by the maximum, never above 1, and the maximum is 100 without a
// setting. A right edge of 49 means a width of 50: 50 / 100 = 0.5, or 50 / 200 = 0.25 with the
// setting at 200. A width of 151 is capped at 1, and a maximum of 0 also gives 1 instead of a
// division.
TEST_F(WebLoadingTest, TheEffectScalesByTheWidthOverTheSettingsMaximum) {
  struct Case {
    int right;
    const char* max;  // null: no setting
    const char* scale;
  };
  for (const Case& c : {Case{49, nullptr, "0.5"}, Case{99, nullptr, "1"}, Case{150, nullptr, "1"},
                        Case{49, "200", "0.25"}, Case{49, "0", "1"}}) {
    if (c.max != nullptr) {
      host.options().Set("bResourceEffect.max", c.max);
    } else {
      // Options outlive a single case, so a case without a setting removes the entry instead of
      // relying on the order of the list. Either way this happens before the begin callback builds
      // the effect.
      host.options().Remove("bResourceEffect.max");
    }
    PlainWnd w;
    ASSERT_EQ(w.CreateTopLevel(ui), 0);
    w.SetRect(0, 40, c.right, 0);
    Native(w)->Fire("SetWebLoadBeginCallback");
    NativeWindow& e = *Native(*w.GetWebLoadingEffect()->effect);
    EXPECT_EQ(*e.Value("SetScaleX"), c.scale) << c.right << " " << (c.max ? c.max : "-");
    // The vertical scale follows the width too; the height of 41 plays no part in it.
    EXPECT_EQ(*e.Value("SetScaleY"), c.scale);
    // The effect's rectangle holds sizes, not the window's inclusive edges: top 40 becomes 41 and
    // right 49 becomes 50. It is also the same whatever the scale, which is applied separately.
    EXPECT_EQ(*e.Value("SetRect"), "0," + std::to_string(41) + "," + std::to_string(c.right + 1) + ",0");
  }
}

// Covers both ways an effect can go: the end callback while the window lives on, and the
// destruction of a window whose loading never ended.
TEST_F(WebLoadingTest, TheEndAndTheWindowsDestructionFreeBothWidgets) {
  Open(199, 99);
  // Read before the end callback, since Text and Effect cannot be used once the effect is gone.
  // The numbers can still be asked about afterwards.
  const int text_id = Text().id(), effect_id = Effect().id();
  Native(window)->Fire("SetWebLoadEndCallback");
  EXPECT_EQ(window.GetWebLoadingEffect(), nullptr);
  EXPECT_FALSE(ui->IsWindowAlive(text_id));
  EXPECT_FALSE(ui->IsWindowAlive(effect_id));
  EXPECT_TRUE(Native(window)->Fire("SetWebLoadProgressCallback", 5));  // without the effect: nothing
  {
    // Destroyed at the end of this block with its loading still running, so its destructor has to
    // free the text and the effect.
    PlainWnd other;
    other.CreateTopLevel(ui);
    Native(other)->Fire("SetWebLoadBeginCallback");
  }  // ASan reports what the destructor would leave
  // Only the fixture's window is left: the other window and both pairs of loading widgets are gone
  // from the host's count.
  EXPECT_EQ(control->WindowCount(), 1);
}

}  // namespace
