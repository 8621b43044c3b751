/*
 * Checks the steps between a scene file's property captions and the keys and value texts the
 * engine takes. A caption table gives a key and a value kind, FormatPropertyValue rewrites a
 * file's text by such a kind, and a light kind's key set tells which keys that light accepts. The
 * first two tests call free functions and need no fixture, while the table tests borrow the player
 * of PlayerTest. Encoding matters here: the direct table is keyed in the system code page, the
 * light caption maps in UTF-8.
 */
#include "stage/player/property_captions.h"

#include <gtest/gtest.h>

#include "stage/player/ansi_text.h"
#include "stage/tests/player/player_test_support.h"

namespace KOV_CLIENT::player_test {
namespace {

const char* U8(const char8_t* text) { return Utf8Text(text); }

TEST(PropertyValueText, EachKindRewritesItsText) {
  struct Case {
    const char* text;
    int kind;
    const char* handed;
  };
  // Colour components are divided by 255, so 128 becomes 0.501961 and 51 becomes 0.2, without
  // clamping: -3.4e38 still comes out as about -1.33e36. A vector needs its parentheses, and a
  // bare 1,2,3 gives three zeros. Switch, integer, real and text values pass through with their
  // spaces and letter case kept. A null text, a location and an unknown kind such as -1 or 7 give
  // an empty text, not null.
  const Case cases[] = {
      {"255 128 0 255", kColourValue, "{1.000000,0.501961,0.000000,1.000000}"},
      {"51 102", kColourValue, "{0.200000,0.400000,0.000000,0.000000}"},  // missing components are 0
      {"(1,2.5,-3)", kVectorValue, "{1.000000,2.500000,-3.000000}"},
      {"(-0,1e30,2.0000005)", kVectorValue, "{-0.000000,1000000015047466219876688855040.000000,2.000000}"},
      {"1,2,3", kVectorValue, "{0.000000,0.000000,0.000000}"},
      // The longest texts fit the room whole.
      {"(-3.4e38,-3.4e38,-3.4e38)", kVectorValue,
       "{-339999995214436424907732413799364296704.000000,-339999995214436424907732413799364296704.000000,"
       "-339999995214436424907732413799364296704.000000}"},
      {"-3.4e38 -3.4e38 -3.4e38 -3.4e38", kColourValue,
       "{-1333333282253754993820554133610954752.000000,-1333333282253754993820554133610954752.000000,"
       "-1333333282253754993820554133610954752.000000,-1333333282253754993820554133610954752.000000}"},
      {nullptr, kRealValue, ""},
      {"TRUE", kSwitchValue, "TRUE"},
      {" 12 ", kIntegerValue, " 12 "},
      {"0.25", kRealValue, "0.25"},
      {"E_KOV_BEAM_VOL", kTextValue, "E_KOV_BEAM_VOL"},
      {"|1, 0||0, 1|", kLocationValue, ""},
      {"x", -1, ""},
      {"x", 7, ""},
  };
  // One room serves the whole table, so the null text, which follows the longest colour, must not
  // hand back what that case left behind.
  PropertyValueRoom room;
  for (const Case& c : cases) {
    EXPECT_STREQ(FormatPropertyValue(c.text, c.kind, room), c.handed)
        << (c.text != nullptr ? c.text : "null") << " " << c.kind;
  }
}

TEST(AnsiText, ChineseNamesGoThroughTheSystemCodePageAndBack) {
  const char* utf8 = U8(u8"近范围");
  const std::string ansi = Utf8ToAnsi(utf8);
  EXPECT_EQ(ansi, "\xBD\xFC\xB7\xB6\xCE\xA7");  // GB18030
  EXPECT_EQ(AnsiToUtf8(ansi.c_str()), utf8);
  EXPECT_EQ(Utf8ToAnsi("point_7"), "point_7");
  EXPECT_EQ(Utf8ToAnsi(nullptr), "");
}

using CaptionTableTest = PlayerTest;

TEST_F(CaptionTableTest, TheTablesHaveTheirSizes) {
  EXPECT_EQ(player->PropertyByCaption().size(), 31u);
  EXPECT_EQ(player->LightCaptionsCommon().size(), 12u);
  EXPECT_EQ(player->PointLightCaptions().size(), 2u);
  EXPECT_EQ(player->DirectionLightCaptions().size(), 0u);
  EXPECT_EQ(player->SpotLightCaptions().size(), 14u);
  EXPECT_EQ(player->AreaLightCaptions().size(), 5u);
  // The key sets add up from the caption maps: 12 common and 2 point captions give 14, 12 and 0
  // give 12, 12 and 14 give 26. The area set holds its own 5 alone, so a caption added to the
  // common map changes three of these sizes.
  EXPECT_EQ(player->PointLightKeys().size(), 14u);
  EXPECT_EQ(player->DirectionLightKeys().size(), 12u);
  EXPECT_EQ(player->SpotLightKeys().size(), 26u);
  EXPECT_EQ(player->AreaLightKeys().size(), 5u);
}

TEST_F(CaptionTableTest, TheDirectTableIsKeyedInTheSystemCodePageTheQueuedMapsInUtf8) {
  const auto& direct = player->PropertyByCaption();
  ASSERT_EQ(direct.count(Utf8ToAnsi(U8(u8"颜色"))), 1u);
  EXPECT_EQ(direct.at(Utf8ToAnsi(U8(u8"颜色"))).key, "Light_Color");
  EXPECT_EQ(direct.at(Utf8ToAnsi(U8(u8"颜色"))).kind, kColourValue);
  EXPECT_EQ(direct.count(U8(u8"颜色")), 0u);  // no UTF-8 key
  EXPECT_EQ(direct.at("LocationMat").kind, kLocationValue);
  EXPECT_EQ(direct.at("ResName").key, "Resource");
  EXPECT_EQ(direct.at(Utf8ToAnsi(U8(u8"优先级"))).kind, kIntegerValue);

  ASSERT_EQ(player->SpotLightCaptions().count(U8(u8"后处理光柱模糊度")), 1u);
  EXPECT_EQ(player->SpotLightCaptions().at(U8(u8"后处理光柱模糊度")).key, "Light_Post_Beam_Blur_Coeff");
  EXPECT_EQ(player->LightCaptionsCommon().at(U8(u8"灯光影响类型")).key, "Light_Affect_Param");
  EXPECT_EQ(player->AreaLightCaptions().at(U8(u8"形状图案")).kind, kTextValue);
}

TEST_F(CaptionTableTest, EachLightKindAcceptsItsKeys) {
  // 近范围: a spot light's, never a direction light's.
  EXPECT_EQ(player->SpotLightKeys().count("Near_Range"), 1u);
  EXPECT_EQ(player->PointLightKeys().count("Near_Range"), 1u);
  EXPECT_EQ(player->DirectionLightKeys().count("Near_Range"), 0u);
  EXPECT_EQ(player->DirectionLightKeys().count("Light_Color"), 1u);
  EXPECT_EQ(player->SpotLightKeys().count("Proj_texture"), 1u);
  // An area light takes its shape, never the common light keys.
  EXPECT_EQ(player->AreaLightKeys(), (PropertyKeySet{"Near_Range", "Far_Range", "Width", "Height", "Shape_texture"}));
  for (const auto* keys :
       {&player->PointLightKeys(), &player->DirectionLightKeys(), &player->SpotLightKeys(), &player->AreaLightKeys()}) {
    // Location and resource have entries in the direct table but are in no light's key set.
    EXPECT_EQ(keys->count("location"), 0u);
    EXPECT_EQ(keys->count("Resource"), 0u);
  }
}

}  // namespace
}  // namespace KOV_CLIENT::player_test
