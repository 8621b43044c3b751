/*
 * Turns text into textured quads in a shared vertex batch and keeps a record of the draws made
 * from it. A caller locks the batch for its arrays and counts, lets a font append glyphs, which
 * moves the caller's counts forward, and hands those counts back with Commit; a draw then copies
 * the committed floats it covers. Glyphs are written whether or not the journal records, while
 * counters, journal entries and text draws are kept only while it does. A font stays in its
 * OverlayParts' set until Release; those left over are deleted with the set's owner.
 */
#include "overlay.h"

#include <cstring>
#include <cwchar>
#include <utility>

namespace headless_engine {
namespace {

constexpr std::size_t kKeptDraws = 4096;

template <class T>
void Keep(std::vector<T>& kept, T value) {
  // A full list drops its oldest half in one go, so the shift of the rest is not paid at each
  // push: at 4096 entries the first 2048 go and the new one makes 2049.
  if (kept.size() >= kKeptDraws) kept.erase(kept.begin(), kept.begin() + kKeptDraws / 2);
  kept.push_back(std::move(value));
}

// A journal value of a wide text: ASCII as it is, anything else '?'.
std::string Narrow(const wchar_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out += *text > 0 && *text < 128 ? static_cast<char>(*text) : '?';
  return out;
}

}  // namespace

// Glyphs are cells of a fixed-width 16 by 16 atlas, height/2 pixels wide.
class Font final : public ZARO::IFont {
 public:
  Font(OverlayParts& parts, std::string name, int height) : parts_(parts), name_(std::move(name)), height_(height) {}

  void AppendGlyphs(const wchar_t* text, float* vertices, std::uint16_t* indices, std::uint32_t* float_count,
                    std::uint32_t* index_count, int, const KOVColor& colour, const KOVColor&, int) override {
    EngineState& engine = parts_.engine();
    // Counted before the checks below, so a call that is refused counts too.
    if (engine.Recording()) ++engine.counts.glyph_appends;
    if (text == nullptr || vertices == nullptr || indices == nullptr || float_count == nullptr ||
        index_count == nullptr)
      return;
    const std::uint64_t length = std::wcslen(text);
    constexpr int kFloatsPerGlyph = 4 * ZARO::IVertexBatch::kFloatsPerVertex;
    // All or nothing: a text that would overflow either array writes no glyph and leaves both
    // counts alone. The sums are 64 bits wide, so a long text cannot wrap them round.
    if (*float_count + length * kFloatsPerGlyph > ZARO::IVertexBatch::kFloatCapacity ||
        *index_count + length * 6 > ZARO::IVertexBatch::kIndexCapacity)
      return;
    // Locals throughout: the arrays may alias the colour.
    const float r = colour.r, g = colour.g, b = colour.b, a = colour.a;
    const float advance = Advance(), h = static_cast<float>(height_), cell = 1.0f / 16;
    float* v = vertices + *float_count;
    std::uint16_t* i = indices + *index_count;
    for (std::uint64_t n = 0; n < length; ++n, v += kFloatsPerGlyph, i += 6) {
      const float x0 = advance * static_cast<float>(n), x1 = x0 + advance;
      const auto code = static_cast<std::uint32_t>(text[n]);
      // Low four bits pick the column, the next four the row: 'A' is 65, so column 1, row 4, u0
      // 0.0625 and v0 0.25. Codes from 256 on wrap onto the same 256 cells.
      const float u0 = static_cast<float>(code % 16) * cell, v0 = static_cast<float>(code / 16 % 16) * cell;
      const float quad[kFloatsPerGlyph] = {x0, 0, 0, r, g, b, a, u0,        v0 + cell,  //
                                           x0, h, 0, r, g, b, a, u0,        v0,         //
                                           x1, 0, 0, r, g, b, a, u0 + cell, v0 + cell,  //
                                           x1, h, 0, r, g, b, a, u0 + cell, v0};
      std::memcpy(v, quad, sizeof quad);
      // Indices count from this text's own first vertex, not from the start of the batch; a draw
      // has to supply the offset of that vertex.
      const auto base = static_cast<std::uint16_t>(4 * n);
      // Two triangles share the edge between corners 1 and 2: 0 1 2 and 2 1 3, the second glyph
      // using 4 5 6 and 6 5 7.
      const std::uint16_t six[6] = {base,
                                    static_cast<std::uint16_t>(base + 1),
                                    static_cast<std::uint16_t>(base + 2),
                                    static_cast<std::uint16_t>(base + 2),
                                    static_cast<std::uint16_t>(base + 1),
                                    static_cast<std::uint16_t>(base + 3)};
      std::memcpy(i, six, sizeof six);
    }
    *float_count += static_cast<std::uint32_t>(length * kFloatsPerGlyph);
    *index_count += static_cast<std::uint32_t>(length * 6);
  }

