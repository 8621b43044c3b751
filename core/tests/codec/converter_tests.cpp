#include "core/codec/converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/reflection/register.h"
#include "core/tests/codec/sample_records.h"
#include "core/tests/stream/le_bytes.h"
#include "core/variant/variant_unknown.h"

namespace fill_tests {
struct Parent {
  std::string c;
};
struct Child : Parent {
  int a = 0;
  int b = 0;
};
}  // namespace fill_tests

KOV_REFLECTED_CLASS(fill_tests::Parent, 9510, 10);
KOV_REFLECTED_CLASS(fill_tests::Child, 9510, 20);

namespace late_tests {
struct Late {
  int x = 0;
  int y = 0;
};
struct Holder {
  int before = 0;
  Late late;
  int after = 0;
};
}  // namespace late_tests

KOV_REFLECTED_CLASS(late_tests::Late, 9510, 30);
KOV_REFLECTED_CLASS(late_tests::Holder, 9510, 40);

namespace plan_tests {
// Adjacent bools, a text array and a string, which a record's plan handles
// without their codecs.
struct Flags {
  int before = 0;
  bool a = false, b = false, c = false;
  char tag[5] = {};
  std::string text;
};
}  // namespace plan_tests

KOV_REFLECTED_CLASS(plan_tests::Flags, 9510, 50);

