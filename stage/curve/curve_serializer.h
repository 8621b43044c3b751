#pragma once
// Curve text: the XML form of a keyframe curve, read into a calculator and
// written from the curve data a calculator exports.
//
//   <PropertySequence InterpretationType="BEZIER">
//     <PropertyNode Frame="0.000000" Value="{0.000000,1.000000,2.000000}">
//       <PreNode Frame="..." Value="..."/>    (Bezier curves only)
//       <NextNode Frame="..." Value="..."/>
//     </PropertyNode>
//   </PropertySequence>
//
// Frames are written "%f", values in their text form (value_text.h; text
// values verbatim). A node or handle without "Frame" has frame 0, without
// "Value" the type's zero; a sequence without "InterpretationType" reads as
// 3. Text that is no XML, lacks the "PropertySequence" root or names no
// known type reads as no calculator, silently; so does a text over
// kMaxCurvTextBytes or a curve of more than kMaxCurvNodes nodes
// (curve_data.h).
#include <memory>
#include <string>

#include "stage/curve/calculator.h"
#include "stage/curve/calculator_place.h"

class RuXmlElement;

namespace KOV_CLIENT {

template <class T>
class ICurvSerializer {
 public:
  virtual ~ICurvSerializer() = default;
  // The calculator of the curve text (null counts as no XML), or null.
  virtual std::unique_ptr<CalculatorT<T>> ReadText(const char* text) const = 0;
  // As ReadText, the calculator made through place; this one makes it on
  // the heap.
  virtual CalculatorT<T>* ReadText(const char* text, CalculatorPlace&) const { return ReadText(text).release(); }
  // The curve text of data; data of another value type or shape writes what
  // fits of it.
  virtual std::string WriteText(const CurvData* data) const = 0;
};

// One curve whose node values are T.
template <class T>
class NormalCurvSerializer : public ICurvSerializer<T> {
 public:
  // The room a calculator of this serializer's kinds takes in place.
  static constexpr std::size_t kCalculatorBytes = sizeof(BezierCalculator<T>);

  std::unique_ptr<CalculatorT<T>> ReadText(const char* text) const override;
  CalculatorT<T>* ReadText(const char* text, CalculatorPlace& place) const override;
  std::string WriteText(const CurvData* data) const override;
  // The calculator of a "PropertySequence" element, or null.
  std::unique_ptr<CalculatorT<T>> ReadElement(const RuXmlElement* sequence) const;
  virtual CalculatorT<T>* ReadElement(const RuXmlElement* sequence, CalculatorPlace& place) const;
  // A new free "PropertySequence" element; release it with
  // XmlDocumentFactory::ReleaseElement.
  virtual RuXmlElement* WriteElement(const CurvData* data) const;
  // Stable by frame, ascending.
  virtual void SortNodes(CurvNodes<T>& nodes) const;
  virtual std::unique_ptr<CurvNodes<T>> CreateNodes() const;
  // Appends the node of a "PropertyNode" element to nodes, with its
  // handles for type 2.
  virtual void ReadNode(const RuXmlElement* element, int type, CurvNodes<T>& nodes) const;
  // Point, Line or Bezier calculator over nodes, made through place; null
  // for other types.
  virtual CalculatorT<T>* CreateCalculator(int type, std::unique_ptr<CurvNodes<T>> nodes, CalculatorPlace& place) const;
  // Of the "InterpretationType" attribute (curve_data.h).
  virtual int ReadInterpretationType(const RuXmlElement* sequence) const;
};

// A path of KOVVec3 points (or the first vectors of KOVVec3_2 values)
// whose node frames are the fractions of the path's length from the first
// point, in document order: the first 0, the last 1. A path whose points
// all coincide keeps its document frames (but 0 for the first) and order.
// Written without any "Frame" attribute.
template <class T>
class PercentNormalCurvSerializer : public NormalCurvSerializer<T> {
 public:
  RuXmlElement* WriteElement(const CurvData* data) const override;
  void SortNodes(CurvNodes<T>& nodes) const override;
  // Type 2 makes a PercentBezierCalculator.
  CalculatorT<T>* CreateCalculator(int type, std::unique_ptr<CurvNodes<T>> nodes,
                                   CalculatorPlace& place) const override;
};

#define KOV_CURVE_SERIALIZERS(T)            \
  extern template class ICurvSerializer<T>; \
  extern template class NormalCurvSerializer<T>;
KOV_CURVE_NODE_TYPES(KOV_CURVE_SERIALIZERS)
#undef KOV_CURVE_SERIALIZERS
extern template class ICurvSerializer<KOVMat3>;
extern template class ICurvSerializer<KOVColor>;
#define KOV_PATH_SERIALIZER(T) extern template class PercentNormalCurvSerializer<T>;
KOV_CURVE_PATH_TYPES(KOV_PATH_SERIALIZER)
#undef KOV_PATH_SERIALIZER

}  // namespace KOV_CLIENT
