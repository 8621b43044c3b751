/*
 * Evaluates keyed curves: for a frame, a calculator finds the nodes around it and gives the
 * earlier node's value, a straight blend of the two or a cubic Bezier value. All of them search
 * through BaseCalculator's FindSegment, which keeps a cursor holding pointers into the node and
 * handle vectors, so code that erases or moves nodes must drop the cursor. Nodes must stand in
 * ascending frame order. Before the first node and from the last one on, the curve holds that
 * node's value; a curve without nodes gives none. Editing by text and Optimize change the same
 * nodes that CreateCurvData hands over.
 */
#include "stage/curve/calculator.h"

#include <cmath>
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
  // Nodes are read through this plain pointer, never null here: a null argument became an empty
  // set above. It stays usable after owned_nodes_ is moved away, as the nodes themselves do not
  // move.
  nodes_ = owned_nodes_.get();
}

template <class T>
int BaseCalculator<T>::GetFrames(int component, float* frames, int* count) const {
  // Only -1, the value as a whole, has frames here; another component leaves *count untouched.
  if (component != -1 || count == nullptr) return 0;
  const int capacity = frames != nullptr ? *count : 0;
  const int n = static_cast<int>(nodes_->Nodes.size());
  *count = n;
  // With 5 nodes and room for 3, *count becomes 5, nothing is written and 0 is returned. A null
  // frames therefore serves to ask for the size.
  if (capacity < n) return 0;
  for (const CurvNode<T>& node : nodes_->Nodes) *frames++ = node.Frame;
  return n;
}

// The text lives in value_text_, so the pointer holds only until the next call on this calculator.
// Null when the curve gives no value at the frame.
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

// Looks at the nodes directly, without the cursor. When several lie within the tolerance the first
// one wins.
template <class T>
std::size_t BaseCalculator<T>::FindNodeAt(float frame) const {
  const std::vector<CurvNode<T>>& nodes = nodes_->Nodes;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    if (std::fabs(nodes[k].Frame - frame) <= kFrameTolerance) return k;
  }
  return kNoNode;
}

template <class T>
void BaseCalculator<T>::SetValueText(int component, float frame, const char* text) {
  if (component != -1) return;
  // The value is replaced in place: no node moves and no frame changes, so the cursor stays good.
  // A frame without a node changes nothing.
  if (const std::size_t k = FindNodeAt(frame); k != kNoNode) nodes_->Nodes[k].Value = TextToValue<T>(text);
}

template <class T>
bool BaseCalculator<T>::IsEqual(const CurvNode<T>& a, const CurvNode<T>& b) const {
  return curve_detail::ValuesEqual(a.Value, b.Value);
}

// Cuts the curve to its first node when all values equal that one's; a single differing node
// leaves the curve whole. The remaining node answers for every frame.
template <class T>
void BaseCalculator<T>::DropRepeatedValues() {
  std::vector<CurvNode<T>>& nodes = nodes_->Nodes;
  if (nodes.size() < 2) return;
  for (const CurvNode<T>& node : nodes) {
    if (!IsEqual(nodes.front(), node)) return;
  }
  nodes.erase(nodes.begin() + 1, nodes.end());
  std::vector<CurvHandles<T>>& handles = nodes_->Handles;
  if (handles.size() > 1) handles.erase(handles.begin() + 1, handles.end());
  // The cursor may point at nodes or handles just erased.
  cursor_valid_ = false;
}

template <class T>
void BaseCalculator<T>::Optimize() {
  DropRepeatedValues();
}

// After the first call nodes_ still points at the nodes given away, so this calculator can be used
// only while their new owner keeps them. Later calls copy from there.
template <class T>
std::unique_ptr<CurvDataT<T>> BaseCalculator<T>::CreateCurvData() {
  // Nodes are handed over once; a second owner of them would delete them twice.
  std::unique_ptr<CurvNodes<T>> nodes =
      owned_nodes_ != nullptr ? std::move(owned_nodes_) : std::make_unique<CurvNodes<T>>(*nodes_);
  return std::make_unique<CurvDataT<T>>(this->GetInterpretationType(-1), std::move(nodes));
}

