// The default outfits: the picks of each sex, their shared second, the
// lists a re-read fills and the lines of a load.
#include "appearance/default_avatars.h"

#include <set>

#include "appearance/tests/support/appearance_fixture.h"
#include "os/tick.h"

namespace {

using KOV_CLIENT::DefaultAvatars;

class DefaultAvatarPicks : public appearance_test::AppearanceFixture {
 protected:
  void SetUp() override {
    AppearanceFixture::SetUp();
    os::UseManualClock(1000);
  }
  void TearDown() override {
    os::UseRealClock();
    AppearanceFixture::TearDown();
  }
};

constexpr const char* kOutfits = R"(<root>
  <male>
    <a><p pos="2" id="100"/><p pos="3" id="101"/><p pos="2" id="102"/></a>
    <b><p pos="2" id="200"/><p pos="3" id="201"/><p id="9"/><p pos="4"/><p pos="x" id="5"/></b>
  </male>
  <female><c><p pos="2" id="300"/></c><d/></female>
  <female><e><p pos="2" id="999"/></e></female>
</root>)";

TEST_F(DefaultAvatarPicks, PicksAnOutfitOfTheSexAndOneOutfitWithinASecond) {
  InStore(appearance_test::kAvatarFile, kOutfits);
  DefaultAvatars& avatars = DefaultAvatars::Instance();
  ASSERT_EQ(avatars.Outfits(true).size(), 2u);
  // The first female element only; an outfit without entries is kept empty.
  ASSERT_EQ(avatars.Outfits(false).size(), 2u);
  EXPECT_TRUE(avatars.Outfits(false)[1].empty());
  // A later entry of a position wins; a missing or bad attribute counts as 0.
  EXPECT_EQ(avatars.Outfits(true)[0].at(2), 102);
  EXPECT_EQ(avatars.Outfits(true)[1], (DefaultAvatars::Outfit{{0, 5}, {2, 200}, {3, 201}, {4, 0}}));

  std::set<long long> hair, faces;
  for (int second = 0; second < 40; ++second) {
    // Both picks of one second come from one outfit.
    const long long face = avatars.Pick(2, true);
    const long long hair_of_it = avatars.Pick(3, true);
    EXPECT_TRUE((face == 102 && hair_of_it == 101) || (face == 200 && hair_of_it == 201)) << face << " " << hair_of_it;
    faces.insert(face);
    hair.insert(hair_of_it);
    EXPECT_EQ(avatars.Pick(9, true), 0);  // a position no outfit wears
    const long long female = avatars.Pick(2, false);
    EXPECT_TRUE(female == 300 || female == 0) << female;
    os::AdvanceManualClock(1000);
  }
  EXPECT_EQ(faces, (std::set<long long>{102, 200}));
  // The lines of the load: every pair, male outfits first.
  EXPECT_TRUE(log.Contains("$HI_CYAN$[DefaultAvatars::Load] pos=2 id=102"));
  EXPECT_TRUE(log.Contains("$HI_CYAN$[DefaultAvatars::Load] pos=0 id=5"));
  EXPECT_TRUE(log.Contains("$HI_CYAN$[DefaultAvatars::Load] pos=2 id=300"));
}

TEST_F(DefaultAvatarPicks, AFileOfOneSexNeverGrowsTheOtherList) {
  InStore(appearance_test::kAvatarFile, R"(<root><male><a><p pos="2" id="100"/></a></male></root>)");
  for (int i = 0; i < 3; ++i) DefaultAvatars::Instance();
  EXPECT_EQ(DefaultAvatars::Instance().Outfits(true).size(), 1u);
  // The empty list picks nothing, and divides by nothing.
  EXPECT_EQ(DefaultAvatars::Instance().Pick(2, false), 0);
  // Once the file has the other sex too, only that list is filled.
  InStore(appearance_test::kAvatarFile,
          R"(<root><male><a/><b/></male><female><c><p pos="2" id="300"/></c></female></root>)");
  EXPECT_EQ(DefaultAvatars::Instance().Outfits(true).size(), 1u);
  EXPECT_EQ(DefaultAvatars::Instance().Pick(2, false), 300);
}

TEST_F(DefaultAvatarPicks, AMissingFileIsReadAgainAtTheNextUse) {
  EXPECT_TRUE(DefaultAvatars::Instance().Outfits(true).empty());
  EXPECT_EQ(DefaultAvatars::Instance().Pick(2, true), 0);
  InStore(appearance_test::kAvatarFile, kOutfits);
  EXPECT_EQ(DefaultAvatars::Instance().Outfits(true).size(), 2u);
}

}  // namespace
