#include "core/codec/json_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/reflection/register.h"
#include "core/tests/codec/sample_records.h"

namespace json_tests {
struct Shadowed {
  int v = 0;
};
struct Shadowing : Shadowed {
  int own = 0;
};
}  // namespace json_tests

KOV_REFLECTED_CLASS(json_tests::Shadowed, 9520, 10);
KOV_REFLECTED_CLASS(json_tests::Shadowing, 9520, 20);

namespace {

using namespace codec_samples;
using json_tests::Shadowing;
using Id2 = TGenericID<long long, 2>;

void RegisterRecords() {
  RegisterSampleRecords();
  [[maybe_unused]] static const bool registered = [] {
    oxa::reflection::Record<json_tests::Shadowed>("Shadowed").Field("v", &json_tests::Shadowed::v);
    // A field named as one of the base's.
    oxa::reflection::Record<Shadowing, json_tests::Shadowed>("Shadowing").Field("v", &Shadowing::own);
    return true;
  }();
}

std::string Text(const rjson::Value& value) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  value.Accept(writer);
  return text.GetString();
}

template <class T>
bool Same(const T& a, const T& b) {
  if constexpr (std::is_array_v<T>)
    return std::equal(std::begin(a), std::end(a), std::begin(b));
  else
    return a == b;
}

// value is written as the JSON text, and the text read into a default T
// gives value back.
template <class T>
void ExpectJsonForm(const char* what, const T& value, const std::string& text) {
  rapidjson::Document doc;
  rjson::Value out;
  rjson::ToJson(out, value, doc.GetAllocator());
  EXPECT_EQ(Text(out), text) << what;
  doc.Parse(text.c_str());
  ASSERT_FALSE(doc.HasParseError()) << what;
  T back{};
  rjson::FromJson(doc, back);
  EXPECT_TRUE(Same(back, value)) << what;
}

TEST(JsonForms, EachTypeWritesItsValueAndReadsItBack) {
  RegisterRecords();
  char tag[13] = "tag";
  long long slots[64] = {};
  slots[0] = 1;
  slots[63] = -1;
  std::string slot_text = "[1";
  for (int i = 1; i < 63; ++i) slot_text += ",0";
  slot_text += ",-1]";

  ExpectJsonForm("bool", true, "true");
  ExpectJsonForm("int", -2, "-2");
  ExpectJsonForm("long long", 3000000000LL, "3000000000");
  ExpectJsonForm("id", Id2(-9), "-9");
  ExpectJsonForm("float", 0.5f, "0.5");
  ExpectJsonForm("string", std::string("a\"b"), "\"a\\\"b\"");
  ExpectJsonForm("char[13]", tag, "\"tag\"");
  // Addresses keep all 64 bits; null is 0.
  ExpectJsonForm("void*", reinterpret_cast<void*>(0xFFFFFFFF80000000ULL), "18446744071562067968");
  ExpectJsonForm("null void*", static_cast<void*>(nullptr), "0");
  ExpectJsonForm("window*", reinterpret_cast<Window*>(0x10ULL), "16");
  ExpectJsonForm("long long[64]", slots, slot_text);
  ExpectJsonForm("vector<int>", std::vector<int>{1, 2}, "[1,2]");
  ExpectJsonForm("vector<bool>", std::vector<bool>{true, false}, "[true,false]");
  ExpectJsonForm("vector<string>", std::vector<std::string>{"a"}, "[\"a\"]");
  ExpectJsonForm("vector<id>", std::vector<Id2>{Id2(4)}, "[4]");
  ExpectJsonForm("vector<pair<string,bool>>", std::vector<std::pair<std::string, bool>>{{"a", true}}, "[{\"a\":true}]");
  ExpectJsonForm("vector<pair<long long,id>>", std::vector<std::pair<long long, Id2>>{{-5, Id2(9)}}, "[{\"-5\":9}]");
  ExpectJsonForm("record", Inner{7, "ab"}, "{\"x\":7,\"label\":\"ab\"}");
  ExpectJsonForm("vector<record>", std::vector<Inner>{{1, ""}}, "[{\"x\":1,\"label\":\"\"}]");
  ExpectJsonForm("unregistered record", Unregistered{}, "{}");
}

