// The dancer text manager over the headless host and engine: the fades, the
// head anchor and when the head shows, the labels' glyphs and draws, the
// sprites' quads within the batch's room, the overlay transforms, the
// images, and the text objects given back once.
#include "platform/client_frame/avatar/textmng/text_mng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/overlay.h"
#include "engine/renderer.h"
#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "os/console_stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/skeleton_model_entity.h"
#include "scene/tests/operation_test_support.h"

namespace scene_test {
namespace {

using namespace KOV_CLIENT;
using Batch = ZARO::IVertexBatch;

// SetUp puts this file into the store; an image naming a file that is not there fails to load.
constexpr const char* kImageFile = "img.spe";

// Joins a loaded dancer, a headless UI and one text manager. Tests change the host's answers, call
// the manager, then read what reached the batch and the draws through HostEngine and the control.
class TextTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    // The head bone at (0.25, 0, 1.5).
    InStore("npc.skl", "skeleton 1\nbone Bip01 - 0 0 1 0 0 0 1\nbone \"Bip01 Head\" Bip01 0.25 0 0.5 0 0 0 1\n");
    // The model names the skeleton stored above, so the dancer has a head bone to anchor to. Bip01
    // stands at z 1 and the head 0.5 above it, both unrotated.
    InStore("npc.chr", "model 1\nbox -1 0 -1 1 2 1\nmesh skin.mat Skin\nskeleton npc.skl\n");
    InStore(kImageFile, "effect 1\n");
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 800, 600, 0, nullptr, 0, nullptr);
    ASSERT_NE(ui, nullptr);
    // The overlay turns pixels into clip space with this size, so the expected factors below are
    // 2/800 and 2/600.
    host.answers().screen_width = 800;
    host.answers().screen_height = 600;
    control = headless_host::ControlOf(ui);
    device = ui->GetRenderer()->GetDevice();
    dancer = std::make_unique<CSkeletonModelEntity>(manager, "npc", "npc.chr", 0, false);
    // Loaded at once, without engine passes, since the tests read the head bone straight away.
    dancer->BeginLoad(true, 0, 1, nullptr, 0);
    ASSERT_TRUE(dancer->IsReady());
    font = device->CreateFont("song", 12);
  }
  void TearDown() override {
    // The manager goes first: it points at the dancer, its labels point at the font, and its
    // destructor gives text and image objects back to the host.
    mng.reset();
    font->Release();
    dancer.reset();
    OperationTest::TearDown();
  }
  // Replaces the manager of an earlier call, and with it all offsets and flags set there. The
  // raised value selects the lift above the head bone: 0.51 for 0 and 0.64 for 1.
  DancerTextMng& Make(std::uint8_t raised = 0) {
    mng = std::make_unique<DancerTextMng>(manager, dancer.get(), ui, raised);
    return *mng;
  }
  headless_engine::Engine& HostEngine() { return control->EngineControl(); }
  DancerTextItem Label(const char* text) {
    DancerTextItem item;
    item.text = text;
    // The label borrows the fixture's font.
    item.font = font;
    return item;
  }
  // The rectangle is in pixels from the anchor with y upwards, so the top is the larger number:
  // (0, 40, 10, 10) is 30 high.
  DancerTextSprite Sprite(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    DancerTextSprite sprite;
    sprite.text = "vip";
    sprite.rect[0] = l;
    sprite.rect[1] = t;
    sprite.rect[2] = r;
    sprite.rect[3] = b;
    return sprite;
  }
  DancerTextImage Image(const char* name, std::int32_t top, std::int32_t bottom, std::int32_t bias = 0) {
    DancerTextImage image;
    image.file = kImageFile;
    image.name = name;
    // The horizontal span is fixed at -10 to 30, which puts the centre 10 pixels right of the
    // anchor.
    image.rect[0] = -10;
    image.rect[1] = top;
    image.rect[2] = 30;
    image.rect[3] = bottom;
    image.depthBias = bias;
    return image;
  }
  // The camera of the overlay tests: at the origin looking along +x (z up),
  // so that an anchor's depth is its x.
  void LookAlongX() {
    device->SetLookAt({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    device->SetPerspective(90, 800.0f / 600.0f, 1, 1000, 0);
  }
  Lines HostJournal(const std::string& prefix) { return host.journal().With(prefix); }

  // Declared before the other members and so destroyed after them; the objects they point at come
  // from it.
  headless_host::Host host;
  HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
  ZARO::IRenderer* device = nullptr;
  ZARO::IFont* font = nullptr;
  std::unique_ptr<CSkeletonModelEntity> dancer;
  std::unique_ptr<DancerTextMng> mng;
};

TEST(DancerTextFadeTest, StepsThroughFadeInHoldAndFadeOutAndEndsOutsideThem) {
  struct Case {
    const char* what;
    float alpha, floor;
    std::int32_t fadeMs, holdMs, dt;
    std::vector<float> alphas;  // after each step
    std::int32_t endTime;
  };
  // In the first case time runs through fade-in to 100, hold to 150 and fade-out to 250. Steps of
  // 50 give 0.5 and 1, then at 150 the fade-out already takes 0.5 away; at 250 the cycle restarts
  // at 0, and the sixth step ends at 50. In the third case the rate is (1 - 0.5) / 100 = 0.005 per
  // ms, so alpha 0.1 lies (0.1 - 0.5) / 0.005 = -80 ms before the fade-in.
  const Case cases[] = {
      {"a whole cycle, then again", 0, 0, 100, 50, 50, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f}, 50},
      {"no fade and no hold: 0 on every step", 0.7f, 0, 0, 0, 16, {0, 0, 0}, 0},
      {"below the floor: a negative time ends it", 0.1f, 0.5f, 100, 0, 10, {0}, 0},
      {"the floor: the fade-in starts from it", 0.5f, 0.5f, 100, 0, 50, {0.75f, 0.5f, 0.25f, 0, 0.75f}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DancerTextFade fade(c.alpha, c.floor, c.fadeMs, c.holdMs, true);
    // One fade object is stepped throughout, so each expected alpha depends on the steps before
    // it.
    for (float expected : c.alphas) {
      fade.step(c.dt);
      EXPECT_NEAR(fade.alpha, expected, 1e-6f);
    }
    EXPECT_EQ(fade.time, c.endTime);
    EXPECT_EQ(fade.active, 1);  // no successors: it goes on
  }
  // Below the floor the fade starts before the fade-in.
  EXPECT_EQ(DancerTextFade(0.1f, 0.5f, 100, 0, true).time, -80);
  // The floor is clamped, and a rate of 0 becomes 1.
  const DancerTextFade full(0, 2.0f, 10, 0, true);
  EXPECT_EQ(full.floor, 1.0f);
  // With the floor at 1 there is no range left to fade through: (1 - 1) / 10 is 0, which is
  // replaced.
  EXPECT_EQ(full.rate, 1.0);
  // Inactive fades do not move; alpha never passes 1.
  DancerTextFade still(0.3f, 0.3f, 0, 0, false);
  still.step(100);
  EXPECT_EQ(still.alpha, 0.3f);
  DancerTextFade high(0.99f, 0, 100, 100, true);
  // At 1/100 per ms, 50 ms would carry 0.99 to 1.49.
  high.step(50);
  EXPECT_EQ(high.alpha, 1.0f);
}

TEST_F(TextTest, FadesKeepTheFirstAlphaReplacesAndAnEndedFadeStartsItsSuccessors) {
  Make();
  mng->addFade("a", DancerTextFade(0, 0, 10, 0, true));
  mng->addFade("a", DancerTextFade(0.5f, 0.5f, 0, 0, false));  // kept: the first
  // The fade-in end of 10 belongs to the first fade; the second would have given 0.
  EXPECT_EQ(mng->findFade("a")->fadeInEnd, 10);
  // Setting an alpha puts an inactive fade in place of the running one, which is why the update
  // below leaves 0.25 alone.
  mng->setItemAlpha("a", 0.25f);
  EXPECT_EQ(mng->findFade("a")->alpha, 0.25f);
  EXPECT_EQ(mng->findFade("a")->active, 0);
  mng->update(16);
  EXPECT_EQ(mng->findFade("a")->alpha, 0.25f);

  DancerTextFade first(0, 0, 10, 0, true);
  // One successor is registered and one is not. The unknown name must be passed over without
  // creating a fade for it.
  first.successors = {"next", "absent"};
  mng->addFade("first", first);
  mng->addFade("next", DancerTextFade(0, 0, 100, 0, false));
  // The first fade lasts 10 ms in and 10 ms out, 20 in all. After 5 ms it still runs; the next
  // update brings it to 25 and ends it.
  mng->update(5);
  EXPECT_EQ(mng->findFade("next")->active, 0);
  mng->update(20);  // first ends
  // A fade with successors stops at its end instead of starting over.
  EXPECT_EQ(mng->findFade("first")->active, 0);
  EXPECT_EQ(mng->findFade("next")->active, 1);
  EXPECT_EQ(mng->findFade("absent"), nullptr);
  mng->removeFade("next");
  EXPECT_EQ(mng->findFade("next"), nullptr);
}

TEST_F(TextTest, TheHeadAnchorIsTheHeadBoneRaisedAndOnlyWhileTheHeadShows) {
  KOVVec3 anchor{};
  ASSERT_TRUE(Make(1).getHeadAnchor(&anchor));
  EXPECT_FLOAT_EQ(anchor.x, 0.25f);
  EXPECT_FLOAT_EQ(anchor.y, 0.0f);
  EXPECT_FLOAT_EQ(anchor.z, 1.5f + 0.64f);
  mng->setHeightOffset(0.49f);
  mng->setHeightScale(2);
  ASSERT_TRUE(mng->getHeadAnchor(&anchor));
  // The scale applies to the sum of offset and lift, not to the height of the bone: 1.5 + 2 * 1.13
  // = 3.76.
  EXPECT_FLOAT_EQ(anchor.z, 1.5f + 2 * (0.49f + 0.64f));

  // A new manager drops the offset and scale set above and uses the lower lift.
  Make(0);
  mng->setEnabled(false);
  EXPECT_FALSE(mng->getHeadAnchor(&anchor));
  mng->setAlwaysShow(true);  // shows even while disabled
  EXPECT_TRUE(mng->getHeadAnchor(&anchor));
  EXPECT_FLOAT_EQ(anchor.z, 1.5f + 0.51f);
  mng->setAlwaysShow(false);
  mng->setEnabled(true);
  // The head shows only if the dancer itself is visible, even with the manager enabled.
  dancer->SetVisible(false);
  EXPECT_FALSE(mng->isHeadVisible());
  dancer->SetVisible(true);
  EXPECT_TRUE(mng->isHeadVisible());
  // Without a target the answer is false; the missing dancer must not be touched.
  mng->bindTarget(nullptr);
  EXPECT_FALSE(mng->isHeadVisible());
}

TEST_F(TextTest, LabelsAreKeptByIdAndGroupAndANullIdIsAsserted) {
  Make();
  DancerTextItem name = Label("Ann");
  name.group = "names";
  mng->setTextItem(kPlayerNameId, name);
  mng->setTextItem("title", Label("Star"));
  mng->setItemText("title", "Queen");
  // Setting the text of an unknown id does not create a label, as the count below shows.
  mng->setItemText("absent", "x");
  EXPECT_EQ(mng->findTextItem("title")->text, "Queen");
  EXPECT_EQ(mng->getItemCount(), 2);

  std::filesystem::create_directories("../logs");  // where the assertion is written
  os::ClearConsoleLines();
  // The assertion reports and returns: the test goes on, and no label is added.
  mng->setTextItem(nullptr, name);
  ASSERT_EQ(os::LastConsoleLines().size(), 1u);
  const std::string line = os::LastConsoleLines()[0];
  // A match at position 0 makes this a prefix test. It stops before the line number, so edits in
  // the source file don't break it.
  EXPECT_EQ(line.rfind("AssertFailed: platform/client_frame/avatar/textmng/text_mng.cpp, line: ", 0), 0u);
  EXPECT_NE(line.find("\nexpression: id"), std::string::npos);
  EXPECT_EQ(mng->getItemCount(), 2);

  mng->removeTextGroup("names");
  EXPECT_EQ(mng->findTextItem(kPlayerNameId), nullptr);
  // A null group removes the labels that are left, including "title", which was given no group.
  mng->removeTextGroup(nullptr);
  EXPECT_EQ(mng->getItemCount(), 0);
}

TEST_F(TextTest, TheOverlayExtentIsTheHighestOfLabelsSpritesAndImages) {
  Make();
  // -1 means that nothing contributes, which differs from an extent of 0.
  EXPECT_EQ(mng->getOverlayExtent(), -1);
  DancerTextItem label = Label("Ann");
  label.offset[2] = 5.5f;
  mng->setTextItem("a", label);
  // 24 + 5 = 29: the fraction of the vertical offset 5.5 is cut off.
  EXPECT_EQ(mng->getOverlayExtent(), 2 * 12 + 5);  // the font's height
  DancerTextSprite sprite = Sprite(0, 40, 10, 10);
  // Passed as a named variable because the call writes the new text object back into it.
  mng->addSprite("s", sprite);
  // The top 40, plus the height 30, plus 1. The image below follows the same sum: 60 + 80 + 1 =
  // 141.
  EXPECT_EQ(mng->getOverlayExtent(), 71);
  mng->addImage(Image("i", 60, -20));
  EXPECT_EQ(mng->getOverlayExtent(), 141);
  // A label without a font does not count; extreme rectangles saturate.
  DancerTextMng other(manager, dancer.get(), ui, 0);
  DancerTextItem fontless = Label("x");
  fontless.font = nullptr;
  other.setTextItem("a", fontless);
  EXPECT_EQ(other.getOverlayExtent(), -1);
  DancerTextSprite huge = Sprite(0, INT32_MAX, 0, INT32_MIN);
  other.addSprite("h", huge);
  // The height INT32_MAX - INT32_MIN does not fit in 32 bits, so the sum needs a wider type before
  // it is limited.
  EXPECT_EQ(other.getOverlayExtent(), INT32_MAX);
}

TEST_F(TextTest, LabelGlyphsGoIntoTheBatchInTheirFadesAlphaAndAreDrawnAtTheAnchor) {
  Make();
  // The batch is shared between managers. Starting from counts other than 0 shows that glyphs are
  // appended and that the labels remember where theirs begin.
  HostEngine().SetBatchCounts(90, 10);  // another dancer's
  DancerTextItem name = Label("Ann");
  name.colour = {1, 0, 0, 1};
  name.offset[0] = 7;
  name.offset[2] = 9.75f;
  mng->setTextItem(kPlayerNameId, name);
  mng->setTextItem("title", Label("Star"));
  mng->setItemAlpha(kPlayerNameId, 0.5f);
  mng->buildTextBatches(0.5f, ui, device, 0);

  const DancerTextItem* built = mng->findTextItem(kPlayerNameId);
  EXPECT_EQ(built->vertexStart, 90u);
  EXPECT_EQ(built->indexStart, 10u);
  // Building writes the fade's alpha into the stored label, for the text and for its outline.
  EXPECT_EQ(built->colour.a, 0.5f);
  EXPECT_EQ(built->outlineColour.a, 0.5f);
  // Labels are built in id order. A glyph takes 4 vertices of 9 floats, 36 in all, so the three of
  // "Ann" come first.
  EXPECT_EQ(mng->findTextItem("title")->vertexStart, 90u + 3 * 36);  // "PlayerName" < "title"
  // "Ann" and "Star" make 7 glyphs: 90 + 252 = 342 floats and, at 6 indices a glyph, 10 + 42 = 52
  // indices.
  EXPECT_EQ(HostEngine().BatchCounts(), std::make_pair(90u + 7 * 36, 10u + 7 * 6));
  // A vertex is x, y, z, then r, g, b, a, then u, v. Entry 3 is therefore red and entry 6 alpha.
  const float* first = HostEngine().BatchVertices() + 90;  // red at half alpha
  EXPECT_EQ(first[3], 1.0f);
  EXPECT_EQ(first[4], 0.0f);
  EXPECT_EQ(first[6], 0.5f);

  mng->drawTextItems(0.5f, ui, device, 0, false, 0, 0, 0);
  const std::vector<headless_engine::TextDraw>& draws = HostEngine().TextDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].text, L"Ann");
  EXPECT_EQ(draws[0].x_offset, 7.0f);
  // The vertical offset is offset[2], and 9.75 is cut to a whole pixel.
  EXPECT_EQ(draws[0].y_offset, 9.0f);
  EXPECT_FLOAT_EQ(draws[0].anchor.z, 1.5f + 0.51f);
  EXPECT_EQ(draws[0].screen_width, 800);
  EXPECT_EQ(draws[0].vertex_start, 90u);
  ASSERT_TRUE(draws[0].scaled);
  // The last entry is the far limit of the distance scale, 100 until it is set otherwise.
  EXPECT_EQ(draws[0].distance_scale[3], 100.0f);
  mng->enableDistanceScale(false);
  // With the flag true the anchor is the point (1, 2, 3) instead of the head. The draws add up
  // over calls, so this call's first one is at index 2.
  mng->drawTextItems(0.5f, ui, device, 0, true, 1, 2, 3);
  EXPECT_FALSE(HostEngine().TextDraws()[2].scaled);
  EXPECT_EQ(HostEngine().TextDraws()[2].anchor.y, 2.0f);

  // The own colour, its alpha the fade's, with a black outline.
  HostEngine().SetBatchCounts(0, 0);
  mng->setUseOwnColour(true);
  mng->buildTextBatches(0.5f, ui, device, 0);
  EXPECT_FLOAT_EQ(HostEngine().BatchVertices()[3], 0.6f);
  EXPECT_EQ(HostEngine().BatchVertices()[6], 0.5f);
  // Neither enabled nor always shown: nothing is written.
  HostEngine().SetBatchCounts(0, 0);
  mng->setEnabled(false);
  mng->buildTextBatches(0.5f, ui, device, 0);
  EXPECT_EQ(HostEngine().BatchCounts().first, 0u);
}

