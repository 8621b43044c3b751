// The role-creation scene and its outfit choice: over the shipped stage,
// starting items and part files, driven as the role-creation window drives
// it; and the starting items' reading over files of the tests' own.
#include "ui_scene/tui_create_newrole_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actor/human_actor_ex.h"
#include "actor/ui_pet_actor.h"
#include "appearance/role_init_cloth.h"
#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_check_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tests/scene_test_support.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kParts = "../resources/art/role/bodypart/newrole/";

// Part("m_hair_01") gives "../resources/art/role/bodypart/newrole/m_hair_01.pce", the full form in
// which the actors report a worn part.
std::string Part(const std::string& stem) { return kParts + stem + ".pce"; }

// The role-creation window as far as the scene sees it: its widgets, made
// under it, and the sounds it is asked to play.
class Page : public scene_test::ParentWnd, public TUICreateNewRoleSceneHost {
 public:
  // The scene is a child window of image, so it is destroyed in this body, while the member
  // widgets still exist.
  ~Page() override { DestroyScene(); }
  void PlayUISound(const char* text, std::int32_t kind) override { sounds.emplace_back(text, kind); }

  bool MakeWidgets() {
    // CreateChild answers 0 on success, and the && chain stops at the first failure. strip is made
    // before choices because choices is its child.
    bool made = image.CreateChild(this) == 0 && strip.CreateChild(this) == 0 && area.CreateChild(this) == 0 &&
                boy.CreateChild(this) == 0 && girl.CreateChild(this) == 0 && choices.CreateChild(&strip) == 0;
    for (int i = 0; i < kLookCategoryCount; ++i) {
      // The category boxes go under area, while the picks and icons go under choices and so move
      // with it when it slides.
      made = made && categories[i].CreateChild(&area) == 0 && picks[i].CreateChild(&choices) == 0 &&
             icons[i].CreateChild(&choices) == 0;
      m_category_checks[i] = &categories[i];
      m_choice_checks[i] = &picks[i];
      m_choice_images[i] = &icons[i];
    }
    // The braces fill by position: the window itself, the image that holds the scene, the two sex
    // boxes, then the strip, the area and the choices.
    m_widgets = {this, &image, &boy, &girl, &strip, &area, &choices};
    return made;
  }

  std::vector<std::pair<std::string, int>> sounds;
  scene_test::ParentWnd image, strip, area, choices;
  TUICheckBox boy, girl, categories[kLookCategoryCount], picks[kLookCategoryCount];
  TUIImage icons[kLookCategoryCount];
};

class CreateNewRoleScene : public scene_test::ShippedSceneFixture {
 protected:
  void SetUp() override {
    scene_test::ShippedSceneFixture::SetUp();
    page = std::make_unique<Page>();
    ASSERT_EQ(page->CreateTopLevel(ui), 0);
    ASSERT_TRUE(page->MakeWidgets());
  }
  void TearDown() override {
    // The page goes before the base fixture is torn down, the reverse of SetUp, so its windows are
    // destroyed while the UI they were created on is still there.
    page.reset();
    scene_test::ShippedSceneFixture::TearDown();
  }

  // A visit's entry: the scene made and its actors set up.
  void Enter() {
    page->CreateScene();
    // A failed ASSERT leaves this helper at once, so SetupActors is not called without a scene.
    ASSERT_NE(page->m_scene, nullptr);
    page->SetupActors();
  }
  // Null means either that no avatar has this name or that it is of another class, so an ASSERT_NE
  // on the result checks both.
  CHumanActorEx* Human(const char* name) { return dynamic_cast<CHumanActorEx*>(page->m_scene->FindAvatarActor(name)); }
  TUIPetActorEx* Pet(const char* name) { return dynamic_cast<TUIPetActorEx*>(page->m_scene->FindPetActor(name)); }
  static UIPoint At(TUIWnd& window) {
    UIPoint point;
    window.CopyPoint(&point);
    return point;
  }
  // Gives the three ticks in box order, so that one comparison shows both which box is ticked and
  // that the others are not.
  static std::vector<bool> Ticks(TUICheckBox (&boxes)[kLookCategoryCount]) {
    return {boxes[0].IsChecked(), boxes[1].IsChecked(), boxes[2].IsChecked()};
  }

  std::unique_ptr<Page> page;
};

