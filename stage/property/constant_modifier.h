#pragma once
// The constant property modifier: one value read from text, written into
// its entity when the clip starts playing.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "stage/curve/value_text.h"
#include "stage/property/property_value.h"
#include "stage/property/streamable_modifier.h"

namespace KOV_CLIENT {

// E the entity class, A its applier (an Applier<E, T>), T the value type,
// one of those with a text form (value_text.h).
template <class E, class A, class T>
class PropertyModifierUsingTemplate : public IPropertyModifierStreamable {
 public:
  // entity (not owned) may be null: the modifier then changes nothing. The
  // applier is made inside the modifier from applierArgs: one block each.
  template <class... ApplierArgs>
  PropertyModifierUsingTemplate(E* entity, int propertyType, ApplierArgs&&... applierArgs)
      : applier_(std::forward<ApplierArgs>(applierArgs)...), property_type_(propertyType) {
    applier_.SetEntity(entity);
  }

  // The value into the entity when play is set; frame is not used.
  void Apply(bool play, int) override {
    if (play) applier_.Apply(value_);
  }
  void Update(float) override {}
  int GetPropertyType() override { return property_type_; }
  // Kept only.
  void SetFrameLength(float frameLength) override { frame_length_ = frameLength; }

  // The bytes are not kept: the value goes back to its default.
  void SetRawData(const void*, std::uint32_t) override { value_ = PropertyDefaultValue<T>(); }
  // Converts on every call; the value waits for Apply.
  void FromString(const char* text) override { value_ = TextToValue<T>(text); }
  // Null and 0: a constant keeps no bytes.
  const void* GetRawData(std::uint32_t* length) override {
    if (length != nullptr) *length = 0;
    return nullptr;
  }
  const char* ToString() override {
    if (text_ == nullptr) text_ = std::make_unique<std::string>();
    *text_ = ValueToText<T>(value_);
    return text_->c_str();
  }

  A* GetApplier() { return &applier_; }
  const T& GetValue() const { return value_; }
  float GetFrameLength() const { return frame_length_; }

 private:
  // A stage load makes thousands and writes few back: the text is made
  // only when asked for, and the modifier is what a load writes alone.
  A applier_;
  T value_ = PropertyDefaultValue<T>();
  std::unique_ptr<std::string> text_;
  int property_type_;
  float frame_length_ = 30.0f;
};

}  // namespace KOV_CLIENT