  void Draw3DText(float x_offset, float y_offset, float x, float y, float z, const wchar_t* text, int screen_width,
                  int screen_height, float value, std::uint32_t vertex_start, std::uint32_t index_start,
                  const float* distance_scale, int) override {
    EngineState& engine = parts_.engine();
    if (!engine.Recording()) return;
    ++engine.counts.text_draws;
    engine.Add(Entry(name_, "Draw3DText", Narrow(text), x_offset, y_offset, x, y, z, vertex_start, index_start,
                     distance_scale != nullptr));
    TextDraw draw;
    draw.font = name_;
    draw.x_offset = x_offset;
    draw.y_offset = y_offset;
    draw.anchor = {x, y, z};
    draw.text = text != nullptr ? text : L"";
    draw.screen_width = screen_width;
    draw.screen_height = screen_height;
    draw.value = value;
    draw.vertex_start = vertex_start;
    draw.index_start = index_start;
    draw.scaled = distance_scale != nullptr;
    // A given distance_scale must point to at least four floats; without one the record's own
    // values stay.
    for (int k = 0; k < 4 && draw.scaled; ++k) draw.distance_scale[k] = distance_scale[k];
    parts_.AddTextDraw(std::move(draw));
  }

  void MeasureText(const wchar_t* text, int* width, int* height) override {
    EngineState& engine = parts_.engine();
    if (engine.Recording()) ++engine.counts.text_measures;
    const std::size_t length = text != nullptr ? std::wcslen(text) : 0;
    // Measures as AppendGlyphs lays out: at height 16 the advance is 8, so "abc" is 24 wide. A
    // null text is 0 wide but still has the font's height.
    if (width != nullptr) *width = static_cast<int>(static_cast<float>(length) * Advance());
    if (height != nullptr) *height = height_;
  }

  void Release() override {
    EngineState& engine = parts_.engine();
    if (engine.Recording()) engine.Add(Entry(name_, "Release"));
    // Leaves the owner's set before the delete, or ~OverlayParts would delete the font a second
    // time. Nothing may touch the font afterwards.
    parts_.Forget(this);
    delete this;
  }

 private:
  // Whole pixels, rounded down: height 15 gives 7. Height 1 would give 0 and stack all glyphs on
  // one spot, hence the floor of 1.
  float Advance() const { return height_ > 1 ? static_cast<float>(height_ / 2) : 1.0f; }
  OverlayParts& parts_;
  std::string name_;
  int height_;
};

void VertexBatch::Reserve() {
  // Sized once to full capacity and not resized here again, so pointers handed out by an earlier
  // Lock keep pointing at the arrays.
  if (!vertices_.empty()) return;
  vertices_.assign(kFloatCapacity, 0.0f);
  indices_.assign(kIndexCapacity, 0);
}

void VertexBatch::Lock(float** vertices, std::uint16_t** indices, std::uint32_t* float_count,
                       std::uint32_t* index_count) {
  if (engine_.Recording()) ++engine_.counts.batch_locks;
  Reserve();
  if (vertices != nullptr) *vertices = vertices_.data();
  if (indices != nullptr) *indices = indices_.data();
  // The counts go out as copies: what the caller adds to them takes effect only through Commit.
  if (float_count != nullptr) *float_count = float_count_;
  if (index_count != nullptr) *index_count = index_count_;
}

void VertexBatch::Commit(std::uint32_t float_count, std::uint32_t index_count) {
  if (engine_.Recording()) ++engine_.counts.batch_commits;
  SetCounts(float_count, index_count);
}

void VertexBatch::SetCounts(std::uint32_t float_count, std::uint32_t index_count) {
  // One count over its capacity rejects both, so the pair stays in step and readers can trust it
  // to lie inside the arrays.
  if (float_count > kFloatCapacity || index_count > kIndexCapacity) return;
  float_count_ = float_count;
  index_count_ = index_count;
}

OverlayParts::~OverlayParts() {
  const std::set<Font*> fonts = fonts_;
  // A plain delete, not Release: no journal entry, and the set is left as it is.
  for (Font* f : fonts) delete f;
}

ZARO::IFont* OverlayParts::CreateFont(const char* face, int height) {
  // The face is only checked for null; height, which must be positive, is what shapes the glyphs.
  if (face == nullptr || height <= 0) return nullptr;
  auto* font = new Font(*this, engine_.NewName("font"), height);
  fonts_.insert(font);
  return font;
}

void OverlayParts::Draw(const int (&values)[9], const void* texture, const KOVMat4& view, const KOVMat4& projection) {
  BatchDraw draw;
  for (int k = 0; k < 9; ++k) draw.values[k] = values[k];
  draw.texture = texture;
  draw.view = view;
  draw.projection = projection;
  // values 2 and 3: the vertex count and the byte offset of the first vertex.
  const std::int64_t first = values[3] / static_cast<std::int64_t>(sizeof(float));
  // In floats from here on: with nine floats a vertex, 4 vertices at byte offset 144 are floats 36
  // to 71. The loop also stops at the committed count, so a draw reaching past it keeps fewer. The
  // floats are copied because the next lock may overwrite them.
  const std::int64_t count = static_cast<std::int64_t>(values[2]) * ZARO::IVertexBatch::kFloatsPerVertex;
  const float* held = batch_.vertices();
  if (held != nullptr && first >= 0 && count > 0)
    for (std::int64_t k = first; k < first + count && k < batch_.float_count(); ++k) draw.vertices.push_back(held[k]);
  Keep(draws_, std::move(draw));
}

void OverlayParts::AddTextDraw(TextDraw draw) { Keep(text_draws_, std::move(draw)); }

// Drops the records only; the batch's contents and the live fonts stay.
void OverlayParts::Clear() {
  draws_.clear();
  text_draws_.clear();
}

}  // namespace headless_engine
