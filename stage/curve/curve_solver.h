#pragma once
// The numeric steps every curve calculator shares: frame comparisons with
// the keyframe tolerance, the Bezier parameter solve, one component of a
// composite value, and the straight-segment test of a float Bezier curve.
// Stateless; the sources build without fused multiply-adds, so each step
// rounds in single precision as written.
#include <cmath>

#include "engine/kov_types.h"
#include "stage/curve/kov_vec3_2.h"

namespace KOV_CLIENT {

template <class T>
struct CurvNode;

// The tolerance wherever a frame meets a key frame.
inline constexpr double kFrameTolerance = 1e-5;

// a <= b + 1e-5 and a >= b - 1e-5: the difference taken in float, compared
// in double. Inline: the segment search runs them for every curve and frame.
inline bool FloatLessOrEqual(float a, float b) {
  const float difference = a - b;
  return difference < kFrameTolerance || std::fabs(difference) <= kFrameTolerance;
}
inline bool FloatGreaterOrEqual(float a, float b) {
  const float difference = a - b;
  return difference > kFrameTolerance || std::fabs(difference) <= kFrameTolerance;
}

// pow in double precision over floats, narrowed back to float.
float CurvPow(float x, float y);

// The parameter t at which the cubic Bezier of the frames p0 (first key),
// p1 (its outgoing handle), p2 (the second key's incoming handle) and p3
// (second key) reaches frame x. The cubic, quadratic or linear equation is
// chosen by which coefficients exceed 1e-5; the first root in the solver's
// order within [-1e-5, 1 + 1e-5] is written to *t unclamped. False, *t
// untouched, when no root lies there or every coefficient vanishes.
bool SolveBezierParameter(float x, float p0, float p1, float p2, float p3, float* t);

// Writes x into component index of value: the index-th float in memory
// order (vector x, y, z, w; colour r, g, b, a; matrix row by row; a
// KOVVec3_2's first vector, then its second). An index outside the value
// changes nothing.
void SetComponent(KOVVec3& value, float x, int index);
void SetComponent(KOVVec4& value, float x, int index);
void SetComponent(KOVColor& value, float x, int index);
void SetComponent(KOVMat3& value, float x, int index);
void SetComponent(KOVVec3_2& value, float x, int index);

// Whether k0's outgoing handle next0 and k1's incoming handle pre1 both lie
// within 1e-6 of the line through the two keys. Keys at one frame make no
// line: false.
bool IsBezierSegmentLinear(const CurvNode<float>& k0, const CurvNode<float>& next0, const CurvNode<float>& pre1,
                           const CurvNode<float>& k1);

}  // namespace KOV_CLIENT
