// The reflection animation driven through the headless host's frame step.
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_reflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::TUI_AniReflection;
using Lines = std::vector<std::string>;

// A window of 100 x 50 at (10, 100) with a child: the texture is 128 x 64.
class ReflectionTest : public KitTest {
 protected:
  ReflectionTest() {
    window.CreateTopLevel(ui);
    window.MoveAndResize(10, 100, 100, 50);
    child.CreateChild(&window);
  }
  // Null when the window has no animation or one of another type.
  TUI_AniReflection* Reflection() { return dynamic_cast<TUI_AniReflection*>(window.GetAnimation()); }
  // Counts from the last time the journal was cleared, so tests compare it with an earlier reading
  // or rely on a fresh journal.
  long RenderTargets() {
    long n = 0;
    for (const std::string& e : journal().With("texture"))
      if (e.find(".BeginRenderTarget") != std::string::npos) ++n;
    return n;
  }
  std::string Destination() { return headless_host::FormatValue(&control->Device().last_shown.rect); }
  long Shown() { return control->Counts().items_shown; }

  PlainWnd window, child;
};

TEST_F(ReflectionTest, RendersOncePerFrameAndDrawsTheBandMirroredBelowTheWindow) {
  window.SetReflection(true, 20, 1);
  ASSERT_NE(Reflection(), nullptr);
  EXPECT_EQ(control->Renderers().size(), 1u);
  EXPECT_EQ(RenderTargets(), 0);  // Init renders nothing
  const long shown = Shown();
  for (int frame = 1; frame <= 3; ++frame) {
    control->StepFrame(16);
    EXPECT_EQ(RenderTargets(), frame);
    EXPECT_EQ(Shown(), shown + frame);
  }
  // The bottom 20 rows, upside down, in the 20 rows below the window.
  const headless_host::ShownItem& item = control->Device().last_shown;
  // Left, top, right, bottom with y growing upwards: the bottom edge is the top edge less the band
  // height, 101 - 20 = 81.
  EXPECT_EQ(Destination(), "10,101,109,81");
  // Coordinates aim at texel centres. The window fills 100 of the 128 columns, so they run from
  // 0.5 to 99.5; the band's 20 rows run from 0.5 to 20.5 of 64.
  EXPECT_EQ(item.u_left, 0.5f / 128);
  EXPECT_EQ(item.u_right, 99.5f / 128);
  EXPECT_EQ(item.v_bottom, 20.5f / 64);
  EXPECT_EQ(item.v_top, 0.5f / 64);
  EXPECT_EQ(item.opacity, 1.0f);
  EXPECT_EQ(journal().With("device.SetDrawModifier").front(), "device.SetDrawModifier(set)");

  window.SetReflection(false, 20, 1);  // changes nothing
  EXPECT_NE(Reflection(), nullptr);
  // Taking the animation off the window is what ends a reflection; its renderer, texture and
  // material must go with it.
  window.SetAnimation(nullptr);
  EXPECT_TRUE(control->Renderers().empty());
  EXPECT_EQ(control->LiveTextures(), 0);
  EXPECT_EQ(control->LiveMaterials(), 0);
}

TEST_F(ReflectionTest, TheBandFollowsTheZoomAndIsCutToTheWindow) {
  // The zoom has to be set first, since the band height is worked out when the reflection is set
  // up: 20 * 2.0 = 40, which puts the bottom edge at 101 - 40 = 61.
  Native(window)->SetZoom(true, 2.0f);
  window.SetReflection(true, 20, 1);
  EXPECT_EQ(Reflection()->GetBandHeight(), 40);
  control->StepFrame(16);
  EXPECT_EQ(Destination(), "10,101,109,61");

  window.SetReflection(true, 80, 1);  // 160 rows asked of a window of 50
  // The cut shows in both places: the bottom edge is 101 - 50 = 51 and the texture rows end at
  // 50.5.
  control->StepFrame(16);
  EXPECT_EQ(Destination(), "10,101,109,51");
  EXPECT_EQ(control->Device().last_shown.v_bottom, 50.5f / 64);
}

