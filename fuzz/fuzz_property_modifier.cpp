// Random texts given to property modifiers of every value type, as
// constant values and as curve texts (plain, composite, path and
// time-related), over stand-in entities; then updates at times taken from
// the input, the texts written back, values at those times, raw bytes and
// the texts read again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "scene/actor.h"
#include "scene/system_entity.h"
#include "stage/curve/composite_serializer.h"
#include "stage/curve/curve_serializer.h"
#include "stage/property/applier.h"
#include "stage/property/constant_modifier.h"
#include "stage/property/curve_modifier.h"
#include "stage/property/help_functions.h"

namespace {

using namespace KOV_CLIENT;

void Check(bool ok) {
  if (!ok) std::abort();
}

// An entity that keeps the last value it was given.
template <class T>
struct Sink {
  // The setter comes in two forms because FuncApplier is used with a by-value member and
  // FuncApplierConst with one taking a const reference.
  void Set(T value) { last = value; }
  void SetRef(const T& value) { last = value; }
  T Get() const { return last; }
  // Value-initialised, so a getter that runs before any value was applied reads a defined value.
  T last{};
};

// Holds views only: the fuzzer's buffer and the string local to the entry point must outlive it.
// The text ends at the first 0 byte, while the bytes run for the full size.
struct Input {
  float times[4];
  const std::uint8_t* bytes;
  std::size_t size;
  const char* text;
};

// Takes one modifier through text, updates, raw bytes and text again, so that each way of loading
// also runs over the state another has left.
void Drive(IPropertyModifierStreamable& modifier, const Input& in) {
  modifier.SetFrameLength(30);
  modifier.FromString(in.text);
  modifier.Apply(true, 0);
  for (float time : in.times) modifier.Update(time);
  const char* written = modifier.ToString();
  // Copied now because the text is read back only after the modifier has been given raw bytes; a
  // null result becomes the empty text.
  const std::string copy = written != nullptr ? written : "";
  // The cast is null for modifiers without the curve interface, which then skip the calculator
  // checks and get the looser raw-data rule below.
  auto* curve = dynamic_cast<IPropertyCurvModifierStreamable*>(&modifier);
  if (curve != nullptr) {
    // A curve modifier writes a text exactly when it has a calculator, whether or not the input
    // text was accepted.
    Check((written != nullptr) == (curve->GetCalculator() != nullptr));
    for (float time : in.times) {
      if (curve->ValueTextAt(time) != nullptr) Check(curve->GetCalculator() != nullptr);
    }
    // One update runs while disabled; enabling it again matters, as the later steps would
    // otherwise run on a disabled modifier.
    curve->SetEnabled(false);
    modifier.Update(in.times[0]);
    curve->SetEnabled(true);
  }
  modifier.SetRawData(in.bytes, static_cast<std::uint32_t>(in.size));
  std::uint32_t length = 0;
  const void* raw = modifier.GetRawData(&length);
  // A null pointer and a zero length must come together. The one exception is a curve modifier
  // given no bytes, which happens when the input is just the four time bytes.
  Check((raw == nullptr) == (length == 0) || (curve != nullptr && in.size == 0));
  modifier.FromString(copy.c_str());
  modifier.SetRawData(in.bytes, static_cast<std::uint32_t>(in.size));
  modifier.FromString(in.text);
  modifier.Update(in.times[3]);
  modifier.ToString();
  modifier.Apply(true, 0);
}

template <class T>
void Constant(const Input& in) {
  // Declared before the modifier, which holds its address, so it is destroyed after it. The
  // helpers below keep the same order.
  Sink<T> sink;
  PropertyModifierUsingTemplate<Sink<T>, FuncApplier<Sink<T>, void, T>, T> modifier(&sink, 1, &Sink<T>::Set);
  Drive(modifier, in);
}

template <class T, class S = NormalCurvSerializer<T>>
void Curve(const Input& in) {
  using A = FuncApplierConst<Sink<T>, void, T>;
  Sink<T> sink;
  PropertyCurvModifierStreambleFrame<Sink<T>, A, S, T> modifier(&sink, 2, &Sink<T>::SetRef);
  Drive(modifier, in);
}

// A composite over the entity's own value, as the colour and position
// rows make it.
template <class T>
void Composite(const Input& in) {
  using A = GetSetApplier<Sink<T>, T>;
  Sink<T> sink;
  PropertyCurvModifierStreambleFrame<Sink<T>, A, CompositeCurvSerializer<T, float>, T> modifier(
      &sink, 3, std::make_unique<FuncGetterConst<Sink<T>, T>>(&Sink<T>::Get),
      std::make_unique<FuncApplierConst<Sink<T>, void, T>>(&Sink<T>::SetRef));
  Drive(modifier, in);
}

template <class T>
void TimeRelated(const Input& in) {
  using V = TimeRelatedValueT<T>;
  using A = FuncApplier<Sink<V>, void, V>;
  Sink<V> sink;
  PropertyCurvModifierStreambleFrameTimeRelated<Sink<V>, A, NormalCurvSerializer<T>, T> modifier(&sink, 4,
                                                                                                 &Sink<V>::Set);
  Drive(modifier, in);
  // Accepts a time of zero or more, exactly -1, or NaN, the only value that differs from itself.
  // An update time can be as low as -1920, so such a time reaching the sink unchanged would abort.
  Check(sink.last.time >= 0 || sink.last.time == -1.0f || sink.last.time != sink.last.time);
}

void OverEntities(const Input& in) {
  // The placement, path and constant modifiers share this one actor, so each later one starts from
  // what the earlier ones set.
  Actor actor(nullptr, "dancer");
  using Place = HelpFuncApplierConst<Actor, void, KOVMat3>;
  PropertyCurvModifierStreambleFrame<Actor, Place, CompositeCurvSerializer<KOVMat3, float>, KOVMat3> placement(
      &actor, 5, &SetActorLocationFromMat3);
  Drive(placement, in);
  using Path = HelpFuncApplierConst<Actor, void, KOVVec3_2>;
  PropertyCurvModifierStreambleFrame<Actor, Path, PercentCompositeCurvSerializer<KOVVec3_2, float>, KOVVec3_2> path(
      &actor, 6, &SetActorPathPosition);
  Drive(path, in);
  PropertyModifierUsingTemplate<Actor, Place, KOVMat3> constant(&actor, 5, &SetActorLocationFromMat3);
  Drive(constant, in);

  // Reads and writes the ambient colour through a real entity's getter and setter, where Composite
  // uses a Sink.
  CSystemEntity system(nullptr, nullptr, "system");
  using Ambient = GetSetApplier<CSystemEntity, KOVColor>;
  PropertyCurvModifierStreambleFrame<CSystemEntity, Ambient, CompositeCurvSerializer<KOVColor, float>, KOVColor>
      ambient(&system, 70, std::make_unique<FuncGetterConst<CSystemEntity, KOVColor>>(&CSystemEntity::GetAmbientColor),
              std::make_unique<FuncApplierConst<CSystemEntity, void, KOVColor>>(&CSystemEntity::SetAmbientColor));
  Drive(ambient, in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Four bytes of times (frames -64 to 191, at 30 a frame), then the text.
  if (size < 4) return 0;
  Input in{};
  // The last term moves the four times to different points of a frame: 0, 7.5, 15 and 22.5. A byte
  // of 65 at index 2 gives 30 + 15 = 45, one and a half frames. The times are not sorted, so
  // updates may run backwards.
  for (int i = 0; i < 4; ++i) in.times[i] = (static_cast<float>(data[i]) - 64) * 30 + static_cast<float>(i) * 7.5f;
  // The copy adds the terminator that the fuzzer's buffer lacks. The raw bytes still point into
  // that buffer, with their exact size.
  const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);
  in.bytes = data + 4;
  in.size = size - 4;
  in.text = text.c_str();

// The type list applies a macro to each of its types, so every listed type gets the same input
// once as a constant and once as a curve, each with a fresh sink and modifier.
#define KOV_CONSTANT(T) Constant<T>(in);
#define KOV_CURVE(T) Curve<T>(in);
  KOV_CURVE_NODE_TYPES(KOV_CONSTANT)
  KOV_CURVE_NODE_TYPES(KOV_CURVE)
#undef KOV_CURVE
#undef KOV_CONSTANT
  Constant<KOVColor>(in);
  Constant<KOVMat3>(in);
  Constant<TargetType>(in);
  Constant<SmoothType>(in);
  Composite<KOVVec3>(in);
  Composite<KOVVec4>(in);
  Composite<KOVColor>(in);
  Curve<KOVVec3, PercentCompositeCurvSerializer<KOVVec3, float>>(in);
  TimeRelated<bool>(in);
  TimeRelated<std::string>(in);
  OverEntities(in);
  return 0;
}
