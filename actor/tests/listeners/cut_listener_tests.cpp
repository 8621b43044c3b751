// The cut listener moving the avatar model's root: along the path relative
// to the avatar's own placement and root bone, along a chair's moving bone,
// the side split of one record, and the cases that place nothing.
#include "actor/listeners/cut_listener.h"

#include "actor/action_period_listener_factory.h"
#include "corekit/stand_in.h"
#include "listener_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// Builds cut data by hand, gives its address to a listener, binds the fixture's human with
// setActor and then runs frames at chosen action times. Results are read back from the state the
// headless engine keeps for the avatar's model, so a test judges the root the engine was given and
// not the listener's own sums. One test goes through the listener factory instead, to see which
// items of a record reach the listener. The human, its manager and the engine journal come from
// the shared fixture and are fresh for each test.
ActionControlHumanCutDataItem Item(std::int32_t begin, std::int32_t end, std::string bone, KOVVec3 from, KOVVec3 to) {
  ActionControlHumanCutDataItem item;
  item.begin = begin;
  item.end = end;
  item.boneName = std::move(bone);
  item.from = from;
  item.to = to;
  item.direction = {0, 1, 0};
  return item;
}

ActionControlHumanCutData Data(std::vector<ActionControlHumanCutDataItem> items, CSkeletonActorEx* chair = nullptr) {
  ActionControlHumanCutData data;
  data.kind = action_period_kind::kCut;
  data.actionName = "dance";
  data.chairActor = chair;
  data.items = std::move(items);
  return data;
}

// Checks the placed flag as well as the position, because a root that was reset could still hold
// coordinates that happen to match.
void ExpectAt(const headless_engine::ObjectState& model, KOVVec3 p) {
  EXPECT_TRUE(model.root_placed);
  EXPECT_NEAR(model.root_position.x, p.x, 1e-5f);
  EXPECT_NEAR(model.root_position.y, p.y, 1e-5f);
  EXPECT_NEAR(model.root_position.z, p.z, 1e-5f);
}

using CutTest = ListenerTest;

// The item's from and to are offsets from the root bone. Halfway through the first item, at 1500,
// the offset (2,0,4) has become (1,0,2).
TEST_F(CutTest, WithoutABoneTheRootRunsFromStartToEndAroundItsPositionAtTheBegin) {
  const KOVVec3 at{10, 0, 0};
  human->SetPosition(&at);
  KOVVec3 root{0, 0, 0};
  // Read before any frame runs, since the expected places below are all offsets from the root as
  // it stood before the listener moved it.
  human->getAvatarEntity()->GetRootBonePosition(&root);
  auto data = Data({Item(1000, 2000, "", {0, 0, 0}, {2, 0, 4}), Item(2001, 3000, "", {0, 0, 0}, {0, 8, 0})});
  CActionHumanCutControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 1000);
  ASSERT_TRUE(listener.isHandled());
  ExpectAt(human->model(), root);
  EXPECT_NEAR(human->model().root_direction.y, 1, 1e-6f);
  Frame(listener, "dance", 1500);
  ExpectAt(human->model(), {root.x + 1, root.y, root.z + 2});
  Frame(listener, "dance", 2000);
  ExpectAt(human->model(), {root.x + 2, root.y, root.z + 4});
  // The next item's path, still around the root taken at the first begin.
  const KOVVec3 moved{50, 0, 0};
  // The avatar goes from x 10 to x 50 between frames. The root offset taken at the first begin is
  // kept relative to the avatar, so the expected x grows by 40, while y gains the second item's
  // full 8.
  human->SetPosition(&moved);
  Frame(listener, "dance", 3000);
  ExpectAt(human->model(), {root.x + 40, root.y + 8, root.z});
  Frame(listener, "dance", 3001);
  EXPECT_FALSE(human->model().root_placed);
  EXPECT_FALSE(listener.isHandled());
  // Four placements, at 1000, 1500, 2000 and 3000, with one reset before each, and the reset of
  // the undo at 3001 make five.
  EXPECT_EQ(engine.journal().With(human->model().name + ".ResetRootTransform").size(), 5u)
      << "before each placement and at the end";
}

