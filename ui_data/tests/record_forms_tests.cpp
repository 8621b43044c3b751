// Every record through its stream form, its variant view and its JSON form,
// default and filled, and the forms' edge cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "core/codec/converter.h"
#include "core/codec/json.h"
#include "core/codec/record_codec.h"
#include "core/reflection/register.h"
#include "records/appearance_records.h"
#include "records/reward_info.h"
#include "ui_data/activity_records.h"
#include "ui_data/bag_records.h"
#include "ui_data/home_records.h"
#include "ui_data/photo_records.h"
#include "ui_data/room_records.h"
#include "ui_data/shop_records.h"
#include "ui_data/social_records.h"
#include "ui_data/task_records.h"
#include "ui_data/tests/record_catalogue.h"
#include "ui_data/tests/record_fill.h"
#include "ui_data/ui_data_reflection.h"

namespace ui_data_tests {
namespace {

using namespace KOV_CLIENT;
using oxa::reflection::Class;
using rjson::Value;
using Bytes = std::vector<std::uint8_t>;

// Works from a bare class id, so the tests that walk the catalogue can write a record whose type
// they do not know; the template overload below only looks up the id. The 256 is just the starting
// size: the equipment test gets 1042 bytes out of it.
Bytes StreamOf(int id, const void* record) {
  CDynamicStreamBuf buffer(256);
  COStream out(buffer);
  converter_detail::WriteRecord(out, id, record);
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}
template <class T>
Bytes StreamOf(const T& record) {
  return StreamOf(oxa::reflection::ClassType<T>::id, &record);
}

// The stream form of one member alone. The variant test needs it when a fill stops partway and the
// two records can only be compared field by field.
Bytes FieldBytes(const oxa::reflection::Field& field, const void* record) {
  CDynamicStreamBuf buffer(64);
  COStream out(buffer);
  field.Converter()->Write(out, field.In(record));
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

// The result takes its memory from allocator, so the Document that owns the allocator has to
// outlive it; the tests declare their doc first.
template <class T>
Value JsonOf(const T& record, rjson::Allocator& allocator) {
  Value json;
  rjson::ToJson(json, record, allocator);
  return json;
}

Bytes Hex(const std::string& text) {
  Bytes bytes;
  // Spaces may stand between bytes but not inside one: "01 00" gives 01 and 00, while "0 1" would
  // give a single 00. A lone digit at the end is dropped, and text that is not hex makes std::stoi
  // throw.
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

// RewardInfo's fixed form leaves four of its members out, so a record that
// holds rewards reads back its form, not every member.
bool HoldsRewards(int class_id) {
  constexpr int kReward = oxa::reflection::ClassType<RewardInfo>::id;
  Class* cls = oxa::reflection::FindClassById(class_id);
  // A class without description has no fields to look into, so the recursion ends here with false.
  if (cls == nullptr) return false;
  bool holds = false;
  oxa::reflection::ForEachField(*cls, [&](const oxa::reflection::Field& field) {
    const int code = field.TypeCode();
    // A code is tried as it stands, for a nested record, and less 2, so that a field whose code is
    // a class id plus 2 counts through that class too. The test for code > 2 keeps the id that is
    // looked up above 0. Nothing remembers the classes already visited, so the walk relies on no
    // record reaching itself through its fields.
    holds = holds || code == kReward || code == kReward + 2 || (code > 2 && HoldsRewards(code)) ||
            (code > 2 && HoldsRewards(code - 2));
  });
  return holds;
}

class UIDataForms : public ::testing::Test {
 protected:
  // Runs before each test, so the init function is called many times in one process and has to
  // answer 0 each time. When the assertion fails, gtest does not run the test's body.
  void SetUp() override { ASSERT_EQ(_InitZkUIReflection(), 0); }
  // Makes the record through the registry rather than with new, so its creator is exercised as
  // well. The lookup is not tested for null: it relies on SetUp having registered each class of
  // the catalogue. Callers give the result to an Owned with the same row.
  static void* NewOf(const RecordRow& row) { return oxa::reflection::FindClassById(row.id)->NewInstance(); }
};

// Writes each record, reads the bytes into a new default record and writes that one again.
// Comparing the two byte strings also covers records with rewards, where comparing the members
// would fail.
TEST_F(UIDataForms, EveryRecordRoundTripsThroughItsStreamForm) {
  for (const RecordRow& row : Catalogue()) {
    SCOPED_TRACE(row.name);
    for (const bool filled : {false, true}) {
      const Owned source(row, filled ? NewFilled(row) : NewOf(row));
      const Bytes bytes = StreamOf(row.id, source.get());

      CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
      CIStream in(buffer);
      const Owned read(row, NewOf(row));
      converter_detail::ReadRecord(in, row.id, read.get());
      // A reader that stops early could still leave an equal record behind; the position shows
      // that it took in each byte.
      EXPECT_EQ(in.Position(), bytes.size());
      EXPECT_EQ(StreamOf(row.id, read.get()), bytes);
      // A default record is compared even when it holds rewards: the members the form leaves out
      // have their defaults on both sides.
      if (!filled || !HoldsRewards(row.id)) {
        EXPECT_TRUE(row.ops.equal(read.get(), source.get())) << (filled ? "filled" : "default");
      }
    }
    // A filled record differs from a default one, unless it has nothing but
    // records without description, which a fill cannot reach.
    const Owned filled(row, NewFilled(row)), fresh(row, NewOf(row));
    // True when at least one field can be given a new value: a code of 1 or less, a vector, or a
    // record whose class is registered.
    bool fillable = false;
    for (const FieldRow& field : row.fields) {
      fillable = fillable || field.code <= 1 || std::string_view(field.type_name).starts_with("vector<") ||
                 oxa::reflection::FindClassById(field.code) != nullptr;
    }
    // Checks both ways: a record with a fillable field must have changed, and one without must
    // still equal its default. This shows that the filled rounds of these tests really carry
    // values of their own.
    EXPECT_EQ(row.ops.equal(filled.get(), fresh.get()), !fillable);
  }
}

// Makes a view of a filled record, checks its names by position, then fills a default record from
// it. How much of that record must match depends on what FillStop says about the class.
TEST_F(UIDataForms, EveryRecordRoundTripsThroughItsVariantView) {
  for (const RecordRow& row : Catalogue()) {
    SCOPED_TRACE(row.name);
    // Pairs have no variant fill: their vectors stay empty here.
    const Owned source(row, NewFilled(row, 2, false));
    // The caller owns the view that MakeVariant returns, and the one from NewVariant below.
    const std::unique_ptr<variant> view(row.ops.codec->MakeVariant(source.get()));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Kind(), VariantKind::Compound);
    EXPECT_EQ(view->Count(), row.fields.size());
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      std::string name;
      EXPECT_EQ(view->NameAt(name, static_cast<int>(i)), 0);
      EXPECT_EQ(name, row.fields[i].name);
    }
    // A view made without a record already has a place for each field.
    const std::unique_ptr<variant> empty(row.ops.codec->NewVariant());
    EXPECT_EQ(empty->Count(), row.fields.size());

    // The fill goes by position and stops at the first field it cannot take,
    // with 1: the fields before it filled, those after it untouched.
    const Owned filled(row, NewOf(row));
    // For a stop of 2, fields 0 and 1 must equal the source and fields 3 and up the default
    // record. Field 2 is not checked, so nothing is promised about the field where the fill gave
    // up.
    const int stop = FillStop(row.id);
    const int result = row.ops.codec->FromVariant(view.get(), filled.get());
    if (stop < 0) {
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(row.ops.equal(filled.get(), source.get()));
      continue;
    }
    EXPECT_EQ(result, 1);
    const Owned fresh(row, NewOf(row));
    int index = 0;
    // ForEachField has to visit the fields in the order FillStop counts in; index ties the two
    // together.
    oxa::reflection::ForEachField(*oxa::reflection::FindClassById(row.id), [&](const oxa::reflection::Field& field) {
      SCOPED_TRACE(field.Name());
      if (index < stop) {
        // Compares the stream forms, as the type of the field is not known here.
        EXPECT_EQ(FieldBytes(field, filled.get()), FieldBytes(field, source.get()));
      } else if (index > stop) {
        EXPECT_EQ(FieldBytes(field, filled.get()), FieldBytes(field, fresh.get()));
      }
      ++index;
    });
  }
}

TEST_F(UIDataForms, EveryRecordRoundTripsThroughJson) {
  for (const RecordRow& row : Catalogue()) {
    SCOPED_TRACE(row.name);
    for (const bool filled : {false, true}) {
      const Owned source(row, filled ? NewFilled(row, 3) : NewOf(row));
      // Only lends its allocator; json is a value beside it, not its root.
      rapidjson::Document doc;
      Value json;
      rjson::json_detail::RecordToJson(json, row.id, source.get(), doc.GetAllocator());
      ASSERT_TRUE(json.IsObject());
      // No field is left out for having its default value, so a default record has as many members
      // as a filled one.
      ASSERT_EQ(json.MemberCount(), row.fields.size());
      for (std::size_t i = 0; i < row.fields.size(); ++i) {
        // Goes by position, since a search by name would reach only the first of two members with
        // the same name.
        EXPECT_STREQ((json.MemberBegin() + static_cast<int>(i))->name.GetString(), row.fields[i].name);
      }
      const Owned read(row, NewOf(row));
      rjson::json_detail::RecordFromJson(json, row.id, read.get());
      // There is no exception for rewards here, unlike in the stream test: JSON brings back all
      // that equal compares. A record with one name for two members passes only while both hold
      // the same value, because reading goes by name.
      EXPECT_TRUE(row.ops.equal(read.get(), source.get())) << (filled ? "filled" : "default");
    }
  }
}

// A round trip cannot notice a change made in writer and reader alike, such as two fields swapped
// or a number of another width. Literal bytes can. A text is its 4-byte length, its characters and
// a closing 0 byte, so an empty one shows as 00000000 00.
TEST_F(UIDataForms, DefaultRecordsWriteTheseBytes) {
  // The button's enable flag comes before its show flag.
  EXPECT_EQ(StreamOf(UI_Button_Data{}), Hex("01 00 00000000 00 00000000 00 00 00000000 00"));
  EXPECT_EQ(StreamOf(UI_Image_Data{}), Hex("00 00000000 00 00000000 00"));
  // The runs of FF are fields that start at -1, 8 or 4 bytes wide.
  EXPECT_EQ(StreamOf(UI_ItemProcess_ItemCard_Data{}),
            Hex("FFFFFFFFFFFFFFFF FFFFFFFF 00000000 00 FFFFFFFFFFFFFFFF 00000000 00 00000000 00"
                "00 00 00 00 00 00 00 00 00"));
  // The window pointer takes all 8 bytes.
  EXPECT_EQ(StreamOf(UI_HeadImage_TagInfo{}), Hex("0000000000000000 01000000 0000000000000000"));
  // img_url first, although Idx4WndLoad (-1) is declared first.
  EXPECT_EQ(StreamOf(LoadPhotoParam{}), Hex("00000000 00 00000000 00 00000000 00000000 0000000000000000 00 02000000"
                                            "0000000000000000 00000000 00000000 FFFFFFFF 00 00000000 00000000 00"));
  // An embedded record is written whole, in place, before the fields after it.
  UI_Tailor_Reward_Data tailor;
  tailor.base_data.reward_name = "ring";
  tailor.is_probability_up = true;
  // The base part comes from its own stream form, so this case tests only where it is placed, not
  // what is in it.
  Bytes expected = StreamOf(tailor.base_data);
  // The 01 is is_probability_up; the 00 before it is a field left at its default.
  expected.insert(expected.end(), {0x00, 0x01});
  EXPECT_EQ(StreamOf(tailor), expected);
}

TEST_F(UIDataForms, EmptyVectorsArePresentAsEmptyArrays) {
  rapidjson::Document doc;
  const Value json = JsonOf(UI_Bag_Items_Wnd_Data{}, doc.GetAllocator());
  const Value* items = rjson::FindMember(json, "m_item_data_vector");
  ASSERT_NE(items, nullptr);
  ASSERT_TRUE(items->IsArray());
  EXPECT_EQ(items->Size(), 0u);
  // One byte of 1, then the vector: a 4-byte count of 0 and nothing after it.
  EXPECT_EQ(StreamOf(UI_Bag_Items_Wnd_Data{}), Hex("01 00000000"));
}

// Puts two bag items in a window and changes only the second, then looks at the nested records in
// its JSON form.
TEST_F(UIDataForms, BagItemsNestTheirRecordsAndLeaveTheStaticHeightsOut) {
  UI_Bag_Items_Wnd_Data wnd;
  wnd.m_item_data_vector.resize(2);
  wnd.m_item_data_vector[1].m_image_group_data.emplace_back("group");
  rapidjson::Document doc;
  const Value json = JsonOf(wnd, doc.GetAllocator());
  const Value& second = (*rjson::FindMember(json, "m_item_data_vector"))[1];
  // The same 44 as the item's registered fields; a static height or the method turning up in the
  // form would raise the count.
  EXPECT_EQ(second.MemberCount(), 44u);
  for (const char* name : {"TypeHeightNone", "TypeHeight0", "TypeHeight1", "TypeHeight2", "InitShowType"}) {
    EXPECT_EQ(rjson::FindMember(second, name), nullptr) << name;
  }
  // The test never sets this text: it is a default the bag item gives to its nested image, and it
  // must show up in an element made by resize.
  EXPECT_STREQ((*rjson::FindMember(second, "m_image_state_data"))["m_sResourceID"].GetString(), "Mybag_Cardbiaozb");
  EXPECT_STREQ((*rjson::FindMember(second, "m_image_group_data"))[0]["m_sResourceID"].GetString(), "group");
}

// Two members share one registered name. They get different values here, so that each form shows
// whether it keeps them apart.
TEST_F(UIDataForms, BothMembersOfANameRegisteredTwiceAreInEveryForm) {
  UI_PlayerCard_SC_Item_Data card;
  card.m_bLockByPeer = true;
  card.m_bLockByPeer_2 = false;
  rapidjson::Document doc;
  const Value json = JsonOf(card, doc.GetAllocator());
  ASSERT_EQ(json.MemberCount(), 15u);
  // The pair is registered last, at positions 13 and 14 of 15. It is reached from the end because
  // a lookup by name would return the first one twice.
  const auto last = json.MemberEnd();
  EXPECT_STREQ((last - 2)->name.GetString(), "m_bLockByPeer");
  EXPECT_TRUE((last - 2)->value.GetBool());
  EXPECT_STREQ((last - 1)->name.GetString(), "m_bLockByPeer");
  EXPECT_FALSE((last - 1)->value.GetBool());
  const Bytes card_bytes = StreamOf(card);
  EXPECT_EQ(Bytes(card_bytes.end() - 2, card_bytes.end()), Hex("01 00"));
  const std::unique_ptr<variant> view(converter<UI_PlayerCard_SC_Item_Data>::instance().MakeVariant(&card));
  std::string name;
  EXPECT_EQ(view->NameAt(name, 14), 0);
  EXPECT_EQ(name, "m_bLockByPeer");

  UI_Applying_Guild_List_Data guild;
  // The two ids are of different types, told apart by the second template argument; each value
  // repeats that argument to make a mix-up visible.
  guild.guild_id = TGenericID<long long, 3>(3);
  guild.guild_id_2 = TGenericID<long long, 2>(2);
  const Value applying = JsonOf(guild, doc.GetAllocator());
  EXPECT_EQ(applying.MemberBegin()->value.GetInt64(), 3);
  EXPECT_STREQ((applying.MemberBegin() + 1)->name.GetString(), "guild_id");
  EXPECT_EQ((applying.MemberBegin() + 1)->value.GetInt64(), 2);
  // JSON is read by name: both members take the first member of the name.
  UI_Applying_Guild_List_Data read;
  // The 2 written for guild_id_2 is lost on this way: both members come back as 3.
  rjson::FromJson(applying, read);
  EXPECT_EQ(read.guild_id.value, 3);
  EXPECT_EQ(read.guild_id_2.value, 3);
  // The stream and the variant view go by position and keep both.
  const Bytes bytes = StreamOf(guild);
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  UI_Applying_Guild_List_Data streamed;
  converter<UI_Applying_Guild_List_Data>::instance().Read(in, &streamed);
  EXPECT_EQ(streamed, guild);
  const std::unique_ptr<variant> guild_view(converter<UI_Applying_Guild_List_Data>::instance().MakeVariant(&guild));
  UI_Applying_Guild_List_Data filled;
  EXPECT_EQ(converter<UI_Applying_Guild_List_Data>::instance().FromVariant(guild_view.get(), &filled), 0);
  EXPECT_EQ(filled, guild);
}

// A pair becomes an object whose single member is named by the first half and holds the second:
// {"abc": true}. An empty first half gives an empty name, which must survive the way back as well.
TEST_F(UIDataForms, PairVectorsWriteOneMemberObjects) {
  Fleet_UI_Info fleet;
  fleet.vec_career_icon = {{"abc", true}, {"", false}};
  rapidjson::Document doc;
  const Value json = JsonOf(fleet, doc.GetAllocator());
  const Value& icons = *rjson::FindMember(json, "vec_career_icon");
  ASSERT_EQ(icons.Size(), 2u);
  EXPECT_EQ(icons[0].MemberCount(), 1u);
  EXPECT_STREQ(icons[0].MemberBegin()->name.GetString(), "abc");
  EXPECT_TRUE(icons[0].MemberBegin()->value.GetBool());
  Fleet_UI_Info read;
  rjson::FromJson(json, read);
  EXPECT_EQ(read, fleet);
}

TEST_F(UIDataForms, AFloatIsTheDoubleOfItsSingleValue) {
  UI_Elf_Mining_Line_Complex line;
  line.alpha = 0.1f;
  rapidjson::Document doc;
  const Value json = JsonOf(line, doc.GetAllocator());
  const double written = rjson::FindMember(json, "alpha")->GetDouble();
  EXPECT_EQ(written, static_cast<double>(0.1f));
  // 0.1f widened to a double is about 0.10000000149, so writing the shortest decimal text of the
  // float instead would fail here.
  EXPECT_NE(written, 0.1);
  const Bytes bytes = StreamOf(line);
  float streamed = 0;
  // alpha starts 4 bytes into the record. Copying with memcpy avoids reading a float through a
  // byte pointer that need not be aligned.
  std::memcpy(&streamed, bytes.data() + 4, 4);
  EXPECT_EQ(streamed, 0.1f);
}

TEST_F(UIDataForms, APointerWithItsTopBitSetKeepsAll64Bits) {
  UI_HeadImage_TagInfo tag;
  // Only a bit pattern; nothing may follow this pointer. A double could not hold it: its 53 bits
  // would round the final 10 away.
  tag.vipWnd = reinterpret_cast<TUIWnd*>(0xFFFFFFFF80000010ULL);
  const Bytes bytes = StreamOf(tag);
  // Little-endian: the low half 80000010 comes first as 10 00 00 80, then the four FF bytes.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), Hex("10000080FFFFFFFF"));
  rapidjson::Document doc;
  const Value json = JsonOf(tag, doc.GetAllocator());
  // RapidJSON gives this number out only if it was stored as unsigned; stored as signed it would
  // be negative.
  EXPECT_EQ(rjson::FindMember(json, "vipWnd")->GetUint64(), 0xFFFFFFFF80000010ULL);
  UI_HeadImage_TagInfo read;
  rjson::FromJson(json, read);
  EXPECT_EQ(read.vipWnd, tag.vipWnd);
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  UI_HeadImage_TagInfo streamed;
  converter<UI_HeadImage_TagInfo>::instance().Read(in, &streamed);
  EXPECT_EQ(streamed.vipWnd, tag.vipWnd);
}

// JSON member names are texts, so the int -5 is written as "-5" and has to be parsed again when
// read. The id beside it is a plain number.
TEST_F(UIDataForms, DiscountCouponPairsNameTheirMemberInDecimal) {
  UI_ShopJS_Item_Data item;
  item.m_vec_dis_coupon = {{-5, TGenericID<long long, 2>(7)}};
  rapidjson::Document doc;
  const Value json = JsonOf(item, doc.GetAllocator());
  const Value& coupons = *rjson::FindMember(json, "m_vec_dis_coupon");
  ASSERT_EQ(coupons.Size(), 1u);
  ASSERT_EQ(coupons[0].MemberCount(), 1u);
  EXPECT_STREQ(coupons[0].MemberBegin()->name.GetString(), "-5");
  EXPECT_EQ(coupons[0].MemberBegin()->value.GetInt64(), 7);
  UI_ShopJS_Item_Data read;
  rjson::FromJson(json, read);
  EXPECT_EQ(read.m_vec_dis_coupon, item.m_vec_dis_coupon);
}

TEST_F(UIDataForms, AFullDescriptionGivesThirteenBytesAndReadsBackTwelve) {
  EquipmentConfigInfo equipment;
  // Exactly 13 characters for a char[13]: a writer has to stop at the array's size, as there is no
  // 0 to stop it.
  std::memcpy(equipment.equipment_desc, "thirteen-char", 13);  // no 0 byte
  equipment.equipment_typeid[63] = -1;

  rapidjson::Document doc;
  const Value json = JsonOf(equipment, doc.GetAllocator());
  const Value& desc = *rjson::FindMember(json, "equipment_desc");
  // Built from pointer and length, so that the length itself is compared too.
  EXPECT_EQ(std::string(desc.GetString(), desc.GetStringLength()), "thirteen-char");
  const Value& types = *rjson::FindMember(json, "equipment_typeid");
  ASSERT_EQ(types.Size(), 64u);
  EXPECT_EQ(types[0].GetInt64(), 0);
  EXPECT_EQ(types[63].GetInt64(), -1);

  const std::unique_ptr<variant> view(converter<EquipmentConfigInfo>::instance().MakeVariant(&equipment));
  std::string text;
  EXPECT_EQ(variant_cast<std::string>(view->ChildAt(0), &text), 0);
  EXPECT_EQ(text, "thirteen-char");

  const Bytes bytes = StreamOf(equipment);
  // The 4-byte length, 13 characters and a closing 0, then two arrays of 64 numbers at 8 bytes
  // each, with no count before them: 1042 bytes.
  ASSERT_EQ(bytes.size(), 4 + 13 + 1 + 2 * 64 * 8u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Hex("0D000000"));
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  EquipmentConfigInfo read;
  converter<EquipmentConfigInfo>::instance().Read(in, &read);
  // The reader keeps 12 characters to leave room for the ending 0, yet it must consume all 13.
  EXPECT_STREQ(read.equipment_desc, "thirteen-cha");
  // Were one character left unread, each later field would shift by a byte and this -1, the last
  // element of its array, would come out wrong.
  EXPECT_EQ(read.equipment_typeid[63], -1);
  EquipmentConfigInfo from_json;
  rjson::FromJson(json, from_json);
  EXPECT_STREQ(from_json.equipment_desc, "thirteen-cha");
}

// One reward stays default and one is filled, so the size shows both the fixed part and what text
// and data add to it.
TEST_F(UIDataForms, RewardsTravelInTheirOwnFixedForm) {
  UI_Roll_Details_Data roll;
  roll.index = 2;
  roll.rewards.resize(2);
  roll.rewards[1].type = 3;
  // Too large for 32 bits, so a narrower field would lose it.
  roll.rewards[1].boy_type_id = 1LL << 40;
  roll.rewards[1].m_text = "gift";
  const char data[] = {1, 2, 3};
  roll.rewards[1].m_data.Write(data, 0, 3);
  roll.description_str = "roll";

  const Bytes bytes = StreamOf(roll);
  // index, the count, two chains (a default one is 61 bytes), the text.
  EXPECT_EQ(bytes.size(), 4 + 4 + 61 + (61 + 4 + 3) + 9u);
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  UI_Roll_Details_Data read;
  converter<UI_Roll_Details_Data>::instance().Read(in, &read);
  // Whole records can be compared because the members set above are ones the fixed form carries.
  EXPECT_EQ(read, roll);
}

TEST_F(UIDataForms, ChannelCardsStartWithTheChannelDefaultsAndHoldTheChannelsInTheirOwnForms) {
  // NewInstance returns an untyped pointer. The cast names the class registered under this id, so
  // unique_ptr deletes the record as what it is.
  const std::unique_ptr<ChannelCardData> card(
      static_cast<ChannelCardData*>(oxa::reflection::FindClassById(Id(2000, 1410))->NewInstance()));
  EXPECT_EQ(card->channel_info.m_values[6], 9999);
  EXPECT_EQ(card->channel_info.m_values[0], 0);
  EXPECT_EQ(card->group_info.m_group_name, "channel_group_name");
  // The card's fields are the channel records' own stream forms.
  card->is_group = true;
  card->is_new_role1 = true;
  card->channel_info.m_name = "one";
  card->group_info.m_channels = {4, 5};
  CDynamicStreamBuf channels(64);
  // Both channel records go into one buffer in the card's field order, with nothing between them.
  COStream out(channels);
  card->channel_info.Write(out);
  card->group_info.Write(out);
  Bytes expected = Hex("01");
  expected.insert(expected.end(), channels.Data(), channels.Data() + channels.Size());
  // The flags after the channel records: one left false, then is_new_role1.
  for (const std::uint8_t flag : {0, 1}) expected.push_back(flag);
  EXPECT_EQ(StreamOf(*card), expected);
}

// Registers a description for SNSPlayerinfo partway: run in a process of its own.
TEST_F(UIDataForms, ACommunityRecordWritesWhatItsDescriptionLists) {
  // A registration lasts as long as the process, so the half without description can only be
  // tested before anything has described the class.
  if (oxa::reflection::FindClassById(Id(1300, 210)) != nullptr) GTEST_SKIP() << "described before";
  UI_PhotoInfo_ForDiary photo;
  photo.playerinfo.m_value_1 = 42;
  photo.playerinfo.m_text = "nick";
  photo.selected = true;
  rapidjson::Document doc;

  // No description: nothing in the stream, an empty object in JSON.
  Bytes bytes = StreamOf(photo);
  // Without a description playerinfo takes no bytes at all, so the 01 of selected lands at
  // position 0.
  EXPECT_EQ(bytes[0], 0x01);  // selected comes first
  Value json = JsonOf(photo, doc.GetAllocator());
  ASSERT_TRUE(rjson::FindMember(json, "playerinfo")->IsObject());
  EXPECT_EQ(rjson::FindMember(json, "playerinfo")->MemberCount(), 0u);

  // The photo record was registered long before this. Its next writing must still pick the
  // description up, so the nested class has to be looked up at the time of writing.
  oxa::reflection::Record<SNSPlayerinfo>("SNSPlayerinfo")
      .Field("m_value_1", &SNSPlayerinfo::m_value_1)
      .Field("m_text", &SNSPlayerinfo::m_text)
      .Creator();
  bytes = StreamOf(photo);
  // 42 in 8 bytes, then the length 4, "nick" and its closing 0, and only then selected: 18 bytes
  // in all.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 18), Hex("2A00000000000000 04000000 6E69636B 00 01"));
  json = JsonOf(photo, doc.GetAllocator());
  const Value& player = *rjson::FindMember(json, "playerinfo");
  EXPECT_EQ(player["m_value_1"].GetInt64(), 42);
  EXPECT_STREQ(player["m_text"].GetString(), "nick");
  UI_PhotoInfo_ForDiary read;
  rjson::FromJson(json, read);
  EXPECT_EQ(read, photo);
}

}  // namespace
}  // namespace ui_data_tests