TEST_F(TextTest, ModeOneDrawsOnlyThePlayerNameWithoutOffsetAndNoSpritesOrImages) {
  Make();
  // Puts the head in front of the eye at depth 0.25. A missing draw is then due to the mode and
  // not to an anchor that can't be projected.
  LookAlongX();
  DancerTextItem name = Label("Ann");
  name.offset[2] = 12;
  mng->setTextItem(kPlayerNameId, name);
  mng->setTextItem("title", Label("Star"));
  DancerTextSprite sprite = Sprite(0, 10, 20, 0);
  mng->addSprite("s", sprite);
  mng->addImage(Image("i", 10, 0));
  mng->setMode(1);
  mng->buildTextBatches(0.5f, ui, device, 0);
  mng->buildSpriteBatches(device);
  // 108 floats: neither the four glyphs of "Star" nor the sprite's quad is written.
  EXPECT_EQ(HostEngine().BatchCounts().first, 3u * 36);  // "Ann" only
  mng->drawTextItems(0.5f, ui, device, 0, false, 0, 0, 0);
  mng->drawOverlays(device, false, 0, 0, 0);
  mng->drawSprites(device, false, 0, 0, 0);
  mng->drawImages(device, false, 0, 0, 0);
  ASSERT_EQ(HostEngine().TextDraws().size(), 1u);
  EXPECT_EQ(HostEngine().TextDraws()[0].text, L"Ann");
  // The label's offset of 12 is ignored in this mode.
  EXPECT_EQ(HostEngine().TextDraws()[0].y_offset, 0.0f);
  EXPECT_TRUE(HostEngine().BatchDraws().empty());
  EXPECT_EQ(control->Counts().image_renders, 0);
}