TEST_F(CutTest, WithABoneThePathFollowsTheChairsBoneAsItMoves) {
  auto* chair = new CSkeletonActorEx(owner.get(), "chair");
  ASSERT_TRUE(owner->AddActor(chair));
  GiveEntity(*chair);
  auto data = Data({Item(0, 1000, "Bip01", {0, 0, 0}, {0, 0, 2})}, chair);
  CActionHumanCutControlListener listener(&data);
  listener.setActor(human);
  // Fetches the matrix anew on each call, as the chair moves between the two checks.
  const auto bone = [&] { return *chair->getBoneMatrix("Bip01"); };
  Frame(listener, "dance", 0);
  KOVMat4 b = bone();
  // Elements 3, 7 and 11 hold the bone's translation. The path starts at (0,0,0), so the root
  // lands on the bone itself.
  ExpectAt(human->model(), {b.m[3], b.m[7], b.m[11]});
  const KOVVec3 at{5, 6, 0};
  chair->SetPosition(&at);
  chair->Update(0);
  b = bone();
  ASSERT_NEAR(b.m[3], 5, 1e-5f) << "the chair's bone moved with it";
  Frame(listener, "dance", 500);
  // Half of the path (0,0,2) is (0,0,1) in the bone's space, which adds the matrix's z column,
  // elements 2, 6 and 10, once to its translation.
  ExpectAt(human->model(), {b.m[3] + b.m[2], b.m[7] + b.m[6], b.m[11] + b.m[10]});
  owner->RemoveActor(chair);
  delete chair;
}

TEST_F(CutTest, OneRecordMovesThePartnersOfAPairedActionOnTheirOwnSides) {
  std::vector<ZARO::ActionPeriodCutItem> items;
  for (const std::int32_t side : {0, 1}) {
    ZARO::ActionPeriodCutItem item;
    item.begin = 0;
    item.end = 1000;
    item.side = side;
    // The two sides get opposite x values, so the sign alone tells which item a listener received.
    item.to = {side == 0 ? 1.0f : -1.0f, 0, 0};
    items.push_back(item);
  }
  ZARO::ActionPeriodHumanCutEventInfo record(items);
  CActionPeriodEventListenerFactory maker(human);
  for (const char* action : {"pair_z", "pair_b"}) {
    std::unique_ptr<IActionPeriodListener> made(maker.createPeriodControlListener(action, &record));
    auto* cut = dynamic_cast<CActionHumanCutControlListener*>(made.get());
    ASSERT_NE(cut, nullptr);
    // The record holds two items and the listener must keep one: side 0 for "pair_z" and side 1
    // for "pair_b".
    ASSERT_EQ(cut->data().items.size(), 1u);
    EXPECT_EQ(cut->data().items[0].to.x, std::string(action) == "pair_z" ? 1.0f : -1.0f) << action;
  }
}

TEST_F(CutTest, NoItemsAWrongIndexAndAReferenceWithoutInverseAreHandledSafely) {
  corekit::LogCapture log;
  auto empty = Data({});
  CActionHumanCutControlListener none(&empty);
  none.setActor(human);
  // With no items the call returns without a log line, unlike the index of -1 further down, which
  // is logged.
  none.doHandle();
  Frame(none, "dance", 0);
  EXPECT_FALSE(none.isHandled());
  EXPECT_TRUE(log.Texts().empty());

  auto data = Data({Item(0, 1000, "", {1, 0, 0}, {1, 0, 0})});
  CActionHumanCutControlListener listener(&data);
  listener.setActor(human);
  listener.doHandle();  // before any period was found
  EXPECT_FALSE(listener.isHandled());
  EXPECT_EQ(log.Texts(), Lines{"CActionHumanCutControlListener::doHandle() wrong period index! -1 total period is 1"});

  const KOVVec3 flat{0, 0, 0};
  // A scale of zero flattens the avatar's matrix, so it has no inverse to bring the root into
  // local space. The local root then stays at zero and the period still counts as handled.
  human->SetScale(&flat);
  Frame(listener, "dance", 0);
  ASSERT_TRUE(listener.isHandled());
  EXPECT_EQ(listener.rootLocal().x, 0);
  EXPECT_EQ(listener.rootLocal().y, 0);
  EXPECT_EQ(listener.rootLocal().z, 0);
}

}  // namespace
}  // namespace actor_test
