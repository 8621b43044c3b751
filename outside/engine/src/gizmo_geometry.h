#pragma once
// The renderer's dynamic geometry: two streams that keep what was written
// into them, and the record of the draws made from them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "engine_state.h"

namespace headless_engine {

class DynamicGeometry final : public ZARO::IDynamicGeometry {
 public:
  void* Lock(int stream, int format, int stride, int count) override;
  void Unlock(int stream) override;

  // Fills draw's vertices and indices from what the streams hold: the first
  // vertex_count vertices (seven floats of each 28-byte vertex) and
  // index_count indices, as far as the streams hold them.
  void Read(GizmoDraw& draw) const;

 private:
  struct Stream {
    std::vector<unsigned char> bytes;
    int stride = 0;
    int count = 0;
    bool locked = false;
  };
  Stream streams_[2];
};

// The gizmo side of the renderer: the file prepared, the material set, the
// draws recorded while the journal is on.
class GizmoRecorder {
 public:
  explicit GizmoRecorder(EngineState& engine) : engine_(engine) {}
  void Prepare(const char* file, int flag);
  void SetMaterial(std::string material) { material_ = std::move(material); }
  void Draw(int primitive, int index_count, int vertex_count, const int (&offsets)[4]);
  ZARO::IDynamicGeometry* geometry() { return &geometry_; }
  const std::vector<GizmoDraw>& draws() const { return draws_; }
  void Clear() { draws_.clear(); }

 private:
  EngineState& engine_;
  DynamicGeometry geometry_;
  std::string material_;
  std::string prepared_;
  std::vector<GizmoDraw> draws_;
};

}  // namespace headless_engine
