#pragma once
// The faces of the property modifiers that read their value from text: a
// constant or a curve, whose text, raw bytes and curve the clip readers and
// writers reach through these operations (IPropertyModifier, which the
// clips drive, is in scene/property_modifier.h).
#include <cstdint>

#include "core/pool/warm_blocks.h"
#include "scene/property_modifier.h"
#include "stage/curve/value_text_cache.h"

namespace KOV_CLIENT {

class ICalculator;

// The last text and raw bytes given to or produced by a modifier.
using PropertyTextData = ValueTextCache;

// A stage's modifiers are made a thousand a load: from the warm blocks.
class IPropertyModifierStreamable : public IPropertyModifier, public WarmHeapObject {
 public:
  // Keeps a copy of the bytes (a constant resets its value instead).
  virtual void SetRawData(const void* data, std::uint32_t length) = 0;
  // A constant's value in its text form, or a curve's "PropertySequence"
  // text; null reads as "".
  virtual void FromString(const char* text) = 0;
  // The bytes kept, their number through length (when given); null and 0
  // without any.
  virtual const void* GetRawData(std::uint32_t* length) = 0;
  // The value's text, owned by the modifier and valid until the next call;
  // null for a curve modifier without a curve.
  virtual const char* ToString() = 0;
};

class IPropertyCurvModifierStreamable : public IPropertyModifierStreamable {
 public:
  // While disabled, Update changes nothing.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() = 0;
  // Null without a curve.
  virtual ICalculator* GetCalculator() = 0;
  // The text of the curve's value at time (the entity is not read, the
  // switch not consulted); owned by the modifier, valid until the next
  // call; null without a curve or a value there.
  virtual const char* ValueTextAt(float time) = 0;
};

}  // namespace KOV_CLIENT
