// The scrolling container: its scissor and list windows and the disabled
// clip made by CreateChild, the clip following the scissor window, the bar's
// scrolls enabling it, snapping, the cell height, tidied and rotated cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/container_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_scissor_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::ItemFates;
using kit_test::KitTest;
using kit_test::PlainWnd;
using kit_test::TestCell;
using KOV_CLIENT::UIPoint;
using KOV_CLIENT::UIRect;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// Hears what the container reports of its bar.
class ScrollContainer : public KOV_CLIENT::TUIScrollBarContainerDD {
 public:
  void OnBarMoving(bool moving) override {
    reported.push_back(moving);
    TUIScrollBarContainerDD::OnBarMoving(moving);
  }
  std::vector<bool> reported;
};

std::string Text(const UIRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// A scrolling container inside a parent at (100, 200).
class ScrollContainerTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(parent.CreateTopLevel(ui), 0);
    parent.SetPosition(100, 200);
    signals.Watch(container, wnd_signal::kEventC);
    ASSERT_EQ(container.CreateChild(&parent), 0);
  }
  std::string Clip() {
    KOV_CLIENT::TUIScissor_Ani* clip = container.GetClipAnimation();
    if (clip == nullptr) return "none";
    UIRect r;
    clip->GetRect(&r, 0);
    return Text(r);
  }
  static UIPoint PositionOf(TestCell& cell) { return *cell.window.GetNativeWnd()->GetPosition(); }
  static std::string Positions(const std::vector<std::unique_ptr<TestCell>>& cells) {
    std::string out;
    for (const auto& cell : cells) {
      const UIPoint p = PositionOf(*cell);
      out += (out.empty() ? "" : " ") + std::to_string(p.x) + ":" + std::to_string(p.y);
    }
    return out;
  }
  // Cells in the list window at the given positions.
  std::vector<std::unique_ptr<TestCell>> CellsAt(const std::vector<UIPoint>& positions) {
    auto cells = kit_test::MakeCells(static_cast<int>(positions.size()), container.GetWnd(), container);
    for (std::size_t i = 0; i < positions.size(); ++i) cells[i]->window.MoveTo(positions[i].x, positions[i].y);
    return cells;
  }
  void FireEventC() { ASSERT_TRUE(Native(container)->Fire("Table7")); }

  PlainWnd parent;
  ScrollContainer container;
};

TEST_F(ScrollContainerTest, CreateChildMakesTheScissorAndListWindowsAndADisabledClip) {
  headless_host::NativeWindow* self = Native(container);
  headless_host::NativeWindow* scissor = Native(container.ScissorWindow());
  headless_host::NativeWindow* list = Native(container.ListWindow());
  ASSERT_NE(scissor, nullptr);
  ASSERT_NE(list, nullptr);
  // The container, then the scissor window, then the list window, inside it.
  EXPECT_LT(self->id(), scissor->id());
  EXPECT_LT(scissor->id(), list->id());
  EXPECT_EQ(scissor->parent(), self);
  EXPECT_EQ(list->parent(), self);
  EXPECT_EQ(self->kind(), 16);
  EXPECT_FALSE(scissor->visible());
  EXPECT_EQ(Text(scissor->rect()), "0,554,948,0");
  EXPECT_EQ(list->id_text(), L"m_listwindow");
  EXPECT_EQ(Text(list->rect()), "0,1,1,0");
  EXPECT_EQ(Text(container.GetDefaultRect()), "0,250,175,50");
  // The clip is the scissor window's rectangle where it is on the screen,
  // held by the list window, and off.
  KOV_CLIENT::TUIScissor_Ani* clip = container.GetClipAnimation();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(list->env_animation(), clip);
  EXPECT_FALSE(clip->IsEnabled());
  EXPECT_EQ(Clip(), "100,754,1048,200");
  // The slot-34 event ran once, as the window's own.
  ASSERT_EQ(signals.emissions().size(), 1u);
  EXPECT_EQ(signals.emissions()[0].payload, kit_test::Bytes(container.GetInstanceID()));
  // Children made in the container go into the list window.
  PlainWnd child;
  ASSERT_EQ(child.CreateChild(container.GetWnd()), 0);
  EXPECT_EQ(child.GetParent(), &container.ListWindow());
  EXPECT_EQ(Native(child)->parent(), list);
}

