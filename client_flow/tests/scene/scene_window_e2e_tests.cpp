// Scenes as the windows that own them make them, on the shipped default UI
// stage, shown and stepped by the kit's frame step: the home page's scene
// under the UI-main stand-in's window (made from its layout through the
// layout factory), and the role-creation scene under the client flow's
// role-creation window. The program links the kit and hosts the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actor/human_actor_ex.h"
#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "corekit/stand_in.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "host/ui_scene.h"
#include "os/module.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/object/follow_light_object.h"
#include "stage/property/target_position.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tests/player_services_fake.h"
#include "ui_scene/tui_scene.h"
#include "ui_scene/tui_scene_reflection.h"
#include "uimain/ui_main.h"
#include "uimain/uimain_stand_in.h"
#include "uimain/window_frame.h"
#include "xml/xml_document_cache.h"

namespace {

using KOV_CLIENT::TUIScene;

class SceneEndToEnd : public ::testing::Test {
 protected:
  SceneEndToEnd() {
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    control = headless_host::ControlOf(ui);
    KOV_CLIENT::InitTUIWidgetReflection();
    KOV_CLIENT::InitTUISceneReflection();
    ui->SetUIFactory(&factory);
    render =
        KOV_CLIENT::CEntityFactory::Instance(KOV_CLIENT::HostRendererOf(ui))->GetGraphicsResMng()->GetRenderSystem();
    render->SetRenderer(KOV_CLIENT::HostRendererOf(ui));
  }
  // The process's render system and caches outlive the test: emptied here.
  ~SceneEndToEnd() override {
    ui->SetUIFactory(nullptr);
    ::ReleaseCachedXmlDocuments();
    KOV_CLIENT::SharedDefinedItemCollection()->clear();
    KOV_CLIENT::SetEngineReleaseInterface(nullptr);
    render->Shutdown();
    render->SetRenderer(nullptr);
  }

  // How many journal entries hold text.
  int Holding(const std::string& text) {
    int n = 0;
    for (const std::string& entry : host.journal().Entries()) n += entry.find(text) != std::string::npos;
    return n;
  }
  // The kit's frame steps a shown scene: each step ends by giving the
  // stage's engine scene its overlay camera.
  void ExpectSteppedByTheKit(TUIScene& scene) {
    ZARO::IScene* view = scene.GetAvatarManager()->GetScene()->GetEngineScene();
    ASSERT_NE(headless_engine::StateOf(view), nullptr);
    const int before = headless_engine::StateOf(view)->overlay_sets;
    for (int i = 0; i < 10; ++i) control->StepFrame(40);
    EXPECT_EQ(headless_engine::StateOf(view)->overlay_sets, before + 10);
  }

  // The scene's avatar of that name: its model in the engine, its action
  // advanced by the kit's steps.
  void ExpectAvatarSteppedByTheKit(TUIScene& scene, const char* name) {
    EXPECT_GE(Holding("renderer.CreateAvatarModel"), 1);
    auto* avatar = dynamic_cast<KOV_CLIENT::CHumanActorEx*>(scene.FindAvatarActor(name));
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->getSkeletonModel(), nullptr);
    ZARO::IActionChannel* channel = avatar->getSkeletonModel()->GetChannel(0);
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(channel->GetCurrentAction(), nullptr);
    const float played = channel->GetTime();
    ExpectSteppedByTheKit(scene);
    EXPECT_NE(channel->GetTime(), played);
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
  KOV_CLIENT::TUIFactory factory;
  KOV_CLIENT::CRenderSystem* render = nullptr;
};

TEST_F(SceneEndToEnd, TheHomePagesSceneIsMadeFromItsLayoutOnTheDefaultStageAndSteppedByTheKit) {
  scene_test::PlayerServicesFake player;
  host.answers().action_data_source = player.Player();
  void* module = os::LoadLibrary("uimain.dll");
  auto create = reinterpret_cast<KOV_CLIENT::CreateUIMainFunction>(os::GetProcAddress(module, "CreateUIMain"));
  ASSERT_NE(create, nullptr);
  KOV_CLIENT::I_WindowFrame* frame = create()->CreateFrameInterface();
  ASSERT_EQ(frame->FrameTUIWnd()->CreateTopLevel(ui), 0);
  KOV_CLIENT::TUIWnd* home = create()->GetStatusWindow(static_cast<KOV_CLIENT::ClientUIStatus>(74));
  ASSERT_EQ(home->CreateChild(frame->FrameTUIWnd()), 0);
  home->StartTask();
  corekit::RunTaskPass();

  KOV_CLIENT::IUIScene* face = ui->GetWindowRegistry()->FindWindow("TUIScene");
  ASSERT_NE(face, nullptr);
  auto* scene = dynamic_cast<TUIScene*>(face);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetParent(), home);
  ASSERT_NE(scene->GetStage(), nullptr);
  EXPECT_NE(scene->GetStage()->FindStageObject("hallcamera_female"), nullptr);
  EXPECT_NE(scene->GetStage()->FindStageObject("key_light"), nullptr);
  // The stage's lights and cameras in the engine.
  EXPECT_GE(Holding("renderer.CreatePrePassLight"), 2);
  EXPECT_GE(Holding("renderer.CreateCamera"), 2);
  ExpectAvatarSteppedByTheKit(*scene, "home_avatar");