TEST_F(CreateNewRoleScene, TheFirstVisitShowsTheFemaleRoleAndPetDressedInEachPositionsFirstItem) {
  Enter();
  TUICreateNewRoleScene& scene = *page->m_scene;
  EXPECT_EQ(scene.GetParent(), &page->image);
  EXPECT_EQ(scene.m_stageFile, kCreateRoleStageFile);
  EXPECT_EQ(scene.GetCameraName(), kCreateRoleCamera);
  ASSERT_NE(scene.GetStage(), nullptr);
  EXPECT_NE(scene.GetStage()->FindStageObject(kCreateRoleCamera), nullptr);
  // Only the shown avatar turns under the mouse.
  EXPECT_TRUE(scene.m_mouseDragEnabled);
  EXPECT_FALSE(scene.m_rightDragEnabled);
  EXPECT_FALSE(scene.m_wheelEnabled);
  EXPECT_TRUE(scene.m_lockTilt);
  // The actor under the mouse reaches the window's UI sound.
  SceneHoverRecord hovered;
  hovered.name = "someone";
  scene.EmitHover(hovered, 4);
  EXPECT_EQ(page->sounds, (std::vector<std::pair<std::string, int>>{{"someone", 4}}));

  ASSERT_NE(Human(kCreateRoleMale), nullptr);
  ASSERT_NE(Human(kCreateRoleFemale), nullptr);
  ASSERT_NE(Pet(kCreatePetMale), nullptr);
  ASSERT_NE(Pet(kCreatePetFemale), nullptr);
  // All four actors exist from the start and visibility alone picks the pair shown, so a change of
  // sex need not create anything.
  EXPECT_FALSE(Human(kCreateRoleMale)->IsVisible());
  EXPECT_TRUE(Human(kCreateRoleFemale)->IsVisible());
  EXPECT_FALSE(Pet(kCreatePetMale)->IsVisible());
  EXPECT_TRUE(Pet(kCreatePetFemale)->IsVisible());
  EXPECT_EQ(scene.m_dragAvatarName, kCreateRoleFemale);
  EXPECT_EQ(scene.m_dragPetName, kCreatePetFemale);
  // The male avatar is hidden at this point but already has its place. The variable is used again
  // for the pet below, where only x is compared.
  KOVVec3 at;
  Human(kCreateRoleMale)->GetPosition(&at);
  EXPECT_FLOAT_EQ(at.x, -0.5f);
  EXPECT_FLOAT_EQ(at.y, -3.5f);
  EXPECT_FLOAT_EQ(at.z, 0.5f);
  Pet(kCreatePetFemale)->GetPosition(&at);
  EXPECT_FLOAT_EQ(at.x, 0.5f);

  // Both avatars wear their sex's first items; a one-item position is worn
  // but offers no choice; hair, coat, trousers and shoes offer three.
  ASSERT_EQ(page->m_male_items.size(), 11u);
  ASSERT_EQ(page->m_female_items.size(), 11u);
  // The number given to getBodyPartName is the position in the item tables: 0 is the body, 1 the
  // skin, 3 the hair and 8 the shoes.
  EXPECT_EQ(Human(kCreateRoleMale)->getBodyPartName(0), Part("m_body_01"));
  EXPECT_EQ(Human(kCreateRoleMale)->getBodyPartName(3), Part("m_hair_01"));
  EXPECT_EQ(Human(kCreateRoleFemale)->getBodyPartName(8), Part("f_shoes_01"));
  EXPECT_EQ(Human(kCreateRoleFemale)->getBodyPartName(1), Part("f_skin_01"));
  // Of the eleven positions only those with more than one item may appear here. The position is
  // streamed into the check so that a failure names it.
  std::set<std::int32_t> choosable;
  for (const auto& [position, items] : page->m_choosable_items) {
    choosable.insert(position);
    EXPECT_EQ(items.size(), 3u) << position;
  }
  EXPECT_EQ(choosable, (std::set<std::int32_t>{3, 4, 6, 8}));
  EXPECT_TRUE(Native(page->area)->visible());

  // The pets wear their parts; the set-up's time is not a frame's.
  EXPECT_EQ(Pet(kCreatePetMale)->getBaseEntity()->GetBodyPartName(0), Part("pet_m_body_01"));
  EXPECT_EQ(Pet(kCreatePetFemale)->getBaseEntity()->GetBodyPartName(1), Part("pet_f_head_01"));
  EXPECT_EQ(Count("timer.Restart"), 2);
}

