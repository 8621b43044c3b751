// An avatar's action periods read from the home page's file: the
// controller's dissolve, music and UI-effect tables, the outfit stored as a
// bag appearance over the avatar's own look, the effects listener, the
// gradient listener made as the action starts, and the tally of what the
// listeners applied.
#include <gtest/gtest.h>

#include "actor/action_period_control.h"
#include "actor/action_period_data.h"
#include "actor/ui_actor_controller.h"
#include "actor/ui_avatar_actor.h"
#include "corekit/logger.h"
#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"
#include "scene/actor_manager.h"
#include "ui_scene/tests/player_services_fake.h"
#include "ui_scene/tests/scene_test_support.h"

namespace {

constexpr const char* kHomeActions = "../resources/config/client/ui_main/home_actions.xml";
constexpr const char* kDance = "period12_home_dance_pf";

class ScenePeriodsTest : public scene_test::InitialisedShippedScene {
 protected:
  void SetUp() override {
    scene_test::InitialisedShippedScene::SetUp();
    host->answers().action_data_source = player.Player();
    avatar = scene->AddPlayerAvatar("me", {0, 0, 0}, 0x2, nullptr);
    ASSERT_NE(avatar, nullptr);
  }
  void TearDown() override {
    host->answers().action_data_source = nullptr;
    scene_test::InitialisedShippedScene::TearDown();
  }
  const KOV_CLIENT::CActionPeriodControl& Control() {
    return dynamic_cast<const KOV_CLIENT::CActionPeriodControl&>(
        *avatar->FindControl(KOV_CLIENT::kActionPeriodControlName));
  }

  scene_test::PlayerServicesFake player;
  KOV_CLIENT::TUIAvatarActorEx* avatar = nullptr;
  KOV_CLIENT::TUIEffectRes effectWindow;
};

TEST_F(ScenePeriodsTest, TheFileFillsTheControllersTablesAndStoresTheOutfitOverTheOwnLook) {
  ASSERT_TRUE(scene->LoadAvatarActionPeriods("me", kHomeActions, &effectWindow));
  KOV_CLIENT::TUIActorControllerEx* controller = avatar->getActorController("me");
  ASSERT_NE(controller, nullptr);
  const KOV_CLIENT::UIDissolvePeriods& dissolve = controller->dissolvePeriods.at(kDance);
  ASSERT_EQ(dissolve.record.items.size(), 1u);
  EXPECT_EQ(dissolve.record.items.front().begin, 100);
  EXPECT_EQ(dissolve.record.items.front().flag, 1);
  EXPECT_FLOAT_EQ(dissolve.record.items.front().p3, 1.0f);
  EXPECT_EQ(dissolve.record.items.front().partSlots, (std::list<std::int32_t>{13}));
  ASSERT_EQ(dissolve.fromParts.size(), 1u);
  EXPECT_EQ(dissolve.fromParts.front(),
            (std::pair<std::int32_t, std::string>{4, "../resources/art/role/bodypart/newrole/f_coat_03.pce"}));
  EXPECT_EQ(dissolve.toParts.front().second, "../resources/art/role/bodypart/newrole/f_coat_02.pce");
  const auto& music = controller->musicPeriods.at(kDance).items;
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music.front().music, "../resources/audio/Music/home_dance.ogg");
  EXPECT_EQ(music.front().end, 7800);
  const KOV_CLIENT::UIEffectPeriods& shown = controller->uiEffectPeriods.at(kDance);
  EXPECT_EQ(shown.effectWindow, &effectWindow);
  EXPECT_EQ(shown.entries.at(0).effectName, "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe");
  EXPECT_EQ(controller->dissolvePeriods.count("period11_home_idle"), 0u);

  // The stage outfit: the own look with the jacket and the wading skirt.
  const KOV_CLIENT::ActionPeriodAppearanceEntry* own = avatar->findBagAppearance(0);
  const KOV_CLIENT::ActionPeriodAppearanceEntry* outfit = avatar->findBagAppearance(1);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(outfit, nullptr);
  EXPECT_EQ(outfit->strategyFlags, 262144);
  EXPECT_EQ(outfit->entryId, 1);
  EXPECT_EQ(outfit->info.m_avatar.avatar.body_parts[4], 20104);
  EXPECT_EQ(outfit->info.m_avatar.avatar.body_parts[6], 20106);
  EXPECT_EQ(outfit->info.m_avatar.avatar.body_parts[3], own->info.m_avatar.avatar.body_parts[3]);
  EXPECT_NE(own->info.m_avatar.avatar.body_parts[4], 20104);
  // One listener shows every action's effects.
  EXPECT_NE(Control().findListener(KOV_CLIENT::action_period_kind::kPeriodEffect), nullptr);
}

