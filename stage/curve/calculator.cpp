#include "stage/curve/calculator.h"

#include <cmath>
#include <iterator>
#include <type_traits>

#include "stage/curve/curve_solver.h"
#include "stage/curve/curve_value_ops.h"
#include "stage/curve/value_text.h"

namespace KOV_CLIENT {

using curve_detail::AssignBezierValue;
using curve_detail::AssignLineValue;
using curve_detail::BezierValue;
using curve_detail::LineValue;

template <class T>
BaseCalculator<T>::BaseCalculator(std::unique_ptr<CurvNodes<T>> nodes)
    : owned_nodes_(nodes != nullptr ? std::move(nodes) : std::make_unique<CurvNodes<T>>()) {
  nodes_ = owned_nodes_.get();
}

template <class T>
int BaseCalculator<T>::GetFrames(int component, float* frames, int* count) const {
  if (component != -1 || count == nullptr) return 0;
  const int capacity = frames != nullptr ? *count : 0;
  const int n = static_cast<int>(nodes_->Nodes.size());
  *count = n;
  if (capacity < n) return 0;
  for (const auto& node : nodes_->Nodes) *frames++ = node->Frame;
  return n;
}

template <class T>
const char* BaseCalculator<T>::GetValueText(int, float frame) {
  if constexpr (std::is_same_v<T, std::string>) {
    // Evaluated into the text itself, whose capacity a warm curve reuses.
    if (!this->Calculate(frame, &value_text_, nullptr)) return nullptr;
  } else {
    T value{};
    if (!this->Calculate(frame, &value, nullptr)) return nullptr;
    value_text_ = ValueToText(value);
  }
  return value_text_.c_str();
}

template <class T>
CurvNode<T>* BaseCalculator<T>::FindNodeAt(float frame) const {
  for (const auto& node : nodes_->Nodes) {
    if (std::fabs(node->Frame - frame) <= kFrameTolerance) return node.get();
  }
  return nullptr;
}

template <class T>
void BaseCalculator<T>::SetValueText(int component, float frame, const char* text) {
  if (component != -1) return;
  if (CurvNode<T>* node = FindNodeAt(frame)) node->Value = TextToValue<T>(text);
}

template <class T>
bool BaseCalculator<T>::IsEqual(const CurvNode<T>* a, const CurvNode<T>* b) const {
  return curve_detail::ValuesEqual(a->Value, b->Value);
}

template <class T>
void BaseCalculator<T>::DropRepeatedValues() {
  NodeList& nodes = nodes_->Nodes;
  if (nodes.size() < 2) return;
  const CurvNode<T>* first = nodes.front().get();
  for (const auto& node : nodes) {
    if (!IsEqual(first, node.get())) return;
  }
  while (nodes.size() > 1) nodes.pop_back();
  cursor_valid_ = false;
}

template <class T>
void BaseCalculator<T>::Optimize() {
  DropRepeatedValues();
}

template <class T>
std::unique_ptr<CurvDataT<T>> BaseCalculator<T>::CreateCurvData() {
  // Nodes are handed over once; a second owner of them would delete them twice.
  std::unique_ptr<CurvNodes<T>> nodes = owned_nodes_ != nullptr ? std::move(owned_nodes_) : nodes_->Clone();
  return std::make_unique<CurvDataT<T>>(this->GetInterpretationType(-1), std::move(nodes));
}

template <class T>
inline bool BaseCalculator<T>::FindSegment(float frame, Segment& segment) {
  // The walk's test only grows more true as the frame grows, so a later
  // frame walks on from where the last walk ended, and one still short of
  // the next node stays in that segment.
  const NodeList& nodes = nodes_->Nodes;
  typename NodeList::const_iterator at;
  if (cursor_valid_ && frame >= cursor_frame_) {
    if (cursor_segment_.next == nullptr || !FloatGreaterOrEqual(frame, cursor_segment_.next->Frame)) {
      segment = cursor_segment_;
      return true;
    }
    at = cursor_;
  } else {
    if (nodes.empty()) return false;
    at = nodes.begin();
    if (!FloatGreaterOrEqual(frame, (*at)->Frame)) {
      segment = {at->get(), nullptr};
      return true;
    }
  }
  for (auto next = std::next(at); next != nodes.end() && FloatGreaterOrEqual(frame, (*next)->Frame); ++next) at = next;
  const auto next = std::next(at);
  cursor_ = at;
  cursor_segment_ = {at->get(), next != nodes.end() ? next->get() : nullptr};
  cursor_frame_ = frame;
  cursor_valid_ = true;
  segment = cursor_segment_;
  return true;
}

template <class T>
bool PointCalculator<T>::Calculate(float frame, T* value, float* out_frame) {
  typename BaseCalculator<T>::Segment segment;
  if (!this->FindSegment(frame, segment)) return false;
  *value = segment.node->Value;
  if (out_frame != nullptr) *out_frame = segment.node->Frame;
  return true;
}

template <class T>
bool LinearCalculator<T>::Calculate(float frame, T* value, float* out_frame) {
  typename BaseCalculator<T>::Segment segment;
  if (!this->FindSegment(frame, segment)) return false;
  const CurvNode<T>& k = *segment.node;
  if (segment.next == nullptr) {
    *value = k.Value;
    if (out_frame != nullptr) *out_frame = k.Frame;
    return true;
  }
  const CurvNode<T>& k1 = *segment.next;
  AssignLineValue(*value, k.Value, k1.Value, (frame - k.Frame) / (k1.Frame - k.Frame));
  if (out_frame != nullptr) *out_frame = frame;
  return true;
}

template <class T>
BezierCalculator<T>::BezierCalculator(std::unique_ptr<CurvNodes<T>> nodes) : BaseCalculator<T>(std::move(nodes)) {
  // The segments read handles: a plain node becomes a Bezier node with its
  // handles as created.
  for (auto& node : this->nodes_->Nodes) {
    if (dynamic_cast<BezierCurvNode<T>*>(node.get()) == nullptr) {
      auto bezier = std::make_unique<BezierCurvNode<T>>();
      bezier->Frame = node->Frame;
      bezier->Value = std::move(node->Value);
      node = std::move(bezier);
    }
  }
}

template <class T>
bool BezierCalculator<T>::Calculate(float frame, T* value, float* out_frame) {
  Segment segment;
  if (!this->FindSegment(frame, segment)) return false;
  if (segment.next == nullptr) {
    *value = segment.node->Value;
    if (out_frame != nullptr) *out_frame = segment.node->Frame;
    last_value_ = segment.node->Value;
    last_frame_ = segment.node->Frame;
    return true;
  }
  return CalculateSegment(segment, frame, value, out_frame);
}

template <class T>
bool BezierCalculator<T>::CalculateSegment(const Segment& segment, float frame, T* value, float* out_frame) {
  const auto& k = static_cast<const BezierCurvNode<T>&>(*segment.node);
  const auto& k1 = static_cast<const BezierCurvNode<T>&>(*segment.next);
  if (mode_ != kCurvBezier && mode_ != kCurvLine) return false;
  if (mode_ == kCurvLine) {
    AssignLineValue(*value, k.Value, k1.Value, (frame - k.Frame) / (k1.Frame - k.Frame));
    last_value_ = *value;
    last_frame_ = frame;
    if (out_frame != nullptr) *out_frame = frame;
    return true;
  }
  float t = 0;
  bool found = false;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (SolveBezierParameter(frame, k.Frame, k.NextNode.Frame, k1.PreNode.Frame, k1.Frame, &t)) {
      found = true;
      break;
    }
    if (attempt == 2) break;
    frame -= 0.01f;
    if (!FloatGreaterOrEqual(frame, k.Frame)) {
      // Stepped back past the segment's start: its start it is.
      t = 0;
      found = true;
      break;
    }
  }
  if (found) {
    AssignBezierValue(*value, k.Value, k.NextNode.Value, k1.PreNode.Value, k1.Value, t);
    last_value_ = *value;
    last_frame_ = frame;
    if (out_frame != nullptr) *out_frame = frame;
    return true;
  }
  if (FloatLessOrEqual(last_frame_, k.Frame)) {
    *value = k.Value;
    last_value_ = k.Value;
    last_frame_ = k.Frame;
  } else {
    *value = last_value_;
    last_frame_ = frame - 0.01f + 0.03f;
  }
  return true;
}

