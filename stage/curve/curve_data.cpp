/*
 * Maps interpretation types to upper-case names and back; reading ignores letter case, so each of
 * the four names reads back as its own type.
 */
#include "stage/curve/curve_data.h"

#include <strings.h>

namespace KOV_CLIENT {

std::string InterpretationTypeName(int type) {
  switch (type) {
    case kCurvPoint: return "POINT";
    case kCurvLine: return "LINE";
    case kCurvBezier: return "BEZIER";
    case kCurvUnknown: return "UNKNOWN";
    default: return "";
  }
}

int ReadInterpretationType(const char* text) {
  // Checked first because strcasecmp needs a real string.
  if (text == nullptr) return kCurvUnknown;
  if (strcasecmp(text, "Bezier") == 0) return kCurvBezier;
  if (strcasecmp(text, "Point") == 0) return kCurvPoint;
  if (strcasecmp(text, "Line") == 0) return kCurvLine;
  return kCurvUnknown;
}

}  // namespace KOV_CLIENT