TEST_F(ScenePeriodsTest, WithoutTheAvatarOrTheFileNothingIsRead) {
  corekit::LogCapture log;
  EXPECT_FALSE(scene->LoadAvatarActionPeriods("nobody", kHomeActions, nullptr));
  EXPECT_FALSE(scene->LoadAvatarActionPeriods("me", "../resources/config/client/ui_main/none.xml", nullptr));
  EXPECT_FALSE(scene->LoadAvatarActionPeriods("me", nullptr, nullptr));
  EXPECT_TRUE(
      log.Contains("[TUIScene] no action periods for nobody from ../resources/config/client/ui_main/"
                   "home_actions.xml"));
  EXPECT_EQ(avatar->findBagAppearance(1), nullptr);
  EXPECT_TRUE(avatar->getActorController("me")->musicPeriods.empty());
}

TEST_F(ScenePeriodsTest, StartingTheDanceAddsItsGradientsAndTheListenersTallyWhatTheyApplied) {
  ASSERT_TRUE(scene->LoadAvatarActionPeriods("me", kHomeActions, &effectWindow));
  scene->PlayAvatarAction("me", "period11_home_idle", true, false);
  for (int frame = 0; frame < 3; ++frame) control->StepFrame(40);
  EXPECT_EQ(Control().findListener(KOV_CLIENT::action_period_kind::kGradient), nullptr);
  scene->PlayAvatarAction("me", kDance, false, false);
  for (int frame = 0; frame < 5; ++frame) control->StepFrame(40);
  EXPECT_NE(Control().findListener(KOV_CLIENT::action_period_kind::kGradient), nullptr);

  std::map<std::int32_t, int> applied;
  scene->CountActionPeriods(applied);
  // The idle's effects twice (its first frame, then the change into it the
  // same frame announced), the dance's once; the dance's UI effect and music.
  EXPECT_EQ(applied[KOV_CLIENT::action_period_kind::kPeriodEffect], 3);
  EXPECT_EQ(applied[KOV_CLIENT::action_period_kind::kUIEffect], 1);
  EXPECT_EQ(applied[KOV_CLIENT::action_period_kind::kMusic], 1);
  EXPECT_EQ(applied.count(KOV_CLIENT::action_period_kind::kGradient), 0u);  // from 7.5 s
}

// The home page's order: the idle plays first, so the effect listener the
// periods add finds an action playing (an entity that plays none says so at
// level error) and shows the idle's effects all the same.
TEST_F(ScenePeriodsTest, PeriodsLoadedWhileTheIdlePlaysShowItsEffectsWithoutAnErrorLine) {
  corekit::LogCapture log;
  scene->PlayAvatarAction("me", "period11_home_idle", false, true);
  ASSERT_TRUE(scene->LoadAvatarActionPeriods("me", kHomeActions, &effectWindow));
  for (int frame = 0; frame < 3; ++frame) control->StepFrame(40);
  for (const corekit::LoggedLine& line : log.Lines()) EXPECT_GT(line.level, LogLevel::error) << line.text;
  std::map<std::int32_t, int> applied;
  scene->CountActionPeriods(applied);
  EXPECT_GE(applied[KOV_CLIENT::action_period_kind::kPeriodEffect], 1);
}

// The dissolve's copy joins the scene's actors from inside the avatar's
// update and leaves (deleted) from inside a later one, while the scene
// walks that list.
TEST_F(ScenePeriodsTest, TheDissolvesCopyJoinsAndLeavesTheActorsTheSceneIsStepping) {
  ASSERT_TRUE(scene->LoadAvatarActionPeriods("me", kHomeActions, &effectWindow));
  scene->PlayAvatarAction("me", kDance, false, false);
  KOV_CLIENT::ActorManager* actors = scene->GetAvatarManager();
  for (int frame = 0; frame < 8; ++frame) control->StepFrame(40);
  EXPECT_NE(actors->FindActorByName("me_copy"), nullptr);
  EXPECT_EQ(actors->GetActiveActors().size(), 2u);
  for (int frame = 0; frame < 20; ++frame) control->StepFrame(40);  // past 900 ms
  EXPECT_EQ(actors->FindActorByName("me_copy"), nullptr);
  EXPECT_EQ(actors->GetActiveActors(), (std::vector<KOV_CLIENT::Actor*>{avatar}));
}

}  // namespace
