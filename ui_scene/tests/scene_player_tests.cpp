// The player's own actors: the avatar dressed by the appearance builder
// from what the player's services say the player wears, the pet with its
// items, and the name labels; nothing without the services or a role.
#include <gtest/gtest.h>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "ui_scene/tests/player_services_fake.h"
#include "ui_scene/tests/scene_test_support.h"

namespace {

using KOV_CLIENT::ScenePlayerLook;

class ScenePlayerTest : public scene_test::InitialisedShippedScene {
 protected:
  // Paper wings left out (no fake adornments) and the night versions of the
  // clothes: two strategies.
  static constexpr std::uint32_t kStrategies = 0x2 | 0x100;
};

TEST_F(ScenePlayerTest, WithoutThePlayersServicesOrARoleNothingIsAdded) {
  ScenePlayerLook look{"untouched", 7, 7};
  EXPECT_EQ(scene->AddPlayerAvatar("me", {0, 0, 0}, kStrategies, &look), nullptr);
  EXPECT_EQ(scene->AddPlayerPet("mine", {0, 0, 0}, &look), nullptr);
  EXPECT_EQ(look.nickname, "untouched");

  scene_test::PlayerServicesFake player;
  player.account.has_role = false;
  host->answers().action_data_source = player.Player();
  EXPECT_EQ(scene->AddPlayerAvatar("me", {0, 0, 0}, kStrategies, &look), nullptr);
  EXPECT_EQ(scene->FindAvatarActor("me"), nullptr);
  // A role whose look the item services do not know yet.
  player.account.has_role = true;
  player.items.SetEquipment(nullptr);
  EXPECT_EQ(scene->AddPlayerAvatar("me", {0, 0, 0}, kStrategies, &look), nullptr);
  player.items.SetPet(nullptr);
  EXPECT_EQ(scene->AddPlayerPet("mine", {0, 0, 0}, &look), nullptr);
  EXPECT_EQ(scene->FindPetActor("mine"), nullptr);
  host->answers().action_data_source = nullptr;
}

TEST_F(ScenePlayerTest, TheAvatarWearsThePlayersLookRewrittenByTheStrategiesAndKeepsItAsItsOwn) {
  scene_test::PlayerServicesFake player;
  host->answers().action_data_source = player.Player();
  ScenePlayerLook look;
  KOV_CLIENT::TUIAvatarActorEx* avatar = scene->AddPlayerAvatar("me", {0, 0, 0}, kStrategies, &look);
  ASSERT_NE(avatar, nullptr);
  EXPECT_FALSE(avatar->isMale());
  EXPECT_EQ(look.nickname, "dancer");
  // Nine clothes, the bracelet and the two default underwear pieces; the
  // wings went with the no-fake strategy.
  EXPECT_EQ(look.items, 12);
  EXPECT_EQ(look.strategies, 2);
  EXPECT_EQ(avatar->getBodyPartName(3), "../resources/art/role/bodypart/newrole/f_hair_02.pce");
  const KOV_CLIENT::ActionPeriodAppearanceEntry* own = avatar->findBagAppearance(0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->strategyFlags, static_cast<std::int32_t>(kStrategies));
  EXPECT_EQ(own->info.m_sex, 1);
  EXPECT_EQ(own->info.m_avatar.avatar.body_parts[24], 50024);  // as worn: the strategies rewrite a copy
  EXPECT_EQ(avatar->getWellknown(), player.Player());
  EXPECT_EQ(avatar->getWndMng(), ui);
  // A second avatar of the name is refused; the first stays.
  EXPECT_EQ(scene->AddPlayerAvatar("me", {0, 0, 0}, 0, &look), nullptr);
  EXPECT_EQ(scene->FindAvatarActor("me"), avatar);
  host->answers().action_data_source = nullptr;
}

TEST_F(ScenePlayerTest, ThePetWearsItsItemsAndBothTakeANameLabel) {
  scene_test::PlayerServicesFake player;
  host->answers().action_data_source = player.Player();
  ScenePlayerLook look;
  KOV_CLIENT::TUIPetActorEx* pet = scene->AddPlayerPet("mine", {1, 0, 0}, &look);
  ASSERT_NE(pet, nullptr);
  EXPECT_TRUE(pet->isFemale());
  EXPECT_EQ(look.nickname, "pet");
  EXPECT_EQ(look.items, 2);
  // The parts are put on once the pet's model has loaded.
  for (int frame = 0; frame < 5; ++frame) control->StepFrame(40);
  EXPECT_EQ(Count("pet1.SetAdornmentResource(0,../resources/art/role/bodypart/newrole/pet_f_body_01.pce)"), 1);
  EXPECT_EQ(Count("pet1.SetAdornmentResource(1,../resources/art/role/bodypart/newrole/pet_f_head_01.pce)"), 1);

  ZARO::IFont* font = KOV_CLIENT::HostRendererOf(ui)->CreateFont("face", 12);
  EXPECT_FALSE(scene->SetActorLabel("nobody", "x", font));
  EXPECT_TRUE(scene->SetActorLabel("mine", "pet", font));
  const KOV_CLIENT::DancerTextItem* label = pet->getDancerTexts()->findTextItem(KOV_CLIENT::kPlayerNameId);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "pet");
  EXPECT_EQ(label->font, font);
  scene->RemovePetActor("mine");
  font->Release();
  host->answers().action_data_source = nullptr;
}

}  // namespace
