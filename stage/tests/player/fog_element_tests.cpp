/*
 * Checks how ReadFogElement fills the caller's values from a parsed fog element. Read parses a
 * text, passes the root on and returns a Fog whose fields start with marker values, which lets the
 * tests tell a value that was read from one left alone. The switch comes from a child element and
 * the numbers from attributes of another, and neither depends on the other.
 */
#include "stage/player/fog_element.h"

#include <gtest/gtest.h>

#include <string>

#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

struct Fog {
  // No input contains a 9, so a 9 afterwards means the field was not written. The switch starts as
  // true, so a false result was written by the reader.
  KOVColor colour{9, 9, 9, 9};
  float density = 9, start = 9, height = 9, range = 9;
  bool enabled = true;
};

Fog Read(const std::string& text) {
  const XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  document->Parse(text.c_str());
  EXPECT_FALSE(document->HasError()) << text;
  Fog fog;
  ReadFogElement(document->RootElement(), &fog.colour, &fog.density, &fog.start, &fog.height, &fog.range, &fog.enabled);
  return fog;
}

TEST(FogElement, TheSwitchAndTheParametersAreReadApart) {
  const Fog on = Read(R"(<Fog><EnableFog>TRUE</EnableFog>
      <Param color="0.5 0.5 0.5" density="0.25" start="10" height="3" range="200"/></Fog>)");
  EXPECT_TRUE(on.enabled);
  EXPECT_EQ(on.colour.r, 0.5f);
  EXPECT_EQ(on.colour.g, 0.5f);
  EXPECT_EQ(on.colour.b, 0.5f);
  EXPECT_EQ(on.colour.a, 1.0f);
  EXPECT_EQ(on.density, 0.25f);
  EXPECT_EQ(on.start, 10.0f);
  EXPECT_EQ(on.height, 3.0f);
  EXPECT_EQ(on.range, 200.0f);

  // No switch: off, its values read all the same.
  const Fog off = Read(R"(<HeightFog><Param color="1 0 0" density="2" start="3"/></HeightFog>)");
  EXPECT_FALSE(off.enabled);
  EXPECT_EQ(off.colour.r, 1.0f);
  EXPECT_EQ(off.density, 2.0f);
  EXPECT_EQ(off.height, 9.0f);  // without "range" the pair stays
  EXPECT_FALSE(Read(R"(<Fog><EnableFog>yes</EnableFog></Fog>)").enabled);
}

TEST(FogElement, MissingPartsLeaveTheCallersValues) {
  // Without "start" the colour and the density are skipped too, although both are present and
  // readable.
  const Fog partial = Read(R"(<Fog><EnableFog>true</EnableFog><Param color="1 1 1" density="2" range="5"/></Fog>)");
  EXPECT_TRUE(partial.enabled);
  EXPECT_EQ(partial.colour.r, 9.0f);
  EXPECT_EQ(partial.colour.a, 9.0f);
  EXPECT_EQ(partial.density, 9.0f);
  EXPECT_EQ(partial.range, 9.0f);
  // Here the attributes are present but partly unreadable, and each number fails alone: "0.5 x"
  // sets red, leaves green and still sets alpha to 1.
  const Fog unreadable = Read(R"(<Fog><Param color="0.5 x" density="d" start="1" height="h" range="2"/></Fog>)");
  EXPECT_EQ(unreadable.colour.r, 0.5f);
  EXPECT_EQ(unreadable.colour.g, 9.0f);
  EXPECT_EQ(unreadable.colour.a, 1.0f);
  EXPECT_EQ(unreadable.density, 9.0f);
  EXPECT_EQ(unreadable.start, 1.0f);
  EXPECT_EQ(unreadable.height, 9.0f);
  EXPECT_EQ(unreadable.range, 2.0f);
  const Fog none = Read("<Fog/>");
  EXPECT_FALSE(none.enabled);
  EXPECT_EQ(none.start, 9.0f);
}

}  // namespace
}  // namespace KOV_CLIENT
