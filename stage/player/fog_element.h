#pragma once
// The fog blocks of a stage's settings file, "Fog" and "HeightFog": an
// "EnableFog" switch ("true" in any letter case) and a "Param" element with
// "color" ("%f %f %f"), "density", "start", "height" and "range".
#include "engine/kov_types.h"

class RuXmlElement;

namespace KOV_CLIENT {

// enabled is always written; the other values only from the attributes
// present ("color", "density" and "start" together, "height" and "range"
// together), the caller's values standing otherwise. The colour's alpha is
// 1 once read.
void ReadFogElement(RuXmlElement* fog, KOVColor* colour, float* density, float* start, float* height, float* range,
                    bool* enabled);

}  // namespace KOV_CLIENT
