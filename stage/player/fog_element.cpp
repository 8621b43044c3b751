/*
 * Reads one fog element into values the caller has already filled, so whatever the element leaves
 * out keeps the caller's setting; only the switch is reset first.
 */
#include "stage/player/fog_element.h"

#include <strings.h>

#include "core/text/scan_text.h"
#include "xml/ru_xml.h"

namespace KOV_CLIENT {

void ReadFogElement(RuXmlElement* fog, KOVColor* colour, float* density, float* start, float* height, float* range,
                    bool* enabled) {
  *enabled = false;
  if (fog == nullptr) return;
  if (const RuXmlElement* on = fog->FirstChildElement("EnableFog")) {
    const char* text = on->GetText();
    *enabled = text != nullptr && strcasecmp(text, "true") == 0;
  }
  // The switch is read before this, so a block without "Param" still reports whether fog is on.
  const RuXmlElement* param = fog->FirstChildElement("Param");
  if (param == nullptr) return;
  const char* colourText = param->Attribute("color");
  const char* densityText = param->Attribute("density");
  const char* startText = param->Attribute("start");
  if (colourText != nullptr && densityText != nullptr && startText != nullptr) {
    // Starts from the caller's colour, so a component the scan does not write keeps its old value:
    // an unread blue stays colour->b.
    float rgb[3] = {colour->r, colour->g, colour->b};
    ScanFloats(colourText, "%f %f %f", rgb, 3);
    ScanFloats(densityText, "%f", density, 1);
    ScanFloats(startText, "%f", start, 1);
    *colour = KOVColor(rgb[0], rgb[1], rgb[2], 1.0f);
  }
  const char* heightText = param->Attribute("height");
  const char* rangeText = param->Attribute("range");
  if (heightText != nullptr && rangeText != nullptr) {
    ScanFloats(heightText, "%f", height, 1);
    ScanFloats(rangeText, "%f", range, 1);
  }
}

}  // namespace KOV_CLIENT
