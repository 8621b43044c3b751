// The caption tables of the scene-object readers and the rewriting of a
// property's text by its value kind.
#include "stage/player/property_captions.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/text/fixed_text.h"
#include "core/text/scan_text.h"
#include "stage/player/ansi_text.h"
#include "stage/player/stage_animation_player.h"

namespace KOV_CLIENT {

namespace {

// One row ties a caption to its property key and value kind. The pointers refer to string
// literals, so rows can be copied or referenced at any time without owning text.
struct CaptionRow {
  const char8_t* caption;  // as the scene-object file writes it
  const char* key;
  // A PropertyValueKind value; FormatPropertyValue switches on it when the property's text is
  // read.
  int kind;
};

// In the order the direct reader's table is filled.
constexpr std::array<CaptionRow, 31> kCaptions{{
    {u8"LocationMat", "location", kLocationValue},
    {u8"灯光是否可用", "Light_Enable", kSwitchValue},
    {u8"近范围", "Near_Range", kRealValue},
    {u8"远范围", "Far_Range", kRealValue},
    {u8"内角", "Inner_angle", kRealValue},
    {u8"外角", "Outter_angle", kRealValue},
    {u8"强度", "Light_intensity", kRealValue},
    {u8"颜色", "Light_Color", kColourValue},
    {u8"光柱是否可见", "Light_Beam_Visible", kSwitchValue},
    {u8"光柱亮度", "Light_Beam_Brightness", kRealValue},
    {u8"光柱内径", "Light_Beam_Inner_Radius", kRealValue},
    {u8"光柱近范围", "Light_Beam_Near_Range", kRealValue},
    {u8"光柱远范围", "Light_Beam_Far_Range", kRealValue},
    {u8"光柱外角度", "Light_Beam_Outter_Angle", kRealValue},
    {u8"后处理光柱模糊度", "Light_Post_Beam_Blur_Coeff", kRealValue},
    {u8"光柱类型", "Light_Beam_Type", kTextValue},
    {u8"优先级", "Set_Light_Priority", kIntegerValue},
    {u8"ResName", "Resource", kTextValue},
    {u8"是否开启体积光", "Light_Shaft_Enable", kSwitchValue},
    {u8"体积光颜色", "Light_Shaft_Color", kColourValue},
    {u8"体积光深度", "Light_Shaft_Depth", kRealValue},
    {u8"体积光阈值", "Light_Shaft_Threshold", kRealValue},
    {u8"体积光强度", "Light_Shaft_Intensity", kRealValue},
    {u8"是否产生阴影", "Enable_Light_Shadow", kSwitchValue},
    {u8"阴影颜色", "Light_Shadow_Color", kColourValue},
    {u8"是否投射图案", "Enable_proj_texture", kSwitchValue},
    {u8"图案", "Proj_texture", kTextValue},
    {u8"灯光影响类型", "Light_Affect_Param", kTextValue},
    {u8"宽", "Width", kRealValue},
    {u8"高", "Height", kRealValue},
    {u8"形状图案", "Shape_texture", kTextValue},
}};

// The captions of every light, and of each kind, in their order of filling.
constexpr std::array<const char8_t*, 12> kEveryLight{
    u8"灯光是否可用", u8"颜色",       u8"强度",       u8"灯光影响类型", u8"优先级",       u8"是否开启体积光",
    u8"体积光颜色",   u8"体积光深度", u8"体积光阈值", u8"体积光强度",   u8"是否产生阴影", u8"阴影颜色"};
constexpr std::array<const char8_t*, 2> kPointLight{u8"近范围", u8"远范围"};
// Both ranges are repeated here and in the area light's list because each kind's map is walked on
// its own, next to the common one.
constexpr std::array<const char8_t*, 14> kSpotLight{
    u8"近范围",           u8"远范围",   u8"内角",         u8"外角",       u8"光柱是否可见",
    u8"光柱亮度",         u8"光柱内径", u8"光柱近范围",   u8"光柱远范围", u8"光柱外角度",
    u8"后处理光柱模糊度", u8"光柱类型", u8"是否投射图案", u8"图案"};
constexpr std::array<const char8_t*, 5> kAreaLight{u8"近范围", u8"远范围", u8"宽", u8"高", u8"形状图案"};

// Compares whole captions byte for byte, one row after another, which is cheap enough because the
// tables are built once. A caption added to one of the light lists needs a row spelled identically
// in kCaptions, or it resolves to the first row and its "location" key.
const CaptionRow& RowOf(std::u8string_view caption) {
  for (const CaptionRow& row : kCaptions) {
    if (caption == row.caption) return row;
  }
  return kCaptions[0];  // not reached: every caption list names rows of the table
}

// The UTF-8 map of a caption list: each name from the system's code page,
// in which the program holds its own texts.
template <std::size_t N>
void FillUtf8Map(CaptionMap& map, const std::array<const char8_t*, N>& captions) {
  for (const char8_t* caption : captions) {
    const CaptionRow& row = RowOf(caption);
    // Emplace sorts by the caption's bytes, so the order of the list has no effect on the order in
    // which a reader walking the map applies the properties.
    map.emplace(AnsiToUtf8(Utf8ToAnsi(Utf8Text(row.caption)).c_str()), PropertyCaption{row.key, row.kind});
  }
}

// Collects the property keys, not the captions. The key set drops repeats, so several lists can be
// added to one set.
template <std::size_t N>
void AddKeys(PropertyKeySet& keys, const std::array<const char8_t*, N>& captions) {
  for (const char8_t* caption : captions) keys.insert(RowOf(caption).key);
}

// The result points into room and lasts only until room is reused or goes out of scope. Two values
// 1 and 0.5 become "{1.000000,0.500000}".
const char* FormatFloats(const float* values, int count, PropertyValueRoom& room) {
  // What "%f" writes of each; the closing brace and the zero after the end.
  constexpr int kMost = 4;
  char* const end = room.text + sizeof room.text - 2;
  char* at = room.text;
  *at++ = '{';
  // The bound of four matches the size of PropertyValueRoom; raising one means raising the other.
  for (int i = 0; i < count && i < kMost; ++i) {
    if (i > 0) *at++ = ',';
    at = WriteFixedSix(at, end, values[i]);
  }
  *at++ = '}';
  *at = '\0';
  return room.text;
}

}  // namespace

// Keeps entries_ sorted and free of duplicates, which the binary search in find depends on. An
// insertion moves the later entries and may reallocate, so iterators and references taken earlier
// must not be kept across it.
void CaptionMap::emplace(std::string caption, PropertyCaption target) {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), caption,
                                   [](const Entry& entry, const std::string& c) { return entry.first < c; });
  if (at != entries_.end() && at->first == caption) return;
  entries_.emplace(at, std::move(caption), std::move(target));
}