TEST_F(ReflectionTest, RefreshLayoutTakesTheZoomAndTheScreenOffset) {
  window.SetReflection(true, 21, 1);
  TUI_AniReflection* reflection = Reflection();
  reflection->CopyOffsets({{{1024, 768}, 7}, {{800, 600}, 3}});
  // For the same screen size the later offset wins, so 5 is expected below and not 7.
  reflection->CopyOffsets({{{1024, 768}, 5}});
  // Without a zoom source even the offset is not taken over, although one is stored for this
  // screen size.
  Native(window)->SetZoom(false);
  reflection->RefreshLayout();  // no zoom source: nothing changes
  EXPECT_EQ(reflection->GetBandHeight(), 21);
  EXPECT_EQ(reflection->GetVerticalOffset(), 0);

  Native(window)->SetZoom(true, 1.5f);
  reflection->RefreshLayout();
  EXPECT_EQ(reflection->GetBandHeight(), 32);  // 31.5 rounded
  EXPECT_EQ(reflection->GetVerticalOffset(), 5);
  control->StepFrame(16);
  // The offset moves the band up, 101 + 5 = 106, and the new height gives the bottom edge, 106 -
  // 32 = 74.
  EXPECT_EQ(Destination(), "10,106,109,74");
}

TEST_F(ReflectionTest, HoldingKeepsTheLastPictureForSixtyOneDraws) {
  window.SetReflection(true, 20, 1);
  control->StepFrame(16);
  // A frame has to be rendered before holding starts, so that there is a picture to keep.
  Reflection()->SetHold(true);
  const long renders = RenderTargets(), shown = Shown();
  for (int i = 0; i < 61; ++i) {
    // Checked before each step: the hold is still on ahead of the 61st draw and that draw ends it.
    // The frame after it is the first to render again.
    EXPECT_TRUE(Reflection()->IsHolding()) << i;
    control->StepFrame(16);
  }
  EXPECT_FALSE(Reflection()->IsHolding());
  EXPECT_EQ(RenderTargets(), renders);
  EXPECT_EQ(Shown(), shown + 61);
  control->StepFrame(16);
  EXPECT_EQ(RenderTargets(), renders + 1);
}

TEST_F(ReflectionTest, NothingIsRenderedOrDrawnWhileTheDeviceIsNotReady) {
  window.SetReflection(true, 20, 1);
  // The reflection stays attached meanwhile and picks up by itself in the first frame after the
  // device is ready, without being set again.
  answers().device_ready = false;
  const long shown = Shown();
  control->StepFrame(16);
  EXPECT_EQ(RenderTargets(), 0);
  EXPECT_EQ(Shown(), shown);
  answers().device_ready = true;
  control->StepFrame(16);
  EXPECT_EQ(RenderTargets(), 1);
  EXPECT_EQ(Shown(), shown + 1);

  // Without its draw resources the reflection shows nothing until the next render.
  Reflection()->ReleaseDrawResources();
  const long draws = control->Counts().item_draws;
  // The draw pair is called by hand because a whole frame step would render first and so bring the
  // resources back.
  Reflection()->BeginDraw();
  Reflection()->EndDraw();
  EXPECT_EQ(control->Counts().item_draws, draws);
}

TEST_F(ReflectionTest, TheMaterialPathIsTheSettingOrThePlainDefault) {
  window.SetReflection(true, 20, 1);
  // The path is read when a reflection is made. The window's was made before the setting existed
  // and took the default; the child's comes after it and takes the setting.
  host.options().Set("UI.PhotomatPath", "art/photo.mat");
  child.SetReflection(true, 10, 1);
  EXPECT_EQ(journal().With("renderer.CreateMaterial"),
            (Lines{"renderer.CreateMaterial(../resources/art/ui/common/photo.mat,photo)",
                   "renderer.CreateMaterial(art/photo.mat,photo)"}));
}

TEST_F(ReflectionTest, AWindowWithoutAZoomSourceGetsAnInertReflection) {
  // The animation is still created and attached, but it registers no renderer, so the frame step
  // has nothing to render for it.
  Native(window)->SetZoom(false);
  window.SetReflection(true, 20, 1);
  EXPECT_NE(Reflection(), nullptr);
  EXPECT_TRUE(control->Renderers().empty());
  control->StepFrame(16);
  EXPECT_EQ(RenderTargets(), 0);
  PlainWnd uncreated;
  uncreated.SetReflection(true, 20, 1);  // no native window: nothing made
  EXPECT_EQ(uncreated.GetAnimation(), nullptr);
}

}  // namespace
