// The shipped appearance files name items of the shipped catalogue, so that
// the run dresses real items; read from the runnable tree's store.
#include <gtest/gtest.h>

#include "appearance/default_avatars.h"
#include "appearance/role_init_cloth.h"
#include "appearance/strategy/strategy_config.h"
#include "items/stand_in.h"

namespace {

using namespace KOV_CLIENT;

TEST(ShippedAppearanceFiles, NameItemsOfTheShippedCatalogue) {
  items::StandIn catalogue;
  // The path is relative to the working directory, so the test has to run from a directory beside
  // resources. Without the catalogue each later lookup would be meaningless, hence the assertion.
  ASSERT_TRUE(catalogue.LoadFile("../resources/config/lgc/item_catalogue.xml"));

  // The outfits are shared by the whole process, so they are dropped before the test, to be read
  // from the shipped files, and again afterwards.
  DefaultAvatars::Instance().Clear();
  DefaultAvatars& avatars = DefaultAvatars::Instance();
  EXPECT_EQ(avatars.Outfits(true).size(), 2u);
  EXPECT_EQ(avatars.Outfits(false).size(), 1u);
  for (const bool male : {true, false}) {
    for (const DefaultAvatars::Outfit& outfit : avatars.Outfits(male)) {
      EXPECT_EQ(outfit.size(), 11u);
      for (const auto& [position, id] : outfit) EXPECT_TRUE(catalogue.HasItem(static_cast<std::uint64_t>(id))) << id;
    }
  }
  DefaultAvatars::Instance().Clear();

  // A table that was once built stays as it is, even an empty one, so it must be reset before
  // cloth is constructed.
  UIRoleInitCloth::Reset();
  const UIRoleInitCloth cloth;
  for (const int sex : {0, 1}) {
    for (const int position : {0, 1, 2, 3, 4, 5, 6, 7, 8, 55, 56}) {
      // A position without an entry answers 0, so a gap in the file is looked up as item 0.
      EXPECT_TRUE(catalogue.HasItem(UIRoleInitCloth::GetInitClothId(position, sex))) << sex << " " << position;
    }
  }
  UIRoleInitCloth::Reset();

  ResetStrategyConfig();
  ReadHotSpringConfig();
  ReadCustomHideConfig();
  ReadNoDressEffectConfig();
  const HotSpringItems& spring = HotSpringValues();
  // An id that was not read holds kNotRead rather than an item id, so this has to pass before the
  // four ids are looked up.
  ASSERT_TRUE(spring.AllRead());
  for (const std::uint64_t id : {spring.boy_shoes, spring.girl_shoes, spring.boy_socks, spring.girl_socks}) {
    EXPECT_TRUE(catalogue.HasItem(id)) << id;
  }
  EXPECT_FALSE(CustomHideValues().positions.empty());
  for (const long long id : NoDressEffectExceptions()) EXPECT_TRUE(catalogue.HasItem(static_cast<std::uint64_t>(id)));
  // Only the loading of the settings is tested; the ids inside them are not compared with the
  // catalogue.
  const std::unique_ptr<variant> settings = LoadUniversalSettings();
  ASSERT_NE(settings, nullptr);
  ResetStrategyConfig();
}

}  // namespace
