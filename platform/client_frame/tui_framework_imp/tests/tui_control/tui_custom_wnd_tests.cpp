// Custom windows: the message-code table, BindHost's routes from each host
// callback to its hook, and creation over the native custom window.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_custom_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::IUICustomHost;
using KOV_CLIENT::UIHostMessage;

// Records which hook ran, with its values; keeps the host it was bound to.
class HookedWnd : public KOV_CLIENT::TUICustomDrawWnd {
 public:
  void BindHost(IUICustomHost* bound) override {
    host = bound;
    TUICustomDrawWnd::BindHost(bound);
  }
  void OnHostEventA() override { last = "A"; }
  void OnHostEventB() override { last = "B"; }
  void OnHostEventC() override { last = "C"; }
  void OnHostEventD(int a, int b) override { last = "D" + Values(a, b); }
  void OnHostEventE(int a, int b) override { last = "E" + Values(a, b); }
  void OnHostEventF(int a, int b) override { last = "F" + Values(a, b); }
  void OnHostEventG(int a) override { last = "G" + std::to_string(a); }
  void OnHostEventH(int a) override { last = "H" + std::to_string(a); }
  bool OnMessageA(const UIHostMessage* m) override { return Hook("A", m); }
  bool OnMessageB(const UIHostMessage* m) override { return Hook("B", m); }
  bool OnMessageC(const UIHostMessage* m) override { return Hook("C", m); }
  bool OnMessageD(const UIHostMessage* m) override { return Hook("D", m); }
  bool OnMessageE(const UIHostMessage* m) override { return Hook("E", m); }
  bool OnMessageF(const UIHostMessage* m) override { return Hook("F", m); }
  bool OnMessageG(const UIHostMessage* m) override { return Hook("G", m); }
  bool OnMessageH(const UIHostMessage* m) override { return Hook("H", m); }
  bool OnMessageI(const UIHostMessage* m) override { return Hook("I", m); }

  IUICustomHost* host = nullptr;
  std::string last;
  const UIHostMessage* message = nullptr;

 private:
  static std::string Values(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
  bool Hook(const char* name, const UIHostMessage* m) {
    last = name;
    message = m;
    return true;
  }
};

class CustomWndTest : public KitTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(parent.CreateTopLevel(ui), 0);
    ASSERT_EQ(window.CreateChild(&parent), 0);
  }
  PlainWnd parent;
  HookedWnd window;
};

TEST_F(CustomWndTest, EveryMessageCodeOfTheTableReachesItsHookAndTheOthersAnswerFalse) {
  const std::map<int, std::string> table = {{200, "I"}, {201, "A"}, {202, "B"}, {205, "C"}, {206, "D"},
                                            {208, "E"}, {209, "F"}, {210, "G"}, {213, "H"}};
  for (int code = 195; code <= 218; ++code) {
    window.last.clear();
    UIHostMessage message;
    message.words[2] = code;
    const auto it = table.find(code);
    EXPECT_EQ(window.HandleMessage(&message), it != table.end()) << code;
    EXPECT_EQ(window.last, it != table.end() ? it->second : "") << code;
    if (it != table.end()) {
      EXPECT_EQ(window.message, &message);
    }
  }
  // The base's hooks answer false.
  KOV_CLIENT::TUICustomDrawWnd plain;
  ASSERT_EQ(plain.CreateChild(&parent), 0);
  UIHostMessage message;
  message.words[2] = 200;
  EXPECT_FALSE(plain.HandleMessage(&message));
  EXPECT_FALSE(plain.HandleMessage(nullptr));
}

TEST_F(CustomWndTest, EachHostCallbackReachesItsHook) {
  // Create handed the window to the native custom window, which bound it.
  EXPECT_EQ(Native(window)->kind(), 8);
  EXPECT_EQ(*Native(window)->Value("SetCustomFunc"), "set,0");
  EXPECT_EQ(*Native(window)->Value("EnableCustomFunc"), "1");
  ASSERT_NE(window.host, nullptr);
  EXPECT_EQ(window.host->GetCustomFunc(), static_cast<KOV_CLIENT::I_UI_CustomFunc*>(&window));
  using C0 = IUICustomHost::Callback0;
  using C1 = IUICustomHost::Callback1;
  using C2 = IUICustomHost::Callback2;
  auto& n = *Native(window);
  IUICustomHost* bound = window.host;
  const std::pair<std::function<bool()>, std::string> routes[] = {
      {[&] { return n.FireAs<C0>("host.SetCallbackA", bound); }, "A"},
      {[&] { return n.FireAs<C0>("host.SetCallbackB", bound); }, "C"},
      {[&] { return n.FireAs<C0>("host.SetCallbackC", bound); }, "B"},
      {[&] { return n.FireAs<C2>("host.SetCallbackD", bound, 1, 2); }, "D1,2"},
      {[&] { return n.FireAs<C2>("host.SetCallbackE", bound, 3, 4); }, "E3,4"},
      {[&] { return n.FireAs<C2>("host.SetCallbackF", bound, 5, 6); }, "F5,6"},
      {[&] { return n.FireAs<C1>("host.SetCallbackG", bound, 7); }, "G7"},
      {[&] { return n.FireAs<C1>("host.SetCallbackH", bound, 8); }, "H8"},
  };
  for (const auto& [fire, hook] : routes) {
    window.last.clear();
    ASSERT_TRUE(fire()) << hook;
    EXPECT_EQ(window.last, hook);
  }
  // A host object without a custom function is a caller error: nothing.
  window.SetCustomFunc(nullptr, 0);
  window.last.clear();
  n.FireAs<C0>("host.SetCallbackA", bound);
  EXPECT_EQ(window.last, "");
  window.BindHost(nullptr);  // ignored
}

TEST_F(CustomWndTest, TheCustomWindowForwardsItsOperationsAndIsAChildOnly) {
  Native(window)->SetAnswer("CustomOpG", 12);
  EXPECT_EQ(window.CustomOpG(3), 12);
  EXPECT_EQ(*Native(window)->Value("CustomOpG"), "3");
  auto* data = new KOV_CLIENT::CustomWndData();
  EXPECT_EQ(data->text[0], 0);
  delete data;
  KOV_CLIENT::TUICustomWnd top;
  EXPECT_EQ(top.CreateTopLevel(ui), -1);
  EXPECT_EQ(window.CreateChild(&parent), -1);
}

}  // namespace
