// The host's pointer path: which window lies under a point, and what the
// windows hear as the pointer moves, drags and clicks; and typing into an
// edit box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "host/ui_controls.h"

namespace {

using headless_host::NativeWindow;
using KOV_CLIENT::IUIWnd;

// What the windows heard, in order: "<window id> <what>".
std::vector<std::string> g_heard;

std::string Who(IUIWnd* window) { return std::to_string(window->GetNativeID()); }
void Entered(IUIWnd* window) { g_heard.push_back(Who(window) + " enter"); }
void Left(IUIWnd* window) { g_heard.push_back(Who(window) + " leave"); }
void Clicked(IUIWnd* window) { g_heard.push_back(Who(window) + " click"); }
void TextChanged(IUIWnd* window) { g_heard.push_back(Who(window) + " text"); }

// A custom window's function: binds the host's callbacks and tells what it
// heard, the point as "x,y".
class CustomFunc final : public KOV_CLIENT::I_UI_CustomFunc {
 public:
  using Host = KOV_CLIENT::IUICustomHost;
  void BindHost(Host* host) override {
    host->SetCallbackD([](Host*, int b, int p) { Heard("drag " + std::to_string(b) + " " + Point(p)); });
    host->SetCallbackE([](Host*, int b, int p) { Heard("down " + std::to_string(b) + " " + Point(p)); });
    host->SetCallbackF([](Host*, int b, int p) { Heard("up " + std::to_string(b) + " " + Point(p)); });
    host->SetCallbackH([](Host*, int p) { Heard("move " + Point(p)); });
  }
  void NotifyMouseLeave() override { Heard("leave"); }
  void FuncOpA() override {}
  void FuncOpB(int, int, int, int) override {}
  bool HandleMessage(const KOV_CLIENT::UIHostMessage*) override { return false; }
  bool FuncOpC() override { return false; }
  int FuncOpD() override { return 0; }
  void FuncOpE(int) override {}
  void FuncOpF() override {}
  void FuncOpG() override {}
  void FuncOpH(int, int) override {}

 private:
  static void Heard(const std::string& what) { g_heard.push_back("custom " + what); }
  static std::string Point(int p) {
    return std::to_string(static_cast<std::int16_t>(p & 0xFFFF)) + "," +
           std::to_string(static_cast<std::int16_t>(static_cast<unsigned>(p) >> 16));
  }
};

class PointerTest : public ::testing::Test {
 protected:
  PointerTest() {
    g_heard.clear();
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    control = headless_host::ControlOf(ui);
  }
  // A window of kind at (x, y), width by height, told of entering and leaving.
  IUIWnd* Make(int kind, IUIWnd* parent, int x, int y, int width, int height) {
    KOV_CLIENT::ButtonData data;
    data.click_callback = &Clicked;
    data.rect = KOV_CLIENT::UIRect{0, height, width, 0};
    IUIWnd* window = ui->CreateWindow(kind, &data, parent);
    const KOV_CLIENT::UIPoint place{x, y};
    window->MoveTo(&place);
    window->SetMouseEnterCallback(nullptr, &Entered);
    window->SetMouseLeaveCallback(nullptr, &Left);
    return window;
  }
  int At(int x, int y) {
    NativeWindow* window = control->WindowAt(x, y);
    return window != nullptr ? window->id() : 0;
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
};

TEST_F(PointerTest, TheWindowUnderAPointIsTheLastShownOneThatCoversIt) {
  IUIWnd* back = Make(16, nullptr, 0, 0, 100, 100);     // 1
  IUIWnd* child = Make(16, back, 10, 10, 20, 20);       // 2, at 10..30 on the screen
  IUIWnd* grandchild = Make(16, child, 5, 5, 200, 5);   // 3, wider than its parent
  IUIWnd* sibling = Make(16, back, 20, 20, 20, 20);     // 4, over the child where both lie
  IUIWnd* front = Make(16, nullptr, 90, 90, 100, 100);  // 5, a later top-level window
  struct Case {
    int x, y, window;
  };
  for (const Case c : {Case{0, 0, 1}, Case{100, 100, 5}, Case{12, 12, 2}, Case{25, 25, 4}, Case{150, 17, 3},
                       Case{95, 50, 1}, Case{190, 190, 5}, Case{191, 50, 0}, Case{-1, 0, 0}})
    EXPECT_EQ(At(c.x, c.y), c.window) << c.x << "," << c.y;
  // Hidden windows and those that let events through are passed over.
  sibling->Show(false);
  EXPECT_EQ(At(25, 25), 2);
  child->SetThroughEvent(true);
  EXPECT_EQ(At(25, 25), 1);
  EXPECT_EQ(At(150, 17), 3);  // its child still takes the pointer
  front->Show(false);
  EXPECT_EQ(At(100, 100), 1);
  back->Show(false);
  EXPECT_EQ(At(0, 0), 0);
  (void)grandchild;
}

TEST_F(PointerTest, MovingOverWindowsTellsTheLeftAndTheEnteredOnes) {
  Make(16, nullptr, 0, 0, 100, 100);
  IUIWnd* custom = Make(8, nullptr, 50, 0, 100, 100);
  CustomFunc func;
  dynamic_cast<KOV_CLIENT::IUICustomWnd*>(custom)->SetCustomFunc(&func, 0);
  EXPECT_EQ(control->MovePointer(10, 10)->id(), 1);
  EXPECT_EQ(control->MovePointer(20, 10)->id(), 1);  // the same window: nothing to tell
  EXPECT_EQ(control->MovePointer(60, 10)->id(), 2);
  EXPECT_EQ(control->MovePointer(70, -3), nullptr);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"1 enter", "1 leave", "2 enter", "custom move 60,10", "2 leave",
                                               "custom leave"}));
}

