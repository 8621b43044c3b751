#include "core/variant/variant_getters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/str_to_number.h"

namespace {

using Ptr = std::unique_ptr<variant>;

// A variant of a given kind that holds no value.
class Empty final : public variant {
 public:
  explicit Empty(int kind) : kind_(kind) {}
  int Kind() const override { return kind_; }
  int ByteSize() const override { return 0; }

 private:
  int kind_;
};

TEST(VariantGetters, ResultCodesInTheirOrder) {
  const Ptr text(variant_impl<0, std::string>::Make("word"));
  const Ptr number(variant_impl<0, int>::Make(12));
  const Ptr big(variant_impl<0, long long>::Make(-3));
  const Ptr id(variant_impl<0, TGenericID<long long, 2>>::Make(TGenericID<long long, 2>(77)));
  const Ptr flag(variant_impl<0, bool>::Make(true));

  // Each getter: null, another kind, no value, done; the output is written on 0 only.
  std::string s = "unchanged";
  EXPECT_EQ(converter_helper<std::string>::FromVariant(nullptr, &s), -1);
  EXPECT_EQ(converter_helper<std::string>::FromVariant(number.get(), &s), 2);
  EXPECT_EQ(converter_helper<std::string>::FromVariant(Ptr(new Empty(11)).get(), &s), 4);
  EXPECT_EQ(s, "unchanged");
  EXPECT_EQ(variant_cast<std::string>(text.get(), &s), 0);
  EXPECT_EQ(s, "word");

  int i = -1;
  EXPECT_EQ(converter_helper<int>::FromVariant(nullptr, &i), -1);
  EXPECT_EQ(converter_helper<int>::FromVariant(big.get(), &i), 2);
  EXPECT_EQ(converter_helper<int>::FromVariant(Ptr(new Empty(5)).get(), &i), 4);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(converter_helper<int>::FromVariant(number.get(), &i), 0);
  EXPECT_EQ(i, 12);

  long long ll = 5;
  EXPECT_EQ(converter_helper<long long>::FromVariant(nullptr, &ll), -1);
  EXPECT_EQ(converter_helper<long long>::FromVariant(number.get(), &ll), 2);
  EXPECT_EQ(converter_helper<long long>::FromVariant(Ptr(new Empty(7)).get(), &ll), 4);
  EXPECT_EQ(ll, 5);
  EXPECT_EQ(converter_helper<long long>::FromVariant(big.get(), &ll), 0);
  EXPECT_EQ(ll, -3);
  EXPECT_EQ(converter_helper<long long>::FromVariant(id.get(), &ll), 0);  // an id is a 64-bit value
  EXPECT_EQ(ll, 77);

  bool b = false;
  EXPECT_EQ(converter_helper<bool>::FromVariant(nullptr, &b), -1);
  EXPECT_EQ(converter_helper<bool>::FromVariant(text.get(), &b), 2);
  EXPECT_EQ(converter_helper<bool>::FromVariant(Ptr(new Empty(0)).get(), &b), 4);
  EXPECT_FALSE(b);
  EXPECT_EQ(converter_helper<bool>::FromVariant(flag.get(), &b), 0);
  EXPECT_TRUE(b);
}

TEST(ParseVariantText, BoolAcceptsTrueAndFalseInAnyCase) {
  const struct {
    const char* text;
    int result;
    bool value;
  } cases[] = {
      {"true", 0, true},    {"TRUE", 0, true},    {"True", 0, true}, {"false", 0, false}, {"FaLsE", 0, false},
      {" true", -1, false}, {"true ", -1, false}, {"1", -1, false},  {"yes", -1, false},  {"", -1, false},
  };
  for (const auto& c : cases) {
    const Ptr v(variant_impl<0, std::string>::Make(c.text));
    bool out = !c.value;
    EXPECT_EQ(ParseVariantText<bool>(v.get(), &out), c.result) << c.text;
    // On failure the output keeps its value.
    EXPECT_EQ(out, c.result == 0 ? c.value : !c.value) << c.text;
  }
  bool out = false;
  EXPECT_EQ(ParseVariantText<bool>(nullptr, &out), -1);
  EXPECT_EQ(ParseVariantText<bool>(Ptr(variant_impl<0, bool>::Make(true)).get(), &out), -1);
}

TEST(ParseVariantText, NumbersMustParseWholeAndStoreWhatTheExtractionGives) {
  constexpr int kUnset = 9;
  constexpr int kMax = 2147483647;
  // Every output starts at 9: a blank text leaves it; a text that does not
  // begin with a number stores 0; one that begins with a number stores it,
  // also when something follows and the result is -1.
  const struct {
    std::string text;
    int int_result;
    int int_value;
    int ll_result;
    long long ll_value;
    int float_result;
    float float_value;
  } cases[] = {
      {"42", 0, 42, 0, 42, 0, 42.0f},
      {"  -7 \t", 0, -7, 0, -7, 0, -7.0f},
      {"+5", 0, 5, 0, 5, 0, 5.0f},
      {" 42 ", 0, 42, 0, 42, 0, 42.0f},
      {"3000000000", -1, kMax, 0, 3000000000LL, 0, 3e9f},
      {"-3000000000", -1, -kMax - 1, 0, -3000000000LL, 0, -3e9f},
      {"0.5", -1, 0, -1, 0, 0, 0.5f},
      {"1e3", -1, 1, -1, 1, 0, 1000.0f},
      {"42abc", -1, 42, -1, 42, -1, 42.0f},
      {"1.5x", -1, 1, -1, 1, -1, 1.5f},
      {"4 2", -1, 4, -1, 4, -1, 4.0f},
      {"0x10", -1, 0, -1, 0, -1, 0.0f},
      {"abc", -1, 0, -1, 0, -1, 0.0f},
      {"+-1", -1, 0, -1, 0, -1, 0.0f},
      {std::string("5\0", 2), -1, 5, -1, 5, -1, 5.0f},  // a 0 byte is a character like any other
      {"", -1, kUnset, -1, kUnset, -1, kUnset},
      {"   ", -1, kUnset, -1, kUnset, -1, kUnset},
  };
  for (const auto& c : cases) {
    const Ptr v(variant_impl<0, std::string>::Make(c.text));
    int i = kUnset;
    long long ll = kUnset;
    float f = kUnset;
    EXPECT_EQ(ParseVariantText<int>(v.get(), &i), c.int_result) << c.text;
    EXPECT_EQ(i, c.int_value) << c.text;
    EXPECT_EQ(ParseVariantText<long long>(v.get(), &ll), c.ll_result) << c.text;
    EXPECT_EQ(ll, c.ll_value) << c.text;
    EXPECT_EQ(ParseVariantText<float>(v.get(), &f), c.float_result) << c.text;
    EXPECT_FLOAT_EQ(f, c.float_value) << c.text;
    // ParseText is the same reading of the text itself.
    int direct = kUnset;
    EXPECT_EQ(ParseText(c.text, &direct), c.int_result == 0) << c.text;
    EXPECT_EQ(direct, c.int_value) << c.text;
  }
  // Only a text is parsed; anything else leaves the output.
  int i = 3;
  EXPECT_EQ(ParseVariantText<int>(Ptr(variant_impl<0, int>::Make(9)).get(), &i), -1);
  EXPECT_EQ(ParseVariantText<int>(nullptr, &i), -1);
  EXPECT_EQ(ParseVariantText<int>(Ptr(new Empty(11)).get(), &i), -1);
  EXPECT_EQ(i, 3);
}

TEST(ParseVariantText, UnsignedFollowsTheSameRuleButAnyTextWithoutANumberStoresZero) {
  constexpr unsigned kUnset = 9;
  const struct {
    std::string text;
    int result;
    unsigned value;
  } cases[] = {
      {" 42\t", 0, 42},
      {"4294967295", 0, 4294967295u},
      {"4294967296", -1, 4294967295u},  // past the range: the highest value
      {"-1", 0, 4294967295u},           // a sign is read as the text stream reads it
      {"7a", -1, 7},                    // the number read stays
      {"abc", -1, 0},
      {"", -1, 0},  // no number read: 0, as for abc
      {" \t", -1, 0},
  };
  for (const auto& c : cases) {
    const Ptr v(variant_impl<0, std::string>::Make(c.text));
    unsigned out = kUnset;
    EXPECT_EQ(ParseVariantText<unsigned int>(v.get(), &out), c.result) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
  unsigned out = kUnset;
  EXPECT_EQ(ParseVariantText<unsigned int>(Ptr(variant_impl<0, unsigned>::Make(5)).get(), &out), -1);
  EXPECT_EQ(ParseVariantText<unsigned int>(nullptr, &out), -1);
  EXPECT_EQ(out, kUnset);
}

}  // namespace
