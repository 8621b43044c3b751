// The shared vertex batch, the fonts that write into it, and the batch
// draws with the matrices they were made under.
#include "engine_test_support.h"

namespace engine_test {
namespace {

using Batch = ZARO::IVertexBatch;

// Checks how text and quads reach the shared vertex batch and what a batch draw records. Lock
// hands out the batch's arrays with the current counts, AppendGlyphs writes at those counts and
// advances the caller's copies, and Commit hands the new counts back to the batch. Until Commit
// the engine's own counts stand still, so a test can compare the two. Locked carries the pointers
// and counts between these steps.
struct Locked {
  float* vertices = nullptr;
  std::uint16_t* indices = nullptr;
  std::uint32_t floats = 0, indices_count = 0;
};

Locked Lock(ZARO::IRenderer* renderer) {
  Locked l;
  renderer->GetVertexBatch()->Lock(&l.vertices, &l.indices, &l.floats, &l.indices_count);
  return l;
}

TEST_F(EngineTest, AFontWritesFourVerticesAndSixIndicesACharacterAndMeasuresByLength) {
  ZARO::IFont* font = renderer()->CreateFont("song", 12);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(renderer()->CreateFont("song", 0), nullptr);
  // Counts that are not zero show that the text is put behind what is there: 9 floats grow to 81
  // and 2 indices to 14.
  engine.SetBatchCounts(9, 2);  // something written before
  Locked l = Lock(renderer());
  const KOVColor colour{0.5f, 0.25f, 1, 0.75f}, outline{0, 0, 0, 1};
  font->AppendGlyphs(L"AB", l.vertices, l.indices, &l.floats, &l.indices_count, 1, colour, outline, 0);
  EXPECT_EQ(l.floats, 9u + 72u);
  EXPECT_EQ(l.indices_count, 2u + 12u);
  // The second glyph's last vertex: six pixels on, full height, the colour.
  const float* last = l.vertices + 9 + 36 + 27;
  EXPECT_FLOAT_EQ(last[0], 12);
  EXPECT_FLOAT_EQ(last[1], 12);
  EXPECT_FLOAT_EQ(last[3], 0.5f);
  EXPECT_FLOAT_EQ(last[6], 0.75f);
  const std::vector<std::uint16_t> second(l.indices + 8, l.indices + 14);
  // The glyph's two triangles share the vertices 5 and 6. The numbering starts at 4 for the second
  // character, so the 9 floats that were there before do not shift it.
  EXPECT_EQ(second, (std::vector<std::uint16_t>{4, 5, 6, 6, 5, 7}));
  int w = 0, h = 0;
  font->MeasureText(L"ABC", &w, &h);
  EXPECT_EQ(w, 18);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(engine.LiveFonts(), 1);
  font->Release();
  EXPECT_EQ(engine.LiveFonts(), 0);
}

TEST_F(EngineTest, ATextThatWouldPassTheBatchWritesNothingAndACommitPastItIsRefused) {
  ZARO::IFont* font = renderer()->CreateFont("song", 12);
  // Room for exactly one character: "AB" needs 72 floats and is dropped whole, not cut to "A",
  // while "A" alone needs 36 and fills the batch to its last float.
  engine.SetBatchCounts(Batch::kFloatCapacity - 36, 0);
  Locked l = Lock(renderer());
  const KOVColor white{1, 1, 1, 1};
  font->AppendGlyphs(L"AB", l.vertices, l.indices, &l.floats, &l.indices_count, 1, white, white, 0);
  EXPECT_EQ(l.floats, Batch::kFloatCapacity - 36);
  font->AppendGlyphs(L"A", l.vertices, l.indices, &l.floats, &l.indices_count, 1, white, white, 0);
  EXPECT_EQ(l.floats, Batch::kFloatCapacity);

  // One float too many refuses the whole commit, the 4 indices included. The 6 indices committed
  // afterwards are those of "A", so the refused "AB" had not advanced the index count either.
  renderer()->GetVertexBatch()->Commit(Batch::kFloatCapacity + 1, 4);
  EXPECT_EQ(engine.BatchCounts(), std::make_pair(Batch::kFloatCapacity - 36, 0u));
  renderer()->GetVertexBatch()->Commit(l.floats, l.indices_count);
  EXPECT_EQ(engine.BatchCounts(), std::make_pair(Batch::kFloatCapacity, 6u));
}

TEST_F(EngineTest, ABatchDrawKeepsItsVerticesTextureAndMatricesAndTextDrawsTheirValues) {
  Locked l = Lock(renderer());
  // Each float holds its own position, so a kept vertex tells where it was read from: 36.0 at the
  // front means the fifth vertex.
  for (int k = 0; k < 72; ++k) l.vertices[k] = static_cast<float>(k);
  renderer()->GetVertexBatch()->Commit(72, 8);
  KOVMat4 view;
  view.m[0] = view.m[5] = view.m[10] = view.m[15] = 2;
  renderer()->SetViewMatrix(&view);
  renderer()->SetPerspective(90, 1, 1, 101, 0);
  const int texture = 0;
  renderer()->SetTexture(0, &texture);
  // The fourth argument is in bytes, 36 floats of 4 bytes, which the record shows as 144.
  renderer()->DrawIndexedBatch(4, 4, 4, 36 * 4, 4 * 2, -1, -1, -1, -1);

  ASSERT_EQ(engine.BatchDraws().size(), 1u);
  const headless_engine::BatchDraw& draw = engine.BatchDraws()[0];
  EXPECT_EQ(draw.texture, &texture);
  EXPECT_EQ(draw.values[3], 144);
  ASSERT_EQ(draw.vertices.size(), 36u);
  EXPECT_EQ(draw.vertices.front(), 36.0f);  // the second quad's
  EXPECT_EQ(draw.view.m[0], 2.0f);
  // The perspective of 90 degrees at ratio 1: unit scales, w the depth.
  EXPECT_NEAR(draw.projection.m[0], 1.0f, 1e-5f);
  EXPECT_EQ(draw.projection.m[14], 1.0f);
  // With the near plane at 1 and the far plane at 101 this cell is -(1 * 101) / (101 - 1) = -1.01.
  EXPECT_NEAR(draw.projection.m[11], -1.01f, 1e-5f);
  EXPECT_EQ(Journal("renderer.DrawIndexedBatch"), (Lines{"renderer.DrawIndexedBatch(4,4,4,144,8,-1,-1,-1,-1)"}));
  EXPECT_EQ(engine.Counts().batch_draws, 1);

  KOVMat4 projection;
  projection.m[15] = 3;
  renderer()->SetProjectionMatrix(&projection);
  EXPECT_EQ(renderer()->GetProjectionMatrix()->m[15], 3.0f);

  ZARO::IFont* font = renderer()->CreateFont("song", 12);
  const float scales[4] = {1, 0.5f, 0, 100};
  font->Draw3DText(3, -4, 1, 2, 3, L"Name", 800, 600, 0.5f, 72, 8, scales, 0);
  // Without distance scales the call is still recorded, with scaled left false.
  font->Draw3DText(0, 0, 1, 2, 3, L"x", 800, 600, 0.5f, 0, 0, nullptr, 0);
  ASSERT_EQ(engine.TextDraws().size(), 2u);
  EXPECT_EQ(engine.TextDraws()[0].text, L"Name");
  EXPECT_EQ(engine.TextDraws()[0].y_offset, -4.0f);
  EXPECT_EQ(engine.TextDraws()[0].vertex_start, 72u);
  EXPECT_TRUE(engine.TextDraws()[0].scaled);
  EXPECT_EQ(engine.TextDraws()[0].distance_scale[1], 0.5f);
  EXPECT_FALSE(engine.TextDraws()[1].scaled);
  font->Release();
}

}  // namespace
}  // namespace engine_test