TEST_F(KitTest, AFailedOrRepeatedCreateLeavesTheEmbeddedWindowsAlone) {
  {
    PlainWnd parent;
    ASSERT_EQ(parent.CreateTopLevel(ui), 0);
    ScrollContainer repeated;
    ASSERT_EQ(repeated.CreateChild(&parent), 0);
    KOV_CLIENT::TUIScissor_Ani* clip = repeated.GetClipAnimation();
    ASSERT_NE(clip, nullptr);
    const int windows = control->WindowCount();
    EXPECT_EQ(repeated.CreateChild(&parent), -1);
    EXPECT_EQ(repeated.GetClipAnimation(), clip);
    EXPECT_EQ(control->WindowCount(), windows);
  }
  answers().create_windows = false;
  ScrollContainer failed;
  failed.SetHostUI(ui);
  EXPECT_EQ(failed.CreateChild(nullptr), -1);
  EXPECT_EQ(failed.GetClipAnimation(), nullptr);
  EXPECT_EQ(failed.ScissorWindow().GetNativeWnd(), nullptr);
  EXPECT_EQ(failed.ListWindow().GetNativeWnd(), nullptr);
  failed.ShowWindow(true);
  failed.OnBarMoving(true);
}

TEST_F(ScrollContainerTest, TheClipFollowsTheScissorWindowOnShowTheEventAndSetPosition) {
  parent.SetPosition(10, 20);
  EXPECT_EQ(Clip(), "100,754,1048,200");
  container.ShowWindow(true);
  EXPECT_EQ(Clip(), "10,574,958,20");
  parent.SetPosition(30, 40);
  FireEventC();
  EXPECT_EQ(Clip(), "30,594,978,40");
  container.SetPosition(5, 6);
  EXPECT_EQ(*Native(container)->Value("SetLayoutPosition"), "5,6");
  EXPECT_EQ(Clip(), "35,600,983,46");
  container.SetScissorRect(1, 101, 201, 2);
  EXPECT_EQ(Clip(), "36,147,236,48");
  // The scissor window's position alone waits for the next update.
  container.SetScissorPosition(50, 60);
  EXPECT_EQ(Clip(), "36,147,236,48");
  container.ShowWindow(false);
  EXPECT_EQ(Clip(), "86,207,286,108");
  EXPECT_FALSE(Native(container)->visible());
}

TEST_F(ScrollContainerTest, TheBarsFirstScrollEnablesTheClipAndSnapCheckReportsRestsBetweenCells) {
  KOV_CLIENT::TUIScrollBarAni bar;
  ASSERT_EQ(bar.CreateChild(&container), 0);
  bar.SetTotalLength(1000);
  bar.SetPageLength(100);
  // A scroll before a bar is bound reports nothing.
  bar.SetPos(10);
  EXPECT_TRUE(container.reported.empty());
  EXPECT_FALSE(container.GetClipAnimation()->IsEnabled());
  container.BindScrollBar(&bar);
  // position, snap check, moving.
  const struct {
    int position;
    bool snap_check;
    bool moving;
  } rests[] = {{80, true, false}, {50, true, true}, {50, false, false}, {0, true, false}};
  for (const auto& rest : rests) {
    SCOPED_TRACE(rest.position);
    container.SetSnapCheck(rest.snap_check);
    bar.SetPos(rest.position);
    ASSERT_FALSE(container.reported.empty());
    EXPECT_EQ(container.reported.back(), rest.moving);
    EXPECT_TRUE(container.GetClipAnimation()->IsEnabled());
  }
  // A bar with an animation is moving wherever it rests.
  container.SetSnapCheck(false);
  dynamic_cast<KOV_CLIENT::I_ScrollBar_Adv&>(*bar.GetNativeWnd()).SetPosition(0);
  ASSERT_TRUE(Native(bar)->Fire("SetScrollCallback", 8, 0));
  ASSERT_NE(bar.GetAnimation(), nullptr);
  EXPECT_TRUE(container.reported.back());
}

