// Random curve texts read by every serializer kind and value type, then
// every operation of the calculator made of them: values at a spread of
// frames, forward and back, frames, value texts, a node's value set from
// text, Optimize, the curve data exported twice, written and read again.
// The same text through TextToValue of every value type. For texts, the
// stage clips' bounds hold, the value texts are the values, and what is
// written reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "stage/curve/composite_serializer.h"
#include "stage/curve/curve_serializer.h"
#include "stage/curve/value_text.h"

namespace {

using namespace KOV_CLIENT;

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr float kFrames[] = {-1, 0, 0.004f, 0.005f, 0.01f, 0.5f, 1, 2.5f, 5, 10, 49.99f, 50, 100, 1e6f, 3};

template <class T>
void Exercise(const ICurvSerializer<T>& serializer, const char* text, int component, const char* value_text) {
  std::unique_ptr<CalculatorT<T>> calculator = serializer.ReadText(text);
  if (calculator == nullptr) return;
  for (float frame : kFrames) {
    T value{};
    float at = 0;
    const bool found = calculator->Calculate(frame, &value, &at);
    Check((calculator->GetValueText(-1, frame) != nullptr) == found);
    calculator->GetValueText(component, frame);
  }
  for (int c : {-1, component}) {
    int count = 0;
    const int none = calculator->GetFrames(c, nullptr, &count);
    if (none == -1 || count <= 0) continue;
    std::unique_ptr<float[]> frames(new float[static_cast<std::size_t>(count)]);
    int capacity = count;
    Check(calculator->GetFrames(c, frames.get(), &capacity) == count);
    T value{};
    for (int i = 0; i < count; ++i) calculator->Calculate(frames[i], &value, nullptr);
    calculator->SetValueText(c, frames[0], value_text);
  }
  calculator->Optimize();
  calculator->GetInterpretationType(component);
  std::unique_ptr<CurvDataT<T>> data = calculator->CreateCurvData();
  std::unique_ptr<CurvDataT<T>> copy = calculator->CreateCurvData();
  const std::string written = serializer.WriteText(data.get());
  Check(serializer.WriteText(copy.get()) == written);
  calculator.reset();
  copy.reset();
  if (written.size() > kMaxCurvTextBytes) return;
  std::unique_ptr<CalculatorT<T>> again = serializer.ReadText(written.c_str());
  Check(again != nullptr);
  T value{};
  again->Calculate(1, &value, nullptr);
}

void ExerciseTextCurve(const char* text) {
  const NormalCurvSerializer<std::string> serializer;
  std::unique_ptr<CalculatorT<std::string>> calculator = serializer.ReadText(text);
  if (std::strlen(text) > kMaxCurvTextBytes) Check(calculator == nullptr);
  if (calculator == nullptr) return;
  int count = 0;
  calculator->GetFrames(-1, nullptr, &count);
  Check(count >= 0 && static_cast<std::size_t>(count) <= kMaxCurvNodes);
  for (float frame : kFrames) {
    std::string value;
    const bool found = calculator->Calculate(frame, &value, nullptr);
    const char* text_at = calculator->GetValueText(-1, frame);
    Check(found == (text_at != nullptr));
    if (found) Check(value == text_at);
  }
  calculator->Optimize();
  std::unique_ptr<CurvDataT<std::string>> data = calculator->CreateCurvData();
  const std::string written = serializer.WriteText(data.get());
  calculator.reset();
  if (written.size() > kMaxCurvTextBytes) return;
  std::unique_ptr<CalculatorT<std::string>> again = serializer.ReadText(written.c_str());
  Check(again != nullptr);
  Check(serializer.WriteText(again->CreateCurvData().get()) == written);
}

template <class T>
void ReadValue(const char* text) {
  const T value = TextToValue<T>(text);
  TextToValue<T>(ValueToText(value).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the component argument and the text a node's value
  // is set from; the rest is the curve text.
  const int component = data[0] % 5 - 1;
  static const char* const kValueTexts[] = {"", "true", "-3", "1e39", "{1, 2, 3, 4}", "E_KOV_BEAM_EX", "x", "{1,2"};
  const char* value_text = kValueTexts[data[0] / 5 % 8];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* curve = text.c_str();

#define KOV_EXERCISE(Serializer, T) Exercise(Serializer<T>(), curve, component, value_text);
#define KOV_NORMAL(T) KOV_EXERCISE(NormalCurvSerializer, T)
#define KOV_PATH(T) KOV_EXERCISE(PercentNormalCurvSerializer, T)
#define KOV_COMPOSITE(T) KOV_EXERCISE(CompositeCurvSerializer, T)
#define KOV_PERCENT_COMPOSITE(T) KOV_EXERCISE(PercentCompositeCurvSerializer, T)
  KOV_CURVE_NODE_TYPES(KOV_NORMAL)
  KOV_CURVE_PATH_TYPES(KOV_PATH)
  KOV_CURVE_COMPOSITE_TYPES(KOV_COMPOSITE)
  KOV_CURVE_PATH_TYPES(KOV_PERCENT_COMPOSITE)
#undef KOV_PERCENT_COMPOSITE
#undef KOV_COMPOSITE
#undef KOV_PATH
#undef KOV_NORMAL
#undef KOV_EXERCISE

  ExerciseTextCurve(curve);
  ReadValue<bool>(curve);
  ReadValue<int>(curve);
  ReadValue<float>(curve);
  ReadValue<std::string>(curve);
  ReadValue<KOVVec3>(curve);
  ReadValue<KOVVec3_2>(curve);
  ReadValue<KOVVec4>(curve);
  ReadValue<KOVColor>(curve);
  ReadValue<KOVMat3>(curve);
  ReadValue<KOVMat4>(curve);
  ReadValue<ZARO::LightAffectParam>(curve);
  ReadValue<ZARO::EKOVBEAMTYPE>(curve);
  ReadValue<TargetType>(curve);
  ReadValue<SmoothType>(curve);
  return 0;
}
