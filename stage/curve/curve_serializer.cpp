/*
 * Reads curve XML into a calculator and writes curve data back to XML. Reading goes from text to
 * document to the PropertySequence element; there the type is read first, then the nodes, which
 * are sorted and handed to the calculator made for that type. Writing builds a free element,
 * prints it and releases it. The percent variant keeps this path but writes no frames, derives
 * them from the path's length when sorting, and picks its own Bezier calculator. The serializers
 * hold no state between calls.
 */
#include "stage/curve/curve_serializer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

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
  // A cast from null gives null, so null data, composite data and data of another value type all
  // leave with an element that has no nodes.
  const auto* typed = dynamic_cast<const CurvDataT<T>*>(data);
  if (typed == nullptr || typed->Nodes == nullptr) return sequence;
  const CurvNodes<T>& nodes = *typed->Nodes;
  const CurvHandles<T> none;
  for (std::size_t k = 0; k < nodes.Nodes.size(); ++k) {
    RuXmlElement* element = AppendElement(sequence, "PropertyNode");
    WriteKey(element, nodes.Nodes[k], with_frames);
    if (type != kCurvBezier) continue;
    // A Bezier node past the end of Handles gets the zero pair, so both handle elements are still
    // written for it.
    const CurvHandles<T>& handles = k < nodes.Handles.size() ? nodes.Handles[k] : none;
    WriteKey(AppendElement(element, "PreNode"), handles.PreNode, with_frames);
    WriteKey(AppendElement(element, "NextNode"), handles.NextNode, with_frames);
  }
  return sequence;
}

// The point of a path value.
const KOVVec3& PathPoint(const KOVVec3& value) { return value; }
const KOVVec3& PathPoint(const KOVVec3_2& value) { return value.first; }

// The squared distance times its inverse square root is the distance: points 3 and 4 apart on two
// axes give 25 * 0.2 = 5, within the precision of FastInvSqrt.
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
  // The result goes into a unique_ptr that will delete it, so this place has to be one that
  // allocates on the heap.
  CalculatorPlace heap;
  return std::unique_ptr<CalculatorT<T>>(ReadText(text, heap));
}

template <class T>
CalculatorT<T>* NormalCurvSerializer<T>::ReadText(const char* text, CalculatorPlace& place) const {
  // Owns the document only until this method returns; the nodes must have copied their values out
  // of it by then.
  const XmlDocumentHandle document = curve_detail::ParseCurvText(text);
  if (document == nullptr) return nullptr;
  return ReadElement(document->FirstChildElement("PropertySequence"), place);
}

template <class T>
std::string NormalCurvSerializer<T>::WriteText(const CurvData* data) const {
  return curve_detail::PrintAndRelease(WriteElement(data));
}

template <class T>
std::unique_ptr<CalculatorT<T>> NormalCurvSerializer<T>::ReadElement(const RuXmlElement* sequence) const {
  CalculatorPlace heap;
  return std::unique_ptr<CalculatorT<T>>(ReadElement(sequence, heap));
}

template <class T>
CalculatorT<T>* NormalCurvSerializer<T>::ReadElement(const RuXmlElement* sequence, CalculatorPlace& place) const {
  if (sequence == nullptr) return nullptr;
  // Read before the nodes, since ReadNode needs the type to decide whether to store handles.
  const int type = ReadInterpretationType(sequence);
  std::unique_ptr<CurvNodes<T>> nodes = CreateNodes();
  std::size_t count = 0;
  for (const RuXmlElement* child = sequence->FirstChildElement("PropertyNode"); child != nullptr;
       child = child->NextSiblingElement("PropertyNode")) {
    // Tested before the node is read: node 65537 ends the read with null, and the nodes gathered
    // so far are freed with their unique_ptr.
    if (++count > kMaxCurvNodes) return nullptr;
    ReadNode(child, type, *nodes);
  }
  SortNodes(*nodes);
  return CreateCalculator(type, std::move(nodes), place);
}

template <class T>
RuXmlElement* NormalCurvSerializer<T>::WriteElement(const CurvData* data) const {
  return WriteSequence<T>(data, true);
}

template <class T>
void NormalCurvSerializer<T>::SortNodes(CurvNodes<T>& nodes) const {
  // Frames that are no number go last, so that the order stays strict.
  const auto before = [](const CurvNode<T>& a, const CurvNode<T>& b) {
    // Without the second clause a NaN would count as equal to both 1 and 2 although 1 < 2, an
    // ordering std::stable_sort does not allow.
    return a.Frame < b.Frame || (!std::isnan(a.Frame) && std::isnan(b.Frame));
  };
  std::vector<CurvNode<T>>& keys = nodes.Nodes;
  if (std::is_sorted(keys.begin(), keys.end(), before)) return;
  if (!nodes.HasHandles()) {
    std::stable_sort(keys.begin(), keys.end(), before);
    return;
  }
  // The handles go where their nodes go.
  std::vector<std::size_t> order(keys.size());
  // Sorts indices instead of nodes, so that one order can be applied to both arrays: frames 20, 0,
  // 10 give the order 1, 2, 0.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return before(keys[a], keys[b]); });
  CurvNodes<T> sorted;
  sorted.Nodes.reserve(order.size());
  sorted.Handles.reserve(order.size());
  for (const std::size_t k : order) {
    sorted.Nodes.push_back(std::move(keys[k]));
    // Relies on one handle entry per node; ReadNode keeps to this by appending both together.
    sorted.Handles.push_back(std::move(nodes.Handles[k]));
  }
  nodes = std::move(sorted);
}