TEST_F(CreateNewRoleScene, TheSuitChoiceDressesCoatAndTrousersAndASexChangeReturnsBothToTheFirstItem) {
  Enter();
  // True chooses the male role. The boxes, the visible avatar and the name that dragging acts on
  // must all change together.
  page->ChooseRoleSex(true);
  EXPECT_TRUE(page->boy.IsChecked());
  EXPECT_FALSE(page->girl.IsChecked());
  EXPECT_TRUE(Human(kCreateRoleMale)->IsVisible());
  EXPECT_FALSE(Human(kCreateRoleFemale)->IsVisible());
  EXPECT_EQ(page->m_scene->m_dragAvatarName, kCreateRoleMale);
  EXPECT_EQ(page->m_scene->m_sceneEffects.count("../resources/art/eff/ui/fairy/fairy_3d_huanhua.spe"), 1u);

  // The suit's strip: beside its box, its three icons, its choices sliding
  // in from their own width to their place in 300 ms.
  page->categories[1].MoveTo(40, 260);
  page->strip.MoveTo(300, 20);
  page->choices.SetRect(0, 90, 199, 0);
  page->ShowLookChoices(true, 1);
  EXPECT_TRUE(Native(page->strip)->visible());
  EXPECT_EQ(Ticks(page->categories), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(At(page->strip).x, 300);
  EXPECT_EQ(At(page->strip).y, 260);
  // The suit covers two positions but shows the coat's icons. Icon names count from 1 while the
  // choice index counts from 0.
  for (int i = 0; i < 3; ++i) {
    const std::string* icon = Native(page->icons[i])->Value("SetResourceID");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(*icon, "createrole_m_coat_0" + std::to_string(i + 1));
  }
  // The slide is linear over 300 ms: it starts at -200, has covered half of the 200 after 150 ms
  // and so stands at -100, and reaches 0 after the second step of 150 ms.
  EXPECT_EQ(At(page->choices).x, -200);
  control->StepFrame(150);
  EXPECT_EQ(At(page->choices).x, -100);
  control->StepFrame(150);
  EXPECT_EQ(At(page->choices).x, 0);
  const std::string* sound = Native(*page)->Value("PlaySound");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(*sound, "../resources/audio/UI/SelectDress_01.ogg,2");

  // One pick in the suit category writes index 2 to both position 4 and position 6, while the hair
  // at position 3 stays at 0. Index 2 is the third item, hence the parts ending in _03.
  page->SelectLookChoice(2);
  EXPECT_EQ(Ticks(page->picks), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(page->GetChoiceIndex(4), 2);
  EXPECT_EQ(page->GetChoiceIndex(6), 2);
  EXPECT_EQ(page->GetChoiceIndex(3), 0);
  EXPECT_EQ(Human(kCreateRoleMale)->getBodyPartName(4), Part("m_coat_03"));
  EXPECT_EQ(Human(kCreateRoleMale)->getBodyPartName(6), Part("m_pants_03"));
  InitAvatarLook look = page->GetAvatarInfo(page->m_male_items);
  // The male ids compared here are 10000 + 10 * index + position: index 2 at position 4 gives
  // 10024, and the untouched hair at index 0 gives 10003.
  EXPECT_EQ(look[4].id, 10024u);
  EXPECT_EQ(look[6].id, 10026u);
  EXPECT_EQ(look[3].id, 10003u);

  page->ChooseRoleSex(false);
  // The index of 2 chosen for the male role is not carried over: with the choices emptied,
  // GetAvatarInfo falls back to the first item, 20004 for the coat and 20006 for the trousers.
  EXPECT_TRUE(page->m_choice_index.empty());
  EXPECT_EQ(page->m_category, kNoLookCategory);
  look = page->GetAvatarInfo(page->m_female_items);
  EXPECT_EQ(look[4].id, 20004u);
  EXPECT_EQ(look[6].id, 20006u);
  EXPECT_EQ(Human(kCreateRoleFemale)->getBodyPartName(4), Part("f_coat_01"));

  // Without an open category a choice is only ticked.
  page->SelectLookChoice(1);
  EXPECT_TRUE(page->m_choice_index.empty());
  page->ShowLookChoices(false, 2);
  EXPECT_FALSE(Native(page->strip)->visible());
}

TEST_F(CreateNewRoleScene, AnIndexOutsideItsListLogsTheErrorAndTakesTheFirstItem) {
  // No scene is entered: GetAvatarInfo needs only the tables read here and the choice indexes.
  page->LoadInitAvatars();
  corekit::LogCapture log;
  // The hair list has three items, so 3 is the first index past its end, 7 lies well beyond it and
  // -1 lies before its start.
  for (std::int32_t index : {3, 7, -1}) {
    SCOPED_TRACE(index);
    // Emptied in each round, so a message left by an earlier index cannot satisfy the check.
    log.Clear();
    page->m_choice_index[3] = index;
    EXPECT_EQ(page->GetAvatarInfo(page->m_male_items)[3].id, 10003u);
    EXPECT_TRUE(log.Contains("[create_new_role] GetAvatarInfo error! pos:3, index:" + std::to_string(index)));
  }
  // 2 is the last valid index, which pins the limit from the other side: 10000 + 20 + 3 = 10023.
  page->m_choice_index[3] = 2;
  EXPECT_EQ(page->GetAvatarInfo(page->m_male_items)[3].id, 10023u);
}

TEST_F(CreateNewRoleScene, LeavingAndEnteringAgainRebuildsTheSceneAndKeepsOneReadingOfTheFile) {
  Enter();
  // The four actors are taken out by name before the scene goes; entering again must then find
  // every name free and fill it anew.
  for (const char* name : {kCreateRoleMale, kCreateRoleFemale}) page->m_scene->RemoveAvatarActor(name);
  for (const char* name : {kCreatePetMale, kCreatePetFemale}) page->m_scene->RemovePetActor(name);
  page->DestroyScene();
  EXPECT_EQ(page->m_scene, nullptr);
  // The scene was the only child of image, so an empty list shows that its window is gone, and the
  // count of 1 after the second entry shows that no old one stayed behind.
  EXPECT_TRUE(page->image.GetChildren().empty());

  Enter();
  ASSERT_NE(Human(kCreateRoleFemale), nullptr);
  ASSERT_NE(Pet(kCreatePetMale), nullptr);
  EXPECT_EQ(page->image.GetChildren().size(), 1u);
  // If the second entry added to the tables, position 0 would hold two items and position 3 six.
  // Position 0 would then also count as a choice, which the next check rules out.
  EXPECT_EQ(page->m_female_items[0].size(), 1u);
  EXPECT_EQ(page->m_female_items[3].size(), 3u);
  EXPECT_EQ(page->m_choosable_items.count(0), 0u);
  EXPECT_EQ(page->m_choosable_items.size(), 4u);
}

// The reading alone, over files of the tests' own.
class InitAvatarReading : public FileFixture {
 protected:
  // Only the reading is tested, so the one function the host leaves open does nothing and no
  // window is made.
  struct Reader : TUICreateNewRoleSceneHost {
    void PlayUISound(const char*, std::int32_t) override {}
  };
  void Put(const std::string& text) {
    ::ReleaseCachedXmlDocuments();
    // The cached documents are released first; otherwise the reader could be given an earlier text
    // for this same path.
    InStore("config/shared/item/initavatar_newrole.xml", text);
  }
  Reader reader;
};

TEST_F(InitAvatarReading, EntriesGoByTheirSexInFileOrderAndAnUnreadableFileKeepsTheTables) {
  // The element names are arbitrary, and a value may be an attribute, as in a, or a child element,
  // as in b. The entry c has an id above 4294967295, which would not fit in 32 bits, and d has
  // neither icon nor path.
  Put(R"(<root><Avatar>
    <a position="3" sex="0" id="11" icon="i11" path="p11"/>
    <b><position>3</position><sex>0</sex><id>12</id><icon>i12</icon></b>
    <c position="3" sex="2" id="9000000000" path="p9"/>
    <d position="5" sex="1" id="13"/>
  </Avatar><PetAvatar>
    <p position="0" sex="0" path="first"/>
    <p position="0" sex="0" path="later"/>
    <p position="1" sex="7" path="female"/>
  </PetAvatar></root>)");
  reader.LoadInitAvatars();
  ASSERT_EQ(reader.m_male_items[3].size(), 2u);
  EXPECT_EQ(reader.m_male_items[3][0].id, 11u);
  EXPECT_EQ(reader.m_male_items[3][0].icon, "i11");
  EXPECT_EQ(reader.m_male_items[3][0].path, "p11");
  EXPECT_EQ(reader.m_male_items[3][1].icon, "i12");
  EXPECT_EQ(reader.m_male_items[3][1].path, "");
  // Any sex but 0 is female; the id is 64-bit.
  ASSERT_EQ(reader.m_female_items[3].size(), 1u);
  EXPECT_EQ(reader.m_female_items[3][0].id, 9000000000u);
  EXPECT_EQ(reader.m_female_items[5].size(), 1u);
  // A pet has one part for each position, so a later entry replaces an earlier one, whereas avatar
  // items pile up in a list. The sex of 7 goes to the female table by the same rule as the 2
  // above.
  EXPECT_EQ(reader.m_male_pet_parts, (InitPetParts{{0, "later"}}));
  EXPECT_EQ(reader.m_female_pet_parts, (InitPetParts{{1, "female"}}));

  // A second reading replaces the first instead of adding to it.
  reader.LoadInitAvatars();
  EXPECT_EQ(reader.m_male_items[3].size(), 2u);
  // The female table has one item at position 3 and one at position 5, so neither offers a choice.
  // The two male items at position 3 must not count while the role is female.
  reader.m_is_male = 0;
  reader.RebuildLookChoices();
  EXPECT_TRUE(reader.m_choosable_items.empty());

  ::ReleaseCachedXmlDocuments();
  // The cache is emptied and the file removed, so this reading has no source left. The earlier two
  // items and one pet part must survive, which means the tables are not cleared before the file
  // has been read.
  OffStore("config/shared/item/initavatar_newrole.xml");
  reader.LoadInitAvatars();
  EXPECT_EQ(reader.m_male_items[3].size(), 2u);
  EXPECT_EQ(reader.m_male_pet_parts.size(), 1u);
}

}  // namespace
}  // namespace KOV_CLIENT
