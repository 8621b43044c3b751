// The scene window's life: creation and its registration, the world that
// InitScene makes (managers, body files, custom texts, the photo), the
// per-frame update and the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actor/custom_text_manager.h"
#include "corekit/stand_in.h"
#include "engine/stand_in.h"
#include "host/ui_scene.h"
#include "ui_scene/tests/scene_test_support.h"

namespace {

using KOV_CLIENT::IUIScene;
using KOV_CLIENT::TUICreateNewRoleScene;
using KOV_CLIENT::TUIScene;

// Adds nothing to SceneFixture, which supplies parent, ui, host and control. Tests that need the
// world call CreateChild, then LoadStage, then InitScene, in that order.
class SceneLifecycle : public scene_test::SceneFixture {};

TEST_F(SceneLifecycle, CreateRegistersTheSceneAndHandsItsCustomFunctionAndASecondCreateFails) {
  auto scene = std::make_unique<TUIScene>();
  ASSERT_EQ(scene->CreateChild(parent), 0);
  headless_host::NativeWindow* native = Native(*scene);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->kind(), 8);
  EXPECT_EQ(*native->Value("SetCustomFunc"), "set,0");
  KOV_CLIENT::IHostWindowRegistry* registry = ui->GetWindowRegistry();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->FindWindow("TUIScene"), static_cast<IUIScene*>(scene.get()));

  // The refused second Create must leave the registry alone: the count stays at the 1 that
  // CreateChild caused.
  EXPECT_EQ(scene->Create(native), -1);
  EXPECT_EQ(Count("wm.registry.RegisterWindow(TUIScene)"), 1);

  // Its end takes it out: the registry hands out no dangling window.
  scene.reset();
  EXPECT_EQ(registry->FindWindow("TUIScene"), nullptr);
}

TEST_F(SceneLifecycle, TheRoleCreationSceneTakesItsLayoutWindowAndSitsInFixedSeatMode) {
  TUICreateNewRoleScene scene;
  // A failed Create must leave the seat mode off and the scene still usable, since the same object
  // goes through CreateChild next.
  EXPECT_EQ(scene.Create(nullptr), -1);
  EXPECT_FALSE(scene.m_fixSeatMode);
  ASSERT_EQ(scene.CreateChild(parent), 0);
  EXPECT_TRUE(scene.m_fixSeatMode);
  headless_host::NativeWindow* native = Native(scene);
  EXPECT_EQ(native->id_text(), L"CreateNewRoleActorWnd");
  EXPECT_EQ(native->rect().left, 0);
  EXPECT_EQ(native->rect().top, 1200);
  EXPECT_EQ(native->rect().right, 1920);
  EXPECT_EQ(native->rect().bottom, 0);
  // The derived scene is registered under the base name, so a lookup of "TUIScene" finds it too.
  EXPECT_EQ(ui->GetWindowRegistry()->FindWindow("TUIScene"), static_cast<IUIScene*>(&scene));
}

TEST_F(SceneLifecycle, TheFirstSceneOfTheProcessAloneHandsTheBodyFilesToTheRenderer) {
  TUIScene first;
  ASSERT_EQ(first.CreateChild(parent), 0);
  first.LoadStage(true);
  ASSERT_TRUE(first.InitScene());
  TUIScene second;
  ASSERT_EQ(second.CreateChild(parent), 0);
  second.LoadStage(true);
  ASSERT_TRUE(second.InitScene());
  // Comparing the whole list checks order and repetition at once: two InitScene calls, yet each
  // file appears once.
  EXPECT_EQ(engine().BodyFiles(), (std::vector<std::string>{"../resources/config/client/male_bv.xml",
                                                            "../resources/config/client/female_bv.xml"}));
  EXPECT_NE(first.GetAvatarManager(), nullptr);
  EXPECT_NE(first.GetPetManager(), nullptr);
  // Each scene brackets its custom texts with the host's start and end.
  EXPECT_EQ(control->CustomTextDepth(), 2);
}

TEST_F(SceneLifecycle, ThePhotoObjectIsMadeUnderTheViewSettingZeroAndReleasedAtTheEnd) {
  // The setting below names this same file with "../resources/" in front. Both must be in place
  // before InitScene, which makes the photo.
  InStore("art/ui/photo/photo.dml", "model 1\nbox 0 0 0 1 1 1\n");
  host->options().Set("UI.PhotomatPath", "../resources/art/ui/photo/photo.dml");
  // Counted before the scene exists, so the comparison after the inner scope shows that the
  // scene's end gave back every object it made.
  const int before = engine().LiveObjects();
  {
    TUIScene scene;
    ASSERT_EQ(scene.CreateChild(parent), 0);
    scene.LoadStage(true);
    // The search below takes the first match, so calls journalled before InitScene would give
    // false positions.
    journal().Clear();
    ASSERT_TRUE(scene.InitScene());
    ASSERT_NE(scene.GetPhoto(), nullptr);
    const std::vector<std::string> calls = journal().Entries();
    // Index of the first journal entry containing the text, or -1 when there is none.
    const auto at = [&](const std::string& text) {
      for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].find(text) != std::string::npos) return static_cast<int>(i);
      return -1;
    };
    const int off = at(".SetViewSetting(0)");
    const int made = at(".CreateObjectFromFile(photo,../resources/art/ui/photo/photo.dml)");
    const int setUp = at(".SetUp()");
    const int back = at(".SetViewSetting(1)");
    // Only the first index needs a check against -1, because the chain of comparisons catches the
    // rest: with off at 3 and made missing, 3 < -1 fails.
    ASSERT_GE(off, 0);
    EXPECT_LT(off, made);
    EXPECT_LT(made, setUp);
    EXPECT_LT(setUp, back);
  }
  EXPECT_EQ(engine().LiveObjects(), before);
  EXPECT_EQ(control->CustomTextDepth(), 0);
}