TEST_F(TextTest, ASpriteIsOneQuadOfItsRectangleAndTextureAndAPartialOneIsCut) {
  // The host's texture rectangle has u from 0.25 to 0.75 and v from 0.5 to 0.625. The quad flips
  // v: its top edge gets 1 - 0.625 = 0.375 and its bottom edge 1 - 0.5 = 0.5.
  host.answers().text_rect[0] = 0.25f;
  host.answers().text_rect[1] = 0.5f;
  host.answers().text_rect[2] = 0.75f;
  host.answers().text_rect[3] = 0.625f;
  Make();
  DancerTextSprite whole = Sprite(-20, 30, 40, 10);
  mng->addSprite("a", whole);
  ASSERT_NE(whole.textObject, nullptr);  // written into the caller's record too
  DancerTextSprite half = Sprite(-20, 30, 40, 10);
  // The fraction cuts from the right: the left edge and the full height stay.
  half.partial = 1;
  half.fraction = 0.5f;
  mng->addSprite("b", half);
  HostEngine().SetBatchCounts(18, 6);
  mng->buildSpriteBatches(device);

  // Two quads of 4 vertices with 9 floats and 4 indices each: 72 floats and 8 indices are added.
  EXPECT_EQ(HostEngine().BatchCounts(), std::make_pair(18u + 72, 6u + 8));
  EXPECT_EQ(mng->findSprite("a")->vertexStart, 18u);
  EXPECT_EQ(mng->findSprite("b")->indexStart, 10u);
  const float* a = HostEngine().BatchVertices() + 18;
  const std::vector<float> quad(a, a + 36);
  // The corners run top left, bottom left, top right, bottom right.
  EXPECT_EQ(quad, (std::vector<float>{-20, 30, 0, 1, 1, 1, 1, 0.25f, 0.375f,  //
                                      -20, 10, 0, 1, 1, 1, 1, 0.25f, 0.5f,    //
                                      40,  30, 0, 1, 1, 1, 1, 0.75f, 0.375f,  //
                                      40,  10, 0, 1, 1, 1, 1, 0.75f, 0.5f}));
  const float* b = a + 36;
  // Entry 18 is the x of the third corner: -20 + 0.5 * 60 = 10. Entry 25 is its u: 0.25 + 0.5 *
  // 0.5 = 0.5.
  EXPECT_EQ(b[18], 10.0f);  // half the width ...
  EXPECT_EQ(b[25], 0.5f);   // ... and half the texture
  const std::uint16_t* indices = HostEngine().BatchIndices() + 10;
  // The indices count from the sprite's own first vertex. The second quad also has 0 to 3, so a
  // draw must supply the vertex start.
  EXPECT_EQ(std::vector<std::uint16_t>(indices, indices + 4), (std::vector<std::uint16_t>{0, 1, 2, 3}));
}

