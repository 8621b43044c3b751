// The paged container: page commands over partial and full last pages, no
// paging, typed pages, the bound controls' states and signals, the cells of
// a page with their selection.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/container_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_edit_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_navigation_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"

namespace {

using kit_test::ItemFates;
using kit_test::KitTest;
using kit_test::TestCell;
using KOV_CLIENT::TUIButton;
using KOV_CLIENT::TUINavigationContainerDD;

// A paged container with ten cells, its six buttons, edit box and label
// bound, and the page number output.
class NavigationTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(nav.CreateTopLevel(ui), 0);
    for (TUIButton* button : Buttons()) ASSERT_EQ(button->CreateChild(&nav), 0);
    ASSERT_EQ(edit.CreateChild(&nav), 0);
    ASSERT_EQ(label.CreateChild(&nav), 0);
    nav.BindFrontPageButton(&first);
    nav.BindLastPageButton(&previous);
    nav.BindNextPageButton(&next);
    nav.BindEndPageButton(&last);
    nav.BindEditBox(&edit);
    nav.BindStaticText(&label);
    nav.SetJumpButtons(&jump_back, &jump_forward);
    nav.SetPageNumberOutput(&page_out);
    cells = kit_test::MakeCells(10, &nav, nav);
  }
  std::vector<TUIButton*> Buttons() { return {&first, &previous, &next, &last, &jump_back, &jump_forward}; }
  // Items 100, 101, ... with paging by page_size over page_count pages.
  void Fill(int items, int page_size, int page_count) {
    kit_test::AddItems(nav, items, fates);
    nav.SetPageSize(page_size);
    nav.SetPageCount(page_count);
  }
  // The edit box's and the label's texts, the states of the first,
  // previous, next and last buttons and of the jump-back and jump-forward
  // buttons (E enabled, D disabled, - never told), the page number output.
  std::string Shown() {
    std::string states;
    for (TUIButton* button : Buttons()) {
      const std::string state = EnableState(*button);
      states += state == "enabled" ? "E" : state == "disabled" ? "D" : "-";
    }
    const std::string* label_text = Native(label)->Value("SetText");
    return "edit=" + edit.GetText() + " label=" + (label_text != nullptr ? *label_text : "none") +
           " buttons=" + states.substr(0, 4) + " jumps=" + states.substr(4) + " out=" + std::to_string(page_out);
  }
  // The item id shown in each cell, "-" for a hidden cell.
  std::string CellItems() {
    std::string out;
    for (const auto& cell : cells) {
      if (!out.empty()) out += " ";
      out += Native(cell->window)->visible() && cell->shown != nullptr ? std::to_string(cell->shown->id) : "-";
    }
    return out;
  }
  void ClearItems() {
    for (KOV_CLIENT::IContainerItem* item : nav.Items()) delete item;
    nav.Items().clear();
  }
  // The user typed text into the edit box.
  void Type(const wchar_t* text) { dynamic_cast<KOV_CLIENT::IUIEditBox&>(*edit.GetNativeWnd()).SetText(text); }

  ItemFates fates;
  TUINavigationContainerDD nav;
  TUIButton first, previous, next, last, jump_back, jump_forward;
  KOV_CLIENT::TUIEditBox edit;
  KOV_CLIENT::TUIStaticText label;
  int page_out = 0;
  std::vector<std::unique_ptr<TestCell>> cells;
};

