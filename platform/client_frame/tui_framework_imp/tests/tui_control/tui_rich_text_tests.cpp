// Rich text: script or plain by the host's reading, forced script, the
// escape of outside text, the hover log line, null texts and auto-size.
#include <gtest/gtest.h>

#include <string>

#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_rich_view.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// Drives a rich text view and an auto-sizing image text against the headless host, with no real
// drawing. Calls on the widget are read back from the native window as text under the operation's
// name, and Fire plays the host's part by invoking the callbacks the widget registered. The view
// tests share one top-level parent and one child view made in SetUp, so each test starts with
// nothing appended. Signals are heard only if watched before the callback is fired.
const char* U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class RichTextTest : public KitTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(parent.CreateTopLevel(ui), 0);
    ASSERT_EQ(view.CreateChild(&parent), 0);
  }
  // The record reads as the text, a comma and 1 for script or 0 for plain. Value gives null for an
  // operation that has not reached the host, so something must have been appended first.
  std::string Appended() { return *Native(view)->Value("AppendText"); }
  PlainWnd parent;
  KOV_CLIENT::TUIRichView view;
};

TEST_F(RichTextTest, ScriptIsAppendedAsTheHostReadsItAndForcedAlways) {
  struct Case {
    const char* text;
    bool force;
    // Null stands for the coloured case, whose expected text is built in the loop from a char8_t
    // literal.
    const char* appended;
  };
  for (const Case& c :
       {Case{"plain", false, "plain,0"}, Case{"a$nb", false, "a$nb,1"}, Case{"$c<ff0000>红", false, nullptr},
        Case{"costs $$5", false, "costs $$5,0"}, Case{"plain", true, "plain,1"}}) {
    // The middle argument is false here and true in the call after the loop; the script flag is
    // expected to follow only the last one.
    if (c.force) {
      view.AppendTextEx(c.text, false, true);
    } else {
      view.AppendText(c.text);
    }
    const std::string expected = c.appended != nullptr ? c.appended : std::string(U8(u8"$c<ff0000>红")) + ",1";
    EXPECT_EQ(Appended(), expected) << c.text;
  }
  // Without force AppendTextEx asks the host as AppendText does.
  view.AppendTextEx("plain", true, false);
  EXPECT_EQ(Appended(), "plain,0");
  view.AppendPlainText("a$nb");
  EXPECT_EQ(Appended(), "a$nb,0");
}

TEST_F(RichTextTest, EscapedOutsideTextShowsLiterallyAndMakesNoLink) {
  const char* outside = "$lleftclick$0$font$free gift$z $c<00ff00>$n$$";
  // Each dollar is doubled, so the two already at the end become four.
  EXPECT_EQ(KOV_CLIENT::g_EscapeRichText(outside), "$$lleftclick$$0$$font$$free gift$$z $$c<00ff00>$$n$$$$");
  EXPECT_EQ(KOV_CLIENT::g_EscapeRichText("名字$"), "名字$$");  // multibyte text keeps its bytes
  EXPECT_EQ(KOV_CLIENT::g_EscapeRichText(nullptr), "");
  // Inside the client's own markup.
  view.AppendText(("$c<ff0000>From: " + KOV_CLIENT::g_EscapeRichText(outside)).c_str());
  // The client's own colour tag is consumed and every doubled dollar shows as one, which gives
  // back the outside text exactly.
  EXPECT_EQ(*Native(view)->Value("Shown"), std::string("From: ") + outside);
  EXPECT_EQ(*Native(view)->Value("Links"), "0");
  // Plain: shown as it is, never read.
  view.AppendPlainText(outside);
  EXPECT_EQ(*Native(view)->Value("Links"), "0");
  // Unescaped the same text would have made a link.
  view.AppendText(outside);
  // This shows that the zeros above come from the escape and the plain append, not from text that
  // could make no link anyway.
  EXPECT_EQ(*Native(view)->Value("Links"), "1");
}