TEST_F(TextTest, TheBatchStopsAtItsRoomAndASpriteWithoutRoomIsNotDrawn) {
  Make();
  LookAlongX();
  mng->setAlwaysShow(true);
  for (const char* name : {"a", "b"}) {
    DancerTextSprite sprite = Sprite(0, 10, 10, 0);
    mng->addSprite(name, sprite);
  }
  // Room for one quad of floats.
  HostEngine().SetBatchCounts(Batch::kFloatCapacity - 36, 0);
  mng->buildSpriteBatches(device);
  // Filling the batch to the last float is allowed; "b" comes after "a" and finds no room.
  EXPECT_EQ(HostEngine().BatchCounts(), std::make_pair(Batch::kFloatCapacity, 4u));
  mng->drawOverlaysAt(device, 10, 0, 0);
  ASSERT_EQ(HostEngine().BatchDraws().size(), 1u);
  // The draw takes the vertex start in bytes, 4 for each float.
  EXPECT_EQ(HostEngine().BatchDraws()[0].values[3], static_cast<int>((Batch::kFloatCapacity - 36) * 4));

  // Room for neither by the indices.
  HostEngine().ClearOverlayDraws();
  // Three indices are left and a quad needs four, although the floats have plenty of room.
  HostEngine().SetBatchCounts(0, Batch::kIndexCapacity - 3);
  mng->buildSpriteBatches(device);
  EXPECT_EQ(HostEngine().BatchCounts(), std::make_pair(0u, Batch::kIndexCapacity - 3));
  mng->drawOverlaysAt(device, 10, 0, 0);
  // "a" had a place from the build before. A build that finds no room must drop that place, or the
  // old range would be drawn again.
  EXPECT_TRUE(HostEngine().BatchDraws().empty());
  // The arguments are the totals after adding, so exactly the capacity still fits.
  EXPECT_TRUE(DancerTextMng::batchHasRoom(Batch::kFloatCapacity, Batch::kIndexCapacity));
  EXPECT_FALSE(DancerTextMng::batchHasRoom(Batch::kFloatCapacity + 1, 0));
  EXPECT_FALSE(DancerTextMng::batchHasRoom(0, Batch::kIndexCapacity + 1));
}