CaptionMap::const_iterator CaptionMap::find(std::string_view caption) const {
  // lower_bound yields the first entry not less than the caption, so if that entry differs, the
  // caption is nowhere in the map.
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), caption,
                                   [](const Entry& entry, std::string_view c) { return entry.first < c; });
  return at != entries_.end() && at->first == caption ? at : entries_.end();
}

const PropertyCaption& CaptionMap::at(std::string_view caption) const {
  const auto found = find(caption);
  if (found == end()) throw std::out_of_range("no such caption");
  return found->second;
}

// The returned pointer is either the caller's own text, room's buffer or a literal, so text and
// room must both outlive its use.
const char* FormatPropertyValue(const char* text, int kind, PropertyValueRoom& room) {
  if (text == nullptr) text = "";
  switch (kind) {
    case kSwitchValue:
    case kIntegerValue:
    case kRealValue:
    case kTextValue: return text;
    case kColourValue: {
      // A component left unread stays 0, alpha included, so a colour given without alpha comes out
      // with alpha 0 rather than 1.
      float colour[4] = {0, 0, 0, 0};
      ScanFloats(text, "%f %f %f %f", colour, 4);
      // "255 128 0 255" gives "{1.000000,0.501961,0.000000,1.000000}". Nothing is clamped: 510
      // becomes 2.
      for (float& component : colour) component = static_cast<float>(component / 255.0);
      return FormatFloats(colour, 4, room);
    }
    case kVectorValue: {
      float vector[3] = {0, 0, 0};
      // The parentheses and commas are part of the format; "(1,2,3)" becomes
      // "{1.000000,2.000000,3.000000}".
      ScanFloats(text, "(%f,%f,%f)", vector, 3);
      return FormatFloats(vector, 3, room);
    }
    // kLocationValue ends here too, so a location's text comes back empty.
    default: return "";
  }
}

namespace {

// Every player's tables are the same: made once in the process, copied into
// each player (their captions pass through the code page conversions, which
// cost far more than the copies).
struct CaptionTables {
  CaptionTables() {
    for (const CaptionRow& row : kCaptions) {
      // This map is keyed by code page text, while the light maps below are keyed by UTF-8. A
      // look-up must use the matching encoding, or captions outside ASCII are not found.
      propertyByCaption.emplace(Utf8ToAnsi(Utf8Text(row.caption)), PropertyCaption{row.key, row.kind});
    }
    AddKeys(pointLightKeys, kEveryLight);
    AddKeys(pointLightKeys, kPointLight);
    FillUtf8Map(lightCaptionsCommon, kEveryLight);
    FillUtf8Map(pointLightCaptions, kPointLight);
    FillUtf8Map(spotLightCaptions, kSpotLight);
    FillUtf8Map(areaLightCaptions, kAreaLight);
    // A direction light has no list of its own here, so its keys are just the common ones.
    AddKeys(directionLightKeys, kEveryLight);
    AddKeys(spotLightKeys, kEveryLight);
    AddKeys(spotLightKeys, kSpotLight);
    AddKeys(areaLightKeys, kAreaLight);
  }
  CaptionMap propertyByCaption, lightCaptionsCommon, pointLightCaptions, spotLightCaptions, areaLightCaptions;
  PropertyKeySet pointLightKeys, directionLightKeys, spotLightKeys, areaLightKeys;
};

}  // namespace

void StageAnimationPlayer::FillCaptionTables() {
  // The local static is built on the first call, and the language makes concurrent first calls
  // wait for it. Later calls only copy.
  static const CaptionTables tables;
  // Assignment replaces whatever the player held, so filling twice leaves the same tables, and
  // changing one player's copy does not reach the shared one.
  propertyByCaption = tables.propertyByCaption;
  lightCaptionsCommon = tables.lightCaptionsCommon;
  pointLightCaptions = tables.pointLightCaptions;
  spotLightCaptions = tables.spotLightCaptions;
  areaLightCaptions = tables.areaLightCaptions;
  pointLightKeys = tables.pointLightKeys;
  directionLightKeys = tables.directionLightKeys;
  spotLightKeys = tables.spotLightKeys;
  areaLightKeys = tables.areaLightKeys;
}

}  // namespace KOV_CLIENT
