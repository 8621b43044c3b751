// The clip animation on the headless host's drawing device.
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_scissor_ani.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::TUIScissor_Ani;
using KOV_CLIENT::UIRect;
using Lines = std::vector<std::string>;

TEST_F(KitTest, ScissorBeginAnswersFalseAndOnlyAnEnabledOnePushesAndPops) {
  TUIScissor_Ani scissor(ui, UIRect{10, 50, 60, 20});
  // Begin answers false either way, so its result does not tell whether the clip is active; the
  // device's stack and journal do.
  for (bool enabled : {false, true}) {
    scissor.SetEnabled(enabled);
    journal().Clear();
    EXPECT_FALSE(scissor.Begin());
    EXPECT_EQ(control->Device().env_stack.size(), enabled ? 1u : 0u);
    scissor.End();
    EXPECT_TRUE(control->Device().env_stack.empty());
    EXPECT_EQ(journal().With("device.PushEnvAnimation").size(), enabled ? 1u : 0u);
    EXPECT_EQ(journal().With("device.PopEnvAnimation").size(), enabled ? 1u : 0u);
  }
  UIRect out;
  EXPECT_EQ(headless_host::FormatValue(scissor.GetRect(&out, 0)), "10,50,60,20");
}

TEST_F(KitTest, ScissorUpdateHandsTheDeviceTheShiftedRectangleTopDown) {
  PlainWnd parent, target;
  parent.CreateTopLevel(ui);
  parent.MoveTo(5, 5);
  target.CreateChild(&parent);
  target.MoveAndResize(100, 200, 100, 30);  // on the screen: (105, 234, 204, 205)
  ui->GetUIDevice()->AddOffset(3, 4);
  ui->SetRenderSize(1024, 768);
  TUIScissor_Ani scissor(ui, UIRect{10, 50, 60, 20});
  // Clears the entries of the set-up, so that the journal holds the device calls of the three
  // updates and the reset.
  journal().Clear();
  scissor.Update();
  // A target takes the place of the clip's own rectangle, and null brings that rectangle back.
  scissor.SetTarget(&target);
  scissor.Update();
  scissor.SetTarget(nullptr);
  scissor.SetRect(UIRect{0, 99, 99, 0});
  ui->SetRenderSize(512, 512);
  scissor.Update();
  scissor.Reset();
  // Rows are flipped against the render height after the offset is added. For the first update 768
  // - (50 + 4) = 714 and 768 - (20 + 4) = 744, with the columns 10 + 3 and 60 + 3. The last one
  // uses the new height: 512 - (99 + 4) = 409.
  EXPECT_EQ(journal().With("device."),
            (Lines{"device.SetScissorRect(13,744,63,714)", "device.SetScissorRect(108,559,207,530)",
                   "device.SetScissorRect(3,508,102,409)", "device.ResetScissor"}));
  EXPECT_FALSE(control->Device().scissor);
}

TEST_F(KitTest, SetScissorClipsTheWindowToItsParentInEveryFrame) {
  PlainWnd parent, child;
  parent.CreateTopLevel(ui);
  parent.MoveAndResize(0, 0, 200, 100);
  child.CreateChild(&parent);
  // Switching off a clip that was never set must not create one.
  child.SetScissor(false);
  EXPECT_EQ(Native(child)->env_animation(), nullptr);
  child.SetScissor(true);
  ASSERT_NE(Native(child)->env_animation(), nullptr);
  journal().Clear();
  control->StepFrame(16);
  // The rectangle is the parent's, not the child's: columns 0 to 199, and 768 - 99 = 669 for the
  // top row 99.
  EXPECT_EQ(journal().With("device."), (Lines{"device.PushEnvAnimation", "device.SetScissorRect(0,768,199,669)",
                                              "device.PopEnvAnimation", "device.ResetScissor"}));
  // Replaced, the old clip leaves the device.
  journal().Clear();
  child.SetScissor(true);
  EXPECT_EQ(journal().With("device."), Lines{"device.RemoveEnvAnimation"});
}

TEST_F(KitTest, AScissorWithoutADeviceDoesNothing) {
  answers().ui_device = false;
  journal().Clear();
  {
    // The inner block ends before the journal is read, so the destructor is covered as well.
    TUIScissor_Ani scissor(ui);
    EXPECT_FALSE(scissor.Begin());
    scissor.Update();
    scissor.End();
    scissor.Reset();
  }
  EXPECT_TRUE(journal().With("device.").empty());
}

}  // namespace
