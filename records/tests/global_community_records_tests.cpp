/*
 * Checks the records around entering a global community: their defaults, how CopyFrom matches
 * lists of different lengths, and the exact bytes of a result. The byte test spells out the
 * expected form by hand, then reads the written bytes back and expects an equal record.
 */
#include "records/global_community_records.h"

#include <gtest/gtest.h>

#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;

TEST(GlobalCommunityRecords, DefaultsAndCopies) {
  const EnterInteractParam param;
  EXPECT_EQ(param.m_kind, -1);
  EXPECT_EQ(param.m_value, 0);
  EXPECT_EQ(param.GetTypeId(), 0x065E00AAu);
  const EnterGlobalCommResult result;
  EXPECT_EQ(result.GetTypeId(), 0x065E000Au);
  EXPECT_EQ(result.m_component_1.kind, 0xFFFF);
  EXPECT_EQ(result.m_component_2.kind, 0xFFFF);
  EXPECT_TRUE(result.m_entries.empty() && result.m_names.empty());
  EXPECT_EQ(ComponentNameList().m_component.kind, 0xFFFF);

  // A copy reassigns, appends and erases list elements to match.
  EnterGlobalCommResult source;
  source.m_entries = {{"first", 1}, {"second", 2}};
  source.m_component_2 = ComponentUserID(156, 1, 99);
  source.m_value_2 = 5;
  source.m_names = {"a", "b"};
  EnterGlobalCommResult target;
  // Three names against two in the source make the first CopyFrom drop one; after push_back the
  // second has to grow the list from two to three.
  target.m_names = {"x", "y", "z"};
  target.CopyFrom(source);
  EXPECT_EQ(target, source);
  source.m_names.push_back("c");
  target.CopyFrom(source);
  EXPECT_EQ(target.m_names, (std::list<std::string>{"a", "b", "c"}));
  // Copying a record onto itself must not empty its lists first.
  target.CopyFrom(target);
  EXPECT_EQ(target, source);
}

TEST(GlobalCommunityRecords, TheResultsFormIsItsFieldsInOrder) {
  RegisterAll();
  EnterGlobalCommResult result;
  result.m_entries = {{"n", 3}};
  result.m_component_1 = ComponentUserID(156, 2, 7);
  result.m_names = {"gcom"};
  const Bytes bytes = WriteBytes(result);
  // Each list is preceded by its element count as a 32-bit number, and a component id takes twelve
  // bytes, a 32-bit first word and the 64-bit value. Fields left unset are written too: the second
  // id ends in 0 and the two plain values follow as 0.
  const Bytes expected = Le().I32(1)
                             .Text("n")
                             .I32(3)
                             .Put<std::uint32_t>(result.m_component_1.FirstWord())
                             .I64(7)
                             .Put<std::uint32_t>(result.m_component_2.FirstWord())
                             .I64(0)
                             .I32(0)
                             .I32(0)
                             .I32(1)
                             .Text("gcom")
                             .bytes;
  EXPECT_EQ(bytes, expected);
  EnterGlobalCommResult read;
  EXPECT_EQ(ReadBytes(read, bytes), bytes.size());
  EXPECT_EQ(read, result);
}

}  // namespace
