// The scene's services over the shipped default UI stage: scene effects,
// removing actors, pet actions and parts, the pet head's screen position,
// camera selection, stage scripts and the overlay viewport.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "actor/ui_pet_controller.h"
#include "corekit/logger.h"
#include "corekit/stand_in.h"
#include "engine/renderer.h"
#include "scene/actor_manager.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/effect_entity.h"
#include "scene/scene_entity.h"
#include "scene/skeleton_model_entity.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/player/stage_animation_player.h"
#include "ui_scene/tests/scene_test_support.h"
#include "vfs/download.h"

namespace {

using KOV_CLIENT::TUIPetActorEx;
using KOV_CLIENT::TUIScene;

// Counts its releases.
class Attachment final : public KOV_CLIENT::IActorAttachment {
 public:
  // The counter belongs to the test and must outlive the attachment.
  explicit Attachment(int* released) : m_released(released) {}
  // Deletes itself, so it has to be made with new, and whoever calls this must not touch it again.
  // The actor is the one to do so once it has been given the attachment.
  void Release() override {
    ++*m_released;
    delete this;
  }

 private:
  int* m_released;
};

class SceneServices : public scene_test::InitialisedShippedScene {
 protected:
  void Place(int x, int y, int width, int height) { scene_test::PlaceWindow(*scene, x, y, width, height); }
  // The pet's body loaded and its skeleton up to date.
  void Settle(TUIPetActorEx* pet) {
    // Each round steps the file store, the engine and the pet, because loading needs all three to
    // move on. The limit of 40 rounds makes a body that never loads fail the check below instead
    // of hanging the test.
    pet->playFormAction(0, "idle", true, true);
    for (int i = 0; i < 40 && !pet->getEntity()->IsReady(); ++i) {
      VFS::Update(0, 0);
      engine().Pass();
      pet->Update(16);
    }
    ASSERT_TRUE(pet->getEntity()->IsReady());
    // A step too small to move the animation noticeably, there to bring the bones up to date after
    // the body is ready.
    pet->Update(0.0001f);
  }
  KOVVec3 Head(TUIPetActorEx* pet) {
    // The head's position is in the last column of the matrix, at 3, 7 and 11. Without a head the
    // failure is recorded and zeros returned, since a fatal check cannot be used in a function
    // with a result.
    const KOVMat4* head = pet->getHeadBoneMatrix();
    EXPECT_NE(head, nullptr);
    return head != nullptr ? KOVVec3{head->m[3], head->m[7], head->m[11]} : KOVVec3{0, 0, 0};
  }
  std::string Viewport() const {
    const std::uint16_t* v = scene->m_overlayViewport;
    return std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," + std::to_string(v[3]);
  }
};

TEST_F(SceneServices, ASceneEffectIsMadeOnceRestartedByNameAndAllAreReleased) {
  const char* file = "../resources/art/eff/web/web_pet_changing.spe";
  scene->PlaySceneEffect(file, "ring", 1, 2, 3, 1, 1, 1, true);
  auto* ring = dynamic_cast<KOV_CLIENT::CEffectEntity*>(scene->FindSceneEffect("ring"));
  ASSERT_NE(ring, nullptr);
  // The last argument chooses the layer: true gives the flag and layer 6, false on the replay
  // below gives layer 4.
  EXPECT_TRUE(ring->GetLayerFlag());
  EXPECT_EQ(ring->GetRenderLayer(), 6);
  // Counts the entity in the scene's list instead of just looking for it, so that being added
  // twice would show as 2.
  const auto listed = [&] {
    const std::vector<KOV_CLIENT::C3DEntity*> entities = scene->GetAvatarManager()->GetScene()->GetEntities();
    return std::count(entities.begin(), entities.end(), ring);
  };
  EXPECT_EQ(listed(), 1);

  // The same name again: the entity moves, takes the new scale and replays.
  const int live = engine().LiveObjects();
  // Position and scale are six different numbers apart from one shared 4, so y 5 and scale z 4
  // show which argument went where. The unchanged count of live objects shows that nothing new was
  // made in the engine.
  scene->PlaySceneEffect(file, "ring", 4, 5, 6, 2, 3, 4, false);
  EXPECT_EQ(scene->FindSceneEffect("ring"), ring);
  EXPECT_EQ(engine().LiveObjects(), live);
  KOVVec3 at;
  ring->GetPosition(at);
  EXPECT_EQ(at.y, 5.0f);
  EXPECT_EQ(ring->GetEffectScale().z, 4.0f);
  EXPECT_EQ(ring->GetRenderLayer(), 4);
  EXPECT_EQ(listed(), 1);

  scene->PlaySceneEffect(file, "dust", 0, 0, 0, 1, 1, 1, false);
  scene->PlaySceneEffect(file, "spark", 0, 0, 0, 1, 1, 1, false);
  EXPECT_EQ(scene->m_sceneEffects.size(), 3u);
  // The reports may already hold earlier releases, so the difference is compared: ring, dust and
  // spark make 3.
  const auto released = control->ReleaseReports().size();
  scene->ClearSceneEffects();
  EXPECT_TRUE(scene->m_sceneEffects.empty());
  EXPECT_EQ(control->ReleaseReports().size() - released, 3u);
  EXPECT_EQ(listed(), 0);

  // A released effect leaves the map, which steps its entries every frame.
  scene->PlaySceneEffect(file, "ring", 0, 0, 0, 1, 1, 1, false);
  scene->ReleaseSceneEffect(scene->FindSceneEffect("ring"));
  EXPECT_EQ(scene->FindSceneEffect("ring"), nullptr);
  scene->StepScene(16, 1);
  // Null, which FindSceneEffect gives for a name it does not know, is accepted.
  scene->ReleaseSceneEffect(nullptr);
}

TEST_F(SceneServices, RemovingAnActorReleasesWhatItHoldsFirst) {
  int released = 0;
  KOV_CLIENT::TUIAvatarActorEx* girl = scene->AddAvatarActor("girl", false, {0, 0, 0});
  ASSERT_NE(girl, nullptr);
  // The attachment is handed over here; the test does not delete it. Both actors' attachments
  // share one counter, so 1 and then 2 show that each removal released its own.
  girl->setAttachment(new Attachment(&released));
  TUIPetActorEx* cat = scene->AddPetActor("cat", false, {0, 0, 0});
  ASSERT_NE(cat, nullptr);
  cat->setAttachment(new Attachment(&released));

  scene->RemovePetActor("cat");
  EXPECT_EQ(released, 1);
  EXPECT_EQ(scene->FindPetActor("cat"), nullptr);
  scene->RemoveAvatarActor("girl");
  EXPECT_EQ(released, 2);
  EXPECT_EQ(scene->FindAvatarActor("girl"), nullptr);

  scene->AddPetActor("a", false, {0, 0, 0});
  scene->AddPetActor("b", false, {0, 0, 0});
  scene->ClearPetActors();
  EXPECT_TRUE(scene->GetPetManager()->GetActiveActors().empty());
  // A scene that was never created or initialised has no actors to look through; finding gives
  // null and clearing does nothing.
  TUIScene bare;
  EXPECT_EQ(bare.FindPetActor("a"), nullptr);
  bare.ClearPetActors();
}

TEST_F(SceneServices, APetActionPlaysThroughItsControllerAndAPartGoesOnItsBody) {
  TUIPetActorEx* cat = scene->AddPetActor("cat", false, {0, 0, 0});
  ASSERT_NE(cat, nullptr);
  // The last argument is the loop switch: 0 plays the action once, 1 repeats it.
  scene->PlayPetAction("cat", "pet_jump", 0);
  EXPECT_EQ(cat->getController()->getCurrentAction(), "pet_jump");
  EXPECT_FALSE(cat->getController()->isCurrentLooped());
  scene->PlayPetAction("cat", "pet_run", 1);
  EXPECT_TRUE(cat->getController()->isCurrentLooped());
  // An unknown pet is passed over; the call just has to return.
  scene->PlayPetAction("nobody", "pet_run", 1);

  scene->SetPetPart("cat", 1, "../data/pet/tail.pce");
  ASSERT_NE(cat->getBaseEntity(), nullptr);
  EXPECT_EQ(cat->getBaseEntity()->GetBodyPartName(1), "../data/pet/tail.pce");
  corekit::LogCapture log;
  // No actor called girl was added in this test, and the line is logged all the same.
  scene->updateDoncerAppearance("girl");
  EXPECT_TRUE(log.Contains("$HI_CYAN$[TUIScene] updateDoncerAppearance[girl]"));
}

TEST_F(SceneServices, ThePetHeadAtTheViewsCentreIsTheWindowsCentreLessAQuarterWidthForAnyPet) {
  TUIPetActorEx* cat = scene->AddPetActor("cat", false, {0, 0, 0});
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(scene->AddPetActor("dog", false, {3, 0, 0}), nullptr);
  // The head's position is read from the bones, so the body has to be loaded first.
  Settle(cat);
  const KOVVec3 head = Head(cat);
  ZARO::ICamera* camera = ui->GetEngine()->GetEngineCamera();
  ASSERT_NE(camera, nullptr);
  ZARO::IRenderer* renderer = KOV_CLIENT::HostRendererOf(ui);
  // The camera stands 5 units from the head and looks straight at it, which puts the head at 0, 0
  // in the view whatever the pet's size.
  renderer->SetLookAt({head.x, head.y - 5, head.z}, head, {0, 0, 1});
  renderer->SetPerspective(45, 2, 0.5f, 100, 0);
  scene->UpdatePetHeadPosition();
  EXPECT_NEAR(scene->m_petHeadNdc[0], 0.0f, 1e-5f);
  EXPECT_NEAR(scene->m_petHeadNdc[1], 0.0f, 1e-5f);

  // Placed after the head's position was stored: the stored values are relative to the view, and
  // the pixels follow from the window's size when they are asked for. Here x is 200 / 2 - 200 / 4
  // = 50 and y is 100 / 2 = 50.
  Place(0, 0, 200, 100);
  std::int32_t x = -1, y = -1;
  ASSERT_TRUE(scene->GetPetScreenPos("cat", &x, &y, true));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 50);
  // Either pet's name answers the first pet's head.
  x = y = -1;
  ASSERT_TRUE(scene->GetPetScreenPos("dog", &x, &y, false));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 50);
  // The name still matters for the yes or no: an unknown pet fails, and so does a hidden one,
  // although the position given would be the first pet's.
  EXPECT_FALSE(scene->GetPetScreenPos("nobody", &x, &y, false));
  scene->FindPetActor("dog")->SetVisible(false);
  EXPECT_FALSE(scene->GetPetScreenPos("dog", &x, &y, true));

  // One unit beside the line of sight five away, at a half height of
  // tan 22.5 and aspect 2: 0.2 / 0.8284 of the half width.
  renderer->SetLookAt({head.x + 1, head.y - 5, head.z}, {head.x + 1, head.y, head.z}, {0, 0, 1});
  scene->UpdatePetHeadPosition();
  // Compared without its sign, so the test does not fix which side of the view the head lands on.
  // The height stays in the middle, since the camera moved sideways only.
  EXPECT_NEAR(std::fabs(scene->m_petHeadNdc[0]), 0.24142f, 1e-4f);
  EXPECT_NEAR(scene->m_petHeadNdc[1], 0.0f, 1e-5f);
}