  // The avatar dressed by the appearance builder: each item's part at its
  // position, the bracelet as sub-part 3, the fake wings left out by the
  // home page's no-fake strategy, the default underwear put in.
  auto* avatar = dynamic_cast<KOV_CLIENT::CHumanActorEx*>(scene->FindAvatarActor("home_avatar"));
  ASSERT_NE(avatar, nullptr);
  EXPECT_FALSE(avatar->isMale());
  const std::string parts = "../resources/art/role/bodypart/newrole/";
  const char* worn[] = {"f_body_01", "f_skin_01",  "f_face_01",  "f_hair_02", "f_coat_03",
                        "f_hand_01", "f_pants_03", "f_socks_01", "f_shoes_02"};
  for (int position = 0; position < 9; ++position)
    EXPECT_EQ(avatar->getBodyPartName(position), parts + worn[position] + ".pce") << position;
  EXPECT_EQ(Holding("CreateAdornmentTask(../resources/art/role/adornment/bracelet_001.pce"), 1);
  EXPECT_EQ(Holding("wings_paper"), 0);
  // Its own look is what the builder dressed it in.
  ASSERT_NE(avatar->findBagAppearance(0), nullptr);
  EXPECT_EQ(avatar->findBagAppearance(0)->info.m_avatar.avatar.body_parts[3], 20013);
  // The pet wears its two items on their slots.
  EXPECT_EQ(Holding("SetAdornmentResource(0,../resources/art/role/bodypart/newrole/pet_f_body_01.pce)"), 1);
  EXPECT_EQ(Holding("SetAdornmentResource(1,../resources/art/role/bodypart/newrole/pet_f_head_01.pce)"), 1);
  auto stand_in = reinterpret_cast<KOV_CLIENT::UIMainStandInProc>(os::GetProcAddress(module, "UIMainStandIn"))();
  const std::vector<std::string> journal = stand_in->Journal();
  const auto logged = [&](const std::string& line) {
    return std::find(journal.begin(), journal.end(), line) != journal.end();
  };
  EXPECT_TRUE(logged("HomeScene.Dressed(home_avatar,12,3)"));
  EXPECT_TRUE(logged("HomeScene.Dressed(home_pet,2,0)"));
  // Both name labels drawn over their heads, the kit's frames drawing the scene.
  EXPECT_TRUE(logged("HomeScene.Label(home_avatar)"));
  EXPECT_TRUE(logged("HomeScene.Label(home_pet)"));
  EXPECT_GE(Holding(".Draw3DText(dancer,"), 1);
  EXPECT_GE(Holding(".Draw3DText(pet,"), 1);
  // The hall's follow light follows the avatar's bone Bip01, the stage's
  // own actors holding none of that name.
  auto* light =
      dynamic_cast<KOV_CLIENT::FollowLightDynamicEffectObject*>(scene->GetStage()->FindStageObject("follow_light"));
  ASSERT_NE(light, nullptr);
  auto* target = dynamic_cast<KOV_CLIENT::CSingleTargetPostion*>(light->GetTargetPosition());
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->IsFollowingBone());
  EXPECT_NE(target->FindTargetEntity(), nullptr);
  const KOVMat4* bone = avatar->getBoneMatrix("Bip01");
  ASSERT_NE(bone, nullptr);
  const KOVVec3 followed = target->GetPosition();
  EXPECT_EQ(followed.x, bone->GetTranslation().x);
  EXPECT_EQ(followed.z, bone->GetTranslation().z);
  // The module lets its status windows go, and the home page's scene with it.
  create()->Shutdown();
  EXPECT_EQ(ui->GetWindowRegistry()->FindWindow("TUIScene"), nullptr);
}

TEST_F(SceneEndToEnd, TheRoleCreationSceneUnderTheClientFlowsWindowIsSteppedByTheKit) {
  KOV_CLIENT::TUIwnd_create_newrole page(nullptr, ui);
  ASSERT_EQ(page.CreateTopLevel(ui), 0);
  auto* scene = new KOV_CLIENT::TUICreateNewRoleScene();
  ASSERT_EQ(scene->CreateChild(&page), 0);
  ASSERT_TRUE(scene->LoadStage(true));
  ASSERT_TRUE(scene->InitScene());
  scene->ShowWindow(true);
  EXPECT_EQ(ui->GetWindowRegistry()->FindWindow("TUIScene"), static_cast<KOV_CLIENT::IUIScene*>(scene));
  EXPECT_TRUE(scene->m_fixSeatMode);
  EXPECT_GE(Holding("renderer.CreatePrePassLight"), 2);
  ASSERT_NE(scene->AddAvatarActor("new_role", true, KOVVec3{0.0f, 0.0f, 0.0f}), nullptr);
  scene->PlayAvatarAction("new_role", "idle", false, true);
  ExpectAvatarSteppedByTheKit(*scene, "new_role");
  delete scene;
  EXPECT_EQ(ui->GetWindowRegistry()->FindWindow("TUIScene"), nullptr);
}

}  // namespace