// With nodes at 0, 10 and 20, frame 12 walks to the segment 10-20 and sets the cursor. Frame 15 is
// answered without a walk, 25 walks on from node 10, and 11, being before 12, starts again at the
// first node.
template <class T>
inline bool BaseCalculator<T>::FindSegment(float frame, Segment& segment) {
  // The walk's test only grows more true as the frame grows, so a later
  // frame walks on from where the last walk ended, and one still short of
  // the next node stays in that segment.
  const std::vector<CurvNode<T>>& nodes = nodes_->Nodes;
  std::size_t at = 0;
  if (cursor_valid_ && frame >= cursor_frame_) {
    if (!cursor_segment_.toNext || !FloatGreaterOrEqual(frame, cursor_segment_.next->Frame)) {
      segment = cursor_segment_;
      return true;
    }
    at = cursor_segment_.k;
  } else {
    if (nodes.empty()) return false;
    if (!FloatGreaterOrEqual(frame, nodes[0].Frame)) {
      // Before the first node: no next node, so callers hold its value, and no handles, which may
      // be read only when toNext is set. The cursor is left as it was.
      segment = {0, false, &nodes[0], nullptr, nullptr};
      return true;
    }
  }
  while (at + 1 < nodes.size() && FloatGreaterOrEqual(frame, nodes[at + 1].Frame)) ++at;
  const bool to_next = at + 1 < nodes.size();
  const std::vector<CurvHandles<T>>& handles = nodes_->Handles;
  cursor_segment_ = {at, to_next, &nodes[at], to_next ? &nodes[at + 1] : nullptr,
                     at < handles.size() ? &handles[at] : nullptr};
  cursor_frame_ = frame;
  cursor_valid_ = true;
  segment = cursor_segment_;
  return true;
}

// A step curve: the value stays until the next node, and out_frame tells that node's frame, not
// the one asked.
template <class T>
bool PointCalculator<T>::Calculate(float frame, T* value, float* out_frame) {
  typename BaseCalculator<T>::Segment segment;
  if (!this->FindSegment(frame, segment)) return false;
  const CurvNode<T>& k = *segment.node;
  *value = k.Value;
  if (out_frame != nullptr) *out_frame = k.Frame;
  return true;
}

template <class T>
bool LinearCalculator<T>::Calculate(float frame, T* value, float* out_frame) {
  typename BaseCalculator<T>::Segment segment;
  if (!this->FindSegment(frame, segment)) return false;
  const CurvNode<T>& k = *segment.node;
  if (!segment.toNext) {
    *value = k.Value;
    if (out_frame != nullptr) *out_frame = k.Frame;
    return true;
  }
  const CurvNode<T>& k1 = *segment.next;
  // The frame has reached k but not k1, so their frames differ and the divisor is not zero. Frame
  // 15 between 10 and 20 gives 0.5.
  AssignLineValue(*value, k.Value, k1.Value, (frame - k.Frame) / (k1.Frame - k.Frame));
  if (out_frame != nullptr) *out_frame = frame;
  return true;
}

template <class T>
BezierCalculator<T>::BezierCalculator(std::unique_ptr<CurvNodes<T>> nodes) : BaseCalculator<T>(std::move(nodes)) {
  // The segments read handles: nodes without get them as created.
  this->nodes_->Handles.resize(this->nodes_->Nodes.size());
}

template <class T>
bool BezierCalculator<T>::Calculate(float frame, T* value, float* out_frame) {
  Segment segment;
  if (!this->FindSegment(frame, segment)) return false;
  if (!segment.toNext) {
    const CurvNode<T>& k = *segment.node;
    *value = k.Value;
    if (out_frame != nullptr) *out_frame = k.Frame;
    last_value_ = k.Value;
    last_frame_ = k.Frame;
    return true;
  }
  return CalculateSegment(segment, frame, value, out_frame);
}

// The frame itself follows a cubic, through the node frames and the two handle frames between
// them, so t must be solved for before the value can be taken at it.
template <class T>
bool BezierCalculator<T>::CalculateSegment(const Segment& segment, float frame, T* value, float* out_frame) {
  const CurvNode<T>& k = *segment.node;
  const CurvNode<T>& k1 = *segment.next;
  // A Bezier curve has handles for every node (its constructor gives them).
  const CurvNode<T>& next = segment.handles[0].NextNode;
  const CurvNode<T>& pre = segment.handles[1].PreNode;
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
    if (SolveBezierParameter(frame, k.Frame, next.Frame, pre.Frame, k1.Frame, &t)) {
      found = true;
      break;
    }
    if (attempt == 2) break;
    // The solver gets the frame, then 0.01 and 0.02 less. On success out_frame and last_frame_
    // tell the frame solved for, not the one asked.
    frame -= 0.01f;
    if (!FloatGreaterOrEqual(frame, k.Frame)) {
      // Stepped back past the segment's start: its start it is.
      t = 0;
      found = true;
      break;
    }
  }
  if (found) {
    AssignBezierValue(*value, k.Value, next.Value, pre.Value, k1.Value, t);
    last_value_ = *value;
    last_frame_ = frame;
    if (out_frame != nullptr) *out_frame = frame;
    return true;
  }
  // No solution: the segment's start value if the last answer was not beyond it, else the last
  // answer again, which makes the result depend on earlier calls. out_frame is not written.
  if (FloatLessOrEqual(last_frame_, k.Frame)) {
    *value = k.Value;
    last_value_ = k.Value;
    last_frame_ = k.Frame;
  } else {
    *value = last_value_;
    // Undoes the two steps back: 15 became 14.98, and 14.98 - 0.01 + 0.03 is 15 again, up to
    // rounding.
    last_frame_ = frame - 0.01f + 0.03f;
  }
  return true;
}