// A store without the pets' files: a pet has no skeleton.
class SceneWithoutFiles : public scene_test::InitialisedScene {};

TEST_F(SceneWithoutFiles, APetWithoutAHeadBoneKeepsTheLastPositionWithOneLine) {
  ASSERT_NE(scene->AddPetActor("cat", false, {0, 0, 0}), nullptr);
  // A value the pass would not leave there by chance, to show that the old position is kept and
  // not reset to zero.
  scene->m_petHeadNdc[0] = 0.25f;
  corekit::LogCapture log;
  scene->UpdatePetHeadPosition();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[tuiscene] not find pet bone Bip01 Head cat"}));
  EXPECT_EQ(scene->m_petHeadNdc[0], 0.25f);
}

TEST_F(SceneServices, TheOverlayViewportIsAsWideAsTheTargetsAspectAtTheWindowsHeightAndCentred) {
  // The width is the height times the target's aspect, centred on the window's middle at x 200 +
  // 400 / 2 = 400. For 1200 by 600 that is 300 * 2 = 600, starting at 400 - 300 = 100, with width
  // and height stored less one. In the last case the middle is 200 and the width 1200, so the
  // start would be -400 and is held at 0.
  struct Case {
    int x, y, viewWidth, viewHeight;
    const char* expected;
  } cases[] = {
      {200, 100, 800, 600, "200,100,399,299"},
      {200, 100, 1200, 600, "100,100,599,299"},
      // Wider than the window's room on the left: it starts at the edge, not
      // wrapped in 16 bits.
      {0, 0, 2400, 600, "0,0,1199,299"},
  };
  Place(200, 100, 400, 300);
  for (const Case& c : cases) {
    Place(c.x, c.y, 400, 300);
    host->answers().view_width = c.viewWidth;
    host->answers().view_height = c.viewHeight;
    // The viewport is worked out in this call from the window and target as they are now, so it
    // has to be called again after either changes.
    scene->SetOverlayViewport(true);
    EXPECT_TRUE(scene->m_overlayViewportOn);
    EXPECT_EQ(Viewport(), c.expected) << c.viewWidth;
  }
  scene->SetOverlayViewport(false);
  EXPECT_FALSE(scene->m_overlayViewportOn);
  // A target without height turns it off.
  host->answers().view_height = 0;
  scene->SetOverlayViewport(true);
  EXPECT_FALSE(scene->m_overlayViewportOn);
  // With no window to measure, the overlay stays off even when asked for.
  TUIScene bare;
  bare.SetOverlayViewport(true);
  EXPECT_FALSE(bare.m_overlayViewportOn);
}

