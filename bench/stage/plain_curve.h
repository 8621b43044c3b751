#pragma once
// The curves of the stage benchmarks: curve texts of float curves and
// their composites, and the anchor's hand-written evaluator of one float
// curve over plain arrays (the same search from the last segment on, the
// same solve and the same interpolation as the calculators).
#include <cstdio>
#include <string>
#include <vector>

#include "stage/curve/curve_data.h"
#include "stage/curve/curve_solver.h"

namespace bench_curve {

using namespace KOV_CLIENT;

inline constexpr float kNodeSpacing = 10;

// The curve text of one float curve: nodes every 10 frames with values of
// a small pseudo-random walk and, for Bezier curves, handles a third of the
// way towards the neighbours, off the chord.
inline std::string FloatCurveText(bool bezier, int nodes, unsigned seed) {
  std::string text = std::string("<PropertySequence InterpretationType=\"") + (bezier ? "BEZIER" : "LINE") + "\">";
  float value = 0;
  char line[256];
  for (int i = 0; i < nodes; ++i) {
    seed = seed * 1664525u + 1013904223u;
    value += static_cast<float>(seed >> 24) / 32 - 4;
    const float frame = kNodeSpacing * static_cast<float>(i);
    if (bezier) {
      std::snprintf(line, sizeof line,
                    "<PropertyNode Frame=\"%f\" Value=\"%f\"><PreNode Frame=\"%f\" Value=\"%f\"/>"
                    "<NextNode Frame=\"%f\" Value=\"%f\"/></PropertyNode>",
                    frame, value, frame - kNodeSpacing / 3, value - 1, frame + kNodeSpacing / 3, value + 1.5f);
    } else {
      std::snprintf(line, sizeof line, "<PropertyNode Frame=\"%f\" Value=\"%f\"/>", frame, value);
    }
    text += line;
  }
  return text + "</PropertySequence>";
}

inline std::string CompositeText(int components, unsigned seed) {
  std::string text = "<PropertySequence InterpretationType=\"BEZIER\">";
  for (int i = 0; i < components; ++i) text += FloatCurveText(i % 2 == 1, 8, seed + static_cast<unsigned>(i));
  return text + "</PropertySequence>";
}

// The anchor: one float curve as plain arrays, with the last segment kept.
struct PlainCurve {
  bool bezier = false;
  std::vector<float> frames, values, pre_frames, pre_values, next_frames, next_values;
  std::size_t cursor = 0;
  float cursor_frame = 0;
  bool cursor_valid = false;
  float last_value = 0, last_frame = 0;

  float Evaluate(float f) {
    const std::size_t n = frames.size();
    if (!FloatGreaterOrEqual(f, frames[0])) return values[0];
    std::size_t k = cursor_valid && f >= cursor_frame ? cursor : 0;
    while (k + 1 < n && FloatGreaterOrEqual(f, frames[k + 1])) ++k;
    cursor = k;
    cursor_frame = f;
    cursor_valid = true;
    if (k + 1 == n) return last_value = values[k];
    const float t_line = (f - frames[k]) / (frames[k + 1] - frames[k]);
    if (!bezier) return values[k] + (values[k + 1] - values[k]) * t_line;
    float t = 0;
    float at = f;
    bool found = false;
    for (int attempt = 0; attempt < 3 && !found; ++attempt) {
      found = SolveBezierParameter(at, frames[k], next_frames[k], pre_frames[k + 1], frames[k + 1], &t);
      if (!found && attempt < 2) {
        at -= 0.01f;
        if (!FloatGreaterOrEqual(at, frames[k])) t = 0, found = true;
      }
    }
    if (!found) return last_value;
    const float p0 = values[k], p1 = next_values[k], p2 = pre_values[k + 1], p3 = values[k + 1];
    const float c = 3 * (p1 - p0), b = 3 * (p2 - p1) - c, a = p3 - p0 - c - b;
    last_frame = at;
    return last_value = ((a * t + b) * t + c) * t + p0;
  }
};

inline PlainCurve PlainOf(const CurvDataT<float>& data) {
  PlainCurve plain;
  plain.bezier = data.Type == kCurvBezier;
  for (const CurvNode<float>& node : data.Nodes->Nodes) {
    plain.frames.push_back(node.Frame);
    plain.values.push_back(node.Value);
  }
  for (const CurvHandles<float>& handles : data.Nodes->Handles) {
    plain.pre_frames.push_back(handles.PreNode.Frame);
    plain.pre_values.push_back(handles.PreNode.Value);
    plain.next_frames.push_back(handles.NextNode.Frame);
    plain.next_values.push_back(handles.NextNode.Value);
  }
  return plain;
}

}  // namespace bench_curve
