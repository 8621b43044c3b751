#pragma once
// A packed store for the appearance files, the item services stand-in over
// a small catalogue, and an account whose role sex tests set. Every query
// of a test must be released by its end.
#include <gtest/gtest.h>

#include <string>

#include "appearance/appearance_build_record.h"
#include "appearance/default_avatars.h"
#include "appearance/role_init_cloth.h"
#include "appearance/strategy/strategy_config.h"
#include "appearance/tests/support/role_account.h"
#include "corekit/stand_in.h"
#include "items/stand_in.h"
#include "vfs/file_fixture.h"

namespace appearance_test {

constexpr const char* kStrategyFile = "config/shared/gameround/apperance_strategy_info.xml";
constexpr const char* kUniversalFile = "config/shared/interact/universal_info.xml";
constexpr const char* kInitClothFile = "config/shared/item/initavatar_newrole.xml";
constexpr const char* kAvatarFile = "config/client/default_avatar/actor.xml";

class AppearanceFixture : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    KOV_CLIENT::ResetStrategyConfig();
    KOV_CLIENT::DefaultAvatars::Instance().Clear();
    KOV_CLIENT::UIRoleInitCloth::Reset();
    services.SetFallback(&account);
  }
  void TearDown() override {
    // EXPECT rather than ASSERT: a leaked query fails the test, yet the resets below still run.
    EXPECT_EQ(services.OpenReferences(), 0) << "a query was not released";
    KOV_CLIENT::ResetStrategyConfig();
    KOV_CLIENT::DefaultAvatars::Instance().Clear();
    KOV_CLIENT::UIRoleInitCloth::Reset();
    FileFixture::TearDown();
  }

  // Each position becomes one resource named after it: positions {4, 7} give {4, "res4"} and {7,
  // "res7"}.
  static items::ItemFields Dress(std::uint64_t id, std::int32_t sub_type, std::vector<int> positions) {
    items::ItemFields item;
    item.id = id;
    item.type = 1000;
    item.sub_type = sub_type;
    item.dress = true;
    for (const int position : positions) item.resources.push_back({position, "res" + std::to_string(position)});
    return item;
  }
  static items::ItemFields Adornment(std::uint64_t id, std::int32_t sub_type) {
    items::ItemFields item;
    item.id = id;
    item.type = 1003;
    item.sub_type = sub_type;
    return item;
  }

  // GoogleTest builds a new fixture object for each test, so these members start from their
  // defaults.
  items::StandIn services;
  Account account;
  KOV_CLIENT::AppearanceBuildRecord record;
  corekit::LogCapture log;
};

}  // namespace appearance_test