TEST_F(ScrollContainerTest, ACellHeightOfZeroOrLessKeepsTheHeightAndTheBarsStep) {
  KOV_CLIENT::TUIScrollBarAni bar;
  ASSERT_EQ(bar.CreateChild(&container), 0);
  bar.SetTotalLength(1000);
  bar.SetPageLength(100);
  container.BindScrollBar(&bar);
  container.SetCellHeight(25);
  EXPECT_EQ(container.GetCellHeight(), 25);
  EXPECT_EQ(bar.GetStep(), 25);
  for (int height : {0, -40}) {
    container.SetCellHeight(height);
    EXPECT_EQ(container.GetCellHeight(), 25);
    EXPECT_EQ(bar.GetStep(), 25);
  }
  // The snap still divides by the kept height.
  bar.SetPos(30);
  EXPECT_TRUE(container.reported.back());
  bar.SetPos(50);
  EXPECT_FALSE(container.reported.back());
}

TEST_F(ScrollContainerTest, TidyRowsRestacksTheRowsAtTheLargestPitch) {
  auto cells = CellsAt({{0, 300}, {100, 300}, {0, 250}, {100, 240}, {7, 180}, {100, 170}, {0, 130}});
  container.SetColumns(2);
  FireEventC();
  EXPECT_EQ(Positions(cells), "0:300 100:300 0:250 100:240 7:180 100:170 0:130");
  container.SetTidyRows(true);
  FireEventC();
  EXPECT_EQ(Positions(cells), "0:300 100:300 0:230 100:230 7:160 100:160 0:90");
  // Columns below 1 are refused; one column stacks every cell.
  container.SetColumns(0);
  EXPECT_EQ(container.GetColumns(), 2);
  container.SetColumns(1);
  FireEventC();
  EXPECT_EQ(Positions(cells), "0:300 100:230 0:160 100:90 7:20 100:-50 0:-120");
}

TEST_F(ScrollContainerTest, RotationShiftsTheCellPositionsOnEachEvent) {
  auto cells = CellsAt({{0, 0}, {10, 1}, {20, 2}, {30, 3}});
  container.SetRotation(1);
  FireEventC();
  // Cell 0 takes cell 3's place, 1 cell 0's, 2 cell 1's, 3 cell 2's.
  EXPECT_EQ(Positions(cells), "30:3 0:0 10:1 20:2");
  container.SetRotation(-1);
  FireEventC();
  EXPECT_EQ(Positions(cells), "0:0 10:1 20:2 30:3");
  container.SetRotation(-1);
  FireEventC();
  EXPECT_EQ(Positions(cells), "10:1 20:2 30:3 0:0");
  container.SetRotation(3);
  FireEventC();
  EXPECT_EQ(Positions(cells), "20:2 30:3 0:0 10:1");
  // Without cells nothing moves.
  container.Cells().clear();
  FireEventC();
  EXPECT_EQ(Positions(cells), "20:2 30:3 0:0 10:1");
}

TEST_F(KitTest, TheScrollingContainerReleasesItsItems) {
  ItemFates fates;
  {
    KOV_CLIENT::TUIScrollBarContainerDD container;
    ASSERT_EQ(container.CreateTopLevel(ui), 0);
    kit_test::AddItems(container, 4, fates);
    container.Items().push_back(nullptr);
  }
  EXPECT_EQ(fates.released, 4);
}

}  // namespace