TEST_F(SceneServices, ANewCameraRestartsARunningStageOnlyAndAClipPlaysFromItsStart) {
  KOV_CLIENT::StageAnimationPlayer* player = scene->GetStage()->GetAnimationPlayer();
  ASSERT_NE(player, nullptr);
  // False leaves the stage stopped. Naming a camera must then prepare its clip without starting
  // the stage or moving the played time.
  scene->StartStage(false);
  const float played = player->GetPlayedTime();
  scene->SetCameraName("hallcamera_male");
  EXPECT_EQ(scene->m_cameraName, "hallcamera_male");
  EXPECT_FALSE(scene->GetStage()->IsStarted());
  EXPECT_NE(player->GetClipManager()->GetClip("hallcamera_male"), nullptr);
  EXPECT_EQ(player->GetPlayedTime(), played);

  // The same change on a running stage must leave it running.
  scene->StartStage(true);
  scene->SetCameraNameEx("hallcamera_female", 4.8f);
  EXPECT_EQ(scene->m_cameraName, "hallcamera_female");
  EXPECT_TRUE(scene->GetStage()->IsStarted());

  scene->PlayCameraClip("hallcamera_female", true);
  EXPECT_TRUE(scene->IsClipPlaying("hallcamera_female"));
  scene->PlayCameraClip(nullptr, true);
  TUIScene bare;
  // A scene without a stage plays nothing, but it still keeps the camera name it is given.
  bare.PlayCameraClip("hallcamera_female", true);
  bare.SetCameraName("x");
  EXPECT_EQ(bare.m_cameraName, "x");
}

