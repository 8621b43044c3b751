/*
 * Turns each animatable value type into its attribute text and back through pairs of template
 * specialisations. Vectors, colours and matrices go through FormatFloats and ReadBracedFloats,
 * which work on a flat run of floats, so each type only lists its members in order. Enumerations
 * go through constant EnumNames tables, where a name's position is its value. No specialisation
 * reports a failure: a misfit ends in zeros, false or the table's fallback, so a caller can't tell
 * bad text from a text holding that default. Apart from the constant tables nothing is shared
 * between calls.
 */
#include "stage/curve/value_text.h"

#include <strings.h>

#include <array>
#include <cctype>
#include <cfloat>
#include <cstdio>
#include <span>

#include "core/text/str_to_number.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {

namespace {

// The range from tab to carriage return takes in newline, vertical tab and form feed as well.
// Plain comparisons keep the answer independent of the locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// sscanf of "{%f, %f, ...}" with out.size() numbers into out, which starts
// at zero: the brace must open the text, each number may follow white space,
// each comma must follow its number at once and may be followed by white
// space. The first misfit ends the reading.
void ReadBracedFloats(const char* text, std::span<float> out) {
  // Leaves out untouched, so the zeros a caller gets for bad text are the ones it put there
  // itself.
  if (text == nullptr || *text != '{') return;
  const char* p = text + 1;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i > 0) {
      // No blank is skipped before the comma: "{1,2 ,3}" read into three floats stops at the blank
      // after 2 and gives 1, 2, 0. The closing brace is never looked at, so "{1,2,3" reads like
      // "{1,2,3}".
      if (*p != ',') return;
      ++p;
      while (IsBlank(*p)) ++p;
    }
    const char* end = p;
    if (!g_ParseLeadingNumber(p, out[i], &end)) return;
    p = end;
  }
}

std::string FormatFloats(std::span<const float> values, const char* separator) {
  std::string text = "{";
  // Wide enough for every float under "%f": the longest, -FLT_MAX, takes a sign, 39 digits, the
  // point and 6 decimals, 47 characters and the ending 0.
  char number[64];
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += separator;
    std::snprintf(number, sizeof number, "%f", static_cast<double>(values[i]));
    text += number;
  }
  text += '}';
  return text;
}

// An enumeration's names by value, and the value that stands for a value
// outside the table and for an unknown name.
template <class E, std::size_t N>
struct EnumNames {
  // The position in the table is the value, so the names must follow the enumerators from 0
  // without a gap, and fallback must itself be below N, as Name uses it as an index.
  std::array<const char*, N> names;
  E fallback;

  std::string Name(E value) const {
    // A negative value becomes a huge index here, so the one test against N catches both ends.
    const auto index = static_cast<std::size_t>(value);
    return names[index < N ? index : static_cast<std::size_t>(fallback)];
  }
  E Read(const char* text) const {
    if (text == nullptr) return fallback;
    for (std::size_t i = 0; i < N; ++i) {
      // The whole text must match apart from letter case; a name with a blank before or after it
      // is unknown and gives the fallback.
      if (strcasecmp(text, names[i]) == 0) return static_cast<E>(i);
    }
    return fallback;
  }
};

// The last name is an ordinary entry: value 3 is written as "LIGHTAFFECTPARAM_END" and that text
// reads back as 3, without the fallback.
constexpr EnumNames<ZARO::LightAffectParam, 4> kLightAffectNames{
    {"AFFECT_ALL", "AFFECT_SCENE_ONLY", "AFFECT_ACTOR_ONLY", "LIGHTAFFECTPARAM_END"}, ZARO::AFFECT_ALL};
constexpr EnumNames<ZARO::EKOVBEAMTYPE, 4> kBeamTypeNames{
    {"E_KOV_BEAM_VOL", "E_KOV_BEAM_BOARD", "E_KOV_BEAM_POST", "E_KOV_BEAM_EX"}, ZARO::E_KOV_BEAM_POST};
constexpr EnumNames<TargetType, 2> kTargetTypeNames{{"TargetType_ALL_TARGET", "TargetType_SPECIFIED_TARGET"},
                                                    TargetType_ALL_TARGET};
constexpr EnumNames<SmoothType, 3> kSmoothTypeNames{
    {"SmoothType_NONE", "SmoothType_AVERAGE_SMOOTH", "SmoothType_ON_ENTER"}, SmoothType_NONE};

}  // namespace

template <>
std::string ValueToText<bool>(const bool& value) {
  return value ? "true" : "false";
}
template <>
bool TextToValue<bool>(const char* text) {
  // Anything else is false, including "1", "yes" and " true" with a leading blank.
  return text != nullptr && strcasecmp(text, "true") == 0;
}

