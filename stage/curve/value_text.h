#pragma once
// The one text form of every animatable property value: what stands in the
// "Value" and "default" attributes of stage files and curve nodes, and what
// a property modifier reports as its value.
//
// Numbers are written with "%f" (six decimals). Vectors and colours are
// written "{%f,%f,%f}" without blanks; matrices put a blank after each comma.
// Reading follows sscanf: a blank of the pattern "{%f, %f, %f}" matches any
// run of white space, none included; reading stops at the first character
// that misfits, and every number after it is 0 (a text not starting with the
// brace gives all zeros). Numbers are read as atoi and atof read them but
// clamp past their range, and "0x", "inf" and "nan" are no numbers.
#include <string>

#include "engine/kov_types.h"
#include "scene/camera_types.h"
#include "stage/curve/kov_vec3_2.h"

class RuXmlNode;

namespace KOV_CLIENT {

template <class T>
std::string ValueToText(const T& value);
// text may be null (read as empty).
template <class T>
T TextToValue(const char* text);

// bool: "true" or "false"; only "true" in any letter case reads as true.
// int: decimal; read as atoi reads it. float: "%f"; read as atof, narrowed.
// std::string: the text itself.
// KOVVec3_2: written and read as its first vector; the second reads as 0.
// Enumerations by name, read in any letter case. A value outside the table
// is written, and an unknown name read, as the type's default: AFFECT_ALL,
// E_KOV_BEAM_POST (not the first name), TargetType_ALL_TARGET,
// SmoothType_NONE.
#define KOV_VALUE_TEXT_FORM(T)                \
  template <>                                 \
  std::string ValueToText<T>(const T& value); \
  template <>                                 \
  T TextToValue<T>(const char* text);
KOV_VALUE_TEXT_FORM(bool)
KOV_VALUE_TEXT_FORM(int)
KOV_VALUE_TEXT_FORM(float)
KOV_VALUE_TEXT_FORM(std::string)
KOV_VALUE_TEXT_FORM(KOVVec3)
KOV_VALUE_TEXT_FORM(KOVVec3_2)
KOV_VALUE_TEXT_FORM(KOVVec4)
KOV_VALUE_TEXT_FORM(KOVColor)
KOV_VALUE_TEXT_FORM(KOVMat3)
KOV_VALUE_TEXT_FORM(KOVMat4)
KOV_VALUE_TEXT_FORM(ZARO::LightAffectParam)
KOV_VALUE_TEXT_FORM(ZARO::EKOVBEAMTYPE)
KOV_VALUE_TEXT_FORM(TargetType)
KOV_VALUE_TEXT_FORM(SmoothType)
#undef KOV_VALUE_TEXT_FORM

// A copy with every byte passed through C tolower: the key of property names.
std::string to_lower_copy(const std::string& text);

// The node printed as XML text with its attributes and children, for either
// document form; "" for null and for a node that is no element.
std::string XmlNodeText(const RuXmlNode* node);

}  // namespace KOV_CLIENT
