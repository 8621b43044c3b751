/*
 * Keeps vertex and index data that callers write through Lock, and copies it into a record for
 * each draw made while the journal is on. A caller locks, writes, unlocks and then draws; the copy
 * lets the streams be reused afterwards.
 */
#include "gizmo_geometry.h"

#include <algorithm>
#include <cstring>

namespace headless_engine {
namespace {

// Two-byte indices reach 0 to 65535, so 65536 vertices are the most they can address.
constexpr int kMaxElements = 65536;
constexpr int kIndexBytes = 2;
constexpr std::size_t kKeptDraws = 4096;

}  // namespace

// Null means a bad stream, count or stride, or a stream still locked. Stream 1 ignores stride and
// uses two bytes.
void* DynamicGeometry::Lock(int stream, int /*format*/, int stride, int count) {
  if (stream != 0 && stream != 1) return nullptr;
  Stream& s = streams_[stream];
  if (s.locked || count < 1 || count > kMaxElements) return nullptr;
  const int bytes = stream == 0 ? stride : kIndexBytes;
  if (bytes < 1) return nullptr;
  s.stride = bytes;
  s.count = count;
  // Grows only: a warm stream locks without allocating.
  const std::size_t size = static_cast<std::size_t>(bytes) * static_cast<std::size_t>(count);
  if (s.bytes.size() < size) s.bytes.resize(size);
  s.locked = true;
  return s.bytes.data();
}

void DynamicGeometry::Unlock(int stream) {
  if (stream == 0 || stream == 1) streams_[stream].locked = false;
}

void DynamicGeometry::Read(GizmoDraw& draw) const {
  const Stream& v = streams_[0];
  const int vertices = std::clamp(draw.vertex_count, 0, v.count);
  // At most seven floats are taken: stride 12 gives 3 and leaves four zeros, stride 32 gives 7.
  const int floats_per_vertex = std::min(v.stride / static_cast<int>(sizeof(float)), 7);
  draw.vertices.assign(static_cast<std::size_t>(vertices) * 7, 0.0f);
  for (int i = 0; i < vertices; ++i)
    std::memcpy(&draw.vertices[static_cast<std::size_t>(i) * 7], &v.bytes[static_cast<std::size_t>(i) * v.stride],
                sizeof(float) * floats_per_vertex);
  const Stream& x = streams_[1];
  const int indices = std::clamp(draw.index_count, 0, x.count);
  draw.indices.resize(indices);
  if (indices > 0) std::memcpy(draw.indices.data(), x.bytes.data(), sizeof(std::uint16_t) * indices);
}

void GizmoRecorder::Prepare(const char* file, int flag) {
  if (!engine_.Recording()) return;
  prepared_ = FormatValues(file, flag);
}

void GizmoRecorder::Draw(int primitive, int index_count, int vertex_count, const int (&offsets)[4]) {
  if (!engine_.Recording()) return;
  ++engine_.counts.gizmo_draws;
  // Drops the oldest 2048 at once, so the costly shift is rare.
  if (draws_.size() >= kKeptDraws) draws_.erase(draws_.begin(), draws_.begin() + kKeptDraws / 2);
  GizmoDraw& draw = draws_.emplace_back();
  draw.primitive = primitive;
  draw.index_count = index_count;
  draw.vertex_count = vertex_count;
  std::copy(offsets, offsets + 4, draw.offsets);
  geometry_.Read(draw);
  draw.material = material_;
  // The file serves one draw; the material stays.
  draw.gizmo_file = std::move(prepared_);
  prepared_.clear();
}

}  // namespace headless_engine