// text read into T throws E.
template <class E, class T>
void ExpectRefused(const char* what, const std::string& text) {
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  ASSERT_FALSE(doc.HasParseError()) << what;
  T value{};
  EXPECT_THROW(rjson::FromJson(doc, value), E) << what << " from " << text;
}

TEST(JsonForms, WrongKindsAndRangesAreRefused) {
  RegisterRecords();
  using rjson::bad_node_exception;
  using rjson::bad_value_exception;
  ExpectRefused<bad_value_exception, int>("int", "5.0");
  ExpectRefused<bad_value_exception, int>("int", "3000000000");
  ExpectRefused<bad_value_exception, int>("int", "null");
  ExpectRefused<bad_value_exception, int>("int", "true");
  ExpectRefused<bad_value_exception, float>("float", "5");
  ExpectRefused<bad_value_exception, float>("float", "1e39");
  ExpectRefused<bad_value_exception, long long>("long long", "9223372036854775808");
  ExpectRefused<bad_value_exception, long long>("long long", "1.5");
  ExpectRefused<bad_value_exception, Id2>("id", "\"1\"");
  ExpectRefused<bad_value_exception, bool>("bool", "1");
  ExpectRefused<bad_value_exception, std::string>("string", "null");
  ExpectRefused<bad_value_exception, void*>("void*", "-1");
  ExpectRefused<bad_value_exception, char[13]>("char[13]", "5");
  ExpectRefused<bad_value_exception, long long[64]>("long long[64]", "[1,2.5]");
  ExpectRefused<bad_value_exception, std::vector<int>>("vector", "{}");
  ExpectRefused<bad_value_exception, std::pair<std::string, bool>>("pair", "{}");
  ExpectRefused<bad_value_exception, std::pair<std::string, bool>>("pair", "[]");
  ExpectRefused<bad_value_exception, std::pair<std::string, bool>>("pair", "{\"a\":1}");
  ExpectRefused<bad_node_exception, Inner>("record", "5");
  ExpectRefused<bad_node_exception, Inner>("record", "[]");

  // A long long takes what an int refuses; a float takes 0.5.
  rapidjson::Document doc;
  long long big = 0;
  rjson::FromJson(doc.Parse("3000000000"), big);
  EXPECT_EQ(big, 3000000000LL);
  float ratio = 0;
  rjson::FromJson(doc.Parse("0.5"), ratio);
  EXPECT_EQ(ratio, 0.5f);
}

TEST(JsonForms, TheExceptionsEscapeHandlersOfStdException) {
  rapidjson::Document doc;
  doc.Parse("5.0");
  const std::function<void()> reads[] = {
      [&doc] {
        int value = 0;
        rjson::FromJson(doc, value);
      },
      [] {
        Inner inner;
        rjson::Value array(rapidjson::kArrayType);
        json_converter<Inner>::instance().ReadMember("x", array, &inner);
      },
  };
  for (const auto& read : reads) {
    bool escaped = false;
    try {
      try {
        read();
      } catch (const std::exception&) {
        ADD_FAILURE() << "caught as std::exception";
      }
    } catch (const rjson::bad_value_exception&) {
      escaped = true;
    } catch (const rjson::bad_node_exception&) {
      escaped = true;
    }
    EXPECT_TRUE(escaped);
  }
}

