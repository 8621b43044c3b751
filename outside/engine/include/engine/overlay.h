#pragma once
// Screen-space geometry over the 3D view: the device's shared vertex batch,
// which UI labels and sprites are written into once a frame and drawn from
// (IRenderer::DrawIndexedBatch), and the fonts that write and draw text in it.
#include <cstdint>

#include "engine/api.h"
#include "engine/kov_types.h"

namespace ZARO {

// Vertices of 9 floats (x, y, z, r, g, b, a, u, v) and 16-bit indices. The
// counts grow over a frame; the host consumes the batch after drawing and
// starts the next frame empty.
class ZARO_API IVertexBatch {
 public:
  static constexpr std::uint32_t kFloatCapacity = 2097152;
  static constexpr std::uint32_t kIndexCapacity = 524288;
  static constexpr int kFloatsPerVertex = 9;
  // The two arrays (room for the capacities) and the counts written so far,
  // in floats and in indices.
  virtual void Lock(float** vertices, std::uint16_t** indices, std::uint32_t* float_count,
                    std::uint32_t* index_count) = 0;
  // The counts once the caller wrote its part; a count above its capacity
  // changes neither.
  virtual void Commit(std::uint32_t float_count, std::uint32_t index_count) = 0;

 protected:
  ~IVertexBatch() = default;
};

// A font of the engine (IRenderer::CreateFont); the caller releases it.
class ZARO_API IFont {
 public:
  // Writes text's glyphs at vertices + *float_count and indices +
  // *index_count, four vertices and six indices (counted from the label's
  // first vertex) a character, and advances both counts. Nothing is written
  // for a text that would pass the batch's capacities. flag and reserved
  // are the engine's.
  virtual void AppendGlyphs(const wchar_t* text, float* vertices, std::uint16_t* indices, std::uint32_t* float_count,
                            std::uint32_t* index_count, int flag, const KOVColor& colour, const KOVColor& outline,
                            int reserved) = 0;
  // Draws the glyphs text appended at (vertex_start, index_start) at the
  // projection of (x, y, z), offset by pixels; distance_scale (near scale,
  // far scale, near distance, far distance) or null shrinks them with depth.
  virtual void Draw3DText(float x_offset, float y_offset, float x, float y, float z, const wchar_t* text,
                          int screen_width, int screen_height, float value, std::uint32_t vertex_start,
                          std::uint32_t index_start, const float* distance_scale, int reserved) = 0;
  // The pixels text takes across and down.
  virtual void MeasureText(const wchar_t* text, int* width, int* height) = 0;
  virtual void Release() = 0;

 protected:
  ~IFont() = default;
};

}  // namespace ZARO
