// The codecs of lists, sets, maps, byte buffers, the narrow integers and
// component ids: stream round trips, bounds on foreign counts, variant views
// and fills, JSON forms.
#include "core/codec/converter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "core/codec/json_converter.h"
#include "core/tests/codec/sample_records.h"
#include "core/variant/variant_unknown.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Ptr = std::unique_ptr<variant>;

// The stream form of value as its codec produces it, copied into a vector because the stream
// buffer dies with this function. Write takes the value by address, as Read does below.
template <class T>
Bytes Write(const T& value) {
  CDynamicStreamBuf buffer(16);
  COStream out(buffer);
  converter<T>::instance().Write(out, &value);
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

// Reads bytes into value; the position afterwards.
template <class T>
std::uint32_t Read(const Bytes& bytes, T& value) {
  // The buffer is given a pointer into bytes, so the caller's vector has to outlive the read;
  // every use here keeps it alive for the whole call.
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  converter<T>::instance().Read(in, &value);
  return in.Position();
}

// Written, read into a fresh value, equal and read whole; through JSON too.
template <class T>
void ExpectRoundTrips(const T& value) {
  const Bytes form = Write(value);
  // The target has to start empty: reading appends to lists and keeps keys already held, so
  // leftovers would break the comparison.
  T back{};
  EXPECT_EQ(Read(form, back), form.size());
  EXPECT_TRUE(back == value);

  rapidjson::Document doc;
  rjson::Value json;
  rjson::ToJson(json, value, doc.GetAllocator());
  T from_json{};
  // This leg starts from its own empty value, so a fault in the stream leg cannot hide one in the
  // JSON leg.
  rjson::FromJson(json, from_json);
  EXPECT_TRUE(from_json == value);
}

// Reads bytes that are too short for a T and expects kOutOfRange with the value untouched. The
// value starts as a copy of before, so pick a before that differs from what a partial read would
// leave.
template <class T>
void ExpectCutOff(const Bytes& bytes, const T& before) {
  T value = before;
  try {
    Read(bytes, value);
    // Reached only when Read returns normally. The comparison after the try block still runs, so a
    // missing exception and a changed value are both reported.
    ADD_FAILURE() << "no stream_error";
  } catch (const stream_error& e) {
    EXPECT_EQ(e.code, stream_error::kOutOfRange);
  }
  EXPECT_TRUE(value == before);
}

// The four bytes of n, lowest first, built by hand so that expected forms do not depend on the
// codec under test: 1000 is 0x3E8 and gives E8 03 00 00.
Bytes Le32(std::uint32_t n) {
  return Bytes{std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(OrderedCodecs, ListsSetsAndMapsRoundTrip) {
  using Texts = std::map<int, std::string>;
  // Covers no element, one, and a list whose duplicate 3 must survive in its place.
  for (const auto& list : {std::list<int>{}, std::list<int>{7}, std::list<int>{3, -1, 3, 1 << 30}}) {
    ExpectRoundTrips(list);
  }
  for (const auto& set : {std::set<int>{}, std::set<int>{-5}, std::set<int>{9, 1, 4, -2}}) ExpectRoundTrips(set);
  // The key 1LL << 40 does not fit in 32 bits, and the inner maps cover an empty map, a negative
  // key and an empty text.
  for (const auto& map : {std::map<long long, Texts>{}, std::map<long long, Texts>{{1LL << 40, {{1, "one"}}}},
                          std::map<long long, Texts>{{-3, {}}, {2, {{5, "five"}, {-6, ""}}}, {9, {{0, "x"}}}}}) {
    ExpectRoundTrips(map);
  }
  ExpectRoundTrips(std::list<std::string>{"a", "", "bc"});
  ExpectRoundTrips(std::map<std::string, bool>{{"on", true}, {"off", false}});
}

TEST(OrderedCodecs, FormsAreACountThenTheElementsInOrder) {
  // A set iterates in ascending order whatever order it was built in, so {2, 1} is written as
  // count 2, then 1, then 2.
  EXPECT_EQ(Write(std::set<int>{2, 1}), Concat({Le32(2), Le32(1), Le32(2)}));
  // A map's element is its key, then its value.
  EXPECT_EQ(Write(std::map<int, std::list<int>>{{4, {5}}}), Concat({Le32(1), Le32(4), Le32(1), Le32(5)}));
  // An empty container is still four bytes, the zero count.
  EXPECT_EQ(Write(std::list<int>{}), Le32(0));
}

TEST(OrderedCodecs, ReadingAppendsToListsAndKeepsKeysAlreadyHeld) {
  std::list<int> list{1};
  Read(Write(std::list<int>{2, 3}), list);
  EXPECT_EQ(list, (std::list<int>{1, 2, 3}));

  std::map<int, std::string> map{{1, "kept"}};
  // Two entries of key 2 in the data: the first read stays.
  const Bytes form = Concat({Le32(3), Le32(1), Write(std::string("new")), Le32(2), Write(std::string("first")), Le32(2),
                             Write(std::string("second"))});
  // The position shows that entries which are dropped are still read to their end; otherwise the
  // next key would be taken from the middle of a text.
  EXPECT_EQ(Read(form, map), form.size());
  EXPECT_EQ(map, (std::map<int, std::string>{{1, "kept"}, {2, "first"}}));

  std::set<int> set{5};
  // The 5 is already held and merges with the one read, so two elements remain rather than three.
  Read(Write(std::set<int>{5, 6}), set);
  EXPECT_EQ(set, (std::set<int>{5, 6}));
}

TEST(OrderedCodecs, CountsBeyondTheRemainingBytesFailBeforeAnyElement) {
  // One element of 4 bytes follows, the count claims a thousand (or has its
  // top bit set): nothing is read, what the container held stays.
  for (const std::uint32_t count : {1000u, 0x80000001u, 2u}) {
    SCOPED_TRACE(count);
    // Two ints would need 8 bytes where 4 remain. With the top bit set, 0x80000001 * 4 is
    // 0x200000004, which cut to 32 bits is 4, exactly what remains: a bound computed in 32 bits
    // would let that count through.
    const Bytes bytes = Concat({Le32(count), Le32(9)});
    ExpectCutOff(bytes, std::list<int>{1});
    ExpectCutOff(bytes, std::set<int>{1});
    ExpectCutOff(bytes, std::map<int, int>{{1, 1}});
  }
  // A map's element needs its key and its value: 4 bytes hold no entry.
  ExpectCutOff(Concat({Le32(1), Le32(9)}), std::map<int, int>{});
  // An element that fails after the count passed throws with those before it kept.
  std::list<std::string> texts;
  // The count 2 is plausible for the 13 bytes behind it, so reading starts. The first text is
  // complete; the second claims 50 bytes with only 4 left and throws.
  EXPECT_THROW(Read(Concat({Le32(2), Write(std::string("a")), Le32(50), Le32(0)}), texts), stream_error);
  EXPECT_EQ(texts, (std::list<std::string>{"a"}));
}

TEST(OrderedCodecs, ElementsOfNoBytesAreBoundedByTheBuffer) {
  codec_samples::RegisterSampleRecords();
  std::list<codec_samples::Empty> empties;
  // An Empty record writes no bytes, so the remaining length says nothing about how many can
  // follow, and a claimed 0x7FFFFFFF would otherwise build that many list nodes.
  const Bytes bytes = Concat({Le32(0x7FFFFFFF), Le32(0)});
  // Only the count is consumed; the four zero bytes behind it stay unread.
  EXPECT_EQ(Read(bytes, empties), 4u);
  // The limit is the size of the whole buffer, count included: 8 elements, not the 4 bytes that
  // remain.
  EXPECT_EQ(empties.size(), bytes.size());
}

TEST(ByteBufferCodec, BuffersRoundTripAndReplaceTheContent) {
  for (const std::uint32_t size : {0u, 1u, 300u}) {
    SCOPED_TRACE(size);
    CDynamicStreamBuf bytes(0);
    for (std::uint32_t i = 0; i < size; ++i) {
      // The cast wraps at 256, so i = 37 gives 259 - 256 = 3. Neighbouring bytes differ, which
      // exposes a shifted or repeated byte.
      const auto byte = static_cast<std::uint8_t>(i * 7);
      // The second argument is the offset: the buffer starts with capacity 0 and grows as each
      // byte is put at its end.
      bytes.Write(&byte, i, 1);
    }
    const Bytes form = Write(bytes);
    // An assertion, because the next check slices off the first four bytes.
    ASSERT_EQ(form.size(), 4 + size);
    EXPECT_EQ(Bytes(form.begin(), form.begin() + 4), Le32(size));

    // A longer content is replaced, not overwritten in part.
    CDynamicStreamBuf back(128);
    // Longer than the largest case of 300, so any stale 0xEE would show up when back is written
    // again.
    const Bytes old(500, 0xEE);
    back.Write(old.data(), 0, static_cast<std::uint32_t>(old.size()));
    EXPECT_EQ(Read(form, back), form.size());
    EXPECT_EQ(Write(back), form);

    rapidjson::Document doc;
    rjson::Value json;
    rjson::ToJson(json, bytes, doc.GetAllocator());
    ASSERT_TRUE(json.IsArray());
    EXPECT_EQ(json.Size(), size);
    CDynamicStreamBuf from_json(0);
    // Three old bytes make the sizes 0 and 1 check that a JSON read also shrinks the content.
    from_json.Write(old.data(), 0, 3);
    rjson::FromJson(json, from_json);
    EXPECT_EQ(Write(from_json), form);

    const Ptr view(converter<CDynamicStreamBuf>::instance().MakeVariant(&bytes));
    EXPECT_EQ(view->Kind(), VariantKind::Bytes);
    CDynamicStreamBuf filled(0);
    // FromVariant answers 0 on success; the tests below meet its other results.
    EXPECT_EQ(converter<CDynamicStreamBuf>::instance().FromVariant(view.get(), &filled), 0);
    EXPECT_EQ(Write(filled), form);
  }
}

TEST(ByteBufferCodec, ALengthBeyondTheRemainingBytesChangesNothing) {
  CDynamicStreamBuf bytes(4);
  const std::uint8_t held[] = {1, 2, 3};
  bytes.Write(held, 0, 3);
  // Kept to show that the length is checked before any growth: room made for 300 bytes would
  // change the capacity even if the content stayed.
  const std::uint32_t capacity = bytes.Capacity();
  EXPECT_THROW(Read(Concat({Le32(300), Bytes(10, 0)}), bytes), stream_error);
  EXPECT_EQ(bytes.Capacity(), capacity);
  EXPECT_EQ(Write(bytes), Concat({Le32(3), Bytes{1, 2, 3}}));

  // JSON: an item that is no byte changes nothing either.
  rapidjson::Document doc;
  // The first item is valid and the second is one past 255, so the refusal comes after an item
  // that could already have been stored.
  doc.Parse("[1, 256]");
  EXPECT_THROW(rjson::FromJson(doc, bytes), rjson::bad_value_exception);
  EXPECT_EQ(Write(bytes), Concat({Le32(3), Bytes{1, 2, 3}}));
}

TEST(NarrowIntegerCodecs, EachKeepsItsWidthItsKindAndItsRange) {
  EXPECT_EQ(Write(static_cast<unsigned char>(0xAB)), (Bytes{0xAB}));
  // Negative values are in two's complement: -2 is FE in one byte and FE FF in two, low byte
  // first.
  EXPECT_EQ(Write(static_cast<signed char>(-2)), (Bytes{0xFE}));
  EXPECT_EQ(Write(static_cast<short>(-2)), (Bytes{0xFE, 0xFF}));
  EXPECT_EQ(Write(static_cast<unsigned short>(0x1234)), (Bytes{0x34, 0x12}));
  // Only the lowest and the highest bit are set, so a dropped upper half or a wrong byte order
  // would show.
  EXPECT_EQ(Write(0x8000000000000001ULL), (Bytes{1, 0, 0, 0, 0, 0, 0, 0x80}));
  ExpectRoundTrips(static_cast<unsigned char>(255));
  ExpectRoundTrips(static_cast<signed char>(-128));
  ExpectRoundTrips(static_cast<short>(-32768));
  ExpectRoundTrips(static_cast<unsigned short>(65535));
  // This value is above the signed 64-bit range, so the JSON leg has to carry it as unsigned.
  ExpectRoundTrips(~0ULL);
  ExpectCutOff(Bytes{1}, static_cast<short>(7));

  // Views hold the value in the type's own kind; a fill wants that kind.
  const unsigned char byte = 200;
  const Ptr view(converter<unsigned char>::instance().MakeVariant(&byte));
  EXPECT_EQ(view->Kind(), VariantKind::UChar);
  unsigned char filled = 0;
  EXPECT_EQ(converter<unsigned char>::instance().FromVariant(view.get(), &filled), 0);
  EXPECT_EQ(filled, 200);
  short word = 5;
  // The result 2 means a child or view of the wrong kind. The 200 would fit in a short, yet it is
  // not converted and word stays 5.
  EXPECT_EQ(converter<short>::instance().FromVariant(view.get(), &word), 2);
  EXPECT_EQ(word, 5);
  EXPECT_EQ(Ptr(converter<unsigned long long>::instance().NewVariant())->Kind(), VariantKind::ULongLong);
  EXPECT_EQ(Ptr(converter<signed char>::instance().NewVariant())->Kind(), VariantKind::Char);

  // JSON refuses numbers outside the type.
  rapidjson::Document doc;
  doc.Parse("256");
  unsigned char narrow = 1;
  EXPECT_THROW(rjson::FromJson(doc, narrow), rjson::bad_value_exception);
  doc.Parse("-1");
  unsigned long long wide = 1;
  EXPECT_THROW(rjson::FromJson(doc, wide), rjson::bad_value_exception);
  EXPECT_EQ(narrow, 1);
  EXPECT_EQ(wide, 1u);
}

TEST(ComponentUserIdCodec, TheWireFormAndAViewOfThreeChildren) {
  // In two's complement the value is 0xFFFFFF0000000000, so its low half is 0 and its high half
  // 0xFFFFFF00. The first word holds the kind in its low 16 bits and the zone above them.
  const ComponentUserID id(156, 3, -(1LL << 40));
  EXPECT_EQ(Write(id), Concat({Le32(156 | 3 << 16), Le32(0), Le32(0xFFFFFF00)}));
  ExpectRoundTrips(id);
  // One byte short of the 12 an id takes. The bytes are zero, so any field assigned early would
  // differ from 1, 2, 3.
  ExpectCutOff(Bytes(11, 0), ComponentUserID(1, 2, 3));

  const Ptr view(converter<ComponentUserID>::instance().MakeVariant(&id));
  ASSERT_EQ(view->Count(), 3u);
  for (const char* name : {"kind", "zone", "value"}) EXPECT_NE(view->ChildByName(name), nullptr) << name;
  ComponentUserID filled(1, 1, 1);
  EXPECT_EQ(converter<ComponentUserID>::instance().FromVariant(view.get(), &filled), 0);
  EXPECT_TRUE(filled == id);
  // A child of another kind stops the fill with 2, the fields before it
  // filled; fields beyond the children keep their values.
  const std::unique_ptr<variant_unknown> wrong(variant_unknown::Create(VariantKind::Compound));
  wrong->AddChild(variant_impl<0, unsigned short>::Make(9), "kind");
  wrong->AddChild(variant_impl<0, std::string>::Make("zone"), "zone");
  ComponentUserID partly(1, 1, 1);
  EXPECT_EQ(converter<ComponentUserID>::instance().FromVariant(wrong.get(), &partly), 2);
  EXPECT_TRUE(partly == ComponentUserID(9, 1, 1));
  const std::unique_ptr<variant_unknown> short_node(variant_unknown::Create(VariantKind::Compound));
  short_node->AddChild(variant_impl<0, unsigned short>::Make(4), "kind");
  // The id still holds 9, 1, 1 from the fill above; only the kind is replaced, by 4.
  EXPECT_EQ(converter<ComponentUserID>::instance().FromVariant(short_node.get(), &partly), 0);
  EXPECT_TRUE(partly == ComponentUserID(4, 1, 1));
}

TEST(OrderedCodecs, ViewsAndFillsMirrorTheVectors) {
  const std::list<int> list{4, 5};
  const Ptr view(converter<std::list<int>>::instance().MakeVariant(&list));
  ASSERT_EQ(view->Kind(), VariantKind::Array);
  ASSERT_EQ(view->Count(), 2u);
  std::set<int> set{9};
  EXPECT_EQ(converter<std::set<int>>::instance().FromVariant(view.get(), &set), 0);
  // The 9 is gone: a fill replaces the content, where a stream read would have added to it.
  EXPECT_EQ(set, (std::set<int>{4, 5}));
  std::list<int> refilled{1};
  EXPECT_EQ(converter<std::list<int>>::instance().FromVariant(view.get(), &refilled), 0);
  EXPECT_EQ(refilled, list);
  EXPECT_EQ(converter<std::list<int>>::instance().FromVariant(nullptr, &refilled), -1);
  EXPECT_EQ(refilled, list);

  // A map's entries are pairs, which have no children: a fill from them stops
  // with 1, from an empty array it only empties the map.
  using IntMap = std::map<int, int>;
  const IntMap map{{1, 2}};
  const Ptr entries(converter<IntMap>::instance().MakeVariant(&map));
  ASSERT_EQ(entries->Count(), 1u);
  EXPECT_EQ(entries->ChildAt(0)->Kind(), VariantKind::Compound);
  IntMap target{{7, 7}};
  EXPECT_EQ(converter<IntMap>::instance().FromVariant(entries.get(), &target), 1);
  const Ptr empty(converter<IntMap>::instance().NewVariant());
  // Filled again because the failed fill makes no promise here about what it leaves in the map.
  target = {{7, 7}};
  EXPECT_EQ(converter<IntMap>::instance().FromVariant(empty.get(), &target), 0);
  EXPECT_TRUE(target.empty());
}

TEST(OrderedCodecs, JsonFormsOfMapsAreArraysOfOneMemberObjects) {
  rapidjson::Document doc;
  rjson::Value json;
  rjson::ToJson(json, std::map<int, std::string>{{-4, "a"}, {10, "b"}}, doc.GetAllocator());
  ASSERT_TRUE(json.IsArray());
  ASSERT_EQ(json.Size(), 2u);
  EXPECT_STREQ(json[0].MemberBegin()->name.GetString(), "-4");
  EXPECT_STREQ(json[1]["10"].GetString(), "b");

  // Reading keeps the keys already held; a key out of an int's range is refused.
  std::map<int, std::string> map{{10, "kept"}};
  rjson::FromJson(json, map);
  EXPECT_EQ(map, (std::map<int, std::string>{{-4, "a"}, {10, "kept"}}));
  // The key is 2^32, which cut to 32 bits would pass as key 0.
  doc.Parse(R"([{"4294967296": "x"}])");
  EXPECT_THROW(rjson::FromJson(doc, map), rjson::bad_value_exception);
}

}  // namespace
