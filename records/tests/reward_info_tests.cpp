// The fixed form of RewardInfo and its lists, byte for byte.
#include "records/reward_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "core/codec/json.h"
#include "core/codec/json_converter.h"

#include "records/tests/record_samples.h"
#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;

// Writes through the converter of the vector type, the path a list member of a record would take,
// and returns a copy of the bytes because the buffer ends with the function.
Bytes ListBytes(const std::vector<RewardInfo>& rewards) {
  CDynamicStreamBuf buffer(64);
  COStream out(buffer);
  converter<std::vector<RewardInfo>>::instance().Write(out, &rewards);
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

// The stream borrows bytes without copying them, so they have to outlive the read. What rewards
// already holds is kept.
void ReadList(const Bytes& bytes, std::vector<RewardInfo>& rewards) {
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  converter<std::vector<RewardInfo>>::instance().Read(in, &rewards);
}

TEST(RewardInfo, ADefaultWritesItsSixtyOneBytes) {
  const RewardInfo reward;
  EXPECT_EQ(reward.GetTypeName(), std::string("RewardInfo"));
  EXPECT_EQ(reward.GetTypeId(), 0x09F60064u);
  const Bytes expected = Le().I32(0)
                             .I64(0)
                             .I64(0)
                             .I32(0)
                             .I32(0)
                             .I32(-1)
                             .I32(-1)
                             .I32(-1)
                             .Text("")
                             .I32(0)
                             .I32(-1)
                             .I32(0)  // the buffer's length
                             .I32(0)
                             .bytes;
  // Ten 32-bit values and two 64-bit ones take 40 + 16 = 56 bytes, which leaves five for the empty
  // text.
  ASSERT_EQ(expected.size(), 61u);
  EXPECT_EQ(WriteBytes(reward), expected);
}

TEST(RewardInfo, ItsChainWritesTheBufferBeforeTheLastValueAndReadsBackOnlyWhatItWrites) {
  RewardInfo reward;
  reward.type = 1;
  reward.boy_type_id = 1LL << 40;
  reward.girl_type_id = -2;
  reward.item_count = 3;
  reward.m_value_5 = 5;
  reward.m_value_6 = 6;
  reward.m_value_7 = 7;
  reward.m_value_8 = 8;
  reward.m_text = "ring";
  reward.m_value_11 = 11;
  reward.m_value_13 = 13;
  const std::uint8_t data[] = {0xAA, 0xBB};
  reward.m_data.Write(data, 0, 2);
  reward.m_value_15 = 15;
  // Carried in no form.
  reward.m_value_9 = 9;
  reward.m_scale = 2.5f;
  reward.m_flag = 1;
  reward.m_values_17[3] = 17;

  const Bytes bytes = WriteBytes(reward);
  EXPECT_EQ(bytes, Le().I32(1)
                       .I64(1LL << 40)
                       .I64(-2)
                       .I32(3)
                       .I32(5)
                       .I32(6)
                       .I32(7)
                       .I32(8)
                       .Text("ring")
                       .I32(11)
                       .I32(13)
                       .I32(2)
                       .Raw({0xAA, 0xBB})
                       .I32(15)
                       .bytes);

  RewardInfo read;
  // Sixteen old bytes against two new ones: a read that only wrote over the start would leave a
  // longer buffer behind.
  read.m_data.Write("longer old bytes", 0, 16);
  EXPECT_EQ(ReadBytes(read, bytes), bytes.size());
  EXPECT_EQ(read.m_data, reward.m_data);  // replaced, not overlaid
  // Members outside the stream form keep the defaults of the new record, here -1, 1.0, 0 and 0.
  EXPECT_EQ(read.m_value_9, -1);
  EXPECT_EQ(read.m_scale, 1.0f);
  EXPECT_EQ(read.m_flag, 0);
  EXPECT_EQ(read.m_values_17[3], 0);
  // Setting these four by hand lets the comparison of whole records below check everything that
  // was carried.
  read.m_value_9 = 9;
  read.m_scale = 2.5f;
  read.m_flag = 1;
  read.m_values_17[3] = 17;
  EXPECT_EQ(read, reward);

  // Reset also has to restore the members that the stream form leaves out, since the comparison
  // covers them.
  reward.Reset();
  EXPECT_EQ(reward, RewardInfo());
}

TEST(RewardInfo, AShortStreamKeepsWhatWasReadAndAllocatesNothingForALongBuffer) {
  // Stops just before the buffer's length, so the second half of the test can append a length of
  // its own.
  const Bytes head = Le().I32(4).I64(5).I64(6).I32(7).I32(0).I32(0).I32(0).I32(0).Text("").I32(0).I32(0).bytes;
  RewardInfo reward;
  Bytes cut = head;
  // Ten bytes hold the four of type and six of the eight of boy_type_id, so the read fails in the
  // second member with type already set.
  cut.resize(10);
  EXPECT_THROW(ReadBytes(reward, cut), stream_error);
  EXPECT_EQ(reward.type, 4);

  // A buffer length beyond the bytes that remain fails before the buffer changes.
  Bytes long_buffer = head;
  // Announces 2147483632 bytes while three remain.
  const Bytes length = Le().I32(0x7FFFFFF0).Raw({1, 2, 3}).bytes;
  long_buffer.insert(long_buffer.end(), length.begin(), length.end());
  RewardInfo other;
  other.m_data.Write("kept", 0, 4);
  EXPECT_THROW(ReadBytes(other, long_buffer), stream_error);
  EXPECT_EQ(other.m_data.Size(), 4u);
  // An unchanged capacity shows that no room was made for the announced length.
  EXPECT_EQ(other.m_data.Capacity(), 128u);
}

TEST(RewardInfo, ListsAreACountAndTheChainsAndReadsAppend) {
  std::vector<RewardInfo> two(2);
  two[1].item_count = 9;
  const Bytes bytes = ListBytes(two);
  // Four bytes of count and two default rewards of 61 bytes make 126.
  ASSERT_EQ(bytes.size(), 4 + 2 * 61u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Le().I32(2).bytes);

  std::vector<RewardInfo> held(1);
  ReadList(bytes, held);
  // One held and two read make three, so the changed second reward of the list ends up at index 2.
  ASSERT_EQ(held.size(), 3u);
  EXPECT_EQ(held[2].item_count, 9);

  // A negative count reads as an empty list and throws nothing.
  for (const std::int32_t count : {0, -1}) {
    SCOPED_TRACE(count);
    std::vector<RewardInfo> none;
    ReadList(Le().I32(count).bytes, none);
    EXPECT_TRUE(none.empty());
  }
}

TEST(RewardInfo, AllSeventeenMembersFillByPositionAndTravelInJson) {
  RegisterAll();
  // One record and a vector of them, every member away from its default.
  const RewardInfo reward = record_samples::FilledReward(1);
  const std::unique_ptr<variant> view(converter<RewardInfo>::instance().MakeVariant(&reward));
  // Sixteen single members and the four elements of m_values_17 make 20.
  ASSERT_EQ(view->Count(), 20u);  // m_values_17 is four fields
  RewardInfo filled;
  EXPECT_EQ(converter<RewardInfo>::instance().FromVariant(view.get(), &filled), 0);
  // Whole records are equal, so this path also carries the members that the stream form leaves
  // out, such as m_value_9 and m_scale.
  EXPECT_EQ(filled, reward);

  const std::vector<RewardInfo> rewards{record_samples::FilledReward(2), record_samples::FilledReward(3)};
  const std::unique_ptr<variant> list(converter<std::vector<RewardInfo>>::instance().MakeVariant(&rewards));
  std::vector<RewardInfo> filled_list;
  EXPECT_EQ(converter<std::vector<RewardInfo>>::instance().FromVariant(list.get(), &filled_list), 0);
  EXPECT_EQ(filled_list, rewards);

  // Declared before json because its allocator owns the memory json refers to, so it has to be
  // destroyed last.
  rapidjson::Document doc;
  rjson::Value json;
  rjson::ToJson(json, rewards, doc.GetAllocator());
  ASSERT_TRUE(json.IsArray());
  // Index 1 is the reward of seed 3. Its array starts at 17, so the element with suffix _3 is 20.
  EXPECT_EQ(json[1]["m_text"].GetString(), std::string("gift 3"));
  EXPECT_EQ(json[1]["m_scale"].GetDouble(), 0.5);
  EXPECT_EQ(json[1]["m_values_17_3"].GetInt(), 20);
  std::vector<RewardInfo> from_json;
  rjson::FromJson(json, from_json);
  EXPECT_EQ(from_json, rewards);
}

}  // namespace
