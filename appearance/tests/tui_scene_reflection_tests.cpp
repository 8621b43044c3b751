/*
 * Checks that the custom window classes register correctly in either order relative to the widget
 * classes. The first test registers the scene's classes before the widgets and expects the
 * superclass link to be completed later; the second registers the widgets first, then checks ids,
 * bases, creation and casts. Registration lasts for the whole process, so the first test depends
 * on running before anything has registered the widgets.
 */
#include <gtest/gtest.h>

#include <memory>

#include "appearance/tui_scene_reflection.h"
#include "core/reflection/class.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_custom_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"

namespace {

using oxa::reflection::Class;
using oxa::reflection::FindClassById;
using oxa::reflection::FindClassByName;

// Group in the high 16 bits, number in the low 16: 0x05DC is 1500 and 0x000A is 10.
constexpr int kWnd = 0x05DC000A;
constexpr int kCustom = (1550 << 16) | 20;
constexpr int kCustomDraw = (1550 << 16) | 10;

// Its own process: TUIWnd must not be registered before it.
TEST(SceneReflectionFirst, WithoutTheWidgetsAPlaceholderStandsForTheWindowBaseUntilItComes) {
  if (FindClassById(kWnd) != nullptr) GTEST_SKIP() << "widgets registered before";
  KOV_CLIENT::InitTUISceneReflection();
  Class* custom = FindClassByName("TUICustomWnd");
  ASSERT_NE(custom, nullptr);
  // The placeholder must not be found under the window's id, or callers would take it for the real
  // class.
  EXPECT_EQ(FindClassById(kWnd), nullptr);
  KOV_CLIENT::InitTUIWidgetReflection();
  EXPECT_EQ(custom->GetSuperClass(), FindClassById(kWnd));
}

TEST(SceneReflection, TheCustomWindowsAreGroup1550WithTheirBasesAndCreators) {
  KOV_CLIENT::InitTUIWidgetReflection();
  KOV_CLIENT::InitTUISceneReflection();
  Class* custom = FindClassByName("TUICustomWnd");
  Class* draw = FindClassByName("TUICustomDrawWnd");
  ASSERT_NE(custom, nullptr);
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(FindClassById(kCustom), custom);
  EXPECT_EQ(FindClassById(kCustomDraw), draw);
  EXPECT_EQ(custom->GetSuperClass(), FindClassById(kWnd));
  EXPECT_EQ(draw->GetSuperClass(), custom);
  EXPECT_TRUE(custom->Methods().empty());

  // The unique_ptr owns the new instance and deletes it through the TUIWnd base.
  std::unique_ptr<KOV_CLIENT::TUIWnd> made(static_cast<KOV_CLIENT::TUIWnd*>(draw->NewInstance()));
  EXPECT_NE(dynamic_cast<KOV_CLIENT::TUICustomDrawWnd*>(made.get()), nullptr);
  // The cast from the reflected base tells the classes apart.
  KOV_CLIENT::TUICustomWnd plain;
  EXPECT_EQ(draw->CastA()(static_cast<KOV_CLIENT::TUICustomWnd*>(&plain)), nullptr);
  EXPECT_EQ(
      draw->CastA()(static_cast<KOV_CLIENT::TUICustomWnd*>(dynamic_cast<KOV_CLIENT::TUICustomDrawWnd*>(made.get()))),
      made.get());

  // Again: the same records, nothing added.
  KOV_CLIENT::InitTUISceneReflection();
  EXPECT_EQ(FindClassByName("TUICustomWnd"), custom);
  EXPECT_EQ(FindClassByName("TUICustomDrawWnd"), draw);
}

}  // namespace
