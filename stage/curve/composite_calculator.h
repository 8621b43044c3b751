#pragma once
// Calculators that put several curves together behind one value.
//
// A component argument of -1 is the whole value; another number names a
// component curve (counted from 0), to which most operations pass the call
// on with -1. A number without a component gives -1 from GetFrames, 3 from
// GetInterpretationType, null from GetValueText and no change from
// SetValueText.
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stage/curve/calculator.h"

namespace KOV_CLIENT {

// One float curve per component of a vector, colour or matrix (component i
// is the value's i-th float in memory order).
template <class T, class Component = float>
class CompositeCalculator : public CalculatorT<T> {
 public:
  // Entries that are no CalculatorT<Component> are dropped.
  explicit CompositeCalculator(std::list<std::unique_ptr<ICalculator>> components);

  // -1: 2.
  int GetInterpretationType(int component) const override;
  // -1: the frames gathered by the last Optimize (none before the first).
  int GetFrames(int component, float* frames, int* count) const override;
  // -1: the value computed over zero (a colour over 0, 0, 0, 1, so that
  // one of three channel curves keeps alpha at 1).
  const char* GetValueText(int component, float frame) override;
  // Optimizes every component and gathers their frames anew: a component of
  // a single node adds frame 0, not its own.
  void Optimize() override;
  void SetValueText(int component, float frame, const char* text) override;
  // Each component that gives a value sets its float; the others leave
  // theirs. Always true. Every component is handed out_frame, so the last
  // that succeeds writes it.
  bool Calculate(float frame, T* value, float* out_frame) override;
  // Type 2, no nodes, one child per component in order.
  std::unique_ptr<CurvDataT<T>> CreateCurvData() override;
  // Null for a negative or missing index.
  ICalculator* GetComponent(int index) const;

 private:
  CalculatorT<Component>* ComponentAt(int index) const;

  std::vector<std::unique_ptr<CalculatorT<Component>>> components_;
  std::string value_text_;
  std::set<float> frames_;
};

// A point moving along a path: a timing curve maps frames to fractions of
// the path's length, the path (a Point, Line or PercentBezier calculator
// over fractions) maps fractions to points. For KOVVec3_2 the second vector
// becomes the direction of travel, unnormalised: the point less the point
// 0.01 frames before, or, at frames below 0.0001, the point 0.01 frames
// later less the point; at frames from 0.0001 to 0.01 it stays as the path
// gives it.
template <class T>
class PercentCompositeCalculator : public CalculatorT<T> {
 public:
  // The path, then the timing curve; any other list makes a calculator that
  // gives no value.
  explicit PercentCompositeCalculator(std::list<std::unique_ptr<ICalculator>> components);

  int GetInterpretationType(int component) const override;
  // -1: -1, nothing written; component 0 gives the path's fractions, 1 the
  // timing curve's frames.
  int GetFrames(int component, float* frames, int* count) const override;
  // Component 0: the path at the fraction the timing curve gives for frame.
  const char* GetValueText(int component, float frame) override;
  // Nothing to simplify.
  void Optimize() override {}
  // The frame goes on unchanged (for the path, a fraction).
  void SetValueText(int component, float frame, const char* text) override;
  // False when the timing curve or the path gives no value.
  bool Calculate(float frame, T* value, float* out_frame) override;
  // Type 2, no nodes, the path's data and then the timing curve's.
  std::unique_ptr<CurvDataT<T>> CreateCurvData() override;
  ICalculator* GetComponent(int index) const;

 private:
  std::vector<std::unique_ptr<ICalculator>> components_;
  CalculatorT<T>* path_ = nullptr;
  CalculatorT<float>* timing_ = nullptr;
  std::string value_text_;
};

#define KOV_COMPOSITE_CALCULATOR(T) extern template class CompositeCalculator<T, float>;
KOV_CURVE_COMPOSITE_TYPES(KOV_COMPOSITE_CALCULATOR)
#undef KOV_COMPOSITE_CALCULATOR
#define KOV_PERCENT_COMPOSITE_CALCULATOR(T) extern template class PercentCompositeCalculator<T>;
KOV_CURVE_PATH_TYPES(KOV_PERCENT_COMPOSITE_CALCULATOR)
#undef KOV_PERCENT_COMPOSITE_CALCULATOR

}  // namespace KOV_CLIENT
