#pragma once
// The nested curve text of the composite calculators:
//
//   <PropertySequence InterpretationType="BEZIER">   (written so, not read)
//     <PropertySequence .../>   one plain float curve per component
//   </PropertySequence>
//
// and of the path composites: the outer sequence holds the path (the path
// form, curve_serializer.h), then the float timing curve that maps frames
// to path fractions.
#include <algorithm>
#include <list>
#include <memory>
#include <string>

#include "stage/curve/composite_calculator.h"
#include "stage/curve/curve_serializer.h"

namespace KOV_CLIENT {

template <class T, class Component = float>
class CompositeCurvSerializer : public ICurvSerializer<T> {
 public:
  // The room a calculator of this serializer's kind takes in place (its
  // components stay on the heap).
  static constexpr std::size_t kCalculatorBytes = sizeof(CompositeCalculator<T, Component>);

  // Every inner curve, in order; one that reads as none is skipped, so the
  // later ones move up a component. No root gives null; an outer sequence of
  // more than kMaxCompositeCurves inner ones too.
  std::unique_ptr<CalculatorT<T>> ReadText(const char* text) const override;
  CalculatorT<T>* ReadText(const char* text, CalculatorPlace& place) const override;
  std::string WriteText(const CurvData* data) const override;
  // A new free element (the caller releases it): each child of data written
  // as a plain curve.
  virtual RuXmlElement* WriteElement(const CurvData* data) const;
  // Made through place.
  virtual CalculatorT<T>* CreateCalculator(std::list<std::unique_ptr<ICalculator>> components,
                                           CalculatorPlace& place) const;
};

template <class T, class Component = float>
class PercentCompositeCurvSerializer : public CompositeCurvSerializer<T, Component> {
 public:
  static constexpr std::size_t kCalculatorBytes =
      std::max(sizeof(PercentCompositeCalculator<T>), CompositeCurvSerializer<T, Component>::kCalculatorBytes);

  // Null unless both the path and the timing curve read.
  std::unique_ptr<CalculatorT<T>> ReadText(const char* text) const override;
  CalculatorT<T>* ReadText(const char* text, CalculatorPlace& place) const override;
  // The path and the timing curve; further children are not written.
  RuXmlElement* WriteElement(const CurvData* data) const override;
  CalculatorT<T>* CreateCalculator(std::list<std::unique_ptr<ICalculator>> components,
                                   CalculatorPlace& place) const override;
};

#define KOV_COMPOSITE_SERIALIZER(T) extern template class CompositeCurvSerializer<T, float>;
KOV_CURVE_COMPOSITE_TYPES(KOV_COMPOSITE_SERIALIZER)
#undef KOV_COMPOSITE_SERIALIZER
#define KOV_PERCENT_COMPOSITE_SERIALIZER(T) extern template class PercentCompositeCurvSerializer<T, float>;
KOV_CURVE_PATH_TYPES(KOV_PERCENT_COMPOSITE_SERIALIZER)
#undef KOV_PERCENT_COMPOSITE_SERIALIZER

}  // namespace KOV_CLIENT
