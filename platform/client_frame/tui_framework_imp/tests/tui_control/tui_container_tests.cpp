// The group window's record and the cell container's selection by index.
#include <gtest/gtest.h>

#include "platform/client_frame/tui_framework_imp/tests/container_fixture.h"

namespace {

using kit_test::KitTest;

TEST_F(KitTest, TheGroupContainerIsAWindowWithItsOwnStyleValues) {
  KOV_CLIENT::TUIGroupContainer group;
  const KOV_CLIENT::WndData* data = group.GetWndData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->size_pair[0], 15);
  EXPECT_EQ(data->size_pair[1], 15);
  EXPECT_EQ(data->mode, 10);
  ASSERT_EQ(group.CreateTopLevel(ui), 0);
  EXPECT_EQ(Native(group)->kind(), 16);
}

TEST_F(KitTest, CellsAreSelectedAndUnselectedByIndex) {
  KOV_CLIENT::TUIContainerDD container;
  ASSERT_EQ(container.CreateTopLevel(ui), 0);
  auto cells = kit_test::MakeCells(3, &container, container);
  container.Cells()[7] = nullptr;
  container.SelectCell(1);
  container.UnselectCell(2);
  // Indices without a cell do nothing.
  for (int index : {-1, 3, 7}) {
    container.SelectCell(index);
    container.UnselectCell(index);
  }
  EXPECT_EQ(cells[0]->selected, -1);
  EXPECT_EQ(cells[1]->selected, 1);
  EXPECT_EQ(cells[2]->selected, 0);
  container.UnselectCell(1);
  EXPECT_EQ(cells[1]->selected, 0);
}

}  // namespace
