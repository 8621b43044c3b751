/*
 * Checks how LensFlareSettings::ReadHalo turns a halo element into the record the renderer takes.
 * The fixture parses a text, keeps the document alive and reads its root into one settings object,
 * which some tests read into repeatedly to see what an earlier read leaves behind. The element
 * records hold plain character pointers into name lists that the settings own, so the tests
 * compare addresses as well as text. Other checks cover the bound on the count, the defaults and
 * the halos that are refused.
 */
#include "stage/player/lens_flare.h"

#include <gtest/gtest.h>

#include <string>

#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kDefaultMaterial = "../resources/media/shaders/halo_default.xml";

class LensFlareTest : public testing::Test {
 protected:
  // The returned element belongs to the document held by the fixture. The next call replaces that
  // document, so an element from an earlier call must not be used after it.
  RuXmlElement* Halo(const std::string& text) {
    document.reset(XmlDocumentFactory::Create(kXmlKindText));
    document->Parse(text.c_str());
    EXPECT_FALSE(document->HasError()) << text;
    return document->RootElement();
  }
  static std::string Element(const char* attributes, const char* colour = "") {
    return std::string("<LensFlareElement ") + attributes + ">" + colour + "</LensFlareElement>";
  }

  XmlDocumentHandle document;
  LensFlareSettings flare;
};

TEST_F(LensFlareTest, TheCountBoundsTheElementsReadAndTheEnvironmentIsOptional) {
  // The count says 2 and three elements follow, so "third" must not be read.
  const std::string halo =
      "<Halo><LensPara LensFlareNums=\"2\">" +
      Element(R"(LensFlareSize="1.5" LensFlareDis="0.25" LensFlareType="ring" LensFlareMat="fx/ring.xml")",
              R"(<LensFlareColor R="255" G="128" B="0" A="0.5"/>)") +
      Element(R"(LensFlareSize="2" LensFlareDis="0.5" LensFlareType="spot")") +
      Element(R"(LensFlareSize="9" LensFlareDis="9" LensFlareType="third")") + "</LensPara></Halo>";
  ASSERT_TRUE(flare.ReadHalo(Halo(halo)));
  EXPECT_TRUE(flare.valid);
  ASSERT_EQ(flare.count, 2);
  EXPECT_EQ(flare.typeNames, (std::vector<std::string>{"ring", "spot"}));
  const ZARO::LensFlareElement& ring = flare.elements[0];
  EXPECT_EQ(ring.size, 1.5f);
  EXPECT_EQ(ring.distance, 0.25f);
  EXPECT_EQ(ring.red, 255.0f);  // not scaled
  EXPECT_EQ(ring.green, 128.0f);
  EXPECT_EQ(ring.alpha, 0.5f);
  // Same address, not just same text: the record borrows the string from typeNames, which has to
  // stay unchanged for as long as the record is in use.
  EXPECT_EQ(ring.type, flare.typeNames[0].c_str());
  EXPECT_STREQ(ring.material, "fx/ring.xml");
  // Size, distance and type without a material: the default one, held here.
  EXPECT_STREQ(flare.elements[1].material, kDefaultMaterial);
  EXPECT_EQ(flare.elements[1].material, flare.materialNames[1].c_str());
  // No environment element.
  EXPECT_EQ(flare.maxRange, 10000);
  EXPECT_EQ(flare.sunPosition[0], 0.0f);
}

TEST_F(LensFlareTest, AnElementWithoutItsTypeKeepsTheDefaultsButTakesItsColour) {
  // Size, distance and type are taken together or not at all. With the type missing, the size
  // stays 0 although the text says 3, while the colour is read on its own and its missing G stays
  // 0.
  const std::string halo = "<Halo><LensPara LensFlareNums=\"1\">" +
                           Element(R"(LensFlareSize="3" LensFlareDis="1")", R"(<LensFlareColor R="10" B="30"/>)") +
                           "</LensPara></Halo>";
  ASSERT_TRUE(flare.ReadHalo(Halo(halo)));
  const ZARO::LensFlareElement& element = flare.elements[0];
  EXPECT_STREQ(element.type, "Halo_Default");
  EXPECT_STREQ(element.material, kDefaultMaterial);
  EXPECT_EQ(element.size, 0.0f);
  EXPECT_EQ(element.red, 10.0f);
  EXPECT_EQ(element.green, 0.0f);
  EXPECT_EQ(element.blue, 30.0f);
}