TEST_F(SceneServices, AMissingNamedCameraLogsOnceInEachLabelPass) {
  ASSERT_NE(scene->AddAvatarActor("girl", false, {0, 0, 0}), nullptr);
  scene->m_cameraName = "nocam";
  corekit::LogCapture log;
  scene->UpdateActorLabels();
  scene->UpdateActorLabels();
  // The line comes once for each pass and is not held back after the first, so two passes give
  // two.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>(2, "找不到名为：nocam 的相机!!")));
  EXPECT_EQ(log.Lines()[0].level, LogLevel::critical);
  // Without the named camera the pass turns to the stage script's own, and as the stopped stage
  // plays none, a different line is logged.
  scene->m_useNamedCamera = false;
  scene->StartStage(false);  // no script camera plays
  log.Clear();
  scene->UpdateActorLabels();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"找不到场景脚本的默认相机！"}));
}

TEST_F(SceneServices, StageScriptsAreLoadedByNameUsedAndAsked) {
  const char* file = "../resources/stage/zk2_ui_stage/client/ui_stage_script.xml";
  EXPECT_TRUE(scene->LoadStageScript(file, "second", 7));
  // Refused because of the name, even though the file is the same one that just loaded.
  EXPECT_FALSE(scene->LoadStageScript(file, "second", 7));  // the name is taken
  EXPECT_FALSE(scene->LoadStageScript("../resources/none.xml", "third", 0));
  KOV_CLIENT::AnimationScript* second = scene->GetStageScript("second");
  ASSERT_NE(second, nullptr);
  // A failed load leaves no entry behind, so the name third stays unknown.
  EXPECT_EQ(scene->GetStageScript("third"), nullptr);
  scene->UseStageScript("second");
  EXPECT_EQ(scene->GetCurrentStageScript(), second);
  // Asking for an unknown script keeps the current one instead of leaving the stage with none.
  scene->UseStageScript("third");
  EXPECT_EQ(scene->GetCurrentStageScript(), second);

  TUIScene bare;
  EXPECT_FALSE(bare.LoadStageScript(file, "second", 0));
  EXPECT_EQ(bare.GetStageScript("second"), nullptr);
  EXPECT_EQ(bare.GetCurrentStageScript(), nullptr);
  // Without a stage there is nothing to choose from, and the call returns quietly.
  bare.UseStageScript("second");
}

}  // namespace