template <class T>
std::unique_ptr<CurvNodes<T>> NormalCurvSerializer<T>::CreateNodes() const {
  return std::make_unique<CurvNodes<T>>();
}

template <class T>
void NormalCurvSerializer<T>::ReadNode(const RuXmlElement* element, int type, CurvNodes<T>& nodes) const {
  ReadKey(element, nodes.Nodes.emplace_back());
  if (type != kCurvBezier) return;
  // Appended even when the element has no handle children, which keeps Handles parallel to Nodes;
  // a missing handle stays zero.
  CurvHandles<T>& handles = nodes.Handles.emplace_back();
  if (const RuXmlElement* pre = element->FirstChildElement("PreNode")) ReadKey(pre, handles.PreNode);
  if (const RuXmlElement* next = element->FirstChildElement("NextNode")) ReadKey(next, handles.NextNode);
}

template <class T>
CalculatorT<T>* NormalCurvSerializer<T>::CreateCalculator(int type, std::unique_ptr<CurvNodes<T>> nodes,
                                                          CalculatorPlace& place) const {
  switch (type) {
    case kCurvPoint: return place.Make<PointCalculator<T>>(std::move(nodes));
    case kCurvLine: return place.Make<LinearCalculator<T>>(std::move(nodes));
    case kCurvBezier: return place.Make<BezierCalculator<T>>(std::move(nodes));
    // The nodes were passed by value, so they are freed here.
    default: return nullptr;
  }
}

template <class T>
int NormalCurvSerializer<T>::ReadInterpretationType(const RuXmlElement* sequence) const {
  // Qualified because the member of the same name hides the free function. A null attribute gives
  // kCurvUnknown.
  return KOV_CLIENT::ReadInterpretationType(sequence->Attribute("InterpretationType"));
}

template <class T>
RuXmlElement* PercentNormalCurvSerializer<T>::WriteElement(const CurvData* data) const {
  // Frames are left out because SortNodes works them out again from the points on reading.
  return WriteSequence<T>(data, false);
}

// Replaces the frames read from the document by fractions of the path's length, measured along
// straight lines between neighbouring nodes in document order. This has to happen before the base
// sort, which orders by those frames.
template <class T>
void PercentNormalCurvSerializer<T>::SortNodes(CurvNodes<T>& nodes) const {
  std::vector<CurvNode<T>>& keys = nodes.Nodes;
  if (keys.empty()) return;
  keys.front().Frame = 0;
  float total = 0;
  for (std::size_t k = 1; k < keys.size(); ++k) total += PathDistance(keys[k - 1], keys[k]);
  // Covers a single node and points that all coincide; dividing by this total would give NaN
  // frames.
  if (total == 0) return;
  // Each frame adds its segment's share to the frame before it: points at x = 0, 3 and 4 have
  // segments 3 and 1, total 4, and so get frames 0, 0.75 and 1.
  for (std::size_t k = 1; k < keys.size(); ++k)
    keys[k].Frame = keys[k - 1].Frame + PathDistance(keys[k - 1], keys[k]) / total;
  // Set outright, since the summed shares may round to slightly more or less than 1.
  keys.back().Frame = 1;
  NormalCurvSerializer<T>::SortNodes(nodes);
}

template <class T>
CalculatorT<T>* PercentNormalCurvSerializer<T>::CreateCalculator(int type, std::unique_ptr<CurvNodes<T>> nodes,
                                                                 CalculatorPlace& place) const {
  // Only the Bezier case differs; Point and Line calculators, and null for other types, come from
  // the base.
  if (type == kCurvBezier) return place.Make<PercentBezierCalculator<T>>(std::move(nodes));
  return NormalCurvSerializer<T>::CreateCalculator(type, std::move(nodes), place);
}

#define KOV_CURVE_SERIALIZERS(T)     \
  template class ICurvSerializer<T>; \
  template class NormalCurvSerializer<T>;
// The template bodies are visible only in this source, so a value type needs its instantiation
// here to match the extern declarations in the header; otherwise its users fail to link.
KOV_CURVE_NODE_TYPES(KOV_CURVE_SERIALIZERS)
#undef KOV_CURVE_SERIALIZERS
template class ICurvSerializer<KOVMat3>;
template class ICurvSerializer<KOVColor>;
#define KOV_PATH_SERIALIZER(T) template class PercentNormalCurvSerializer<T>;
KOV_CURVE_PATH_TYPES(KOV_PATH_SERIALIZER)
#undef KOV_PATH_SERIALIZER

}  // namespace KOV_CLIENT
