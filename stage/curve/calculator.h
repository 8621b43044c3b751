#pragma once
// Curve calculators: the value a keyframe curve gives at a frame.
//
// The node-list calculators (Point, Line, Bezier) walk their nodes for a
// frame f: before the first node (f below its frame by more than 1e-5), at
// or after the last, or on a node, the result is that node's value, and the
// frame written out is that node's frame; otherwise f lies in the segment
// from node k to node k+1 (F_k - 1e-5 <= f < F_k+1 - 1e-5; of nodes at one
// frame the later wins). Point holds node k's value there, Line
// interpolates, Bezier solves for the curve parameter and follows the cubic
// through the handles. Value types: bool, int, float, std::string, KOVVec3,
// KOVVec3_2, KOVVec4, KOVMat4 and the two engine enums; an enum under Line
// takes the next node's value over a segment and under Bezier the node's,
// and text is never blended: Line gives the later node's text then the
// earlier's, Bezier joins P0, P3, P2 and P1.
//
// Calculate is the per-frame path: it allocates nothing for values other
// than text, and a text written into a string of enough capacity allocates
// nothing either (GetValueText of a text curve builds into its own cache). A calculator remembers its last segment, so
// frames that advance cost one step each; the results are those of the walk from the first node.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/kov_types.h"
#include "stage/curve/curve_data.h"
#include "stage/curve/kov_vec3_2.h"

namespace KOV_CLIENT {

class ICalculator {
 public:
  virtual ~ICalculator() = default;
  // A component of -1 is the whole value; the node-list calculators have no
  // other and ignore the argument where not said otherwise.
  // Point 0, Line 1, Bezier 2, or 1 once Optimize found it straight.
  virtual int GetInterpretationType(int component) const = 0;
  // *count comes in as the capacity of frames and goes out as the number of
  // key frames, which are written in node order, and their number
  // answered, only when they fit; otherwise 0. A capacity of 0 asks for the
  // count. A node-list calculator answers 0, *count left, for a component
  // other than -1.
  virtual int GetFrames(int component, float* frames, int* count) const = 0;
  // The value at frame as text, valid until the next call on this
  // calculator; null when the curve gives none.
  virtual const char* GetValueText(int component, float frame) = 0;
  // Point and Line: a curve whose values all equal the first keeps only its
  // first node. Bezier: a curve whose every segment is straight becomes a
  // Line curve (and then simplifies as one).
  virtual void Optimize() = 0;
  // Sets the value of the first node within 1e-5 of frame from text; a
  // frame without a node, or a component other than -1, changes nothing.
  virtual void SetValueText(int component, float frame, const char* text) = 0;
};

template <class T>
class CalculatorT : public ICalculator {
 public:
  // The value at frame into *value (never null) and, when out_frame is
  // given, the frame that value belongs to. False, nothing written, when
  // the curve gives no value (a node-list curve without nodes).
  virtual bool Calculate(float frame, T* value, float* out_frame) = 0;
  // The curve's data for saving, owned by the caller. The first call hands
  // this calculator's nodes over: the data owns them and the calculator
  // still reads them, so the data must outlive the calculator, its nodes
  // unchanged. A later call answers data over a copy of the nodes.
  virtual std::unique_ptr<CurvDataT<T>> CreateCurvData() = 0;
};

template <class T>
class BaseCalculator : public CalculatorT<T> {
 public:
  // The nodes in ascending frame order; null counts as none.
  explicit BaseCalculator(std::unique_ptr<CurvNodes<T>> nodes);

  int GetFrames(int component, float* frames, int* count) const override;
  const char* GetValueText(int component, float frame) override;
  void Optimize() override;
  void SetValueText(int component, float frame, const char* text) override;
  std::unique_ptr<CurvDataT<T>> CreateCurvData() override;
  // Whether the values are exactly equal (floats with ==, text by content).
  virtual bool IsEqual(const CurvNode<T>& a, const CurvNode<T>& b) const;

  const CurvNodes<T>& GetNodes() const { return *nodes_; }
  bool OwnsNodes() const { return owned_nodes_ != nullptr; }

 protected:
  // The result of the walk for a frame: node k alone (toNext false), or the
  // segment from node k to node k + 1. The two nodes, and node k's handles
  // when the curve has any, are kept by address as well: a frame that stays
  // in its segment reads them without the vectors' indirection (the nodes
  // are not resized while the cursor holds).
  struct Segment {
    std::size_t k = 0;
    bool toNext = false;
    const CurvNode<T>* node = nullptr;
    const CurvNode<T>* next = nullptr;
    const CurvHandles<T>* handles = nullptr;
  };
  static constexpr std::size_t kNoNode = static_cast<std::size_t>(-1);
  // False without nodes. Inline in calculator.cpp, where every calculator
  // that walks is defined: it runs for every curve on every frame.
  [[gnu::always_inline]] inline bool FindSegment(float frame, Segment& segment);
  // The index of the first node within 1e-5 of frame, or kNoNode.
  std::size_t FindNodeAt(float frame) const;
  // Optimize's step of Point and Line.
  void DropRepeatedValues();

