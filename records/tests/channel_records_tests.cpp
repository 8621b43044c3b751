/*
 * Checks how community server ids map to slots, what new channel records hold and write, and that
 * CopyFrom carries their members over. The expected bytes are built field by field with Le, so a
 * changed default, width or field order shows up as a difference. Forms are written only after
 * RegisterAll.
 */
#include "records/channel_records.h"

#include <gtest/gtest.h>

#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;

ComponentUserID Named(std::uint16_t kind, const char* name) {
  ComponentUserID id(kind, 0, 0);
  id.SetName(name);
  return id;
}

// In name order the servers take slots 0, 2, 1, 3, with the middle two swapped. An id between two
// servers takes the slot of the next, so GCOM150 gives 2 like GCOM200. Slot 0 is also the answer
// above GCOM400, so it does not prove that the id is GCOM100; -1 is returned for a kind other than
// 156.
TEST(GlobalCommunityIndex, TheFourServersTakeSlotsZeroTwoOneThree) {
  const struct {
    ComponentUserID id;
    std::int32_t slot;
  } cases[] = {
      {Named(156, "GCOM100"), 0},       {Named(156, "GCOM200"), 2},       {Named(156, "GCOM300"), 1},
      {Named(156, "GCOM400"), 3},       {Named(156, "GCOM150"), 2},  // between two servers: the next one's slot
      {Named(156, "GCOM401"), 0},                                    // above the last
      {Named(156, "ZZZ"), 0},           {ComponentUserID(156, 0, -5), 0}, {Named(51, "GCOM300"), -1},  // another kind
      {ComponentUserID(155, 0, 0), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(GetGlobalCommunityIndex(c.id), c.slot) << c.id.value;
}

TEST(ChannelRecords, DefaultsAndTheirForms) {
  RegisterAll();
  const ServerChannelInfo channel;
  // Nine 16-bit values around one text; the last alone is not zero.
  EXPECT_EQ(WriteBytes(channel), Le().Put<std::uint16_t>(0)
                                     .Put<std::uint16_t>(0)
                                     .Text("")
                                     .Put<std::uint16_t>(0)
                                     .Put<std::uint16_t>(0)
                                     .Put<std::uint16_t>(0)
                                     .Put<std::uint16_t>(0)
                                     .Put<std::uint16_t>(0)
                                     .Put<std::uint16_t>(0)
                                     .Put<std::uint16_t>(9999)
                                     .bytes);
  const ServerChannelGroupInfo group;
  EXPECT_EQ(group.m_group_name, "channel_group_name");
  // The default name is written like any other, so changing it changes the bytes of a new group.
  EXPECT_EQ(WriteBytes(group),
            Le().Put<std::uint16_t>(0).Put<std::uint16_t>(0).I32(0).Text("channel_group_name").I32(0).bytes);

  const ChannelPosition position;
  EXPECT_EQ(position.m_component.kind, 0xFFFF);
  // The zone of a default id is derived from its kind and need not be 0.
  EXPECT_EQ(position.m_component.zone, ComponentUserID::GetZoneId(0xFFFF));
  EXPECT_EQ(position.m_component.value, 0);
  EXPECT_EQ(position.m_index, -1);
  EXPECT_STREQ(position.GetTypeName(), "ChannelPosition");
  EXPECT_EQ(position.GetTypeId(), 0x001E0046u);
  const QuickSwitchResult quick;
  EXPECT_EQ(quick.m_target.kind, 0xFFFF);
  EXPECT_EQ(quick.GetTypeId(), 0x001E0050u);
  // The first word is taken from the object, so this checks the layout and not how the word is
  // composed.
  EXPECT_EQ(WriteBytes(quick), Le().Put<std::uint32_t>(quick.m_target.FirstWord()).I64(0).bytes);
}

TEST(ChannelRecords, CopiesTakeEveryMember) {
  ServerChannelGroupInfo group;
  group.m_c = 3;
  group.m_group_name = "north";
  group.m_channels = {1, 2, 3};
  ServerChannelGroupInfo copy;
  copy.CopyFrom(group);
  EXPECT_EQ(copy, group);
  // Copying onto itself must keep the three channels; clearing the target before reading the
  // source would lose them.
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.m_channels.size(), 3u);

  ChannelPosition position;
  // Each value set here differs from the default, so a member that CopyFrom skipped would show.
  position.m_component = ComponentUserID(156, 2, 77);
  position.m_names[1] = "hall";
  position.m_index = 4;
  ChannelPosition other;
  other.CopyFrom(position);
  EXPECT_EQ(other.m_component, position.m_component);
  EXPECT_EQ(other.m_names[1], "hall");
  EXPECT_EQ(other.m_index, 4);
}

}  // namespace
