// Period data: the one period search, the module's records' copies and the
// camera data's defaults and assignment.
#include "actor/action_period_data.h"

#include <gtest/gtest.h>

#include "core/math/mat4.h"

namespace {

using namespace KOV_CLIENT;

// The search walks the list as stored and does not look for the narrowest or earliest period. Time
// 100 lies in both {100, 100} and {50, 300}, and index 0 wins only because it is stored first,
// although the other begins earlier.
TEST(ActionPeriodData, TheFirstPeriodInStoredOrderHoldingTheTimeWins) {
  const std::vector<ActionControlPeriod> periods{{100, 100}, {50, 300}, {200, 400}};
  const struct {
    std::int32_t t;
    int index;
  } cases[] = {
      {100, 0},   // begin = end covers exactly that millisecond
      {101, 1},   //
      {250, 1},   // overlapping: the earlier item
      {300, 1},   // ends are included
      {301, 2},   //
      {400, 2},   //
      {401, -1},  //
      {-1, -1},   // no entity: in no period that begins at 0 or later
  };
  for (const auto& c : cases) EXPECT_EQ(FindActionPeriod(periods, c.t), c.index) << c.t;
  // An empty list gives the same -1 as a time outside every period, so a caller must test the
  // index before using it.
  EXPECT_EQ(FindActionPeriod(std::vector<ActionControlPeriod>{}, 0), -1);

  // Items that name their ends otherwise say which members they are.
  std::vector<ActionControlHumanUICameraAnimationDataItem> steps(2);
  steps[1].beginTime = 10;
  steps[1].endTime = 20;
  // Item 0 keeps its default ends, so the answer 1 shows that the two members named here are the
  // ones read: 10 <= 15 <= 20 holds for item 1 only.
  EXPECT_EQ(FindActionPeriod(steps, 15, &ActionControlHumanUICameraAnimationDataItem::beginTime,
                             &ActionControlHumanUICameraAnimationDataItem::endTime),
            1);
}

TEST(ActionPeriodData, TheDissolveRecordCopiesItsItemsWithTheirSlots) {
  ActionPeriodHumanDissolveEventInfo record;
  record.setEnabled(false);
  ActionPeriodDissolveItem item;
  item.begin = 5;
  item.p6 = 2.5f;
  item.partSlots = {1, 7};
  record.items.push_back(item);
  // The copy is taken before slot 9 is added to the source. The source then holds {1, 7, 9}, and a
  // copy sharing the list would show the 9 too.
  const ActionPeriodHumanDissolveEventInfo copy = record;
  record.items[0].partSlots.push_back(9);
  // The test never sets a type: 1 comes with the dissolve record itself, as 3 does with the music
  // record below.
  EXPECT_EQ(copy.getType(), 1);
  EXPECT_FALSE(copy.isEnabled());
  ASSERT_EQ(copy.items.size(), 1u);
  EXPECT_EQ(copy.items[0].partSlots, (std::list<std::int32_t>{1, 7}));
  EXPECT_FLOAT_EQ(copy.items[0].p6, 2.5f);
  EXPECT_EQ(ActionPeriodHumanMusicEventInfo().getType(), 3);
}

TEST(ActionPeriodData, TheSilhouetteItemStartsEmptyAndItsCopiesOwnTheirCorners) {
  const ActionControlSilhouetteDataItem empty;
  EXPECT_EQ(empty.begin, 0);
  EXPECT_EQ(empty.end, 0);
  EXPECT_TRUE(empty.effectFile.empty() && empty.nodeName.empty() && empty.corners.empty());

  ActionControlSilhouetteData data;
  data.item.begin = -20;  // signed: a period may start before the action
  data.item.end = 900;
  data.item.effectFile = "silhouette.spe";
  data.item.nodeName = "frame";
  data.item.corners["ru"] = {1, 2, 3};
  const ActionControlSilhouetteData copy = data;
  // One edit changes a value under an existing key, the next adds a key. Comparing the whole map
  // below catches either one leaking into the copy.
  data.item.corners["ru"][0] = 7;
  data.item.corners["lb"] = {0, 0, 0};
  EXPECT_EQ(copy.item.begin, -20);
  EXPECT_EQ(copy.item.end, 900);
  EXPECT_EQ(copy.item.effectFile, "silhouette.spe");
  EXPECT_EQ(copy.item.nodeName, "frame");
  EXPECT_EQ(copy.item.corners, (std::map<std::string, std::vector<float>>{{"ru", {1, 2, 3}}}));
}

TEST(ActionPeriodData, TheCameraDataStartsFromTheIdentityAndAssignsEveryField) {
  ActionControlHumanUICameraAnimationData data;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(data.savedActorMatrix.m[i], identity_mat4().m[i]);
  EXPECT_TRUE(data.savedCameraControl);
  EXPECT_TRUE(data.savedMouseDrag);
  EXPECT_FALSE(data.savedRotateLock);
  EXPECT_EQ(data.kind, -1);

  data.kind = 10;
  data.savedCameraName = "cam2";
  data.savedWindowY = 7;
  data.items.resize(2);
  data.items[1].cameraName = "close";
  ActionControlHumanUICameraAnimationData other;
  other = data;
  EXPECT_EQ(other.kind, 10);
  EXPECT_EQ(other.savedCameraName, "cam2");
  EXPECT_EQ(other.savedWindowY, 7);
  ASSERT_EQ(other.items.size(), 2u);
  EXPECT_EQ(other.items[1].cameraName, "close");
  // Self-assignment goes through a reference. An assignment that emptied its own list before
  // copying would leave 0 items here instead of 2.
  ActionControlHumanUICameraAnimationData& self = other;
  other = self;
  EXPECT_EQ(other.items.size(), 2u);
  // The effect data brings its kind along, unlike the camera data, which stays at -1 until
  // somebody sets it.
  EXPECT_EQ(ActionPeriodEffectData().kind, 13);
}

}  // namespace