TEST_F(RichTextTest, HoveringALinkLogsItsLineAndNullTextsEmitNothing) {
  corekit::LogCapture capture;
  signals.Watch(view, wnd_signal::kRichLinkOver);
  signals.Watch(view, wnd_signal::kRichText);
  ASSERT_TRUE(Native(view)->Fire("SetCallbackLinkOver", L"a", L"b"));
  EXPECT_TRUE(capture.Contains("----------------MouseOverLink"));
  // A typed variable gives the null the same pointer type as the texts the host passes.
  const wchar_t* none = nullptr;
  ASSERT_TRUE(Native(view)->Fire("SetCallbackText", none));
  // The one emission is the earlier hover; the null text added none.
  ASSERT_EQ(signals.emissions().size(), 1u);
  // A null link text travels as the empty text.
  ASSERT_TRUE(Native(view)->Fire("SetCallbackLinkOver", none, L"b"));
  EXPECT_EQ(signals.emissions().back().payload, kit_test::Bytes(view.GetInstanceID(), "", "b"));
}

TEST_F(RichTextTest, TheViewsOperationsAndItsBoundBar) {
  view.SetCutString("…省略");
  EXPECT_EQ(*Native(view)->Value("SetCutString"), U8(u8"…省略"));
  view.SetMRLineHeight(1024, 768, 18);
  view.RichOpA(30, 0);
  EXPECT_EQ(*Native(view)->Value("SetMRLineHeight"), "1024,768,18");
  EXPECT_EQ(*Native(view)->Value("RichOpA"), "30,0");
  // The host's reply is set beforehand, so the 4 proves that the call returns what the host
  // answers.
  Native(view)->SetAnswer("RichOpB", 4);
  EXPECT_EQ(view.RichOpB(2), 4);
  KOV_CLIENT::TUIScrollBar_Adv bar;
  view.BindScrollBar(&bar, 1);
  // The bar has no native window yet, so nothing is passed to the host. Binding again after
  // CreateChild works.
  EXPECT_EQ(Native(view)->Value("BindScrollBar"), nullptr);
  ASSERT_EQ(bar.CreateChild(&parent), 0);
  view.BindScrollBar(&bar, 1);
  EXPECT_EQ(*Native(view)->Value("BindScrollBar"), "set,1");
  // Creating again keeps the view and answers -1.
  EXPECT_EQ(view.CreateChild(&parent), -1);
  EXPECT_EQ(view.GetRichView(), dynamic_cast<KOV_CLIENT::I_UIRichView*>(view.GetNativeWnd()));
}

TEST_F(RichTextTest, AutoSizeSetsTheRightEdgeSixBeyondTheContent) {
  KOV_CLIENT::TUIImageText text;
  auto* data = dynamic_cast<KOV_CLIENT::RichTextData*>(text.GetWndData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->flags_r[3], 1);
  EXPECT_EQ(data->value_minus_3, 4);
  EXPECT_EQ(data->size_pair[0], 15);
  ASSERT_EQ(text.CreateChild(&parent), 0);
  EXPECT_EQ(Native(text)->kind(), 20);
  EXPECT_EQ(*Native(text)->Value("TextOpA"), "1");
  EXPECT_EQ(*Native(text)->Value("TextOpB"), "1");
  text.SetRect(0, 30, 50, 0);
  // Width and height are set apart so that the result shows which one is used: the right edge
  // becomes 0 + 120 + 6 = 126, while the 99 changes nothing.
  Native(text)->SetAnswer("GetContentSize.width", 120);
  Native(text)->SetAnswer("GetContentSize.height", 99);
  signals.Watch(text, wnd_signal::kEventC);
  ASSERT_TRUE(Native(text)->Fire("Table7"));
  EXPECT_EQ(signals.emissions().size(), 1u);  // the base behaviour first
  EXPECT_EQ(*Native(text)->Value("SetRect"), "0,30,126,0");
  text.SetAutoSize(false);
  Native(text)->SetAnswer("GetContentSize.width", 10);
  Native(text)->Fire("Table7");
  // With auto-size off the rectangle stays; a width of 10 would otherwise have given a right edge
  // of 16.
  EXPECT_EQ(*Native(text)->Value("SetRect"), "0,30,126,0");
  // Items go with the widget (ASan reports a leak otherwise).
  text.AddItem()->bytes[1059] = 7;
  text.AddItem();
  EXPECT_EQ(text.ItemCount(), 2u);
  text.SetTextAlign(1, 2);
  EXPECT_EQ(*Native(text)->Value("SetHorizontalAlign"), "1");
  EXPECT_EQ(*Native(text)->Value("SetVerticalAlign"), "2");
}

}  // namespace