TEST_F(NavigationTest, PageCommandsOverAPartialLastPage) {
  Fill(25, 10, 3);
  struct Step {
    const char* what;
    void (TUINavigationContainerDD::*command)();
    int first_index;
    const char* shown;
    const char* cells;
  };
  const Step steps[] = {
      {"refresh", &TUINavigationContainerDD::Refresh, 0, "edit=1 label=1/3 buttons=DDEE jumps=DD out=1",
       "100 101 102 103 104 105 106 107 108 109"},
      {"next", &TUINavigationContainerDD::GoNextPage, 10, "edit=2 label=2/3 buttons=EEEE jumps=DD out=2",
       "110 111 112 113 114 115 116 117 118 119"},
      {"next to the partial page", &TUINavigationContainerDD::GoNextPage, 20,
       "edit=3 label=3/3 buttons=EEDD jumps=DD out=3", "120 121 122 123 124 - - - - -"},
      {"next beyond the items", &TUINavigationContainerDD::GoNextPage, 20,
       "edit=3 label=3/3 buttons=EEDD jumps=DD out=3", "120 121 122 123 124 - - - - -"},
      {"previous", &TUINavigationContainerDD::GoPreviousPage, 10, "edit=2 label=2/3 buttons=EEEE jumps=DD out=2",
       "110 111 112 113 114 115 116 117 118 119"},
      {"first", &TUINavigationContainerDD::GoFirstPage, 0, "edit=1 label=1/3 buttons=DDEE jumps=DD out=1",
       "100 101 102 103 104 105 106 107 108 109"},
      {"previous before the first", &TUINavigationContainerDD::GoPreviousPage, 0,
       "edit=1 label=1/3 buttons=DDEE jumps=DD out=1", "100 101 102 103 104 105 106 107 108 109"},
      {"last", &TUINavigationContainerDD::GoLastPage, 20, "edit=3 label=3/3 buttons=EEDD jumps=DD out=3",
       "120 121 122 123 124 - - - - -"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    (nav.*step.command)();
    EXPECT_EQ(nav.GetFirstIndex(), step.first_index);
    EXPECT_EQ(Shown(), step.shown);
    EXPECT_EQ(CellItems(), step.cells);
  }
}

TEST_F(NavigationTest, TheLastPageOfAFullListIsSteppedBackTo) {
  Fill(20, 10, 2);
  nav.GoLastPage();
  EXPECT_EQ(nav.GetFirstIndex(), 10);
  EXPECT_EQ(Shown(), "edit=2 label=2/2 buttons=EEDD jumps=DD out=2");
  EXPECT_EQ(CellItems(), "110 111 112 113 114 115 116 117 118 119");
}

TEST_F(NavigationTest, JumpButtonsFollowTheJumpDistanceWithinThePageCount) {
  Fill(30, 1, 30);
  nav.SetJumpDistance(10);
  // page: jump-back, jump-forward.
  const std::pair<int, const char*> pages[] = {{1, "DE"}, {10, "EE"}, {20, "EE"}, {21, "ED"}, {30, "ED"}};
  for (const auto& [page, jumps] : pages) {
    SCOPED_TRACE(page);
    nav.SetFirstIndex(page - 1);
    nav.Refresh();
    EXPECT_EQ(page_out, page);
    EXPECT_EQ(Shown().substr(Shown().find("jumps=") + 6, 2), jumps);
  }
}

TEST_F(NavigationTest, WithoutPagingTheCellsShowTheItemsFromTheFirstIndex) {
  Fill(7, 0, 5);
  page_out = -7;
  nav.SetFirstIndex(2);
  nav.Refresh();
  EXPECT_EQ(Shown(), "edit=1 label=1/1 buttons=DDDD jumps=DD out=-7");
  EXPECT_EQ(CellItems(), "102 103 104 105 106 - - - - -");
  // The next page stays where it is, the last page does nothing at all.
  nav.GoNextPage();
  EXPECT_EQ(nav.GetFirstIndex(), 2);
  const std::size_t entries = journal().Entries().size();
  nav.GoLastPage();
  EXPECT_EQ(journal().Entries().size(), entries);
}

TEST_F(NavigationTest, AFirstIndexBeyondTheItemsWithoutPagingBecomesZero) {
  // Lowering it by a page size of 0 or less would never end.
  for (int page_size : {0, -3}) {
    SCOPED_TRACE(page_size);
    ClearItems();
    Fill(5, page_size, 1);
    nav.SetFirstIndex(30);
    nav.Refresh();
    EXPECT_EQ(nav.GetFirstIndex(), 0);
    EXPECT_EQ(CellItems(), "100 101 102 103 104 - - - - -");
  }
  // A negative page size moving the first index below 0 shows from 0.
  nav.SetFirstIndex(1);
  nav.GoNextPage();
  EXPECT_EQ(nav.GetFirstIndex(), 0);
  EXPECT_EQ(CellItems(), "100 101 102 103 104 - - - - -");
  // With no items the first index is 0 and every cell is hidden.
  ClearItems();
  nav.SetPageSize(10);
  nav.SetFirstIndex(40);
  nav.Refresh();
  EXPECT_EQ(nav.GetFirstIndex(), 0);
  EXPECT_EQ(CellItems(), "- - - - - - - - - -");
}

TEST_F(NavigationTest, TypedPagesOutsideTheItemsLeaveThePage) {
  Fill(25, 10, 3);
  // text typed on page 2, the first index after it.
  const std::pair<const wchar_t*, int> typed[] = {
      {L"0", 10},           {L"-1", 10}, {L"abc", 10}, {L"", 10},   {L"4", 10},
      {L"99999999999", 10}, {L"3", 20},  {L"  1x", 0}, {L"+3", 20}, {L"2.9", 10},
  };
  for (const auto& [text, first_index] : typed) {
    SCOPED_TRACE(headless_host::Utf8(text));
    nav.SetFirstIndex(10);
    nav.Refresh();
    Type(text);
    nav.GoTypedPage();
    EXPECT_EQ(nav.GetFirstIndex(), first_index);
    EXPECT_EQ(page_out, first_index / 10 + 1);
  }
  // The first index of a huge typed page is computed without overflow.
  nav.SetPageSize(INT_MAX);
  Type(L"99999999999");
  nav.GoTypedPage();
  EXPECT_EQ(nav.GetFirstIndex(), 10);
  Type(L"1");
  nav.GoTypedPage();
  EXPECT_EQ(nav.GetFirstIndex(), 0);
}

TEST_F(NavigationTest, TheCellOfTheSelectedIdIsSelectedAndTheOthersNot) {
  Fill(25, 10, 3);
  nav.SetSelectedId(103);
  nav.Refresh();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(cells[i]->selected, i == 3 ? 1 : 0) << i;
  nav.GoLastPage();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cells[i]->selected, 0) << i;
  nav.SetSelectedId(122);
  nav.Refresh();
  EXPECT_EQ(cells[2]->selected, 1);
}