TEST_F(LensFlareTest, TheEnvironmentAndTheSunReachTheRenderersFields) {
  ASSERT_TRUE(flare.ReadHalo(Halo(R"(<Halo><LensPara LensFlareNums="1">
      <LensEnvElement MinAngle="5" MaxAngle="60" AngleDamping="0.5" RangeDamping="0.25" MaxRange="800x">
      <SunPos X="1" Y="2" Z="-3"/></LensEnvElement></LensPara></Halo>)")));
  EXPECT_EQ(flare.minAngle, 5.0f);
  EXPECT_EQ(flare.maxAngle, 60.0f);
  EXPECT_EQ(flare.angleDamping, 0.5f);
  EXPECT_EQ(flare.rangeDamping, 0.25f);
  // "800x" reads as 800: the digits in front count and what follows them is ignored.
  EXPECT_EQ(flare.maxRange, 800);
  // The sun's position is held twice, once as read and once in the renderer's field, and both must
  // carry the same numbers.
  EXPECT_EQ(flare.sunPositionRead[2], -3.0f);
  EXPECT_EQ(flare.sunPosition[0], 1.0f);
  EXPECT_EQ(flare.sunPosition[1], 2.0f);
  EXPECT_EQ(flare.sunPosition[2], -3.0f);
  // The renderer's record leads the settings, its fields in their order.
  const auto* record = static_cast<const ZARO::LensFlareSettings*>(&flare);
  // The renderer's part has to sit at the very start of the settings, so that a pointer to one is
  // also a pointer to the other. A member or base placed in front of it would break this.
  EXPECT_EQ(static_cast<const void*>(record), static_cast<const void*>(&flare));
  EXPECT_EQ(record->elements, flare.elements);
}

TEST_F(LensFlareTest, RefusedHalosLeaveTheSettingsInvalidAndThePreviousElements) {
  ASSERT_TRUE(flare.ReadHalo(Halo(R"(<Halo><LensPara LensFlareNums="1"/></Halo>)")));
  const ZARO::LensFlareElement* previous = flare.elements;
  // The -4 case has to run last, because the final check of this test depends on the count it
  // leaves behind.
  for (const char* halo : {R"(<Halo><LensPara LensFlareNums="0"/></Halo>)", R"(<Halo/>)",
                           R"(<Halo><LensPara LensFlareNums="-4"/></Halo>)"}) {
    EXPECT_FALSE(flare.ReadHalo(Halo(halo))) << halo;
    EXPECT_FALSE(flare.valid) << halo;
    EXPECT_EQ(flare.elements, previous) << halo;
  }
  EXPECT_FALSE(flare.ReadHalo(nullptr));
  // Without "LensFlareNums" the count stands as it was: -4 refuses again.
  EXPECT_FALSE(flare.ReadHalo(Halo(R"(<Halo><LensPara/></Halo>)")));
}

TEST_F(LensFlareTest, ADownloadedCountIsBoundedAndARefusedMaterialKeepsTheDefault) {
  std::string halo = "<Halo><LensPara LensFlareNums=\"1000000\">";
  // One path climbs out of its folder and the other is absolute. Both are refused, but the element
  // is kept and gets the default material.
  halo += Element(R"(LensFlareSize="1" LensFlareDis="1" LensFlareType="a" LensFlareMat="../../secret.xml")");
  halo += Element(R"(LensFlareSize="1" LensFlareDis="1" LensFlareType="b" LensFlareMat="/etc/passwd")");
  // With these there are 72 elements, more than the limit of 64, so the count comes from the limit
  // and not from running out of elements. Index 63 is then one of the "c" entries.
  for (int i = 0; i < 70; ++i) halo += Element(R"(LensFlareSize="1" LensFlareDis="1" LensFlareType="c")");
  halo += "</LensPara></Halo>";
  ASSERT_TRUE(flare.ReadHalo(Halo(halo)));
  EXPECT_EQ(flare.count, kMaxLensFlareElements);
  EXPECT_EQ(flare.typeNames.size(), 64u);
  EXPECT_EQ(flare.typeNames[63], "c");
  EXPECT_STREQ(flare.elements[0].material, kDefaultMaterial);
  EXPECT_STREQ(flare.elements[1].material, kDefaultMaterial);
}

TEST_F(LensFlareTest, ASecondReadPointsIntoTheNewNames) {
  ASSERT_TRUE(flare.ReadHalo(Halo("<Halo><LensPara LensFlareNums=\"1\">" +
                                  Element(R"(LensFlareSize="1" LensFlareDis="1" LensFlareType="first")") +
                                  "</LensPara></Halo>")));
  std::string halo = "<Halo><LensPara LensFlareNums=\"40\">";
  // Forty names make the lists grow far beyond the single entry of the first read. Growing a
  // vector moves its strings, so a pointer taken before the last name is in place could dangle.
  for (int i = 0; i < 40; ++i) {
    halo += Element(("LensFlareSize=\"1\" LensFlareDis=\"1\" LensFlareType=\"type number " + std::to_string(i) +
                     " with a long name\"")
                        .c_str());
  }
  ASSERT_TRUE(flare.ReadHalo(Halo(halo + "</LensPara></Halo>")));
  for (int i = 0; i < 40; ++i) {
    // Addresses are compared because a stale pointer might still show the right characters.
    EXPECT_EQ(flare.elements[i].type, flare.typeNames[i].c_str()) << i;
    EXPECT_EQ(flare.elements[i].material, flare.materialNames[i].c_str()) << i;
  }
}

}  // namespace
}  // namespace KOV_CLIENT
