/*
 * Combines several curves into one value in two ways. The composite evaluates one curve per float
 * side by side on the same frame, while the path kind chains two: the timing curve turns the frame
 * into a fraction, and the path turns that fraction into a point. Both own their components in a
 * vector whose positions are the component numbers. The composite has no key frames of its own
 * until Optimize has run, because only that fills its frame set.
 */
#include "stage/curve/composite_calculator.h"

#include <type_traits>
#include <vector>

#include "stage/curve/curve_solver.h"
#include "stage/curve/value_text.h"

namespace KOV_CLIENT {

namespace {

// The entry at index of a vector of owned pointers, or null.
template <class Entries>
auto EntryAt(const Entries& entries, int index) -> decltype(entries.front().get()) {
  // Component numbers arrive here unchecked, so one out of range, -1 included, becomes null and
  // the methods need only test for that.
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
  return entries[static_cast<std::size_t>(index)].get();
}

}  // namespace

// An entry that fails the cast stays in the list and is freed with it. Numbers are given after the
// dropping: of three entries with the second unsuited, the third becomes component 1 and drives
// the value's second float.
template <class T, class Component>
CompositeCalculator<T, Component>::CompositeCalculator(std::list<std::unique_ptr<ICalculator>> components) {
  for (auto& entry : components) {
    if (auto* component = dynamic_cast<CalculatorT<Component>*>(entry.get())) {
      (void)entry.release();  // held below as its component type
      components_.emplace_back(component);
    }
  }
}

template <class T, class Component>
CalculatorT<Component>* CompositeCalculator<T, Component>::ComponentAt(int index) const {
  return EntryAt(components_, index);
}

template <class T, class Component>
ICalculator* CompositeCalculator<T, Component>::GetComponent(int index) const {
  return ComponentAt(index);
}

template <class T, class Component>
int CompositeCalculator<T, Component>::GetInterpretationType(int component) const {
  if (component == -1) return kCurvBezier;
  const ICalculator* calculator = ComponentAt(component);
  return calculator != nullptr ? calculator->GetInterpretationType(-1) : kCurvUnknown;
}

template <class T, class Component>
int CompositeCalculator<T, Component>::GetFrames(int component, float* frames, int* count) const {
  if (component != -1) {
    const ICalculator* calculator = ComponentAt(component);
    return calculator != nullptr ? calculator->GetFrames(-1, frames, count) : -1;
  }
  if (count == nullptr) return 0;
  // The capacity must be read before *count is overwritten. With three frames gathered and room
  // for two, *count becomes 3, nothing is written and the answer is 0, so the caller can grow its
  // array and ask again.
  const int capacity = frames != nullptr ? *count : 0;
  const int n = static_cast<int>(frames_.size());
  *count = n;
  if (capacity < n) return 0;
  for (float frame : frames_) *frames++ = frame;
  return n;
}

template <class T, class Component>
const char* CompositeCalculator<T, Component>::GetValueText(int component, float frame) {
  if (component != -1) {
    ICalculator* calculator = ComponentAt(component);
    return calculator != nullptr ? calculator->GetValueText(-1, frame) : nullptr;
  }
  T value{};
  if constexpr (std::is_same_v<T, KOVColor>) value.a = 1;
  Calculate(frame, &value, nullptr);
  value_text_ = ValueToText(value);
  return value_text_.c_str();
}

template <class T, class Component>
void CompositeCalculator<T, Component>::Optimize() {
  frames_.clear();
  std::vector<float> frames;
  for (const auto& component : components_) {
    // Simplifying comes first because it can shrink a curve: a Line with equal values at frames 5
    // and 20 keeps one node and so adds frame 0. The set sorts and merges the rest: keys 0, 10 and
    // 0, 5, 10 give 0, 5, 10.
    component->Optimize();
    int count = 0;
    component->GetFrames(-1, nullptr, &count);
    if (count == 1) {
      frames_.insert(0);
    } else if (count > 1) {
      frames.resize(static_cast<std::size_t>(count));
      if (component->GetFrames(-1, frames.data(), &count) == count) frames_.insert(frames.begin(), frames.end());
    }
  }
}

template <class T, class Component>
void CompositeCalculator<T, Component>::SetValueText(int component, float frame, const char* text) {
  if (ICalculator* calculator = ComponentAt(component)) calculator->SetValueText(-1, frame, text);
}

template <class T, class Component>
bool CompositeCalculator<T, Component>::Calculate(float frame, T* value, float* out_frame) {
  int index = 0;
  for (const auto& component : components_) {
    Component x{};
    if (component->Calculate(frame, &x, out_frame)) SetComponent(*value, x, index);
    // Advances even when a component gives nothing, so that later curves still set their own
    // floats.
    ++index;
  }
  return true;
}

// A node-list component hands its nodes to its child on the first call and goes on reading them,
// so the returned data must outlive this calculator.
template <class T, class Component>
std::unique_ptr<CurvDataT<T>> CompositeCalculator<T, Component>::CreateCurvData() {
  auto data = std::make_unique<CurvDataT<T>>(kCurvBezier);
  for (const auto& component : components_) data->Children.push_back(component->CreateCurvData());
  return data;
}

template <class T>
PercentCompositeCalculator<T>::PercentCompositeCalculator(std::list<std::unique_ptr<ICalculator>> components) {
  for (auto& component : components) components_.push_back(std::move(component));
  if (components_.size() == 2) {
    path_ = dynamic_cast<CalculatorT<T>*>(components_.front().get());
    timing_ = dynamic_cast<CalculatorT<float>*>(components_.back().get());
  }
  // The two borrowed pointers are cleared together, so Calculate and CreateCurvData need to test
  // path_ alone. The entries stay in components_ and can still be reached by number.
  if (path_ == nullptr || timing_ == nullptr) {
    path_ = nullptr;
    timing_ = nullptr;
  }
}

template <class T>
ICalculator* PercentCompositeCalculator<T>::GetComponent(int index) const {
  return EntryAt(components_, index);
}

template <class T>
int PercentCompositeCalculator<T>::GetInterpretationType(int component) const {
  if (component == -1) return kCurvBezier;
  const ICalculator* calculator = GetComponent(component);
  return calculator != nullptr ? calculator->GetInterpretationType(-1) : kCurvUnknown;
}

template <class T>
int PercentCompositeCalculator<T>::GetFrames(int component, float* frames, int* count) const {
  const ICalculator* calculator = component != -1 ? GetComponent(component) : nullptr;
  return calculator != nullptr ? calculator->GetFrames(-1, frames, count) : -1;
}

template <class T>
const char* PercentCompositeCalculator<T>::GetValueText(int component, float frame) {
  if (component == -1) {
    T value{};
    if (!Calculate(frame, &value, nullptr)) return nullptr;
    value_text_ = ValueToText(value);
    return value_text_.c_str();
  }
  ICalculator* calculator = GetComponent(component);
  if (calculator == nullptr) return nullptr;
  // The last component is keyed by frames and takes frame directly; the path is keyed by
  // fractions, so the timing curve has to run first. If timing gives 0.3 at frame 30, the text is
  // the path's at 0.3.
  if (calculator == components_.back().get()) return calculator->GetValueText(-1, frame);
  float fraction = 0;
  if (timing_ == nullptr || !timing_->Calculate(frame, &fraction, nullptr)) return nullptr;
  return calculator->GetValueText(-1, fraction);
}

template <class T>
void PercentCompositeCalculator<T>::SetValueText(int component, float frame, const char* text) {
  if (ICalculator* calculator = GetComponent(component)) calculator->SetValueText(-1, frame, text);
}

template <class T>
bool PercentCompositeCalculator<T>::Calculate(float frame, T* value, float* out_frame) {
  if (path_ == nullptr) return false;
  float fraction = 0;
  // Only the timing curve gets out_frame, since the path would report a fraction where the caller
  // expects a frame.
  if (!timing_->Calculate(frame, &fraction, out_frame)) return false;
  if (!path_->Calculate(fraction, value, nullptr)) return false;
  if constexpr (std::is_same_v<T, KOVVec3_2>) {
    // The direction of travel, from the point a little way back (or, at
    // the very start, a little way ahead).
    const auto point_at = [this](float at, T* point) {
      float at_fraction = 0;
      return timing_->Calculate(at, &at_fraction, nullptr) && path_->Calculate(at_fraction, point, nullptr);
    };
    const auto minus = [](const KOVVec3& a, const KOVVec3& b) { return KOVVec3{a.x - b.x, a.y - b.y, a.z - b.z}; };
    T other{};
    // The difference covers 0.01 frames, so its length grows with speed. With a Line timing from 0
    // at frame 0 to 1 at frame 100 and a Line path from x 0 to 50, frame 30 gives x 15, frame
    // 29.99 gives 14.995, and second.x is about 0.005.
    if (frame - 0.01f > 0) {
      if (!point_at(frame - 0.01f, &other)) return false;
      value->second = minus(value->first, other.first);
    } else if (frame < 0.0001) {
      if (!point_at(0.01f, &other)) return false;
      value->second = minus(other.first, value->first);
    }
  }
  return true;
}

template <class T>
std::unique_ptr<CurvDataT<T>> PercentCompositeCalculator<T>::CreateCurvData() {
  auto data = std::make_unique<CurvDataT<T>>(kCurvBezier);
  if (path_ != nullptr) {
    data->Children.push_back(path_->CreateCurvData());
    data->Children.push_back(timing_->CreateCurvData());
  }
  return data;
}

// The template bodies live in this source file, so a type must be in these lists for other sources
// to link against it.
#define KOV_COMPOSITE_CALCULATOR(T) template class CompositeCalculator<T, float>;
KOV_CURVE_COMPOSITE_TYPES(KOV_COMPOSITE_CALCULATOR)
#undef KOV_COMPOSITE_CALCULATOR
#define KOV_PERCENT_COMPOSITE_CALCULATOR(T) template class PercentCompositeCalculator<T>;
KOV_CURVE_PATH_TYPES(KOV_PERCENT_COMPOSITE_CALCULATOR)
#undef KOV_PERCENT_COMPOSITE_CALCULATOR

}  // namespace KOV_CLIENT
