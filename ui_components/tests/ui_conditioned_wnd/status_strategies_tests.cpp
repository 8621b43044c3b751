/*
 * Pins the yes-or-no answers of the two status strategies. Each test feeds Check a hand-built
 * status (level, state number) and a window record, then edits the strategy's state list and asks
 * again. The two lists work in opposite directions: a listed state makes the retain strategy
 * refuse, while the change strategy accepts nothing but listed states.
 */
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"
#include "ui_components/ui_conditioned_wnd/status_strategies.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using KOV_CLIENT::CondWndInfo;
using KOV_CLIENT::UIStatusInfo;

TEST(StatusStrategies, TheRetainStrategyHoldsBackItsStatesAndOtherwiseComparesTheLevel) {
  KOV_CLIENT::CommonStatusRetainStrategy retain;
  EXPECT_EQ(retain.GetStatusList(), (std::vector<int>{34, 62, 67}));
  struct Case {
    int level, status, type;
    bool answer;
  };
  // Columns are level, state, type. With type 25, level 22 passes, but 25 fails because an equal
  // level already blocks. The first held-back row has level -1 and type -1, which would pass on
  // level, so state 34 alone causes the refusal.
  for (const Case& c : std::vector<Case>{{-1, 13, 0, true},   // nothing on screen
                                         {22, 13, 25, true},  // above the level
                                         {25, 13, 25, false},
                                         {30, 13, 25, false},
                                         {30, 13, -1, true},   // no priority
                                         {-1, 34, -1, false},  // held-back states
                                         {-1, 62, 25, false},
                                         {-1, 67, 25, false}}) {
    UIStatusInfo status{c.level, c.status};
    CondWndInfo info;
    info.type = c.type;
    EXPECT_EQ(retain.Check(&status, &info), c.answer) << c.level << " " << c.status << " " << c.type;
  }
  UIStatusInfo status{-1, 13};
  CondWndInfo info;
  EXPECT_FALSE(retain.Check(nullptr, &info));
  EXPECT_FALSE(retain.Check(&status, nullptr));
  // Lists keep duplicates and their order; removing takes every entry.
  retain.AddStatus(KOV_CLIENT::CUS_InHall);
  // State 13 now stands in the list twice; the later true answer needs one RemoveStatus to drop
  // both entries.
  retain.AddStatus(KOV_CLIENT::CUS_InHall);
  EXPECT_FALSE(retain.Check(&status, &info));
  retain.RemoveStatus(KOV_CLIENT::CUS_InHall);
  retain.RemoveStatus(KOV_CLIENT::CUS_Zk2_NewRole);
  EXPECT_EQ(retain.GetStatusList(), (std::vector<int>{34, 67}));
  EXPECT_TRUE(retain.Check(&status, &info));
}

TEST(StatusStrategies, TheChangeStrategyKeepsAWindowOnlyInItsStates) {
  KOV_CLIENT::CommonStatusChangeStrategy change;
  UIStatusInfo status{13, 74};
  CondWndInfo info;
  EXPECT_TRUE(change.GetStatusList().empty());
  // An empty list matches no state, so a fresh change strategy refuses.
  EXPECT_FALSE(change.Check(&status, &info));
  change.AddStatus(KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_TRUE(change.Check(&status, &info));
  EXPECT_FALSE(change.Check(nullptr, &info));
  EXPECT_FALSE(change.Check(&status, nullptr));
  change.RemoveStatus(KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_FALSE(change.Check(&status, &info));
}

}  // namespace
