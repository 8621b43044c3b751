// Edit boxes: the bridge's focus commands before the signals, the password
// box's text kept from the observer and the bridge, the cursor resources,
// creation and the multi-editor's null texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_edit_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_multi_editor.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::TUIWnd;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

const std::string kFocused = "SendData:{\"cmd_id\":\"2\", \"cmd_param\":\"0\"}\n";
const std::string kUnfocused = "SendData:{\"cmd_id\":\"2\", \"cmd_param\":\"1\"}\n";

// Runs a check when the signal arrives.
class CheckOnSignal final : public ISignalObserver {
 public:
  explicit CheckOnSignal(std::function<void()> check) : check_(std::move(check)) {}
  void OnSignal(CIStream&) override { check_(); }
  void Release() override { delete this; }

 private:
  std::function<void()> check_;
};

class EditBoxTest : public KitTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(parent.CreateTopLevel(ui), 0);
    kit_test::ForgetBridge();
  }
  // Fires a focus entry and expects the bridge to have received sent by the
  // time signal arrives, and nothing of the base signal other.
  void ExpectFocusRoute(TUIWnd& w, const char* entry, const std::string& sent, int signal, int other) {
    kit_test::ForgetBridge();
    std::string at_signal = "signal not emitted";
    w.Connect(signal, new CheckOnSignal([&] { at_signal = kit_test::BridgeReceived(); }));
    kit_test::SignalLog log(journal());
    if (other != 0) log.Watch(w, other);
    ASSERT_TRUE(Native(w)->Fire(entry));
    EXPECT_EQ(at_signal, sent) << entry;
    EXPECT_TRUE(log.emissions().empty()) << entry;
    w.DisconnectAll();
  }
  PlainWnd parent;
};

TEST_F(EditBoxTest, FocusEventsHandTheBridgeItsCommandsBeforeTheSignal) {
  KOV_CLIENT::TUIEditBox box;
  ASSERT_EQ(box.CreateChild(&parent), 0);
  ExpectFocusRoute(box, "Table3", kFocused, wnd_signal::kEditSetFocus, wnd_signal::kSetFocus);
  ExpectFocusRoute(box, "Table4", kUnfocused, wnd_signal::kKillFocus, 0);
  KOV_CLIENT::TUIMultiEditor editor;
  ASSERT_EQ(editor.CreateChild(&parent), 0);
  ExpectFocusRoute(editor, "Table3", kFocused, wnd_signal::kSetFocus, 0);
  ExpectFocusRoute(editor, "Table4", kUnfocused, wnd_signal::kKillFocus, 0);
}

TEST_F(EditBoxTest, APasswordBoxsTextReachesNeitherTheObserverNorTheBridge) {
  for (const bool password : {true, false}) {
    SCOPED_TRACE(password ? "password" : "plain");
    kit_test::ForgetBridge();
    KOV_CLIENT::TUIEditBox box;
    ASSERT_EQ(box.CreateChild(&parent), 0);
    if (password) box.SetInputType(KOV_CLIENT::IUIEditBox::kPasswordInputType);
    EXPECT_EQ(box.IsPassword(), password);
    box.SetText("s3cret");
    EXPECT_EQ(box.GetText(), "s3cret");  // the box itself still has it
    kit_test::SignalLog log(journal());
    log.Watch(box, wnd_signal::kEditTextChanged);
    ASSERT_TRUE(Native(box)->Fire("SetTextChangeCallback"));
    ASSERT_TRUE(Native(box)->Fire("Table3"));
    ASSERT_TRUE(Native(box)->Fire("Table4"));
    EXPECT_EQ(log.emissions().size(), 1u);  // the edit is still reported
    const headless_host::ObserverCall& call = control->ObserverCalls().back();
    EXPECT_EQ(call.operation, "OnEditText");
    EXPECT_EQ(call.values, password ? "" : "s3cret");
    EXPECT_EQ(kit_test::BridgeReceived(), kFocused + kUnfocused);
    if (password) {
      for (const std::string& entry : journal().Entries()) EXPECT_EQ(entry.find("s3cret"), std::string::npos) << entry;
    }
  }
}

TEST_F(EditBoxTest, CreationTheRecordAndTheLayoutKeys) {
  KOV_CLIENT::TUIEditBox box;
  auto* data = dynamic_cast<KOV_CLIENT::EditBoxData*>(box.GetWndData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->edit_parameter, 120);
  EXPECT_EQ(std::wstring(data->resource_id), L"star_chatLine");
  EXPECT_EQ(data->value_d, 2);
  ASSERT_EQ(box.CreateChild(&parent), 0);
  EXPECT_EQ(Native(box)->kind(), 2);
  EXPECT_NE(journal().IndexOf("wnd" + std::to_string(Native(box)->id()) + ".PrepareInput()"), -1);
  // The edit box's cursor resource goes to the host unconverted, the
  // editor's converted to wide.
  box.SetCursorResource("光标");
  EXPECT_EQ(*Native(box)->Value("SetCursorResource"), "光标");
  KOV_CLIENT::TUIMultiEditor editor;
  ASSERT_EQ(editor.CreateChild(&parent), 0);
  EXPECT_EQ(Native(editor)->kind(), 25);
  editor.SetCursorResource("光标");
  EXPECT_EQ(*Native(editor)->Value("SetCursorResource"), reinterpret_cast<const char*>(u8"光标"));
  box.SetHelpText("提示");
  EXPECT_EQ(*Native(box)->Value("SetHelpText"), reinterpret_cast<const char*>(u8"提示"));
  box.SetMRTextOffset(1024, 768, 3, 4);
  EXPECT_EQ(*Native(box)->Value("SetMRTextOffsetX"), "1024,768,3");
  EXPECT_EQ(*Native(box)->Value("SetMRTextOffsetY"), "1024,768,4");
  Native(box)->SetAnswer("EditOpC", 9);
  EXPECT_EQ(box.EditOpC(1), 9);
  editor.SetMRSpaceToBottom(800, 600, 5);
  EXPECT_EQ(*Native(editor)->Value("SetMRSpaceToBottom"), "800,600,5");
  // The edit box is a child only; a second create answers -1.
  KOV_CLIENT::TUIEditBox top;
  EXPECT_EQ(top.CreateTopLevel(ui), -1);
  EXPECT_EQ(box.CreateChild(&parent), -1);
}

TEST_F(EditBoxTest, TheEditorsNullTextsEmitNothingAndItBindsOnlyACreatedBar) {
  KOV_CLIENT::TUIMultiEditor editor;
  ASSERT_EQ(editor.CreateChild(&parent), 0);
  signals.Watch(editor, wnd_signal::kEditorTextA);
  signals.Watch(editor, wnd_signal::kEditorTextB);
  const wchar_t* none = nullptr;
  EXPECT_TRUE(Native(editor)->Fire("SetTextCallbackA", none));
  EXPECT_TRUE(Native(editor)->Fire("SetTextCallbackB", none));
  EXPECT_TRUE(signals.emissions().empty());
  KOV_CLIENT::TUIScrollBar_Adv bar;
  editor.BindScrollBar(&bar);  // not created
  editor.BindScrollBar(nullptr);
  EXPECT_EQ(Native(editor)->Value("BindScrollBar"), nullptr);
  ASSERT_EQ(bar.CreateChild(&parent), 0);
  editor.BindScrollBar(&bar);
  EXPECT_EQ(*Native(editor)->Value("BindScrollBar"), "set");
}

}  // namespace
