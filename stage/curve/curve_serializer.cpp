#include "stage/curve/curve_serializer.h"

#include <cmath>

#include "core/math/fast_inv_sqrt.h"
#include "stage/curve/curve_xml.h"

namespace KOV_CLIENT {

using curve_detail::AppendElement;
using curve_detail::ReadKey;
using curve_detail::WriteKey;

namespace {

// The sequence element of data's type with a "PropertyNode" per node of
// data (none when data is of another value type), handles for type 2.
template <class T>
RuXmlElement* WriteSequence(const CurvData* data, bool with_frames) {
  RuXmlElement* sequence = XmlDocumentFactory::CreateElement("PropertySequence");
  const int type = data != nullptr ? data->Type : kCurvUnknown;
  sequence->SetAttribute("InterpretationType", InterpretationTypeName(type).c_str());
  const auto* typed = dynamic_cast<const CurvDataT<T>*>(data);
  if (typed == nullptr || typed->Nodes == nullptr) return sequence;
  for (const auto& node : typed->Nodes->Nodes) {
    RuXmlElement* element = AppendElement(sequence, "PropertyNode");
    WriteKey(element, *node, with_frames);
    if (type != kCurvBezier) continue;
    const auto* bezier = dynamic_cast<const BezierCurvNode<T>*>(node.get());
    const BezierCurvNode<T> plain;
    WriteKey(AppendElement(element, "PreNode"), bezier != nullptr ? bezier->PreNode : plain.PreNode, with_frames);
    WriteKey(AppendElement(element, "NextNode"), bezier != nullptr ? bezier->NextNode : plain.NextNode, with_frames);
  }
  return sequence;
}

// The point of a path value.
const KOVVec3& PathPoint(const KOVVec3& value) { return value; }
const KOVVec3& PathPoint(const KOVVec3_2& value) { return value.first; }

template <class T>
float PathDistance(const CurvNode<T>& a, const CurvNode<T>& b) {
  const KOVVec3& p = PathPoint(a.Value);
  const KOVVec3& q = PathPoint(b.Value);
  const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
  const float d2 = dx * dx + dy * dy + dz * dz;
  return d2 * FastInvSqrt(d2);
}

}  // namespace

template <class T>
std::unique_ptr<CalculatorT<T>> NormalCurvSerializer<T>::ReadText(const char* text) const {
  const XmlDocumentHandle document = curve_detail::ParseCurvText(text);
  if (document == nullptr) return nullptr;
  return ReadElement(document->FirstChildElement("PropertySequence"));
}

template <class T>
std::string NormalCurvSerializer<T>::WriteText(const CurvData* data) const {
  return curve_detail::PrintAndRelease(WriteElement(data));
}

template <class T>
std::unique_ptr<CalculatorT<T>> NormalCurvSerializer<T>::ReadElement(const RuXmlElement* sequence) const {
  if (sequence == nullptr) return nullptr;
  const int type = ReadInterpretationType(sequence);
  std::unique_ptr<CurvNodes<T>> nodes = CreateNodes();
  std::size_t count = 0;
  for (const RuXmlElement* child = sequence->FirstChildElement("PropertyNode"); child != nullptr;
       child = child->NextSiblingElement("PropertyNode")) {
    if (++count > kMaxCurvNodes) return nullptr;
    nodes->Nodes.push_back(ReadNode(child, type));
  }
  SortNodes(*nodes);
  return CreateCalculator(type, std::move(nodes));
}

template <class T>
RuXmlElement* NormalCurvSerializer<T>::WriteElement(const CurvData* data) const {
  return WriteSequence<T>(data, true);
}

template <class T>
void NormalCurvSerializer<T>::SortNodes(CurvNodes<T>& nodes) const {
  // Frames that are no number go last, so that the order stays strict.
  nodes.Nodes.sort([](const auto& a, const auto& b) {
    return a->Frame < b->Frame || (!std::isnan(a->Frame) && std::isnan(b->Frame));
  });
}

template <class T>
std::unique_ptr<CurvNodes<T>> NormalCurvSerializer<T>::CreateNodes() const {
  return std::make_unique<CurvNodes<T>>();
}

template <class T>
std::unique_ptr<CurvNode<T>> NormalCurvSerializer<T>::CreateNode(int type) const {
  if (type == kCurvBezier) return std::make_unique<BezierCurvNode<T>>();
  return std::make_unique<CurvNode<T>>();
}

template <class T>
std::unique_ptr<CurvNode<T>> NormalCurvSerializer<T>::ReadNode(const RuXmlElement* element, int type) const {
  std::unique_ptr<CurvNode<T>> node = CreateNode(type);
  ReadKey(element, *node);
  if (auto* bezier = type == kCurvBezier ? dynamic_cast<BezierCurvNode<T>*>(node.get()) : nullptr) {
    if (const RuXmlElement* pre = element->FirstChildElement("PreNode")) ReadKey(pre, bezier->PreNode);
    if (const RuXmlElement* next = element->FirstChildElement("NextNode")) ReadKey(next, bezier->NextNode);
  }
  return node;
}

template <class T>
std::unique_ptr<CalculatorT<T>> NormalCurvSerializer<T>::CreateCalculator(int type,
                                                                          std::unique_ptr<CurvNodes<T>> nodes) const {
  switch (type) {
    case kCurvPoint: return std::make_unique<PointCalculator<T>>(std::move(nodes));
    case kCurvLine: return std::make_unique<LinearCalculator<T>>(std::move(nodes));
    case kCurvBezier: return std::make_unique<BezierCalculator<T>>(std::move(nodes));
    default: return nullptr;
  }
}

template <class T>
int NormalCurvSerializer<T>::ReadInterpretationType(const RuXmlElement* sequence) const {
  return KOV_CLIENT::ReadInterpretationType(sequence->Attribute("InterpretationType"));
}

template <class T>
RuXmlElement* PercentNormalCurvSerializer<T>::WriteElement(const CurvData* data) const {
  return WriteSequence<T>(data, false);
}

template <class T>
void PercentNormalCurvSerializer<T>::SortNodes(CurvNodes<T>& nodes) const {
  auto& list = nodes.Nodes;
  if (list.empty()) return;
  list.front()->Frame = 0;
  float total = 0;
  for (auto previous = list.begin(), node = std::next(previous); node != list.end(); previous = node++) {
    total += PathDistance(**previous, **node);
  }
  if (total == 0) return;
  for (auto previous = list.begin(), node = std::next(previous); node != list.end(); previous = node++) {
    (*node)->Frame = (*previous)->Frame + PathDistance(**previous, **node) / total;
  }
  list.back()->Frame = 1;
  NormalCurvSerializer<T>::SortNodes(nodes);
}

template <class T>
std::unique_ptr<CalculatorT<T>> PercentNormalCurvSerializer<T>::CreateCalculator(
    int type, std::unique_ptr<CurvNodes<T>> nodes) const {
  if (type == kCurvBezier) return std::make_unique<PercentBezierCalculator<T>>(std::move(nodes));
  return NormalCurvSerializer<T>::CreateCalculator(type, std::move(nodes));
}

#define KOV_CURVE_SERIALIZERS(T)     \
  template class ICurvSerializer<T>; \
  template class NormalCurvSerializer<T>;
KOV_CURVE_NODE_TYPES(KOV_CURVE_SERIALIZERS)
#undef KOV_CURVE_SERIALIZERS
template class ICurvSerializer<KOVMat3>;
template class ICurvSerializer<KOVColor>;
#define KOV_PATH_SERIALIZER(T) template class PercentNormalCurvSerializer<T>;
KOV_CURVE_PATH_TYPES(KOV_PATH_SERIALIZER)
#undef KOV_PATH_SERIALIZER

}  // namespace KOV_CLIENT