// Straightness is tested before repeated values are dropped: two nodes of value 0 with handles at
// 5 still bulge between them and must both stay.
template <class T>
void BezierCalculator<T>::Optimize() {
  const CurvNodes<T>& nodes = *this->nodes_;
  for (std::size_t k = 0; k + 1 < nodes.Nodes.size(); ++k) {
    if (!IsBezierSegmentLinear(nodes.Nodes[k], nodes.Handles[k], nodes.Nodes[k + 1], nodes.Handles[k + 1])) return;
  }
  mode_ = kCurvLine;
  this->DropRepeatedValues();
}

template <class T>
void BezierCalculator<T>::SetValueText(int component, float frame, const char* text) {
  if (component != -1) return;
  const std::size_t k = this->FindNodeAt(frame);
  if (k == BaseCalculator<T>::kNoNode) return;
  CurvNode<T>& node = this->nodes_->Nodes[k];
  CurvHandles<T>& handles = this->nodes_->Handles[k];
  // A copy, as the handles are shifted by the old and the new value after the node is overwritten.
  const T before = node.Value;
  node.Value = TextToValue<T>(text);
  curve_detail::ShiftHandle(handles.PreNode.Value, before, node.Value);
  curve_detail::ShiftHandle(handles.NextNode.Value, before, node.Value);
}

template <class T>
bool PercentBezierCalculator<T>::CalculateByPercent(float fraction, T* value) {
  typename BaseCalculator<T>::Segment segment;
  if (!this->FindSegment(fraction, segment)) return false;
  const CurvNodes<T>& nodes = *this->nodes_;
  const CurvNode<T>& k = nodes.Nodes[segment.k];
  if (!segment.toNext) {
    *value = k.Value;
    return true;
  }
  const CurvNode<T>& k1 = nodes.Nodes[segment.k + 1];
  // Here t is the plain share of the segment, with no solving, and the handles' frames play no
  // part. Nodes at 0.2 and 0.6 give t = 0.25 for fraction 0.3.
  const float t = (fraction - k.Frame) / (k1.Frame - k.Frame);
  *value = BezierValue(k.Value, nodes.Handles[segment.k].NextNode.Value, nodes.Handles[segment.k + 1].PreNode.Value,
                       k1.Value, t);
  return true;
}

template <class T>
bool IsBezierSegmentLinear(const CurvNode<T>& k0, const CurvHandles<T>& h0, const CurvNode<T>& k1,
                           const CurvHandles<T>& h1) {
  if constexpr (std::is_same_v<T, float>) {
    return KOV_CLIENT::IsBezierSegmentLinear(k0, h0.NextNode, h1.PreNode, k1);
  } else if constexpr (std::is_enum_v<T>) {
    // Enum values have no points between them, so the handle is compared with the end value alone.
    return h0.NextNode.Value == k1.Value;
  } else {
    // Straight when each handle lies on the line between the nodes at its own frame: with nodes at
    // 0 and 10, a handle at 3 must have the value 0.3 of the way.
    const auto chord = [&](float frame) {
      return LineValue(k0.Value, k1.Value, (frame - k0.Frame) / (k1.Frame - k0.Frame));
    };
    return curve_detail::ValuesEqual(h0.NextNode.Value, chord(h0.NextNode.Frame)) &&
           curve_detail::ValuesEqual(h1.PreNode.Value, chord(h1.PreNode.Frame));
  }
}

#define KOV_CURVE_CALCULATORS(T)                                                                        \
  template class BaseCalculator<T>;                                                                     \
  template class PointCalculator<T>;                                                                    \
  template class LinearCalculator<T>;                                                                   \
  template class BezierCalculator<T>;                                                                   \
  template bool IsBezierSegmentLinear<T>(const CurvNode<T>&, const CurvHandles<T>&, const CurvNode<T>&, \
                                         const CurvHandles<T>&);
// The template bodies are in this source file, so other sources can link only the types listed
// here; a new value type must join the list.
KOV_CURVE_NODE_TYPES(KOV_CURVE_CALCULATORS)
#undef KOV_CURVE_CALCULATORS
#define KOV_PERCENT_BEZIER_CALCULATOR(T) template class PercentBezierCalculator<T>;
KOV_CURVE_PATH_TYPES(KOV_PERCENT_BEZIER_CALCULATOR)
#undef KOV_PERCENT_BEZIER_CALCULATOR

}  // namespace KOV_CLIENT
