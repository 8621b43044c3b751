/*
 * Turns nested curve text into composite calculators, and curve data back into such text. Reading
 * builds a calculator for each inner sequence it uses and passes the list to CreateCalculator,
 * which makes the finished object through the CalculatorPlace. Writing links elements made from
 * the data's children under one outer element. The path serializer shares WriteText, which reaches
 * its own element writing through the virtual WriteElement.
 */
#include "stage/curve/composite_serializer.h"

#include "stage/curve/curve_xml.h"

namespace KOV_CLIENT {

namespace {

// Appends inner to outer, or releases it.
void LinkInner(RuXmlElement* outer, RuXmlElement* inner) {
  // An element that is not linked into a tree has no other owner, so a refused one is released
  // here. The caller must not use inner afterwards.
  if (outer->AppendChild(inner) == nullptr) XmlDocumentFactory::ReleaseElement(inner);
}

RuXmlElement* OuterSequence(const CurvData* data) {
  RuXmlElement* outer = XmlDocumentFactory::CreateElement("PropertySequence");
  outer->SetAttribute("InterpretationType",
                      InterpretationTypeName(data != nullptr ? data->Type : kCurvUnknown).c_str());
  return outer;
}

}  // namespace

// A place without room makes the calculator with new, which is what lets a unique_ptr delete it;
// one standing in a room has to be ended in place.
template <class T, class Component>
std::unique_ptr<CalculatorT<T>> CompositeCurvSerializer<T, Component>::ReadText(const char* text) const {
  CalculatorPlace heap;
  return std::unique_ptr<CalculatorT<T>>(ReadText(text, heap));
}

template <class T, class Component>
CalculatorT<T>* CompositeCurvSerializer<T, Component>::ReadText(const char* text, CalculatorPlace& place) const {
  const XmlDocumentHandle document = curve_detail::ParseCurvText(text);
  if (document == nullptr) return nullptr;
  const RuXmlElement* root = document->FirstChildElement("PropertySequence");
  if (root == nullptr) return nullptr;
  // The sequences are counted before any is read, so an oversized text is turned down without
  // building a calculator. Exactly kMaxCompositeCurves is still accepted, and sequences skipped
  // later count too.
  std::size_t count = 0;
  for (const RuXmlElement* inner = root->FirstChildElement("PropertySequence"); inner != nullptr;
       inner = inner->NextSiblingElement("PropertySequence")) {
    if (++count > kMaxCompositeCurves) return nullptr;
  }
  const NormalCurvSerializer<Component> inner_serializer;
  std::list<std::unique_ptr<ICalculator>> components;
  for (const RuXmlElement* inner = root->FirstChildElement("PropertySequence"); inner != nullptr;
       inner = inner->NextSiblingElement("PropertySequence")) {
    if (auto component = inner_serializer.ReadElement(inner)) components.push_back(std::move(component));
  }
  // An empty list goes on as well: a root without readable curves gives a calculator whose
  // Calculate answers true and sets nothing.
  return CreateCalculator(std::move(components), place);
}

template <class T, class Component>
std::string CompositeCurvSerializer<T, Component>::WriteText(const CurvData* data) const {
  return curve_detail::PrintAndRelease(WriteElement(data));
}

template <class T, class Component>
RuXmlElement* CompositeCurvSerializer<T, Component>::WriteElement(const CurvData* data) const {
  RuXmlElement* outer = OuterSequence(data);
  if (data == nullptr) return outer;
  const NormalCurvSerializer<Component> inner_serializer;
  for (const auto& child : data->Children) LinkInner(outer, inner_serializer.WriteElement(child.get()));
  return outer;
}

template <class T, class Component>
CalculatorT<T>* CompositeCurvSerializer<T, Component>::CreateCalculator(
    std::list<std::unique_ptr<ICalculator>> components, CalculatorPlace& place) const {
  return place.Make<CompositeCalculator<T, Component>>(std::move(components));
}

template <class T, class Component>
std::unique_ptr<CalculatorT<T>> PercentCompositeCurvSerializer<T, Component>::ReadText(const char* text) const {
  CalculatorPlace heap;
  return std::unique_ptr<CalculatorT<T>>(ReadText(text, heap));
}

template <class T, class Component>
CalculatorT<T>* PercentCompositeCurvSerializer<T, Component>::ReadText(const char* text, CalculatorPlace& place) const {
  const XmlDocumentHandle document = curve_detail::ParseCurvText(text);
  if (document == nullptr) return nullptr;
  const RuXmlElement* root = document->FirstChildElement("PropertySequence");
  const RuXmlElement* path_element = root != nullptr ? root->FirstChildElement("PropertySequence") : nullptr;
  if (path_element == nullptr) return nullptr;
  // place is not touched until both curves have read, so a failed read leaves its room free, and
  // the early returns free a path already built.
  std::unique_ptr<CalculatorT<T>> path = PercentNormalCurvSerializer<T>().ReadElement(path_element);
  if (path == nullptr) return nullptr;
  const RuXmlElement* timing_element = path_element->NextSiblingElement("PropertySequence");
  if (timing_element == nullptr) return nullptr;
  std::unique_ptr<CalculatorT<Component>> timing = NormalCurvSerializer<Component>().ReadElement(timing_element);
  if (timing == nullptr) return nullptr;
  std::list<std::unique_ptr<ICalculator>> components;
  // The calculator's constructor needs exactly two entries, the path in front and the timing curve
  // behind; swapped, they would give no value. Inner sequences after the second are not looked at.
  components.push_back(std::move(path));
  components.push_back(std::move(timing));
  return CreateCalculator(std::move(components), place);
}

template <class T, class Component>
RuXmlElement* PercentCompositeCurvSerializer<T, Component>::WriteElement(const CurvData* data) const {
  RuXmlElement* outer = OuterSequence(data);
  if (data == nullptr) return outer;
  auto child = data->Children.begin();
  // The iterator moves past the path here, so the next test sees the timing curve. Data without
  // children, as from a calculator lacking its pair, writes an empty outer sequence, which reads
  // back as null.
  if (child != data->Children.end()) LinkInner(outer, PercentNormalCurvSerializer<T>().WriteElement((child++)->get()));
  if (child != data->Children.end()) LinkInner(outer, NormalCurvSerializer<Component>().WriteElement(child->get()));
  return outer;
}

template <class T, class Component>
CalculatorT<T>* PercentCompositeCurvSerializer<T, Component>::CreateCalculator(
    std::list<std::unique_ptr<ICalculator>> components, CalculatorPlace& place) const {
  return place.Make<PercentCompositeCalculator<T>>(std::move(components));
}

#define KOV_COMPOSITE_SERIALIZER(T) template class CompositeCurvSerializer<T, float>;
KOV_CURVE_COMPOSITE_TYPES(KOV_COMPOSITE_SERIALIZER)
#undef KOV_COMPOSITE_SERIALIZER
#define KOV_PERCENT_COMPOSITE_SERIALIZER(T) template class PercentCompositeCurvSerializer<T, float>;
KOV_CURVE_PATH_TYPES(KOV_PERCENT_COMPOSITE_SERIALIZER)
#undef KOV_PERCENT_COMPOSITE_SERIALIZER

}  // namespace KOV_CLIENT