TEST_F(SceneLifecycle, WithoutThePhotoSettingThereIsNoPhotoAndOneWarning) {
  // Must exist before InitScene so that the warning is captured.
  corekit::LogCapture log;
  TUIScene scene;
  ASSERT_EQ(scene.CreateChild(parent), 0);
  scene.LoadStage(true);
  ASSERT_TRUE(scene.InitScene());
  EXPECT_EQ(scene.GetPhoto(), nullptr);
  int warnings = 0;
  // Adds 1 for each line that names the setting, however often the name occurs in it.
  for (const std::string& line : log.Texts()) warnings += line.find("PhotomatPath") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(SceneLifecycle, UpdateStepsOnlyAShownSceneAndALongFrameCountsAsZeroWhileGuarded) {
  TUIScene scene;
  ASSERT_EQ(scene.CreateChild(parent), 0);
  scene.LoadStage(true);
  ASSERT_TRUE(scene.InitScene());
  // The seat timer shows the time each step got.
  scene.m_curSeatPeriod = 100000;
  Native(scene)->Show(false);
  scene.Update(45);
  EXPECT_EQ(scene.m_seatElapsed, 0);
  const long overlays = engine().Counts().overlay_sets;
  EXPECT_EQ(overlays, 0);

  Native(scene)->Show(true);
  // The guard covers two long frames: the first two steps of 45 count as zero and use it up, the
  // next two add 45 each, giving 45 and 90.
  scene.m_longFrameGuard = 2;
  const int expected[] = {0, 0, 45, 90};
  for (int step = 0; step < 4; ++step) {
    scene.Update(45);
    EXPECT_EQ(scene.m_seatElapsed, expected[step]) << step;
  }
  EXPECT_EQ(scene.m_longFrameGuard, 0);
  // A short frame is never held back.
  scene.m_longFrameGuard = 2;
  // 30 is added in full although the guard is 2 again: 90 + 30 = 120.
  scene.Update(30);
  EXPECT_EQ(scene.m_seatElapsed, 120);
  // Five updates ran while shown, four in the loop and this one. The guarded frames set the
  // overlay as well; the hidden update did not.
  EXPECT_EQ(engine().Counts().overlay_sets, 5);
}

// Counts what the scene asks of its custom-text manager.
class CountingTexts final : public KOV_CLIENT::ICustomTextManager {
 public:
  bool ShowActorText(const std::string&, std::int32_t, KOV_CLIENT::CustomTextInfo*) override { return false; }
  void RemoveActorWnd(const std::string&, std::int32_t) override {}
  void RemoveActorText(const std::string&, std::int32_t) override {}
  // Sums the values passed, not the calls: three updates of 16 give 48.
  void Update(std::uint32_t frame) override { frames += static_cast<int>(frame); }
  void RefreshAll() override { ++refreshes; }
  int frames = 0;
  int refreshes = 0;
};

// The maker lambda captures nothing, so it leaves the new manager here for the test to read while
// the scene lives.
CountingTexts* g_made = nullptr;

TEST_F(SceneLifecycle, TheCustomTextsStepWithTheSceneAndARaisedRefreshIsTakenOnce) {
  KOV_CLIENT::g_SetCustomTextManagerMaker([](KOV_CLIENT::TUIWnd*, KOV_CLIENT::ActorManager*) {
    return static_cast<KOV_CLIENT::ICustomTextManager*>(g_made = new CountingTexts());
  });
  {
    TUIScene scene;
    ASSERT_EQ(scene.CreateChild(parent), 0);
    scene.LoadStage(true);
    ASSERT_TRUE(scene.InitScene());
    ASSERT_NE(g_made, nullptr);
    scene.Update(16);
    // Raised between two updates: the second takes it and clears the pending mark, so the third
    // must not refresh again.
    control->RaiseCustomTextRefresh();
    scene.Update(16);
    scene.Update(16);
    EXPECT_EQ(g_made->frames, 48);
    EXPECT_EQ(g_made->refreshes, 1);
    EXPECT_FALSE(control->CustomTextRefreshPending());
  }
  // The maker outlives the scene, so it is removed here; the next test relies on there being none.
  KOV_CLIENT::g_SetCustomTextManagerMaker(nullptr);
  EXPECT_EQ(control->CustomTextDepth(), 0);
}

TEST_F(SceneLifecycle, WithoutAMakerThereIsNoManagerButTheHostIsStillToldOfTheTexts) {
  TUIScene scene;
  ASSERT_EQ(scene.CreateChild(parent), 0);
  scene.LoadStage(true);
  ASSERT_TRUE(scene.InitScene());
  EXPECT_EQ(scene.m_pCustomTextMgr, nullptr);
  // The scene is still alive, so its start has been told and its end has not.
  EXPECT_EQ(control->CustomTextDepth(), 1);
}

}  // namespace
