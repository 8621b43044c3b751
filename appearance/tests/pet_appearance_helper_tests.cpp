// A pet's look from its items: part slots 2 to 5 replaced or cleared,
// other positions' parts set by the item's own keys, the dress effects
// under the pet's group; over a pet that records what it is told.
#include "appearance/pet_appearance_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/tests/pet_test_support.h"
#include "items/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace {

using namespace KOV_CLIENT;
using Lines = std::vector<std::string>;

// An item with dress info of these parts, or without dress info.
items::ItemFields Item(std::uint64_t id, std::vector<DressResource> parts, bool dress = true) {
  // Only the low-level fields are set here, and attach effects are not among them, so the test
  // that needs effects loads its item from catalogue text instead.
  items::ItemFields item;
  item.id = id;
  item.dress = dress;
  item.resources = std::move(parts);
  return item;
}

// Each override notes the call first and then passes it to the real pet, so calls keeps the order
// of the calls while the pet still behaves as usual.
class RecordingPet final : public CCommonPetActorEx {
 public:
  using CCommonPetActorEx::CCommonPetActorEx;
  bool setBodyPart(std::int32_t index, const char* name, bool preferSync) override {
    calls.push_back("body " + std::to_string(index) + " " + name + (preferSync ? " sync" : ""));
    return CCommonPetActorEx::setBodyPart(index, name, preferSync);
  }
  bool setSlotPart(std::int32_t index, const char* name, const char* action, bool preferSync) override {
    // An empty name is written as "(cleared)", so clearing slot 1 with sync on reads "slot 1
    // (cleared) sync". The name is dereferenced and must not be null, while a null action is
    // allowed and simply leaves its words out.
    calls.push_back("slot " + std::to_string(index) + " " + (*name != '\0' ? name : "(cleared)") +
                    (action != nullptr ? " with action" : "") + (preferSync ? " sync" : ""));
    return CCommonPetActorEx::setSlotPart(index, name, action, preferSync);
  }
  Lines calls;
};

class PetAppearanceTest : public actor_test::PetTest {
 protected:
  void SetUp() override {
    PetTest::SetUp();
    pet = Make<RecordingPet>();
  }
  void TearDown() override {
    // Every service reference taken during a test must have been given back by now, on the paths
    // that end early as well.
    EXPECT_EQ(services.OpenReferences(), 0);
    PetTest::TearDown();
  }
  void Apply(std::uint64_t id, std::int32_t position) {
    // The helper is a temporary that ends with this statement, so nothing but the pet and the
    // services carries over from one Apply to the next.
    PetAppearanceHelperNewEx(pet, services.Player(), 1).ApplyAppearance(id, position);
  }
  Lines DressEffects() const {
    Lines keys;
    // Only keys filed under the dress group are returned, so an effect attached under another
    // group would show up as a missing key.
    for (const auto& [key, group] : pet->getDancerEffects()->getGroups())
      if (group == "PET_BODYPART_DRESS_ATTACH_EFFECT") keys.push_back(key);
    return keys;
  }

  items::StandIn services;
  RecordingPet* pet = nullptr;
};

TEST_F(PetAppearanceTest, TheSlotsArePositions2To5) {
  // The loop runs past both edges, so 1 and 6 are tested as the nearest positions outside and 2
  // and 5 as the outermost inside.
  for (int position = -1; position <= 7; ++position)
    EXPECT_EQ(IsPetPartSlot(position), position >= 2 && position <= 5) << position;
}

TEST_F(PetAppearanceTest, AnUnknownIdClearsOnlyASlot) {
  // No item 404 was added. Position 3 is a part slot and becomes slot index 3 - 2 = 1, while
  // position 7 is none and must record nothing.
  Apply(404, 3);
  Apply(404, 7);
  EXPECT_EQ(pet->calls, Lines{"slot 1 (cleared) sync"});
}

TEST_F(PetAppearanceTest, AnItemWithoutDressInfoClearsOnlyASlot) {
  services.AddItem(Item(5, {}, false));
  Apply(5, 2);
  Apply(5, 9);
  EXPECT_EQ(pet->calls, Lines{"slot 0 (cleared) sync"});
}

TEST_F(PetAppearanceTest, AnItemWithoutPartsAttachesItsEffectsThenClearsTheSlot) {
  ASSERT_TRUE(services.LoadText(R"(<catalogue>
    <item id="6" dress="1"><attach_effect file="art/eff/pet_a.spe"/><attach_effect file="art/eff/pet_b.spe"/></item>
  </catalogue>)"));
  // The effects are still in the pet's group after slot 4 - 2 = 2 is cleared, so clearing a slot
  // must not take them away.
  Apply(6, 4);
  EXPECT_EQ(DressEffects(), (Lines{"art/eff/pet_a.spe", "art/eff/pet_b.spe"}));
  EXPECT_EQ(pet->calls, Lines{"slot 2 (cleared) sync"});
}

TEST_F(PetAppearanceTest, PartsFillTheSlotOneAfterAnotherOrSetBodyPartsByTheirKeys) {
  services.AddItem(Item(7, {{0, "pet_wing_a.pce"}, {1, "pet_wing_b.pce"}}));
  services.AddItem(Item(8, {{1, "a"}, {6, "b"}}));
  // For a slot position the keys 0 and 1 are ignored: both parts go to slot 5 - 2 = 3, in the
  // order of the list.
  Apply(7, 5);
  EXPECT_EQ(pet->calls, (Lines{"slot 3 pet_wing_a.pce sync", "slot 3 pet_wing_b.pce sync"}));
  pet->calls.clear();
  // Position 12 is no part slot, so here the keys 1 and 6 choose the body parts and the position
  // itself plays no role.
  Apply(8, 12);
  EXPECT_EQ(pet->calls, (Lines{"body 1 a sync", "body 6 b sync"}));
}

TEST_F(PetAppearanceTest, WithoutTheItemServiceNothingHappens) {
  // Position 3 would be cleared for this same unknown id if the service were there, so the empty
  // list shows that the missing service is noticed before the slot is touched.
  services.SetMissing(IZkItemPlayer::kInterfaceId, true);
  Apply(404, 3);
  EXPECT_TRUE(pet->calls.empty());
  PetAppearanceHelperNewEx(nullptr, services.Player(), 1).ApplyAppearance(404, 3);  // no pet: nothing to set
}

}  // namespace