TEST(JsonForms, NullAndMissingMembersLeaveValuesAsTheyWere) {
  RegisterRecords();
  rapidjson::Document doc;
  {
    char tag[13] = "kept";
    rjson::FromJson(doc.Parse("null"), tag);
    EXPECT_STREQ(tag, "kept");
    // A longer text is cut to 12 characters.
    rjson::FromJson(doc.Parse("\"abcdefghijklmnopqrst\""), tag);
    EXPECT_STREQ(tag, "abcdefghijkl");
  }
  {
    std::vector<int> numbers{1, 2};
    rjson::FromJson(doc.Parse("null"), numbers);
    rjson::FromJson(doc.Parse("[3]"), numbers);  // appends
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    // An element of the wrong kind throws after the ones before it.
    EXPECT_THROW(rjson::FromJson(doc.Parse("[4,\"a\"]"), numbers), rjson::bad_value_exception);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
  }
  {
    // Record elements: null and {} give default elements.
    std::vector<Inner> inners;
    rjson::FromJson(doc.Parse("[null,{}]"), inners);
    EXPECT_EQ(inners, (std::vector<Inner>{{}, {}}));
  }
  {
    // The first 64 elements; positions past the array's end keep theirs.
    long long slots[64];
    std::fill(std::begin(slots), std::end(slots), 5LL);
    rjson::FromJson(doc.Parse("[7,8]"), slots);
    EXPECT_EQ(slots[0], 7);
    EXPECT_EQ(slots[1], 8);
    EXPECT_EQ(std::count(std::begin(slots), std::end(slots), 5LL), 62);
    rjson::FromJson(doc.Parse("null"), slots);
    EXPECT_EQ(slots[0], 7);
  }
  {
    // Only a pair's first member counts; its name is read as a number.
    std::pair<std::string, bool> named{"kept", false};
    rjson::FromJson(doc.Parse("null"), named);
    EXPECT_EQ(named.first, "kept");
    rjson::FromJson(doc.Parse("{\"a\":true,\"b\":false}"), named);
    EXPECT_EQ(named, (std::pair<std::string, bool>{"a", true}));
    std::pair<long long, Id2> score;
    rjson::FromJson(doc.Parse("{\"12x\":3}"), score);
    EXPECT_EQ(score.first, 12);
    rjson::FromJson(doc.Parse("{\"x\":3}"), score);
    EXPECT_EQ(score.first, 0);
    EXPECT_EQ(score.second, Id2(3));
  }
  {
    // A record: null changes nothing, missing members keep their fields,
    // extra members are ignored.
    Inner inner{1, "kept"};
    rjson::FromJson(doc.Parse("null"), inner);
    rjson::FromJson(doc.Parse("{\"x\":2,\"other\":[]}"), inner);
    EXPECT_EQ(inner, (Inner{2, "kept"}));
  }
}

TEST(JsonForms, MembersAreAppendedAndFoundByExactName) {
  RegisterRecords();
  rapidjson::Document doc;
  rjson::Value object(rapidjson::kObjectType);
  const int one = 1;
  const int two = 2;
  json_converter<int>::instance().WriteMember("n", object, &one, doc.GetAllocator());
  json_converter<int>::instance().WriteMember("n", object, &two, doc.GetAllocator());
  EXPECT_EQ(Text(object), "{\"n\":1,\"n\":2}");
  int read = 0;
  json_converter<int>::instance().ReadMember("n", object, &read);
  EXPECT_EQ(read, 1);
  json_converter<int>::instance().ReadMember("N", object, &read);
  EXPECT_EQ(read, 1);
  rjson::Value number(5);
  EXPECT_THROW(json_converter<int>::instance().WriteMember("n", number, &one, doc.GetAllocator()),
               rjson::bad_node_exception);

  // A field named in both a class and its base: written twice, and both
  // fields read the first.
  Shadowing shadowing;
  shadowing.own = 1;
  shadowing.v = 2;
  rjson::Value record;
  rjson::ToJson(record, shadowing, doc.GetAllocator());
  EXPECT_EQ(Text(record), "{\"v\":1,\"v\":2}");
  Shadowing back;
  rjson::FromJson(record, back);
  EXPECT_EQ(back.own, 1);
  EXPECT_EQ(back.v, 1);
}

}  // namespace
