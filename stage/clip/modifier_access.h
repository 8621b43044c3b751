#pragma once
// The writer's two reads of a clip's modifier, shared by its files.
#include "stage/property/streamable_modifier.h"

namespace KOV_CLIENT::clip_detail {

// The curve of a curve modifier; null for a constant or a curve read without text.
inline ICalculator* CalculatorOf(IPropertyModifier* modifier) {
  auto* curve = dynamic_cast<IPropertyCurvModifierStreamable*>(modifier);
  return curve != nullptr ? curve->GetCalculator() : nullptr;
}

// The modifier's text; "" where it has none.
inline const char* TextOf(IPropertyModifier* modifier) {
  auto* streamable = dynamic_cast<IPropertyModifierStreamable*>(modifier);
  const char* text = streamable != nullptr ? streamable->ToString() : nullptr;
  return text != nullptr ? text : "";
}

}  // namespace KOV_CLIENT::clip_detail