template <class T>
void BezierCalculator<T>::Optimize() {
  const auto& nodes = this->nodes_->Nodes;
  for (auto k = nodes.begin(); nodes.size() > 1 && std::next(k) != nodes.end(); ++k) {
    const auto& k0 = static_cast<const BezierCurvNode<T>&>(**k);
    const auto& k1 = static_cast<const BezierCurvNode<T>&>(**std::next(k));
    if (!IsBezierSegmentLinear(k0, k1)) return;
  }
  mode_ = kCurvLine;
  this->DropRepeatedValues();
}

template <class T>
void BezierCalculator<T>::SetValueText(int component, float frame, const char* text) {
  if (component != -1) return;
  auto* node = static_cast<BezierCurvNode<T>*>(this->FindNodeAt(frame));
  if (node == nullptr) return;
  const T before = node->Value;
  node->Value = TextToValue<T>(text);
  curve_detail::ShiftHandle(node->PreNode.Value, before, node->Value);
  curve_detail::ShiftHandle(node->NextNode.Value, before, node->Value);
}

template <class T>
bool PercentBezierCalculator<T>::CalculateByPercent(float fraction, T* value) {
  typename BaseCalculator<T>::Segment segment;
  if (!this->FindSegment(fraction, segment)) return false;
  const auto& k = static_cast<const BezierCurvNode<T>&>(*segment.node);
  if (segment.next == nullptr) {
    *value = k.Value;
    return true;
  }
  const auto& k1 = static_cast<const BezierCurvNode<T>&>(*segment.next);
  const float t = (fraction - k.Frame) / (k1.Frame - k.Frame);
  *value = BezierValue(k.Value, k.NextNode.Value, k1.PreNode.Value, k1.Value, t);
  return true;
}

