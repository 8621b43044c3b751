/*
 * Checks how the text values of a layout file turn into calls on controls. The first test converts
 * single texts to argument types; the other two fetch setters from the fixture's factory by key
 * and apply them to real controls, whose native side records the operations it receives. A
 * recorded value shows that a call got through, a null one that it was dropped. Controls named by
 * ID are looked up in the fixture's map, so a test fills it before a binding can succeed.
 */
#include <cfloat>
#include <climits>
#include <string>
#include <variant>

#include "platform/client_frame/tui_framework_imp/tests/tui_factory/factory_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_number_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_rich_view.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_set_param.h"

namespace kit_test {
namespace {

using KOV_CLIENT::g_LayoutValue;
using KOV_CLIENT::TUIValueList;

TEST(LayoutValue, ValueTextsBecomeArgumentsAsTheLayoutFileReadsThem) {
  using Expected = std::variant<int, float, long long, bool>;
  // The alternative held by expected picks the type to convert to, so the type of the literal
  // matters: {"abc", 0} asks for an int, {"abc", 0.0f} for a float and {"", false} for a bool.
  struct Case {
    const char* text;
    Expected expected;
  };
  const Case cases[] = {
      // i32: the leading number, else 0; clamped instead of overflowing.
      {"42", 42},
      {"  \t-7", -7},
      {"+5", 5},
      {"12abc", 12},
      {"3.9", 3},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"-0", 0},
      {"0007", 7},
      {"123456789", 123456789},
      {"-123456789", -123456789},
      {"1234567890", 1234567890},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"12 ", 12},
      {"--1", 0},
      // f32.
      {"1.5", 1.5f},
      {"-2.25x", -2.25f},
      {" 1e3", 1000.0f},
      {"abc", 0.0f},
      {"1e999", FLT_MAX},
      // i64: all digits of a number beyond ten of them; letters give 0.
      {"12345678901234", 12345678901234LL},
      {"-9223372036854775808", LLONG_MIN},
      {"99999999999999999999", LLONG_MAX},
      {"letters", 0LL},
      // bool: exactly the two spellings.
      {"true", true},
      {"True", true},
      {"TRUE", false},
      {"1", false},
      {"yes", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    std::visit(
        [&c](auto expected) {
          using T = decltype(expected);
          // Floats are compared exactly, which works because 1.5, -2.25 and 1000 have exact binary
          // forms. 1e999 must come out as FLT_MAX, not as infinity.
          EXPECT_EQ(g_LayoutValue<T>(c.text), expected);
        },
        c.expected);
  }
  // A text is its own characters.
  const std::string text = "中文 text";
  // Two const char* are compared as addresses, so this demands the string's own buffer, not a
  // copy. The result is valid only while the string lives unchanged.
  EXPECT_EQ(g_LayoutValue<const char*>(text), text.c_str());
}

TEST_F(FactoryTest, ASetterActsOnItsClassAndDerivedClassesOnly) {
  KOV_CLIENT::TUIStaticText text;
  KOV_CLIENT::TUINumberText number;
  KOV_CLIENT::TUIButton button;
  // The casts give the braced list one element type; without them the three pointer types differ
  // and the loop does not compile.
  for (KOV_CLIENT::TUIWnd* w : {static_cast<KOV_CLIENT::TUIWnd*>(&text), static_cast<KOV_CLIENT::TUIWnd*>(&number),
                                static_cast<KOV_CLIENT::TUIWnd*>(&button)})
    ASSERT_EQ(w->CreateChild(&parent), 0);
  KOV_CLIENT::I_SetParam* setter = factory.FindSetParam("Text");
  ASSERT_NE(setter, nullptr);
  // Apply takes any TUIWnd, so the class is checked at run time. TUINumberText passes as a kind of
  // TUIStaticText; the button does not.
  for (KOV_CLIENT::TUIWnd* w : {static_cast<KOV_CLIENT::TUIWnd*>(&text), static_cast<KOV_CLIENT::TUIWnd*>(&number),
                                static_cast<KOV_CLIENT::TUIWnd*>(&button)})
    setter->Apply(w, "Text", {"hello"}, &controls);
  EXPECT_EQ(*Native(text)->Value("SetText"), "hello");
  EXPECT_EQ(*Native(number)->Value("SetText"), "hello");
  EXPECT_EQ(Native(button)->Value("SetText"), nullptr);

  // A null target, with every kind of setter.
  for (const char* key : {"Rect", "Text", "BindScrollBar_RV", "BindWindow"})
    factory.FindSetParam(key)->Apply(nullptr, key, {"1", "2", "3", "4"}, &controls);
  // Fewer values than the operation takes: skipped.
  factory.FindSetParam("Rect")->Apply(&text, "Rect", {"1", "2", "3"}, &controls);
  // Rect needs four values and got three. The null shows that no layout was done, not even with a
  // default for the fourth.
  EXPECT_EQ(Native(text)->Value("SetLayoutRect"), nullptr);
  // Nothing is read back after these two calls: they pass if they return. The static text is also
  // the wrong class of target for both.
  factory.FindSetParam("BindWindow")->Apply(&text, "BindWindow", {"1"}, &controls);
  factory.FindSetParam("BindScrollBar_RV")->Apply(&text, "BindScrollBar_RV", {}, &controls);
}

TEST_F(FactoryTest, ABindingBindsANamedControlOfItsClassOnly) {
  KOV_CLIENT::TUIRichView view;
  KOV_CLIENT::TUIScrollBar_Adv bar;
  KOV_CLIENT::TUIScrollBarAni animated;
  KOV_CLIENT::TUIButton button;
  for (KOV_CLIENT::TUIWnd* w : {static_cast<KOV_CLIENT::TUIWnd*>(&view), static_cast<KOV_CLIENT::TUIWnd*>(&bar),
                                static_cast<KOV_CLIENT::TUIWnd*>(&animated), static_cast<KOV_CLIENT::TUIWnd*>(&button)})
    ASSERT_EQ(w->CreateChild(&parent), 0);
  controls["bar"] = std::make_unique<KOV_CLIENT::TUIControlRecord>(KOV_CLIENT::TUIControlRecord{"bar", &bar});
  controls["animated"] =
      std::make_unique<KOV_CLIENT::TUIControlRecord>(KOV_CLIENT::TUIControlRecord{"animated", &animated});
  controls["button"] = std::make_unique<KOV_CLIENT::TUIControlRecord>(KOV_CLIENT::TUIControlRecord{"button", &button});
  KOV_CLIENT::I_SetParam* bind = factory.FindSetParam("BindScrollBar_RV");

  // No map, no such ID, a control of another class, a target of another class.
  bind->Apply(&view, "BindScrollBar_RV", {"bar"}, nullptr);
  bind->Apply(&view, "BindScrollBar_RV", {"nobody"}, &controls);
  bind->Apply(&view, "BindScrollBar_RV", {"button"}, &controls);
  bind->Apply(&button, "BindScrollBar_RV", {"bar"}, &controls);
  // Read before the first good binding, whose entry would hide a wrong call made above.
  EXPECT_EQ(Native(view)->Value("BindScrollBar"), nullptr);
  EXPECT_EQ(Native(button)->Value("BindScrollBar"), nullptr);

  bind->Apply(&view, "BindScrollBar_RV", {"bar"}, &controls);
  EXPECT_EQ(*Native(view)->Value("BindScrollBar"), "set,1");
  // A bar of a derived class binds too.
  const std::size_t before = Entries("wnd" + std::to_string(Native(view)->id()) + ".BindScrollBar").size();
  bind->Apply(&view, "BindScrollBar_RV", {"animated"}, &controls);
  EXPECT_EQ(Entries("wnd" + std::to_string(Native(view)->id()) + ".BindScrollBar").size(), before + 1);
  // The map belongs to the fixture and outlives the local controls, so its records go while the
  // controls they point to still exist.
  controls.clear();
}

}  // namespace
}  // namespace kit_test