namespace {

using namespace codec_samples;
using fill_tests::Child;
using Bytes = std::vector<std::uint8_t>;
using Ptr = std::unique_ptr<variant>;
using Id2 = TGenericID<long long, 2>;

void RegisterRecords() {
  RegisterSampleRecords();
  [[maybe_unused]] static const bool registered = [] {
    oxa::reflection::Record<fill_tests::Parent>("FillParent").Field("c", &fill_tests::Parent::c);
    oxa::reflection::Record<Child, fill_tests::Parent>("FillChild").Field("a", &Child::a).Field("b", &Child::b);
    return true;
  }();
}

using test_support::Le;

Bytes Contents(const CBasicStreamBuf& buffer) { return Bytes(buffer.Data(), buffer.Data() + buffer.Size()); }

template <class T>
Bytes WriteOf(const T& value) {
  CDynamicStreamBuf buffer(16);
  COStream out(buffer);
  converter<T>::instance().Write(out, &value);
  return Contents(buffer);
}

template <class T>
bool Same(const T& a, const T& b) {
  if constexpr (std::is_array_v<T>)
    return std::equal(std::begin(a), std::end(a), std::begin(b));
  else
    return a == b;
}

// value writes exactly bytes, and bytes read back into a default T give
// value and consume them all.
template <class T>
void ExpectStreamForm(const char* what, const T& value, const Bytes& bytes) {
  EXPECT_EQ(WriteOf(value), bytes) << what;
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  T back{};
  converter<T>::instance().Read(in, &back);
  EXPECT_EQ(in.Position(), bytes.size()) << what;
  EXPECT_TRUE(Same(back, value)) << what;
}

TEST(StreamForms, EachTypeWritesItsFormAndReadsItBack) {
  RegisterRecords();
  long long slots[64] = {};
  Le slot_bytes;
  for (int i = 0; i < 64; ++i) slot_bytes.Put(slots[i] = i * 3 - 100);
  ASSERT_EQ(slot_bytes.bytes.size(), 512u);  // no count
  Id2 seats[64] = {};
  seats[63] = Id2(-1);
  Le seat_bytes;
  for (const Id2& seat : seats) seat_bytes.Put(seat.value);
  char tag[13] = "tag";

  ExpectStreamForm("bool", true, {0x01});
  ExpectStreamForm("int", -2, {0xFE, 0xFF, 0xFF, 0xFF});
  ExpectStreamForm("float", 1.0f, {0x00, 0x00, 0x80, 0x3F});
  ExpectStreamForm("long long", 0x0102030405060708LL, {8, 7, 6, 5, 4, 3, 2, 1});
  ExpectStreamForm("id", TGenericID<long long, 3>(-2), {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  ExpectStreamForm("string", std::string("ab"), {2, 0, 0, 0, 'a', 'b', 0});
  ExpectStreamForm("char[13]", tag, {3, 0, 0, 0, 't', 'a', 'g', 0});
  // Addresses keep all 64 bits.
  ExpectStreamForm("void*", reinterpret_cast<void*>(0xFFFFFFFF80000000ULL), {0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF});
  ExpectStreamForm("window*", reinterpret_cast<Window*>(0x123456789AULL), {0x9A, 0x78, 0x56, 0x34, 0x12, 0, 0, 0});
  ExpectStreamForm("long long[64]", slots, slot_bytes.bytes);
  ExpectStreamForm("id[64]", seats, seat_bytes.bytes);
  ExpectStreamForm("vector<int>", std::vector<int>{1, 2}, Le().U32(2).Put(1).Put(2).bytes);
  ExpectStreamForm("vector<bool>", std::vector<bool>{true, false, true}, {3, 0, 0, 0, 1, 0, 1});
  ExpectStreamForm("vector<string>", std::vector<std::string>{"a", ""}, Le().U32(2).Text("a").Text("").bytes);
  ExpectStreamForm("vector<long long>", std::vector<long long>{-1}, Le().U32(1).Put(-1LL).bytes);
  ExpectStreamForm("vector<id>", std::vector<Id2>{Id2(4)}, Le().U32(1).Put(4LL).bytes);
  ExpectStreamForm("vector<pair<string,bool>>", std::vector<std::pair<std::string, bool>>{{"a", true}},
                   Le().U32(1).Text("a").Raw({1}).bytes);
  ExpectStreamForm("vector<pair<long long,id>>", std::vector<std::pair<long long, Id2>>{{-5, Id2(9)}},
                   Le().U32(1).Put(-5LL).Put(9LL).bytes);
  // A record: its fields in order, no count, name or tag.
  ExpectStreamForm("record", Inner{7, "ab"}, Le().Put(7).Text("ab").bytes);
  ExpectStreamForm("vector<record>", std::vector<Inner>{{1, "x"}}, Le().U32(1).Put(1).Text("x").bytes);
  ExpectStreamForm("vector<record without fields>", std::vector<Empty>(2), Le().U32(2).bytes);
  ExpectStreamForm("unregistered record", Unregistered{}, {});
  // Own fields first, then the base's.
  Child child;
  child.a = 1;
  child.b = 2;
  child.c = "c";
  EXPECT_EQ(WriteOf(child), Le().Put(1).Put(2).Text("c").bytes);
}

TEST(StreamForms, ReadingEdgeCases) {
  RegisterRecords();
  const auto read = [](const Bytes& bytes, auto& value) {
    CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CIStream in(buffer);
    converter<std::remove_reference_t<decltype(value)>>::instance().Read(in, &value);
    return in.Position();
  };
  {
    // Reading a vector appends: 2 + 3 gives 5.
    std::vector<int> numbers{10, 20};
    read(Le().U32(3).Put(1).Put(2).Put(3).bytes, numbers);
    EXPECT_EQ(numbers, (std::vector<int>{10, 20, 1, 2, 3}));
  }
  {
    // A count below 1, the top bit set included, reads nothing more.
    std::vector<int> numbers{10};
    EXPECT_EQ(read(Le().U32(0x80000000u).Put(1).bytes, numbers), 4u);
    EXPECT_EQ(read(Le().U32(0).bytes, numbers), 4u);
    EXPECT_EQ(numbers, std::vector<int>{10});
  }
  {
    // char[13] keeps the first 12 characters of a longer text.
    char tag[13];
    std::memset(tag, 'z', sizeof tag);
    read(Le().Text("abcdefghijklmnopqrst").bytes, tag);
    EXPECT_STREQ(tag, "abcdefghijkl");
  }
  {
    // bool keeps bit 0 of its byte, in a vector too.
    bool flag = true;
    read(Bytes{0xFE}, flag);
    EXPECT_FALSE(flag);
    std::vector<bool> bits;
    read(Bytes{2, 0, 0, 0, 0x03, 0x02}, bits);
    EXPECT_EQ(bits, (std::vector<bool>{true, false}));
  }
  {
    // A text argument points into the reader's buffer.
    const Bytes bytes = Le().Text("hi").bytes;
    const char* text = nullptr;
    read(bytes, text);
    EXPECT_EQ(text, reinterpret_cast<const char*>(bytes.data()) + 4);
    EXPECT_EQ(WriteOf(text), bytes);
  }
  {
    // An unregistered record consumes nothing.
    Unregistered hidden{5};
    EXPECT_EQ(read(Bytes{1, 2, 3, 4}, hidden), 0u);
    EXPECT_EQ(hidden.never, 5);
  }
}

TEST(StreamForms, DeclaredCountsAreCappedByTheBytesThatRemain) {
  RegisterRecords();
  {
    // A huge count over two elements' bytes: room for two, then the end.
    const Bytes bytes = Le().U32(0x7FFFFFFF).Put(1).Put(2).bytes;
    CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CIStream in(buffer);
    std::vector<int> numbers;
    try {
      converter<std::vector<int>>::instance().Read(in, &numbers);
      FAIL() << "read past the end";
    } catch (const stream_error& e) {
      EXPECT_EQ(e.code, stream_error::kOutOfRange);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    EXPECT_LE(numbers.capacity(), 4u);
  }
  {
    // Records without fields take no bytes: no more of them than the
    // buffer holds bytes.
    const Bytes bytes = Le().U32(0x7FFFFFFF).Raw({9, 9, 9}).bytes;
    CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CIStream in(buffer);
    std::vector<Empty> empties;
    converter<std::vector<Empty>>::instance().Read(in, &empties);
    EXPECT_EQ(empties.size(), 7u);
    EXPECT_EQ(in.Position(), 4u);
  }
}

TEST(StreamForms, ARecordThatEndsEarlyThrowsAndKeepsWhatWasRead) {
  RegisterRecords();
  const Bytes whole = WriteOf(FilledSample());
  const auto* cls = oxa::reflection::FindClassById(oxa::reflection::ClassType<Sample>::id);
  ASSERT_NE(cls, nullptr);
  // Every cut, into a record on the heap: stream_error 1, nothing leaks.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    CBorrowedStreamBuf buffer(whole.data(), static_cast<std::uint32_t>(cut));
    CIStream in(buffer);
    std::unique_ptr<Sample> record(static_cast<Sample*>(cls->NewInstance()));
    try {
      converter<Sample>::instance().Read(in, record.get());
      ADD_FAILURE() << "no error at cut " << cut;
    } catch (const stream_error& e) {
      EXPECT_EQ(e.code, stream_error::kOutOfRange) << cut;
    }
  }
  // Cut inside the third field: the first two were stored.
  CBorrowedStreamBuf buffer(whole.data(), 1 + 4 + 3);
  CIStream in(buffer);
  Sample record;
  EXPECT_THROW(converter<Sample>::instance().Read(in, &record), stream_error);
  EXPECT_TRUE(record.flag);
  EXPECT_EQ(record.count, -7);
  EXPECT_EQ(record.big, 0);
}

TEST(StreamForms, AMemberRecordRegisteredLateIsWrittenFromThenOn) {
  using late_tests::Holder;
  using late_tests::Late;
  oxa::reflection::Record<Holder>("Holder")
      .Field("before", &Holder::before)
      .Field("late", &Holder::late)
      .Field("after", &Holder::after);
  const Holder holder{1, {2, 3}, 4};
  // The member's class is missing: the member takes no bytes.
  EXPECT_EQ(WriteOf(holder), Le().Put(1).Put(4).bytes);
  oxa::reflection::Record<Late>("Late").Field("x", &Late::x).Field("y", &Late::y);
  const Bytes form = Le().Put(1).Put(2).Put(3).Put(4).bytes;
  EXPECT_EQ(WriteOf(holder), form);
  // A read cut inside the four adjacent values keeps those before the cut.
  Holder read;
  CBorrowedStreamBuf buffer(form.data(), 10);
  CIStream in(buffer);
  EXPECT_THROW(converter<Holder>::instance().Read(in, &read), stream_error);
  EXPECT_EQ(read.before, 1);
  EXPECT_EQ(read.late.x, 2);
  EXPECT_EQ(read.late.y, 0);
}

TEST(StreamForms, ARecordsBoolsAndTextsReadAsTheirCodecsReadThem) {
  using plan_tests::Flags;
  oxa::reflection::Record<Flags>("Flags")
      .Field("before", &Flags::before)
      .Field("a", &Flags::a)
      .Field("b", &Flags::b)
      .Field("c", &Flags::c)
      .Field("tag", &Flags::tag)
      .Field("text", &Flags::text);
  Flags flags;
  flags.before = 7, flags.a = true, flags.c = true;
  std::memcpy(flags.tag, "abcd", 4);
  flags.text = std::string("two\0parts", 9);
  // A text stops at its first 0 byte.
  EXPECT_EQ(WriteOf(flags), Le().Put(7).Raw({1, 0, 1}).Text("abcd").Text("two").bytes);
  const auto read = [](const Bytes& bytes, Flags& into) {
    CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    CIStream in(buffer);
    converter<Flags>::instance().Read(in, &into);
  };
  {
    // Each bool keeps bit 0 of its byte; a longer text is cut to 4 characters.
    Flags back;
    read(Le().Put(1).Raw({0xFE, 0x03, 0x01}).Text("abcdefgh").Text("x").bytes, back);
    EXPECT_FALSE(back.a);
    EXPECT_TRUE(back.b);
    EXPECT_TRUE(back.c);
    EXPECT_STREQ(back.tag, "abcd");
    EXPECT_EQ(back.text, "x");
  }
  {
    // A stream that ends among the bools keeps those before its end.
    Flags back;
    EXPECT_THROW(read(Le().Put(1).Raw({0x01, 0x01}).bytes, back), stream_error);
    EXPECT_TRUE(back.a);
    EXPECT_TRUE(back.b);
    EXPECT_FALSE(back.c);
  }
}

TEST(Codecs, OneInstancePerTypeCarriedByItsFields) {
  RegisterRecords();
  const struct {
    const converter_base* codec;
    bool fundamental;
  } cases[] = {
      {&converter<bool>::instance(), true},
      {&converter<int>::instance(), true},
      {&converter<long long>::instance(), true},
      {&converter<float>::instance(), true},
      {&converter<std::string>::instance(), true},
      {&converter<const char*>::instance(), true},
      {&converter<char[13]>::instance(), true},
      {&converter<TGenericID<long long, 1>>::instance(), true},
      {&converter<void*>::instance(), false},
      {&converter<Window*>::instance(), false},
      {&converter<long long[64]>::instance(), false},
      {&converter<std::vector<int>>::instance(), false},
      {&converter<std::pair<std::string, bool>>::instance(), false},
      {&converter<Inner>::instance(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.codec->IsFundamental(), c.fundamental);
  EXPECT_EQ(&converter<int>::instance(), &converter<int>::instance());
  // Fields carry their type's instances.
  const auto* cls = oxa::reflection::FindClassById(oxa::reflection::ClassType<Inner>::id);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->FindField("x")->Converter(), &converter<int>::instance());
  EXPECT_EQ(cls->FindField("label")->JsonConverter(), &json_converter<std::string>::instance());
}

// A variant of a given kind that holds no value.
class NoValue final : public variant {
 public:
  explicit NoValue(int kind) : kind_(kind) {}
  int Kind() const override { return kind_; }
  int ByteSize() const override { return 0; }

 private:
  int kind_;
};

// Fills a T through its codec: no variant -1, another kind 2, no value 4,
// each leaving before untouched; then the right variant gives 0 and value.
template <class T>
void ExpectFillCodes(const char* what, const variant& right, const variant& wrong, const T& before, const T& value) {
  const converter_base& codec = converter<T>::instance();
  T out = before;
  EXPECT_EQ(codec.FromVariant(nullptr, &out), -1) << what;
  EXPECT_EQ(codec.FromVariant(&wrong, &out), 2) << what;
  EXPECT_EQ(codec.FromVariant(Ptr(new NoValue(right.Kind())).get(), &out), 4) << what;
  EXPECT_TRUE(Same(out, before)) << what;
  EXPECT_EQ(codec.FromVariant(&right, &out), 0) << what;
  EXPECT_TRUE(Same(out, value)) << what;
}

TEST(FillFromVariant, ScalarsRequireTheirKindInTheOrderNullKindValue) {
  int object = 0;
  const Ptr text(variant_impl<0, std::string>::Make("text"));
  const Ptr number(variant_impl<0, int>::Make(9));
  ExpectFillCodes("bool", *Ptr(variant_impl<0, bool>::Make(true)), *number, false, true);
  ExpectFillCodes("int", *number, *text, 1, 9);
  ExpectFillCodes("long long", *Ptr(variant_impl<0, long long>::Make(1LL << 40)), *number, 0LL, 1LL << 40);
  ExpectFillCodes("id", *Ptr(variant_impl<0, long long>::Make(5)), *number, Id2(1), Id2(5));
  ExpectFillCodes("float", *Ptr(variant_impl<0, float>::Make(0.5f)), *number, 0.0f, 0.5f);  // no int to float
  ExpectFillCodes("string", *text, *number, std::string("old"), std::string("text"));
  ExpectFillCodes("void*", *Ptr(variant_impl<0, void*>::Make(&object)), *number, static_cast<void*>(nullptr),
                  static_cast<void*>(&object));
  ExpectFillCodes("window*", *Ptr(variant_impl<0, void*>::Make(&object)), *number, static_cast<Window*>(nullptr),
                  reinterpret_cast<Window*>(&object));

  // char[13]: any failure of the text is -1; a longer text is cut to 12.
  const converter_base& tag_codec = converter<char[13]>::instance();
  char tag[13] = "kept";
  EXPECT_EQ(tag_codec.FromVariant(nullptr, &tag), -1);
  EXPECT_EQ(tag_codec.FromVariant(number.get(), &tag), -1);
  EXPECT_EQ(tag_codec.FromVariant(Ptr(new NoValue(VariantKind::Text)).get(), &tag), -1);
  EXPECT_STREQ(tag, "kept");
  EXPECT_EQ(tag_codec.FromVariant(Ptr(variant_impl<0, std::string>::Make("abcdefghijklmnopqrst")).get(), &tag), 0);
  EXPECT_STREQ(tag, "abcdefghijkl");
}

TEST(FillFromVariant, RecordsGoByPositionNeverByName) {
  RegisterRecords();
  const auto compound = [](std::initializer_list<variant*> children) {
    Ptr node(variant_unknown::Create(VariantKind::Compound));
    for (variant* child : children) node->AddChild(child, "unrelated");
    return node;
  };
  const converter_base& codec = converter<Child>::instance();
  {
    // Own fields, then the base's.
    Child child;
    EXPECT_EQ(codec.FromVariant(compound({variant_impl<0, int>::Make(1), variant_impl<0, int>::Make(2),
                                          variant_impl<0, std::string>::Make("c")})
                                    .get(),
                                &child),
              0);
    EXPECT_EQ(child.a, 1);
    EXPECT_EQ(child.b, 2);
    EXPECT_EQ(child.c, "c");
  }
  {
    // Fewer children: the fields beyond keep their values.
    Child child;
    child.c = "kept";
    EXPECT_EQ(codec.FromVariant(compound({variant_impl<0, int>::Make(1), variant_impl<0, int>::Make(2)}).get(), &child),
              0);
    EXPECT_EQ(child.b, 2);
    EXPECT_EQ(child.c, "kept");
  }
  {
    // The first field that fails ends the fill with its code.
    Child child;
    EXPECT_EQ(codec.FromVariant(compound({variant_impl<0, int>::Make(1), variant_impl<0, std::string>::Make("b"),
                                          variant_impl<0, std::string>::Make("c")})
                                    .get(),
                                &child),
              2);
    EXPECT_EQ(child.a, 1);
    EXPECT_EQ(child.b, 0);
    EXPECT_EQ(child.c, "");
  }
  // No variant, an unregistered class, and pairs and fixed arrays, which no
  // class describes; a scalar has no children to fill from.
  Unregistered hidden;
  EXPECT_EQ(converter<Unregistered>::instance().FromVariant(nullptr, &hidden), -1);
  const Ptr number(variant_impl<0, int>::Make(1));
  EXPECT_EQ(converter<Unregistered>::instance().FromVariant(number.get(), &hidden), 1);
  using Pair = std::pair<std::string, bool>;
  Pair pair;
  EXPECT_EQ(converter<Pair>::instance().FromVariant(number.get(), &pair), 1);
  long long slots[64] = {};
  EXPECT_EQ(converter<long long[64]>::instance().FromVariant(number.get(), &slots), 1);
  Child child;
  EXPECT_EQ(codec.FromVariant(number.get(), &child), 0);
}

TEST(FillFromVariant, VectorsAreEmptiedThenRefilledInOrder) {
  RegisterRecords();
  const auto array = [](std::initializer_list<variant*> children) {
    Ptr node(variant_unknown::Create(VariantKind::Array));
    for (variant* child : children) node->AddChild(child, {});
    return node;
  };
  const converter_base& codec = converter<std::vector<int>>::instance();
  std::vector<int> numbers{1, 2, 3, 4, 5};
  EXPECT_EQ(codec.FromVariant(nullptr, &numbers), -1);
  EXPECT_EQ(numbers.size(), 5u);  // untouched
  // The failing element ends it; the elements before it stay.
  EXPECT_EQ(codec.FromVariant(array({variant_impl<0, int>::Make(7), variant_impl<0, int>::Make(8),
                                     variant_impl<0, std::string>::Make("x")})
                                  .get(),
                              &numbers),
            2);
  EXPECT_EQ(numbers, (std::vector<int>{7, 8}));
  // A scalar has no children: emptied, 0.
  EXPECT_EQ(codec.FromVariant(Ptr(variant_impl<0, int>::Make(1)).get(), &numbers), 0);
  EXPECT_TRUE(numbers.empty());

  // Pairs have no variant form: only an empty array fills them.
  std::vector<std::pair<std::string, bool>> switches{{"a", true}};
  const converter_base& pairs = converter<std::vector<std::pair<std::string, bool>>>::instance();
  EXPECT_EQ(pairs.FromVariant(array({}).get(), &switches), 0);
  EXPECT_TRUE(switches.empty());
  switches = {{"a", true}};
  EXPECT_EQ(pairs.FromVariant(array({variant_impl<0, bool>::Make(true)}).get(), &switches), 1);
  EXPECT_TRUE(switches.empty());

  // Record elements go by position too.
  std::vector<Inner> inners{{9, "old"}};
  Ptr element(variant_unknown::Create(VariantKind::Compound));
  element->AddChild(variant_impl<0, int>::Make(3), "any");
  Ptr elements(variant_unknown::Create(VariantKind::Array));
  elements->AddChild(element.release(), {});
  EXPECT_EQ(converter<std::vector<Inner>>::instance().FromVariant(elements.get(), &inners), 0);
  EXPECT_EQ(inners, (std::vector<Inner>{{3, ""}}));
}

}  // namespace