TEST(DancerTextDistanceScaleTest, ScalesAboutThePointByDepthBetweenTheLimits) {
  struct Case {
    float w, scale;
  };
  // Between the limits the scale runs linearly: at 50 of 100 it is 1 + 0.5 * (0.5 - 1) = 0.75.
  // Beyond them it stays at 1 or 0.5, also for a negative depth.
  for (const Case c : {Case{-5, 1.0f}, Case{0, 1.0f}, Case{50, 0.75f}, Case{100, 0.5f}, Case{400, 0.5f}}) {
    SCOPED_TRACE(c.w);
    const KOVMat4 m = DancerTextMng::distanceScaleMatrix(1.0f, 0.5f, 0, 100, 0.2f, -0.4f, 0.9f, c.w);
    EXPECT_FLOAT_EQ(m.m[0], c.scale);
    EXPECT_FLOAT_EQ(m.m[5], c.scale);
    EXPECT_EQ(m.m[10], 1.0f);
    // The shift keeps the point in place. At scale 0.75 it is 0.2 - 0.15 = 0.05, and 0.75 * 0.2 +
    // 0.05 gives 0.2 again.
    EXPECT_FLOAT_EQ(m.m[3], 0.2f - c.scale * 0.2f);  // (0.2, -0.4) stays
    EXPECT_FLOAT_EQ(m.m[7], -0.4f + c.scale * 0.4f);
    EXPECT_EQ(m.m[11], 0.0f);
  }
  // Equal limits: no division by zero.
  EXPECT_EQ(DancerTextMng::distanceScaleMatrix(1, 0.5f, 10, 10, 0, 0, 0, 10).m[0], 1.0f);
}

