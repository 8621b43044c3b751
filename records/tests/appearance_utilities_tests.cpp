/*
 * Checks the mapping of slots to sub-parts, the starting values of resource objects, the lookups
 * of PetAppearanceParams and the reference handling of EngineInterfacePtr. The lookups report
 * failure by returning false and leave the out argument as it was, so the tests fill it with
 * recognisable values first. For the pointer, FakeEngineObject hands out its own FakeInterface
 * member, whose public counter shows how many references are held.
 */
#include "records/appearance_utilities.h"

#include <gtest/gtest.h>

#include "engine/engine_object.h"
#include "records/engine_interface_ptr.h"

namespace {

TEST(SubPartSlots, SlotsTenToTwentyTwoAndFiftySeven) {
  // Slots 10 to 22 map to slot minus 10, so 16 gives 6. Slot 57 stands apart and takes the next
  // index, 13. The neighbours 9, 23, 56 and 58 pin the edges of both ranges.
  const struct {
    std::int32_t slot;
    bool sub;
    std::int32_t index;
  } cases[] = {
      {9, false, -1},  {10, true, 0},  {16, true, 6},   {22, true, 12},   {23, false, -1},
      {56, false, -1}, {57, true, 13}, {58, false, -1}, {-10, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(IsSubPartSlot(c.slot), c.sub);
    std::int32_t index = -1;
    EXPECT_EQ(SubPartSlotIndex(c.slot, index), c.sub);
    EXPECT_EQ(index, c.index);  // untouched for a slot without sub-part
  }
}

TEST(AppearanceParams, NewObjectsStartAsTheFindersExpect) {
  EXPECT_EQ(ActionResGroup().m_value, 1);
  EXPECT_TRUE(ActionResGroup().m_names.empty());
  const ItemResourceDesc desc;
  EXPECT_EQ(desc.m_value_1 + desc.m_value_2 + desc.m_value_3 + desc.m_value_4 + desc.m_value_5, 0);
  EXPECT_TRUE(desc.m_text_1.empty() && desc.m_text_6.empty() && desc.m_map_1.empty() && desc.m_map_2.empty());
}

TEST(AppearanceParams, EntriesAreFoundInKeyOrderAndListsByKey) {
  using Entry = PetAppearanceParams::Entry;
  // Key 3 is filled before key 1 to show that the search follows the map's ascending keys and not
  // the order of insertion.
  PetAppearanceParams params;
  // Id 5 is under keys 3 and 1: key 1 comes first.
  params.m_entries[3] = {Entry{4, {{1, 1}}}, Entry{5, {{3, 3}}}};
  // Id 5 appears twice under this key; the first entry in the vector wins, so {0, 0} is never
  // returned.
  params.m_entries[1] = {Entry{2, {}}, Entry{5, {{7, 8}, {9, 10}}}, Entry{5, {{0, 0}}}};
  params.m_lists[6] = {{11, 12}};

  // The old id and pair must be replaced, not added to.
  Entry found{99, {{1, 2}}};
  ASSERT_TRUE(params.FindEntryById(5, found));
  EXPECT_EQ(found.m_id, 5);
  EXPECT_EQ(found.m_values, (PetAppearanceParams::Pairs{{7, 8}, {9, 10}}));
  // Id 4 is only under key 3, so the search has to go on past key 1.
  EXPECT_TRUE(params.FindEntryById(4, found));
  EXPECT_EQ(found.m_values, (PetAppearanceParams::Pairs{{1, 1}}));
  Entry untouched{99, {{1, 2}}};
  EXPECT_FALSE(params.FindEntryById(6, untouched));
  EXPECT_EQ(untouched.m_id, 99);
  EXPECT_EQ(untouched.m_values.size(), 1u);

  PetAppearanceParams::Pairs list{{1, 1}, {2, 2}};
  ASSERT_TRUE(params.GetListByKey(6, list));
  EXPECT_EQ(list, (PetAppearanceParams::Pairs{{11, 12}}));
  // 5 is an entry id but no key of m_lists; the two containers are searched separately.
  EXPECT_FALSE(params.GetListByKey(5, list));
  EXPECT_EQ(list, (PetAppearanceParams::Pairs{{11, 12}}));
}

// An engine object that gives out one interface and counts its references.
class FakeInterface final : public ZARO::IEngineObject {
 public:
  static constexpr std::uint32_t kInterfaceId = 26372;
  int QueryInterface(std::uint32_t, void**) override { return -1; }
  int AddRef() override { return ++references; }
  int Release() override { return --references; }
  int references = 0;
};

class FakeEngineObject final : public ZARO::IEngineObject {
 public:
  explicit FakeEngineObject(bool gives) : gives_(gives) {}
  int QueryInterface(std::uint32_t iid, void** out) override {
    // Recorded before the decision, so refused requests can be checked too.
    asked.push_back(iid);
    if (!gives_ || iid != FakeInterface::kInterfaceId) return -1;
    // The reference is counted before the pointer is handed out; the receiver owes one Release for
    // it.
    interface.AddRef();
    *out = static_cast<FakeInterface*>(&interface);
    return 0;
  }
  // The object's own references are not counted, so the tests see those on the interface alone.
  int AddRef() override { return 1; }
  int Release() override { return 0; }

  FakeInterface interface;
  std::vector<std::uint32_t> asked;

 private:
  bool gives_;
};

TEST(EngineInterfacePtr, HoldsWhatTheObjectGivesAndGivesItBack) {
  {
    EngineInterfacePtr<FakeInterface> held;
    held.Query(nullptr);
    EXPECT_FALSE(held);
  }
  FakeEngineObject without(false);
  {
    EngineInterfacePtr<FakeInterface> held;
    held.Query(&without);
    EXPECT_FALSE(held);
    EXPECT_EQ(without.asked, std::vector<std::uint32_t>{26372});
  }
  // Declared outside the inner scope so that it outlives the holder and its counter can still be
  // read afterwards.
  FakeEngineObject with(true);
  {
    EngineInterfacePtr<FakeInterface> held;
    held.Query(&with);
    ASSERT_TRUE(held);
    EXPECT_EQ(held.Get(), &with.interface);
    EXPECT_EQ(with.interface.references, 1);
    // A second query gives the first reference back before it asks.
    held.Query(&with);
    EXPECT_EQ(with.interface.references, 1);
    // A refused query still gives up the interface held before: the count falls from 1 to 0 and
    // the holder is empty.
    held.Query(&without);
    EXPECT_FALSE(held);
    EXPECT_EQ(with.interface.references, 0);
    held.Query(&with);
  }
  EXPECT_EQ(with.interface.references, 0);  // released on destruction
}

}  // namespace
