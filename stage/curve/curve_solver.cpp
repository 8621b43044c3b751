/*
 * Solves for the Bezier parameter that reaches a given frame, writes single components of
 * composite values, and tests whether a Bezier segment is straight. The parameter solve turns four
 * frames into polynomial coefficients, picks the cubic, quadratic or linear solver by their size,
 * and takes the first root in the unit range. The order in which a solver lists its roots
 * therefore decides the result when several fit.
 */
#include "stage/curve/curve_solver.h"

#include <algorithm>
#include <cmath>

#include "stage/curve/curve_data.h"

namespace KOV_CLIENT {

float CurvPow(float x, float y) { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))); }

namespace {

// Roots of A t^2 + B t + C, A not near zero: two, also for a zero
// discriminant; none below zero.
int SolveQuadratic(float a, float b, float c, float roots[3]) {
  const float discriminant = CurvPow(b, 2) - 4 * a * c;
  if (discriminant < 0) return 0;
  // Dividing by the square of a keeps s from being negative whatever the sign of a, so the larger
  // root comes first.
  const float s = std::sqrt(discriminant / (4 * CurvPow(a, 2)));
  const float vertex = -b / (2 * a);
  roots[0] = vertex + s;
  roots[1] = vertex - s;
  return 2;
}

// The cube root of a negative number is the negated root of its magnitude.
float CubeRoot(float x) {
  constexpr float kThird = 0.33333334f;
  // std::pow gives NaN for a negative base with a fractional exponent, hence the split by sign.
  return x < 0 ? -CurvPow(-x, kThird) : CurvPow(x, kThird);
}

// Roots of a t^3 + b t^2 + c t + d by the discriminant method.
int SolveCubic(float a, float b, float c, float d, float roots[3]) {
  const double big_a = CurvPow(b, 2) - 3 * a * c;
  const double big_b = b * c - 9 * a * d;
  const double big_c = CurvPow(c, 2) - 3 * b * d;
  const double delta = big_b * big_b - 4 * big_a * big_c;
  // Both near zero means a triple root; it also keeps the next case from dividing zero by zero.
  if (std::fabs(big_a) <= kFrameTolerance && std::fabs(big_b) <= kFrameTolerance) {
    roots[0] = roots[1] = roots[2] = -b / (3 * a);
    return 3;
  }
  if (std::fabs(delta) <= kFrameTolerance) {
    const double k = big_b / big_a;
    // The simple root comes first, then the double root, listed once.
    roots[0] = static_cast<float>(-b / a + k);
    roots[1] = static_cast<float>(-k / 2);
    return 2;
  }
  if (delta > kFrameTolerance) {
    const double root = std::sqrt(delta);
    const double y1 = big_a * b + 3 * a * (-big_b + root) / 2;
    const double y2 = big_a * b + 3 * a * (-big_b - root) / 2;
    const double sum = -static_cast<double>(b) - CubeRoot(static_cast<float>(y1)) - CubeRoot(static_cast<float>(y2));
    roots[0] = static_cast<float>(sum / (3 * a));
    return 1;
  }
  double cosine = (2 * big_a * b - 3 * a * big_b) / (2 * CurvPow(static_cast<float>(big_a), 1.5f));
  // Rounding can push the quotient just past 1 or -1, where acos would give NaN.
  cosine = std::clamp(cosine, -1.0, 1.0);
  const double theta = std::acos(cosine) / 3;
  const double sqrt_a = std::sqrt(big_a);
  const double sqrt3 = std::sqrt(3.0);
  roots[0] = static_cast<float>((-b - 2 * sqrt_a * std::cos(theta)) / (3 * a));
  roots[1] = static_cast<float>((-b + sqrt_a * (std::cos(theta) + sqrt3 * std::sin(theta))) / (3 * a));
  roots[2] = static_cast<float>((-b + sqrt_a * (std::cos(theta) - sqrt3 * std::sin(theta))) / (3 * a));
  return 3;
}

}  // namespace

// The coefficients describe the frame curve minus x, so its roots are the wanted parameters.
// Frames 0, 1, 2, 3 give a = b = 0 and c = 3, so x = 1.5 takes the linear branch and t = 0.5.
// Frames 0, 0, 1, 1 with x = 0.5 give a = -2, b = 3, c = 0, d = -0.5; the cubic's roots are about
// 1.366, -0.366 and 0.5, and the third is taken.
bool SolveBezierParameter(float x, float p0, float p1, float p2, float p3, float* t) {
  const float c = 3 * (p1 - p0);
  const float b = 3 * (p2 - p1) - c;
  const float a = p3 - p0 - c - b;
  const float d = p0 - x;
  float roots[3];
  int count = 0;
  if (std::fabs(a) > kFrameTolerance) {
    count = SolveCubic(a, b, c, d, roots);
  } else if (std::fabs(b) > kFrameTolerance) {
    count = SolveQuadratic(b, c, d, roots);
  } else if (std::fabs(c) > kFrameTolerance) {
    roots[0] = -d / c;
    count = 1;
  }
  for (int i = 0; i < count; ++i) {
    // A NaN root fails both comparisons and is passed over.
    if (FloatGreaterOrEqual(roots[i], 0) && FloatLessOrEqual(roots[i], 1)) {
      *t = roots[i];
      return true;
    }
  }
  return false;
}

void SetComponent(KOVVec3& value, float x, int index) {
  switch (index) {
    case 0: value.x = x; break;
    case 1: value.y = x; break;
    case 2: value.z = x; break;
    default: break;
  }
}

void SetComponent(KOVVec4& value, float x, int index) {
  switch (index) {
    case 0: value.x = x; break;
    case 1: value.y = x; break;
    case 2: value.z = x; break;
    case 3: value.w = x; break;
    default: break;
  }
}

void SetComponent(KOVColor& value, float x, int index) {
  switch (index) {
    case 0: value.r = x; break;
    case 1: value.g = x; break;
    case 2: value.b = x; break;
    case 3: value.a = x; break;
    default: break;
  }
}

void SetComponent(KOVMat3& value, float x, int index) {
  if (index >= 0 && index < 9) value.m[index] = x;
}

void SetComponent(KOVVec3_2& value, float x, int index) {
  // Index 4 becomes component 1, the y of the second vector. A negative index goes to the first
  // vector, whose switch ignores it.
  if (index < 3) {
    SetComponent(value.first, x, index);
  } else {
    SetComponent(value.second, x, index - 3);
  }
}

bool IsBezierSegmentLinear(const CurvNode<float>& k0, const CurvNode<float>& next0, const CurvNode<float>& pre1,
                           const CurvNode<float>& k1) {
  // Equal frames would make the slope divide by zero.
  if (!(k1.Frame != k0.Frame)) return false;
  constexpr double kLineTolerance = 1e-6;
  const float slope = (k1.Value - k0.Value) / (k1.Frame - k0.Frame);
  const float offset = k0.Value - k0.Frame * slope;
  const auto on_line = [&](const CurvNode<float>& handle) {
    // The distance is measured along the value axis: keys (0, 0) and (10, 20) give slope 2 and
    // offset 0, so a handle at frame 3 must have value 6.
    return std::fabs(handle.Value - (handle.Frame * slope + offset)) <= kLineTolerance;
  };
  return on_line(next0) && on_line(pre1);
}

}  // namespace KOV_CLIENT