TEST_F(TextTest, OverlaysAreDrawnAtTheAnchorsProjectionAndTheMatricesPutBack) {
  Make();
  LookAlongX();
  // Copied by value, because the draws change the device's matrices and the originals are compared
  // at the end.
  const KOVMat4 view = *device->GetViewMatrix(), projection = *device->GetProjectionMatrix();
  DancerTextSprite sprite = Sprite(0, 10, 20, 0);
  mng->addSprite("s", sprite);
  mng->setItemAlpha("s", 0.25f);
  mng->addImage(Image("near", 10, 0, 0));
  mng->addImage(Image("biased", 10, 0, 1000));
  mng->setItemAlpha("near", 0.75f);
  mng->buildSpriteBatches(device);
  // Cleared so that the journal counts below cover the draw alone and not the setup.
  host.journal().Clear();
  mng->drawOverlaysAt(device, 100, 0, 0);  // 100 along the view: the far limit

  ASSERT_EQ(HostEngine().BatchDraws().size(), 1u);
  const headless_engine::BatchDraw& draw = HostEngine().BatchDraws()[0];
  EXPECT_EQ(draw.texture, static_cast<const void*>(sprite.textObject->drawable->GetTexture()));
  // For an overlay the view matrix turns pixels into clip space, which spans 2 across the screen,
  // and the projection slot carries the distance scale.
  EXPECT_FLOAT_EQ(draw.view.m[0], 2.0f / 800);
  EXPECT_FLOAT_EQ(draw.view.m[5], 2.0f / 600);
  EXPECT_FLOAT_EQ(draw.projection.m[0], 0.5f);  // farScale at the far limit
  EXPECT_EQ(control->TextStateOf(sprite.textObject)->alpha, 0.25f);
  // The vertices stay in pixels relative to the anchor; position and scale come from the matrices.
  EXPECT_EQ(std::vector<float>(draw.vertices.begin(), draw.vertices.begin() + 2), (std::vector<float>{0, 10}));

  const headless_host::ImageObjectState* near = control->ImageStateOf(mng->findImage("near")->object);
  const headless_host::ImageObjectState* biased = control->ImageStateOf(mng->findImage("biased")->object);
  ASSERT_TRUE(near != nullptr && biased != nullptr);
  EXPECT_EQ(near->render_alpha, 0.75f);
  EXPECT_EQ(biased->render_alpha, 1.0f);  // no fade: not set
  // A depth bias of 1000 moves the image by 0.001, one millionth per unit.
  EXPECT_NEAR(biased->render_view.m[11] - near->render_view.m[11], 0.001f, 1e-6f);
  EXPECT_FLOAT_EQ(near->render_view.m[10], -0.0001f);
  EXPECT_FLOAT_EQ(near->render_projection.m[0], 0.5f);
  // The image's centre (10, 5) pixels from the anchor.
  EXPECT_FLOAT_EQ(near->render_view.m[3] - draw.view.m[3], 2.0f * 10 / 800);
  // The span -10 to 30 has its middle at 10, and 10 down to 0 has it at 5.
  EXPECT_FLOAT_EQ(near->render_view.m[7] - draw.view.m[7], 2.0f * 5 / 600);
  // One batch and one flush for each of the two images.
  EXPECT_EQ(HostJournal("renderer.SetEffectBatch").size(), 2u);
  EXPECT_EQ(HostJournal("renderer.FlushEffects").size(), 2u);
  // "biased" sorts before "near", so the object made second is rendered first.
  EXPECT_EQ(HostJournal("uiimage"), (Lines{"uiimage2.Render(0)", "uiimage1.Render(0)"}));  // name order
  EXPECT_EQ(device->GetViewMatrix()->m[3], view.m[3]);
  EXPECT_EQ(std::vector<float>(device->GetProjectionMatrix()->m, device->GetProjectionMatrix()->m + 16),
            std::vector<float>(projection.m, projection.m + 16));

  // Distance scaling off: the identity projection; below the near limit the
  // near scale.
  mng->enableDistanceScale(false);
  mng->drawSprites(device, true, 100, 0, 0);
  EXPECT_EQ(
      std::vector<float>(HostEngine().BatchDraws()[1].projection.m, HostEngine().BatchDraws()[1].projection.m + 16),
      (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  // Setting the limits also switches the scaling back on, which was off for the draw before.
  mng->setDistanceScale(2, 0.5f, 50, 100);
  mng->drawSprites(device, true, 10, 0, 0);
  EXPECT_FLOAT_EQ(HostEngine().BatchDraws()[2].projection.m[0], 2.0f);

  // An anchor at the eye's depth (w 0) draws nothing.
  HostEngine().ClearOverlayDraws();
  // Placing the anchor on the screen divides by its w, so this case has to be left out before the
  // division.
  mng->drawOverlaysAt(device, 0, 3, 0);
  EXPECT_TRUE(HostEngine().BatchDraws().empty());
}

TEST_F(TextTest, ImagesLoadScaledThroughTheEffectContextAndStayWithoutOne) {
  Make();
  mng->addImage(Image("i", 50, 10));
  mng->addImage(Image("i", 90, 10));  // kept: the first
  mng->addImageEx(Image("second", 10, 0));
  DancerTextImage absent = Image("absent", 10, 0);
  absent.file = "no_such.spe";
  mng->addImage(absent);
  // A failed load leaves no record behind, so later calls find nothing under that name.
  EXPECT_EQ(mng->findImage("absent"), nullptr);
  const headless_host::ImageObjectState* state = control->ImageStateOf(mng->findImage("i")->object);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->resets, 1);
  EXPECT_TRUE(state->reset_flag_clear);
  // The reset ran while the flag was clear, and afterwards the flag is set again.
  EXPECT_EQ(state->flags & IUIImageObject::kResetFlag, IUIImageObject::kResetFlag);
  EXPECT_FLOAT_EQ(state->scale.z, 0.5f);  // 40 pixels of 80
  // The update takes milliseconds, the image object seconds.
  mng->update(250);
  EXPECT_DOUBLE_EQ(state->seconds, 0.25);
  // Only "i" and "second" hold objects: neither the repeated name nor the failed load leaves one
  // alive.
  EXPECT_EQ(control->LiveImageObjects(), 2);

  // Without an effect context the images stay.
  host.answers().engine = false;
  // Giving an image object back needs the effect context. Until there is one the records are kept,
  // so that the objects can still be released later.
  mng->clearImages();
  EXPECT_EQ(control->LiveImageObjects(), 2);
  EXPECT_NE(mng->findImage("i"), nullptr);
  EXPECT_NE(mng->findImage("second"), nullptr);
  host.answers().engine = true;
  mng->removeImage("i");
  EXPECT_EQ(control->LiveImageObjects(), 1);
  mng->clearImages();
  EXPECT_EQ(control->LiveImageObjects(), 0);
  EXPECT_EQ(mng->findImage("second"), nullptr);
}

TEST_F(TextTest, ASpritesTextObjectIsGivenBackOnceWhenTheSpriteGoes) {
  Make();
  DancerTextSprite a = Sprite(0, 10, 10, 0);
  mng->addSprite("a", a);
  // Kept apart, because setSprite below overwrites the pointer in the caller's record.
  UITextObject* first = a.textObject;
  mng->addSprite("a", a);  // an existing name: no new object
  EXPECT_EQ(a.textObject, first);
  EXPECT_EQ(control->LiveTextObjects(), 1);
  EXPECT_EQ(control->TextStateOf(first)->text, L"vip");

  mng->setSprite("a", a);  // replaces: the old object goes back
  EXPECT_NE(a.textObject, first);
  EXPECT_TRUE(first->released);
  // Exactly one release: the replaced object must not be given back again when the sprite is
  // removed.
  EXPECT_EQ(control->TextStateOf(first)->releases, 1);
  mng->removeSprite("a");
  EXPECT_EQ(control->TextStateOf(a.textObject)->releases, 1);
  EXPECT_EQ(mng->findSprite("a"), nullptr);
  EXPECT_EQ(control->LiveTextObjects(), 0);

  // A sprite the host made no object for is still kept, and not drawn.
  host.answers().text_objects = false;
  DancerTextSprite none = Sprite(0, 10, 10, 0);
  mng->setSprite("none", none);
  ASSERT_NE(mng->findSprite("none"), nullptr);
  EXPECT_EQ(mng->findSprite("none")->textObject, nullptr);
  host.answers().text_objects = true;

  // The manager's end gives back what it holds.
  DancerTextSprite b = Sprite(0, 10, 10, 0), c = Sprite(0, 10, 10, 0);
  mng->addSprite("b", b);
  mng->addSprite("c", c);
  mng->addImage(Image("i", 10, 0));
  // Clears the sprites only; the image stays for the destructor.
  mng->clearSprites();
  EXPECT_EQ(control->LiveTextObjects(), 0);
  // Adds a sprite again so that the destructor has both a text object and an image object to give
  // back.
  mng->addSprite("b", b);
  mng.reset();
  EXPECT_EQ(control->LiveTextObjects(), 0);
  EXPECT_EQ(control->LiveImageObjects(), 0);
}

}  // namespace
}  // namespace scene_test
