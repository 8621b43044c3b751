#pragma once
// Node lists for the curve tests.
#include <memory>
#include <utility>
#include <vector>

#include "stage/curve/curve_data.h"

namespace KOV_CLIENT::curve_test {

// Plain nodes of (frame, value), in the order given.
template <class T>
std::unique_ptr<CurvNodes<T>> Nodes(const std::vector<std::pair<float, T>>& keys) {
  auto nodes = std::make_unique<CurvNodes<T>>();
  for (const auto& [frame, value] : keys) nodes->Nodes.push_back({frame, value});
  return nodes;
}

template <class T>
struct BezierKey {
  CurvNode<T> pre;
  float frame;
  T value;
  CurvNode<T> next;
};

template <class T>
std::unique_ptr<CurvNodes<T>> BezierNodes(const std::vector<BezierKey<T>>& keys) {
  auto nodes = std::make_unique<CurvNodes<T>>();
  for (const auto& key : keys) {
    nodes->Nodes.push_back({key.frame, key.value});
    nodes->Handles.push_back({key.pre, key.next});
  }
  return nodes;
}

}  // namespace KOV_CLIENT::curve_test