TEST_F(NavigationTest, BoundControlsRunTheirCommandsAndNullOnesAreIgnored) {
  Fill(25, 10, 3);
  nav.Refresh();
  const std::pair<TUIButton*, int> clicks[] = {{&next, 10}, {&last, 20}, {&previous, 10}, {&first, 0}};
  for (const auto& [button, first_index] : clicks) {
    ASSERT_TRUE(Native(*button)->Fire("ButtonData.click_callback"));
    EXPECT_EQ(nav.GetFirstIndex(), first_index);
  }
  // Each of the edit box's four signals types a page.
  for (const char* callback :
       {"EditBoxData.edit_callback", "SetTextChangeCallback", "SetEditCallbackA", "SetEditCallbackB"}) {
    SCOPED_TRACE(callback);
    nav.GoFirstPage();
    Type(L"3");
    ASSERT_TRUE(Native(edit)->Fire(callback));
    EXPECT_EQ(nav.GetFirstIndex(), 20);
  }
  // Binding null keeps what was bound.
  nav.BindNextPageButton(nullptr);
  nav.BindEditBox(nullptr);
  nav.BindStaticText(nullptr);
  nav.GoFirstPage();
  ASSERT_TRUE(Native(next)->Fire("ButtonData.click_callback"));
  EXPECT_EQ(nav.GetFirstIndex(), 10);
  EXPECT_EQ(Shown(), "edit=2 label=2/3 buttons=EEEE jumps=DD out=2");
  // A control bound while hidden is shown.
  TUIButton hidden;
  ASSERT_EQ(hidden.CreateChild(&nav), 0);
  hidden.ShowWindow(false);
  nav.BindEndPageButton(&hidden);
  EXPECT_TRUE(Native(hidden)->visible());
}

TEST_F(KitTest, APagedContainerWithoutAnEditBoxTypesNoPageAndDeletesItsItems) {
  ItemFates fates;
  {
    TUINavigationContainerDD nav;
    ASSERT_EQ(nav.CreateTopLevel(ui), 0);
    kit_test::AddItems(nav, 3, fates);
    nav.Items().push_back(nullptr);
    nav.SetPageSize(1);
    nav.SetFirstIndex(2);
    nav.GoTypedPage();
    EXPECT_EQ(nav.GetFirstIndex(), 2);
  }
  EXPECT_EQ(fates.deleted, 3);
  EXPECT_EQ(fates.released, 0);
}

}  // namespace