  CurvNodes<T>* nodes_;

 private:
  // The segment the last walk ended on and the frame it was walked for:
  // every node up to it is passed again for any later frame.
  Segment cursor_segment_;
  float cursor_frame_ = 0;
  bool cursor_valid_ = false;
  std::unique_ptr<CurvNodes<T>> owned_nodes_;
  std::string value_text_;
};

template <class T>
class PointCalculator : public BaseCalculator<T> {
 public:
  using BaseCalculator<T>::BaseCalculator;
  int GetInterpretationType(int) const override { return kCurvPoint; }
  bool Calculate(float frame, T* value, float* out_frame) override;
};

template <class T>
class LinearCalculator : public BaseCalculator<T> {
 public:
  using BaseCalculator<T>::BaseCalculator;
  int GetInterpretationType(int) const override { return kCurvLine; }
  // In a segment, the frame written out is frame itself.
  bool Calculate(float frame, T* value, float* out_frame) override;
};

// Over nodes with handles (nodes without are given handles at zero).
template <class T>
class BezierCalculator : public BaseCalculator<T> {
 public:
  explicit BezierCalculator(std::unique_ptr<CurvNodes<T>> nodes);

  int GetInterpretationType(int) const override { return mode_; }
  // In a segment of mode 2: the parameter is solved for frame, then, failing
  // that, for frame - 0.01 and frame - 0.02 (stopping at the segment's
  // start, where the parameter is 0); the frame written out is the one
  // solved. When all three fail the last value found is given again (or
  // the node's, when that was at or before the node), and no frame is
  // written out. Mode 1 gives Line's values. Every value given is kept as
  // the last value with its frame.
  bool Calculate(float frame, T* value, float* out_frame) override;
  void Optimize() override;
  // Also moves the node's handles: numeric handles by the change of the
  // value, a bool handle to true when the value changed; enum and text
  // handles stay.
  void SetValueText(int component, float frame, const char* text) override;

 protected:
  using Segment = typename BaseCalculator<T>::Segment;
  bool CalculateSegment(const Segment& segment, float frame, T* value, float* out_frame);

  int mode_ = kCurvBezier;
  T last_value_{};
  float last_frame_ = 0;
};

// The Bezier calculator of a path, whose node frames are fractions 0..1 of
// the path's length; Calculate takes a fraction.
template <class T>
class PercentBezierCalculator : public BezierCalculator<T> {
 public:
  using BezierCalculator<T>::BezierCalculator;
  // The point at fraction: the segment's Bezier at the parameter that is
  // the fraction's place between its nodes, with no solve and no last
  // value kept. False only without nodes.
  bool CalculateByPercent(float fraction, T* value);
};

// Whether both handles of the segment from key k0 (handles h0) to key k1
// (handles h1) lie on its chord (the Line value between the two keys at
// each handle's frame): floats within 1e-6 (curve_solver.h), other values
// exactly as Line gives them; for an enum, whether k0's outgoing handle
// holds k1's value.
template <class T>
bool IsBezierSegmentLinear(const CurvNode<T>& k0, const CurvHandles<T>& h0, const CurvNode<T>& k1,
                           const CurvHandles<T>& h1);

// The value types of node-list curves, of composites and of paths: X(T)
// for each, wherever the templates are instantiated.
// clang-format off
#define KOV_CURVE_NODE_TYPES(X)                                                                              \
  X(bool) X(int) X(float) X(std::string) X(KOVVec3) X(KOVVec3_2) X(KOVVec4) X(KOVMat4) X(ZARO::EKOVBEAMTYPE) \
  X(ZARO::LightAffectParam)
// clang-format on
#define KOV_CURVE_COMPOSITE_TYPES(X) X(KOVVec3) X(KOVVec3_2) X(KOVVec4) X(KOVMat3) X(KOVColor)
#define KOV_CURVE_PATH_TYPES(X) X(KOVVec3) X(KOVVec3_2)

#define KOV_CURVE_CALCULATORS(T)                                                                               \
  extern template class BaseCalculator<T>;                                                                     \
  extern template class PointCalculator<T>;                                                                    \
  extern template class LinearCalculator<T>;                                                                   \
  extern template class BezierCalculator<T>;                                                                   \
  extern template bool IsBezierSegmentLinear<T>(const CurvNode<T>&, const CurvHandles<T>&, const CurvNode<T>&, \
                                                const CurvHandles<T>&);
KOV_CURVE_NODE_TYPES(KOV_CURVE_CALCULATORS)
#undef KOV_CURVE_CALCULATORS
#define KOV_PERCENT_BEZIER_CALCULATOR(T) extern template class PercentBezierCalculator<T>;
KOV_CURVE_PATH_TYPES(KOV_PERCENT_BEZIER_CALCULATOR)
#undef KOV_PERCENT_BEZIER_CALCULATOR

}  // namespace KOV_CLIENT