template <class T>
bool IsBezierSegmentLinear(const BezierCurvNode<T>& k0, const BezierCurvNode<T>& k1) {
  if constexpr (std::is_same_v<T, float>) {
    return KOV_CLIENT::IsBezierSegmentLinear(k0, k1);
  } else if constexpr (std::is_enum_v<T>) {
    return k0.NextNode.Value == k1.Value;
  } else {
    const auto chord = [&](float frame) {
      return LineValue(k0.Value, k1.Value, (frame - k0.Frame) / (k1.Frame - k0.Frame));
    };
    return curve_detail::ValuesEqual(k0.NextNode.Value, chord(k0.NextNode.Frame)) &&
           curve_detail::ValuesEqual(k1.PreNode.Value, chord(k1.PreNode.Frame));
  }
}

#define KOV_CURVE_CALCULATORS(T)      \
  template class BaseCalculator<T>;   \
  template class PointCalculator<T>;  \
  template class LinearCalculator<T>; \
  template class BezierCalculator<T>; \
  template bool IsBezierSegmentLinear<T>(const BezierCurvNode<T>&, const BezierCurvNode<T>&);
KOV_CURVE_NODE_TYPES(KOV_CURVE_CALCULATORS)
#undef KOV_CURVE_CALCULATORS
#define KOV_PERCENT_BEZIER_CALCULATOR(T) template class PercentBezierCalculator<T>;
KOV_CURVE_PATH_TYPES(KOV_PERCENT_BEZIER_CALCULATOR)
#undef KOV_PERCENT_BEZIER_CALCULATOR

}  // namespace KOV_CLIENT