template <>
std::string ValueToText<int>(const int& value) {
  return std::to_string(value);
}
template <>
int TextToValue<int>(const char* text) {
  return g_LeadingNumberOrZero<int>(text);
}

template <>
std::string ValueToText<float>(const float& value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}
template <>
float TextToValue<float>(const char* text) {
  // atof reads a double; past float's range the value clamps as well.
  const double value = g_LeadingNumberOrZero<double>(text);
  // The clamp comes before the cast, because casting a double beyond float's range is undefined:
  // "1e39" gives FLT_MAX.
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

template <>
std::string ValueToText<std::string>(const std::string& value) {
  return value;
}
template <>
std::string TextToValue<std::string>(const char* text) {
  // Building a std::string from a null pointer is undefined, hence the empty text in its place.
  return text != nullptr ? text : "";
}

template <>
std::string ValueToText<KOVVec3>(const KOVVec3& value) {
  const float floats[] = {value.x, value.y, value.z};
  return FormatFloats(floats, ",");
}
template <>
KOVVec3 TextToValue<KOVVec3>(const char* text) {
  // The zeros matter, as the reader only writes the numbers it reaches: "{1,2}" gives 1, 2, 0.
  float floats[3] = {};
  ReadBracedFloats(text, floats);
  return {floats[0], floats[1], floats[2]};
}

template <>
std::string ValueToText<KOVVec3_2>(const KOVVec3_2& value) {
  return ValueToText(value.first);
}
template <>
KOVVec3_2 TextToValue<KOVVec3_2>(const char* text) {
  return {TextToValue<KOVVec3>(text), KOVVec3{}};
}

template <>
std::string ValueToText<KOVVec4>(const KOVVec4& value) {
  const float floats[] = {value.x, value.y, value.z, value.w};
  return FormatFloats(floats, ",");
}
template <>
KOVVec4 TextToValue<KOVVec4>(const char* text) {
  float floats[4] = {};
  ReadBracedFloats(text, floats);
  return {floats[0], floats[1], floats[2], floats[3]};
}

template <>
std::string ValueToText<KOVColor>(const KOVColor& value) {
  const float floats[] = {value.r, value.g, value.b, value.a};
  return FormatFloats(floats, ",");
}
template <>
KOVColor TextToValue<KOVColor>(const char* text) {
  float floats[4] = {};
  ReadBracedFloats(text, floats);
  return {floats[0], floats[1], floats[2], floats[3]};
}

template <>
std::string ValueToText<KOVMat3>(const KOVMat3& value) {
  // The blank after the comma sets matrices apart from vectors in print only; ReadBracedFloats
  // skips any blanks there, so it takes both forms.
  return FormatFloats(value.m, ", ");
}
template <>
KOVMat3 TextToValue<KOVMat3>(const char* text) {
  KOVMat3 value;
  ReadBracedFloats(text, value.m);
  return value;
}

template <>
std::string ValueToText<KOVMat4>(const KOVMat4& value) {
  return FormatFloats(value.m, ", ");
}
template <>
KOVMat4 TextToValue<KOVMat4>(const char* text) {
  KOVMat4 value;
  ReadBracedFloats(text, value.m);
  return value;
}

template <>
std::string ValueToText<ZARO::LightAffectParam>(const ZARO::LightAffectParam& value) {
  return kLightAffectNames.Name(value);
}
template <>
ZARO::LightAffectParam TextToValue<ZARO::LightAffectParam>(const char* text) {
  return kLightAffectNames.Read(text);
}

template <>
std::string ValueToText<ZARO::EKOVBEAMTYPE>(const ZARO::EKOVBEAMTYPE& value) {
  return kBeamTypeNames.Name(value);
}
template <>
ZARO::EKOVBEAMTYPE TextToValue<ZARO::EKOVBEAMTYPE>(const char* text) {
  return kBeamTypeNames.Read(text);
}

template <>
std::string ValueToText<TargetType>(const TargetType& value) {
  return kTargetTypeNames.Name(value);
}
template <>
TargetType TextToValue<TargetType>(const char* text) {
  return kTargetTypeNames.Read(text);
}

template <>
std::string ValueToText<SmoothType>(const SmoothType& value) {
  return kSmoothTypeNames.Name(value);
}
template <>
SmoothType TextToValue<SmoothType>(const char* text) {
  return kSmoothTypeNames.Read(text);
}

std::string to_lower_copy(const std::string& text) {
  std::string lowered(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

std::string XmlNodeText(const RuXmlNode* node) {
  std::string text;
  if (node != nullptr) XmlElementToText(text, node->ToElement());
  return text;
}

}  // namespace KOV_CLIENT
