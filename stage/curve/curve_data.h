#pragma once
// The data of a keyframe curve: its keys and its interpretation type, and
// the exported form a calculator hands out for saving (CurvData).
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace KOV_CLIENT {

// How values between the nodes are found.
enum CurvInterpretationType : int {
  kCurvPoint = 0,    // each node's value holds until the next node
  kCurvLine = 1,     // linear between two nodes
  kCurvBezier = 2,   // a cubic Bezier through each node's handles
  kCurvUnknown = 3,  // unrecognised: no calculator
};

// "POINT", "LINE", "BEZIER", "UNKNOWN"; "" for any other number.
std::string InterpretationTypeName(int type);
// "Bezier" 2, "Point" 0, "Line" 1 in any letter case (compared in that
// order); any other text, and null, 3.
int ReadInterpretationType(const char* text);

// Stage files are outside input: beyond these a curve reads as none.
inline constexpr std::size_t kMaxCurvTextBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxCurvNodes = 65536;
inline constexpr std::size_t kMaxCompositeCurves = 16;

// One keyframe, or one handle of a Bezier keyframe: a stage frame (in a
// path, a fraction 0..1 of the path's length) and a value, zero until read.
template <class T>
struct CurvNode {
  float Frame = 0;
  T Value{};
};

// The two handles of a Bezier keyframe, whose frames are absolute stage
// frames: PreNode shapes the segment ending at the key, NextNode the one
// starting there.
template <class T>
struct CurvHandles {
  CurvNode<T> PreNode;
  CurvNode<T> NextNode;
};

// The keys of one curve, each array in one block. Once read the nodes are
// in ascending frame order, nodes of equal frames in document order.
// Handles is empty, or one entry per node (a Bezier curve's), in the same
// order.
template <class T>
struct CurvNodes {
  std::vector<CurvNode<T>> Nodes;
  std::vector<CurvHandles<T>> Handles;

  bool HasHandles() const { return !Handles.empty(); }
};

// The exported data of one curve. A plain curve has nodes and no children;
// a composite has type 2, no nodes, and one child per component (a percent
// composite: the path, then the timing curve).
class CurvData {
 public:
  explicit CurvData(int type = kCurvUnknown) : Type(type) {}
  CurvData(const CurvData&) = delete;
  CurvData& operator=(const CurvData&) = delete;
  virtual ~CurvData() = default;

  int Type;
  std::list<std::unique_ptr<CurvData>> Children;
};

template <class T>
class CurvDataT : public CurvData {
 public:
  explicit CurvDataT(int type = kCurvUnknown, std::unique_ptr<CurvNodes<T>> nodes = nullptr)
      : CurvData(type), Nodes(std::move(nodes)) {}

  // Null for composite data.
  std::unique_ptr<CurvNodes<T>> Nodes;
};

}  // namespace KOV_CLIENT