TEST_F(PointerTest, ADragGoesToTheWindowItStartedOnAndAClickNeedsTheButtonUpOverIt) {
  IUIWnd* custom = Make(8, nullptr, 0, 0, 100, 100);
  CustomFunc func;
  dynamic_cast<KOV_CLIENT::IUICustomWnd*>(custom)->SetCustomFunc(&func, 0);
  Make(3, nullptr, 200, 0, 50, 20);  // a button, window 2
  control->MovePointer(10, 10);
  control->PointerButton(0, true);
  control->MovePointer(300, 300);  // off every window, still dragging
  control->PointerButton(0, false);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"1 enter", "custom move 10,10", "custom down 0 10,10", "1 leave",
                                               "custom leave", "custom drag 0 300,300", "custom up 0 300,300"}));
  g_heard.clear();
  // The button is clicked by the left button only, released over it.
  control->MovePointer(210, 10);
  control->PointerButton(0, true);
  control->PointerButton(0, false);
  control->PointerButton(1, true);
  control->PointerButton(1, false);
  control->PointerButton(0, true);
  control->MovePointer(10, 10);
  control->PointerButton(0, false);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"2 enter", "2 click", "2 leave", "1 enter"}));
  // A window the pointer rests on may go.
  custom->Destroy();
  EXPECT_EQ(control->MovePointer(220, 10)->id(), 2);
}

TEST_F(PointerTest, TypingSetsAnEditBoxsTextAndTellsItOnly) {
  KOV_CLIENT::EditBoxData data;
  IUIWnd* box = ui->CreateWindow(2, &data, nullptr);
  dynamic_cast<KOV_CLIENT::IUIEditBox*>(box)->SetTextChangeCallback(&TextChanged);
  auto& native = dynamic_cast<NativeWindow&>(*box);
  EXPECT_TRUE(native.Type(L"\x5c0f\x660e"));
  EXPECT_EQ(std::wstring(dynamic_cast<KOV_CLIENT::IUIEditBox*>(box)->GetText()), L"\x5c0f\x660e");
  EXPECT_EQ(g_heard, std::vector<std::string>{"1 text"});
  EXPECT_FALSE(dynamic_cast<NativeWindow&>(*Make(3, nullptr, 0, 0, 10, 10)).Type(L"x"));
}

}  // namespace
