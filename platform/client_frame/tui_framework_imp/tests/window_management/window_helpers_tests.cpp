/*
 * Checks two small helpers against the kit's headless host: the test for an empty window text and
 * the pair of button forwards. The host's journal shows which calls reached it, and its reference
 * count shows that an interface asked for was given back.
 */
#include "platform/client_frame/tui_framework_imp/window_management/window_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;

// An object of the host's UI that offers no interface at all.
class Bare final : public KOV_CLIENT::IUIRootValue {
 public:
  int QueryInterface(int interface_id, void** out) override {
    asked = interface_id;
    *out = nullptr;
    return -1;
  }
  int asked = 0;
};

TEST_F(KitTest, IsWindowTextEmptyReadsText139AndGivesTheInterfaceBack) {
  KOV_CLIENT::IUIRootValue* root = ui->GetUIRootValue();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(KOV_CLIENT::IsWindowTextEmpty(root));  // nothing set
  // The interface is released after the text has been read, once per call.
  EXPECT_EQ(Entries("values."), (std::vector<std::string>{"values.GetValueText(139)", "values.Release"}));
  control->SetNumberedValue(139, "open");
  EXPECT_FALSE(KOV_CLIENT::IsWindowTextEmpty(root));
  // Text 140 is filled while 139 is emptied, so a helper that read the wrong number would answer
  // false here.
  control->SetNumberedValue(140, "other");
  control->SetNumberedValue(139, "");
  EXPECT_TRUE(KOV_CLIENT::IsWindowTextEmpty(root));
  EXPECT_EQ(control->RootServiceReferences(), 0);

  Bare bare;
  // Without the interface the answer is false, the same as for a text that is present; a null root
  // gives false too.
  EXPECT_FALSE(KOV_CLIENT::IsWindowTextEmpty(&bare));
  EXPECT_EQ(bare.asked, 33540);
  EXPECT_FALSE(KOV_CLIENT::IsWindowTextEmpty(nullptr));
}

TEST_F(KitTest, TheButtonForwardsReachOnlyANativeButton) {
  KOV_CLIENT::TUIButton button;
  ASSERT_EQ(button.CreateTopLevel(ui), 0);
  headless_host::NativeWindow* native = Native(button);
  // Two different answers, one of them negative, show that each forward reaches its own operation
  // and passes the result on unchanged.
  native->SetAnswer("ButtonOpA", 5);
  native->SetAnswer("ButtonOpB", -2);
  const std::string prefix = "wnd" + std::to_string(native->id()) + ".";
  journal().Clear();
  EXPECT_EQ(KOV_CLIENT::ButtonForwardA(&button), 5);
  EXPECT_EQ(KOV_CLIENT::ButtonForwardB(&button), -2);
  EXPECT_EQ(journal().Entries(), (std::vector<std::string>{prefix + "ButtonOpA()", prefix + "ButtonOpB()"}));

  // No button, no native window, no window: nothing is called.
  PlainWnd plain;
  ASSERT_EQ(plain.CreateTopLevel(ui), 0);
  KOV_CLIENT::TUIButton uncreated;
  journal().Clear();
  for (KOV_CLIENT::TUIWnd* window :
       {static_cast<KOV_CLIENT::TUIWnd*>(&plain), static_cast<KOV_CLIENT::TUIWnd*>(&uncreated),
        static_cast<KOV_CLIENT::TUIWnd*>(nullptr)}) {
    EXPECT_EQ(KOV_CLIENT::ButtonForwardA(window), 0);
    EXPECT_EQ(KOV_CLIENT::ButtonForwardB(window), 0);
  }
  EXPECT_TRUE(journal().Entries().empty());
}

}  // namespace
