/*
 * Checks the conversions between curve values and their texts, and the cache that holds a value's
 * text and bytes. ValueToText writes a value and TextToValue reads one back; many tests chain the
 * two to show what survives the trip. Reading reports no error: a text that doesn't fit gives
 * zeros, a clamped number or a fallback name, so the tests pin down the resulting value. The
 * conversion tests are independent of each other, while the cache test is one sequence in which
 * each step starts from the state the previous one left.
 */
#include "stage/curve/value_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "stage/curve/value_text_cache.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

// Components are compared exactly, without a tolerance, so a reading that is off by one float step
// fails.
bool Same(const KOVVec3& a, const KOVVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const KOVVec4& a, const KOVVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Same(const KOVColor& a, const KOVColor& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(ValueText, BoolAndIntTexts) {
  EXPECT_EQ(ValueToText(true), "true");
  EXPECT_EQ(ValueToText(false), "false");
  // Only "true", in any letter case, is true.
  const std::vector<std::pair<const char*, bool>> bools = {
      {"true", true}, {"TRUE", true}, {"tRuE", true}, {"1", false}, {"yes", false}, {"", false}, {" true", false}};
  // Blanks aren't skipped for a bool, so " true" is false, whereas the number readers below do
  // skip them.
  for (const auto& [text, value] : bools) EXPECT_EQ(TextToValue<bool>(text), value) << text;
  // A null text is accepted and reads as false.
  EXPECT_FALSE(TextToValue<bool>(nullptr));

  EXPECT_EQ(ValueToText(0), "0");
  EXPECT_EQ(ValueToText(-42), "-42");
  EXPECT_EQ(ValueToText(INT_MIN), "-2147483648");
  // Reading takes the longest decimal start and ignores the rest: "0x1F" stops at the x and gives
  // 0, "3.9" stops at the point and gives 3. Numbers beyond the int range end at its limits
  // instead of wrapping round.
  const std::vector<std::pair<const char*, int>> ints = {{"12", 12},
                                                         {"12abc", 12},
                                                         {"abc", 0},
                                                         {"  -7", -7},
                                                         {"+5", 5},
                                                         {"", 0},
                                                         {"0x1F", 0},
                                                         {"3.9", 3},
                                                         {"99999999999", INT_MAX},
                                                         {"-99999999999", INT_MIN}};
  for (const auto& [text, value] : ints) EXPECT_EQ(TextToValue<int>(text), value) << text;
}

TEST(ValueText, FloatTexts) {
  EXPECT_EQ(ValueToText(1.5f), "1.500000");
  EXPECT_EQ(ValueToText(-0.25f), "-0.250000");
  // Six decimals are written, so anything smaller is lost: 1e-7 becomes zero and can't be read
  // back.
  EXPECT_EQ(ValueToText(1e-7f), "0.000000");
  // Only decimal notation counts. "inf" and "nan" give 0 like any other word, and "0x10" gives the
  // 0 before its x, not 16. Numbers too large for a float become the largest finite one with their
  // sign, so reading these texts yields no infinity.
  const std::vector<std::pair<const char*, float>> floats = {
      {"1.5", 1.5f}, {" -2.25xyz", -2.25f}, {"abc", 0},         {"inf", 0},           {"nan", 0},
      {"0x10", 0},   {"1e3", 1000},         {"1e300", FLT_MAX}, {"-1e300", -FLT_MAX}, {"0.1", 0.1f}};
  for (const auto& [text, value] : floats) EXPECT_EQ(TextToValue<float>(text), value) << text;
}

TEST(ValueText, StringTextsStandVerbatim) {
  EXPECT_EQ(ValueToText(std::string(" a<b> ")), " a<b> ");
  // Nothing is trimmed or escaped here; escaping belongs to whoever puts the text into XML.
  EXPECT_EQ(TextToValue<std::string>(" a<b> "), " a<b> ");
  EXPECT_EQ(TextToValue<std::string>(nullptr), "");
}

TEST(ValueText, VectorAndColourTexts) {
  EXPECT_EQ(ValueToText(KOVVec3{1, 2, 3}), "{1.000000,2.000000,3.000000}");
  EXPECT_EQ(ValueToText(KOVVec4{1, -2, 3, 0.5f}), "{1.000000,-2.000000,3.000000,0.500000}");
  EXPECT_EQ(ValueToText(KOVColor(0.25f, 0.5f, 0.75f, 1)), "{0.250000,0.500000,0.750000,1.000000}");

  // Components start at zero and are filled from the left until the first misfit. In "{1 , 2, 3}"
  // the 1 is stored, then a blank stands where the comma should be, so y and z stay 0 although
  // their numbers are present.
  const std::vector<std::pair<const char*, KOVVec3>> vectors = {
      {"{1.5, -2, 3}", {1.5f, -2, 3}},
      {"{1.5,-2,3}", {1.5f, -2, 3}},
      {"{1.5,\t\n -2,  3}", {1.5f, -2, 3}},
      {"{ 1, 2, 3 }", {1, 2, 3}},  // a number may follow blanks
      {"{1 , 2, 3}", {1, 0, 0}},   // a comma must follow its number at once
      {"1,2,3", {0, 0, 0}},        // no brace
      {" {1,2,3}", {0, 0, 0}},     // the brace opens the text
      {"{1,2}", {1, 2, 0}},        // too short
      {"{1,x,3}", {1, 0, 0}},      // the first misfit ends it
      {"{1,2,3,4,5}", {1, 2, 3}},
      {"{1e40,0,0}", {FLT_MAX, 0, 0}},
      {"", {0, 0, 0}},
  };
  for (const auto& [text, value] : vectors) EXPECT_TRUE(Same(TextToValue<KOVVec3>(text), value)) << text;
  EXPECT_TRUE(Same(TextToValue<KOVVec3>(nullptr), {}));

  EXPECT_TRUE(Same(TextToValue<KOVVec4>("{1, 2, 3, 4}"), {1, 2, 3, 4}));
  // A missing fourth component is 0, not 1.
  EXPECT_TRUE(Same(TextToValue<KOVVec4>("{1,2,3}"), {1, 2, 3, 0}));
  EXPECT_TRUE(Same(TextToValue<KOVColor>("{0.1,0.2,0.3,0.4}"), KOVColor(0.1f, 0.2f, 0.3f, 0.4f)));
  // The same holds for a colour: three numbers leave alpha at 0, not at full opacity.
  EXPECT_TRUE(Same(TextToValue<KOVColor>("{0.1,0.2,0.3}"), KOVColor(0.1f, 0.2f, 0.3f, 0)));

  // The written forms read back unchanged.
  const KOVVec4 v{-1.25f, 2.5f, 1000, 0.125f};
  // This holds because six decimals represent these components exactly; a value such as 1e-7 would
  // not survive.
  EXPECT_TRUE(Same(TextToValue<KOVVec4>(ValueToText(v).c_str()), v));
}

TEST(ValueText, PairKeepsItsFirstVectorOnly) {
  const KOVVec3_2 pair{{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(ValueToText(pair), "{1.000000,2.000000,3.000000}");
  // The text has room for one vector, so 4, 5, 6 are gone after the trip and second comes back as
  // zeros.
  const KOVVec3_2 back = TextToValue<KOVVec3_2>(ValueToText(pair).c_str());
  EXPECT_TRUE(Same(back.first, pair.first));
  EXPECT_TRUE(Same(back.second, {}));
}

TEST(ValueText, MatrixTexts) {
  KOVMat3 m3;
  for (int i = 0; i < 9; ++i) m3.m[i] = static_cast<float>(i + 1);
  // Matrix texts have a blank after each comma, vector texts have none; the reader takes both
  // forms.
  EXPECT_EQ(ValueToText(m3),
            "{1.000000, 2.000000, 3.000000, 4.000000, 5.000000, 6.000000, 7.000000, 8.000000, 9.000000}");
  const KOVMat3 back = TextToValue<KOVMat3>(ValueToText(m3).c_str());
  // A byte comparison suits the whole numbers used here, as each of them is exact both as a float
  // and in six decimals.
  EXPECT_EQ(std::memcmp(back.m, m3.m, sizeof m3.m), 0);
  // A short text fills the leading elements, here 0 to 2, and leaves the others zero.
  EXPECT_EQ(TextToValue<KOVMat3>("{1,2,3}").m[2], 3);
  EXPECT_EQ(TextToValue<KOVMat3>("{1,2,3}").m[3], 0);

  KOVMat4 m4;
  for (int i = 0; i < 16; ++i) m4.m[i] = static_cast<float>(i) - 8;
  const std::string text = ValueToText(m4);
  EXPECT_EQ(text,
            "{-8.000000, -7.000000, -6.000000, -5.000000, -4.000000, -3.000000, -2.000000, -1.000000, 0.000000, "
            "1.000000, 2.000000, 3.000000, 4.000000, 5.000000, 6.000000, 7.000000}");
  const KOVMat4 back4 = TextToValue<KOVMat4>(text.c_str());
  EXPECT_EQ(std::memcmp(back4.m, m4.m, sizeof m4.m), 0);
}

TEST(ValueText, EnumNamesAndTheirFallbacks) {
  using ZARO::EKOVBEAMTYPE;
  using ZARO::LightAffectParam;
  // Each name stands at the index equal to its enum number, so the loop can use i as both;
  // reordering either array would break that.
  const char* const beams[] = {"E_KOV_BEAM_VOL", "E_KOV_BEAM_BOARD", "E_KOV_BEAM_POST", "E_KOV_BEAM_EX"};
  const char* const affects[] = {"AFFECT_ALL", "AFFECT_SCENE_ONLY", "AFFECT_ACTOR_ONLY", "LIGHTAFFECTPARAM_END"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ValueToText(static_cast<EKOVBEAMTYPE>(i)), beams[i]);
    EXPECT_EQ(TextToValue<EKOVBEAMTYPE>(beams[i]), i);
    EXPECT_EQ(ValueToText(static_cast<LightAffectParam>(i)), affects[i]);
    EXPECT_EQ(TextToValue<LightAffectParam>(affects[i]), i);
  }
  // Names are read without regard to letter case but written in the one spelling of the table.
  EXPECT_EQ(TextToValue<EKOVBEAMTYPE>("e_kov_beam_ex"), ZARO::E_KOV_BEAM_EX);
  EXPECT_EQ(TextToValue<LightAffectParam>("Affect_Actor_Only"), ZARO::AFFECT_ACTOR_ONLY);
  EXPECT_EQ(ValueToText(TargetType_SPECIFIED_TARGET), "TargetType_SPECIFIED_TARGET");
  EXPECT_EQ(TextToValue<TargetType>("targettype_specified_target"), TargetType_SPECIFIED_TARGET);
  EXPECT_EQ(ValueToText(SmoothType_ON_ENTER), "SmoothType_ON_ENTER");
  EXPECT_EQ(TextToValue<SmoothType>("SMOOTHTYPE_AVERAGE_SMOOTH"), SmoothType_AVERAGE_SMOOTH);

  // Out of the table on writing, unknown on reading: the beam falls back to
  // E_KOV_BEAM_POST, every other to its first name.
  for (int outside : {-1, 4, 7}) {
    // Both sides of the table are tried: -1 lies below it, 4 and 7 lie past the end.
    EXPECT_EQ(ValueToText(static_cast<EKOVBEAMTYPE>(outside)), "E_KOV_BEAM_POST");
    EXPECT_EQ(ValueToText(static_cast<LightAffectParam>(outside)), "AFFECT_ALL");
    EXPECT_EQ(ValueToText(static_cast<TargetType>(outside)), "TargetType_ALL_TARGET");
    EXPECT_EQ(ValueToText(static_cast<SmoothType>(outside)), "SmoothType_NONE");
  }
  // Digits aren't taken as enum numbers: "2" gives AFFECT_ALL, where number 2 would be
  // AFFECT_ACTOR_ONLY. For the beam the result can't tell, since its fallback is number 2 itself.
  // A mere beginning of a name is unknown too.
  for (const char* unknown : {"", "E_KOV_BEAM", "2", "AFFECT_ALL "}) {
    EXPECT_EQ(TextToValue<EKOVBEAMTYPE>(unknown), ZARO::E_KOV_BEAM_POST) << unknown;
    EXPECT_EQ(TextToValue<LightAffectParam>(unknown), ZARO::AFFECT_ALL) << unknown;
    EXPECT_EQ(TextToValue<TargetType>(unknown), TargetType_ALL_TARGET) << unknown;
    EXPECT_EQ(TextToValue<SmoothType>(unknown), SmoothType_NONE) << unknown;
  }
  EXPECT_EQ(TextToValue<EKOVBEAMTYPE>(nullptr), ZARO::E_KOV_BEAM_POST);
}

TEST(ValueText, LowerCopyAndNodeText) {
  // Only ASCII letters change. Byte 0xC4 must not turn into 0xE4, as a Latin-1 conversion would
  // do, or characters of several bytes would be damaged.
  EXPECT_EQ(to_lower_copy("Light_Color\xC4\xE3"), "light_color\xC4\xE3");
  // The explicit length 3 keeps the 0 byte inside the string; the copy must go by length and not
  // stop there.
  EXPECT_EQ(to_lower_copy(std::string("A\0B", 3)), std::string("a\0b", 3));

  RuXmlDocument* document = XmlDocumentFactory::Create(kXmlKindText);
  document->Parse("<a x=\"1\"><b>t</b></a>");
  ASSERT_FALSE(document->HasError());
  // The text includes the element's own tags and attributes, not just its content.
  EXPECT_EQ(XmlNodeText(document->FirstChildElement("a")), "<a x=\"1\"><b>t</b></a>");
  EXPECT_EQ(XmlNodeText(nullptr), "");
  // The document came from the factory and goes back to it, after the last use of its nodes.
  XmlDocumentFactory::Release(document);
}

// Text and bytes may be present together. Setting one kind drops the other only if that same kind
// was already there, so the outcome of a call depends on the calls before it.
TEST(ValueTextCache, TextAndBytesRules) {
  ValueTextCache cache;
  EXPECT_FALSE(cache.hasText());
  EXPECT_FALSE(cache.hasBytes());
  EXPECT_EQ(cache.byteLength(), 0);

  // Bytes get a 0 byte appended.
  cache.setBytes("abc", 3);
  ASSERT_TRUE(cache.hasBytes());
  EXPECT_EQ(cache.byteLength(), 3);
  // Four bytes are compared to include the added 0, which byteLength doesn't count.
  EXPECT_EQ(std::string(cache.bytes(), 4), std::string("abc\0", 4));

  // setText over bytes and an empty text keeps the bytes.
  cache.setText("one");
  EXPECT_TRUE(cache.hasText());
  EXPECT_TRUE(cache.hasBytes());
  EXPECT_EQ(cache.text(), "one");

  // setText over a text drops the bytes.
  cache.setText("two");
  EXPECT_EQ(cache.text(), "two");
  // The first setText, made while no text was there, kept abc; this second one replaces a text, so
  // the bytes go.
  EXPECT_FALSE(cache.hasBytes());
  EXPECT_EQ(cache.bytes(), nullptr);

  // setBytes over bytes drops the text; over a text alone it keeps it.
  cache.setBytes("x", 1);
  // Only a text was there when x came in, so both are present until yz replaces x and takes the
  // text with it.
  EXPECT_EQ(cache.text(), "two");
  cache.setBytes("yz", 2);
  EXPECT_FALSE(cache.hasText());
  EXPECT_EQ(cache.text(), "");
  EXPECT_EQ(cache.byteLength(), 2);

  // Nothing to copy is zero bytes, still present.
  cache.setBytes(nullptr, 5);
  EXPECT_TRUE(cache.hasBytes());
  // With a null pointer the given length of 5 is ignored. The result differs from a cleared cache:
  // hasBytes is true and bytes() points to a lone 0 byte.
  EXPECT_EQ(cache.byteLength(), 0);
  EXPECT_EQ(cache.bytes()[0], '\0');

  cache.clear();
  // After clear the cache answers as a new one does, with neither kind present.
  EXPECT_FALSE(cache.hasBytes());
  EXPECT_FALSE(cache.hasText());
  EXPECT_EQ(cache.byteLength(), 0);
}

}  // namespace
}  // namespace KOV_CLIENT
