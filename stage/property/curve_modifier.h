#pragma once
// The curve property modifiers: a keyframe curve read from its text,
// evaluated at the clip's frame on every update and handed to the applier.
//
// The Frame kinds are the ones made: their Update and ValueTextAt take the
// clip's running time and evaluate at time / frame length (30.0 until told
// otherwise). The time-related kind drives properties that start something
// and hands its applier a TimeRelatedValueT: the value with the time
// elapsed since its key began, or -1.0 while the key is the one of the
// previous update.
//
// Update allocates nothing for values other than text; a curve is parsed
// only for a text that differs, letter case aside, from the one it holds,
// and its data for writing is made once and kept until the next read. The
// calculator a serializer of S makes lives inside the modifier (S names the
// room, kCalculatorBytes); one of another size goes to the heap.
#include <strings.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "stage/curve/calculator.h"
#include "stage/curve/calculator_place.h"
#include "stage/curve/value_text.h"
#include "stage/property/property_value.h"
#include "stage/property/streamable_modifier.h"

namespace KOV_CLIENT {

// What the curve kinds share: E the entity class, A the applier, S the
// curve serializer of T (curve_serializer.h, composite_serializer.h), T the
// curve's value type.
template <class E, class A, class S, class T>
class PropertyCurvModifierCore : public IPropertyCurvModifierStreamable {
 public:
  // entity (not owned) may be null: the modifier then changes nothing. The
  // applier is made inside the modifier from applierArgs: one block each.
  template <class... ApplierArgs>
  PropertyCurvModifierCore(E* entity, int propertyType, ApplierArgs&&... applierArgs)
      : applier_(std::forward<ApplierArgs>(applierArgs)...), entity_(entity), property_type_(propertyType) {
    applier_.SetEntity(entity_);
  }
  // The calculator reads the nodes the curve data holds: it goes first, the
  // data after it, and the applier, part of the modifier, last.
  ~PropertyCurvModifierCore() override {
    calculator_.reset();
    curve_data_.reset();
  }

  // Curves apply on Update alone.
  void Apply(bool, int) override {}
  int GetPropertyType() override { return property_type_; }
  void SetFrameLength(float frameLength) override { frame_length_ = frameLength; }

  void SetRawData(const void* data, std::uint32_t length) override {
    text_data_.setBytes(data, static_cast<int>(length));
  }
  // A text equal to the one held, letter case aside, keeps the curve. Any
  // other drops it and reads the new one; a text that does not read leaves
  // no curve, and the text held stays the last one that did.
  void FromString(const char* text) override {
    const std::string given = text != nullptr ? text : "";
    if (text_data_.hasText() && strcasecmp(text_data_.text().c_str(), given.c_str()) == 0) return;
    calculator_.reset();
    curve_data_.reset();
    if (calculator_.Read(S(), given.c_str()) == nullptr) return;
    text_data_.setText(given);
  }
  const void* GetRawData(std::uint32_t* length) override {
    if (length != nullptr) *length = static_cast<std::uint32_t>(text_data_.byteLength());
    return text_data_.bytes();
  }
  // The curve written back to text.
  const char* ToString() override {
    if (calculator_.get() == nullptr) return nullptr;
    if (curve_data_ == nullptr) curve_data_ = calculator_.get()->CreateCurvData();
    text_data_.setText(S().WriteText(curve_data_.get()));
    return text_data_.text().c_str();
  }

  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() override { return enabled_; }
  ICalculator* GetCalculator() override { return calculator_.get(); }

  A* GetApplier() { return &applier_; }
  float GetFrameLength() const { return frame_length_; }

 protected:
  const char* ValueTextAtFrame(float frame) {
    if (calculator_.get() == nullptr) return nullptr;
    T value = PropertyDefaultValue<T>();
    if (!calculator_.get()->Calculate(frame, &value, nullptr)) return nullptr;
    value_text_ = ValueToText<T>(value);
    return value_text_.c_str();
  }

  // What an update reads lies first, the curve right after it, in the
  // modifier's own block: an update follows no pointer to its calculator.
  A applier_;
  float frame_length_ = 30.0f;
  bool enabled_ = true;
  CalculatorSlot<T, S::kCalculatorBytes> calculator_;
  std::unique_ptr<CurvDataT<T>> curve_data_;
  PropertyTextData text_data_;
  E* entity_;
  std::string value_text_;
  int property_type_;
};

// A's value type is T. Evaluates at the time taken as the frame; made only
// as the base of the Frame kind.
template <class E, class A, class S, class T>
class PropertyCurvModifierStreamble : public PropertyCurvModifierCore<E, A, S, T> {
 public:
  using PropertyCurvModifierCore<E, A, S, T>::PropertyCurvModifierCore;

  void Update(float time) override { UpdateAtFrame(time); }
  const char* ValueTextAt(float time) override { return this->ValueTextAtFrame(time); }

 protected:
  // The applier's Get gives the start value (only a GetSetApplier reads
  // the entity); a frame where the curve gives nothing leaves the entity.
  void UpdateAtFrame(float frame) {
    CalculatorT<T>* calculator = this->calculator_.get();
    if (calculator == nullptr || !this->enabled_) return;
    T value = PropertyDefaultValue<T>();
    this->applier_.Get(value);
    if (calculator->Calculate(frame, &value, nullptr)) this->applier_.Apply(value);
  }
};

template <class E, class A, class S, class T>
class PropertyCurvModifierStreambleFrame : public PropertyCurvModifierStreamble<E, A, S, T> {
 public:
  using PropertyCurvModifierStreamble<E, A, S, T>::PropertyCurvModifierStreamble;

  void Update(float time) override { this->UpdateAtFrame(time / this->frame_length_); }
  const char* ValueTextAt(float time) override { return this->ValueTextAtFrame(time / this->frame_length_); }
};

// A's value type is TimeRelatedValueT<T>. Its own Update does nothing;
// made only as the base of the Frame kind.
template <class E, class A, class S, class T>
class PropertyCurvModifierStreambleTimeRelated : public PropertyCurvModifierCore<E, A, S, T> {
 public:
  using PropertyCurvModifierCore<E, A, S, T>::PropertyCurvModifierCore;

  void Update(float) override {}
  const char* ValueTextAt(float time) override { return this->ValueTextAtFrame(time); }

  float GetLastKeyFrame() const { return last_key_frame_; }

 protected:
  // The frame of the key that gave the previous update's value; it moves
  // on every update, to 0 when the curve gave none.
  float last_key_frame_ = 0;
};

template <class E, class A, class S, class T>
class PropertyCurvModifierStreambleFrameTimeRelated : public PropertyCurvModifierStreambleTimeRelated<E, A, S, T> {
 public:
  using PropertyCurvModifierStreambleTimeRelated<E, A, S, T>::PropertyCurvModifierStreambleTimeRelated;

  void Update(float time) override {
    const float frame = time / this->frame_length_;
    CalculatorT<T>* calculator = this->calculator_.get();
    if (calculator == nullptr || !this->enabled_) return;
    TimeRelatedValueT<T> value{PropertyDefaultValue<T>(), 0};
    float key = 0;
    const bool found = calculator->Calculate(frame, &value.value, &key);
    if (std::fabs(key - this->last_key_frame_) <= 0.00001f) {
      value.time = -1.0f;
    } else {
      value.time = time - key * this->frame_length_;
      if (value.time < 0) value.time = 0;
    }
    this->last_key_frame_ = key;
    if (found) this->applier_.Apply(value);
  }
  const char* ValueTextAt(float time) override { return this->ValueTextAtFrame(time / this->frame_length_); }
};

}  // namespace KOV_CLIENT
