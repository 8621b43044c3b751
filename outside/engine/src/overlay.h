#pragma once
// The renderer's screen-space overlays: the shared vertex batch, the fonts
// that write glyphs into it, and the record of what was drawn from it.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/overlay.h"
#include "engine/stand_in.h"
#include "engine_state.h"

namespace headless_engine {

class VertexBatch final : public ZARO::IVertexBatch {
 public:
  explicit VertexBatch(EngineState& engine) : engine_(engine) {}
  void Lock(float** vertices, std::uint16_t** indices, std::uint32_t* float_count, std::uint32_t* index_count) override;
  void Commit(std::uint32_t float_count, std::uint32_t index_count) override;

  // The arrays are made at the first lock: most engines never draw labels.
  void Reserve();
  void SetCounts(std::uint32_t float_count, std::uint32_t index_count);
  std::uint32_t float_count() const { return float_count_; }
  std::uint32_t index_count() const { return index_count_; }
  const float* vertices() const { return vertices_.empty() ? nullptr : vertices_.data(); }
  const std::uint16_t* indices() const { return indices_.empty() ? nullptr : indices_.data(); }

 private:
  EngineState& engine_;
  std::vector<float> vertices_;
  std::vector<std::uint16_t> indices_;
  std::uint32_t float_count_ = 0, index_count_ = 0;
};

class Font;

// The batch, the live fonts and the draws recorded while the journal is on.
class OverlayParts {
 public:
  explicit OverlayParts(EngineState& engine) : engine_(engine), batch_(engine) {}
  ~OverlayParts();
  OverlayParts(const OverlayParts&) = delete;
  OverlayParts& operator=(const OverlayParts&) = delete;

  VertexBatch& batch() { return batch_; }
  const VertexBatch& batch() const { return batch_; }
  ZARO::IFont* CreateFont(const char* face, int height);
  void Forget(Font* font) { fonts_.erase(font); }
  void Draw(const int (&values)[9], const void* texture, const KOVMat4& view, const KOVMat4& projection);
  void AddTextDraw(TextDraw draw);
  const std::vector<BatchDraw>& draws() const { return draws_; }
  const std::vector<TextDraw>& text_draws() const { return text_draws_; }
  void Clear();
  int live_fonts() const { return static_cast<int>(fonts_.size()); }
  EngineState& engine() { return engine_; }

 private:
  EngineState& engine_;
  VertexBatch batch_;
  std::set<Font*> fonts_;
  std::vector<BatchDraw> draws_;
  std::vector<TextDraw> text_draws_;
};

}  // namespace headless_engine
