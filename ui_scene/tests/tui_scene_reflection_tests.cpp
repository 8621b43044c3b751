/*
 * Checks how the reflected window classes register: identifiers, base links, creators and casts.
 * The tests share one process-wide class registry, so what an earlier test registered is still
 * there for the next. The two tests that need an untouched registry therefore look up an id first
 * and skip themselves when it is taken. The remaining one may run in any state, because
 * registering again must change nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/reflection/class.h"
#include "core/reflection/register.h"
#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_custom_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"
#include "ui_scene/tui_scene.h"
#include "ui_scene/tui_scene_reflection.h"

namespace {

using oxa::reflection::Class;
using oxa::reflection::FindClassById;
using oxa::reflection::FindClassByName;

// The high 16 bits hold the group and the low 16 bits the class within it: 0x05DC000A is group
// 1500, class 10.
constexpr int kWnd = 0x05DC000A;
constexpr int kCustom = (1550 << 16) | 20;
constexpr int kCustomDraw = (1550 << 16) | 10;
constexpr int kScene = (1550 << 16) | 30;

// Its own process: TUIWnd must not be registered before it.
TEST(SceneReflectionFirst, WithoutTheWidgetsAPlaceholderStandsForTheWindowBaseUntilItComes) {
  // The case can only be shown while the window base is unknown, so a run after other tests skips
  // rather than fails.
  if (FindClassById(kWnd) != nullptr) GTEST_SKIP() << "widgets registered before";
  KOV_CLIENT::InitTUISceneReflection();
  Class* custom = FindClassByName("TUICustomWnd");
  ASSERT_NE(custom, nullptr);
  // The custom window is registered by now, yet a lookup by the base's id must still find nothing.
  EXPECT_EQ(FindClassById(kWnd), nullptr);
  KOV_CLIENT::InitTUIWidgetReflection();
  // The link is followed again through the class fetched before the widgets came, so that same
  // record must now lead to the real base.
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

  // The test owns what NewInstance returns and deletes it through the window base.
  std::unique_ptr<KOV_CLIENT::TUIWnd> made(static_cast<KOV_CLIENT::TUIWnd*>(draw->NewInstance()));
  EXPECT_NE(dynamic_cast<KOV_CLIENT::TUICustomDrawWnd*>(made.get()), nullptr);
  // The cast from the reflected base tells the classes apart.
  KOV_CLIENT::TUICustomWnd plain;
  // A plain custom window is not a custom-drawn one, so the cast must give null.
  EXPECT_EQ(draw->CastA()(static_cast<KOV_CLIENT::TUICustomWnd*>(&plain)), nullptr);
  EXPECT_EQ(
      draw->CastA()(static_cast<KOV_CLIENT::TUICustomWnd*>(dynamic_cast<KOV_CLIENT::TUICustomDrawWnd*>(made.get()))),
      made.get());

  // The scene window over the custom-drawn one.
  Class* scene = FindClassByName("TUIScene");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(FindClassById(kScene), scene);
  EXPECT_EQ(scene->GetSuperClass(), draw);
  std::unique_ptr<KOV_CLIENT::TUIWnd> window(static_cast<KOV_CLIENT::TUIWnd*>(scene->NewInstance()));
  EXPECT_NE(dynamic_cast<KOV_CLIENT::TUIScene*>(window.get()), nullptr);

  // Again: the same records, nothing added, nothing logged.
  corekit::LogCapture log;
  // The capture starts after the first registration, so only messages of this repeated call count.
  KOV_CLIENT::InitTUISceneReflection();
  EXPECT_EQ(FindClassByName("TUICustomWnd"), custom);
  EXPECT_EQ(FindClassByName("TUICustomDrawWnd"), draw);
  EXPECT_EQ(FindClassByName("TUIScene"), scene);
  EXPECT_TRUE(log.Texts().empty());
}

// Its own process: the scene's id must be free before it.
TEST(SceneReflectionClash, TheSceneIdHeldUnderAnotherNameIsLoggedAndTheSceneSkipped) {
  if (FindClassById(kScene) != nullptr) GTEST_SKIP() << "scene registered before";
  // Takes the scene's id under another name before the scene can register.
  Class* intruder = oxa::reflection::RegisterReflectedClass("Intruder", kScene, 4, nullptr, &oxa::reflection::NoCast,
                                                            &oxa::reflection::NoCast);
  ASSERT_NE(intruder, nullptr);
  corekit::LogCapture log;
  KOV_CLIENT::InitTUIWidgetReflection();
  KOV_CLIENT::InitTUISceneReflection();
  // The id appears in decimal: (1550 << 16) | 30 is 101580830.
  EXPECT_TRUE(log.Contains("REFELCTION_SUPPORT repeat id " + std::to_string(kScene) + " for TUIScene exist Intruder"));
  EXPECT_EQ(FindClassByName("TUIScene"), nullptr);
  EXPECT_EQ(FindClassById(kScene), intruder);
  // The clash costs only the scene class; the windows registered by the same call are still found.
  EXPECT_NE(FindClassByName("TUICustomDrawWnd"), nullptr);
}

}  // namespace
