// The render-to-texture renderers over the headless host's drawing device,
// engine renderer and texture factory.
#include "platform/client_frame/tui_framework_imp/tui_render/pbuffer_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;
using kit_test::WithoutIds;
using KOV_CLIENT::PBufferReflecteRender;
using KOV_CLIENT::PBufferRenderer;
using KOV_CLIENT::PBufferTextureRender;
using KOV_CLIENT::UIRect;
using Lines = std::vector<std::string>;

// Reads left, top, right, bottom, with y growing upwards and both edges included: 128 x 32 at (10,
// 20) gives "10,51,137,20".
std::string Text(const UIRect& rect) { return headless_host::FormatValue(&rect); }

// One window of 100 x 30 at (10, 20) in the record.
class RenderTest : public KitTest {
 protected:
  // The record keeps the window by address. The window is declared before the record, so it is
  // destroyed after it.
  RenderTest() {
    window.CreateTopLevel(ui);
    window.MoveAndResize(10, 20, 100, 30);
    param.AddWindow(&window);
  }
  KOV_CLIENT::IUIRenderDevice* Device() { return ui->GetUIDevice(); }
  // The renderer is handed the address of the shared record, so sizes and colours a test sets
  // there before Init or Render take effect. Without arguments both the file and the technique are
  // null, which leaves the material to the path given to Init.
  std::unique_ptr<PBufferRenderer> Make(const char* file = nullptr, const char* technique = nullptr) {
    return std::make_unique<PBufferRenderer>(ui->GetPBufferFactory(), Device()->GetRenderer(), Device(), &param, file,
                                             technique);
  }
  std::unique_ptr<PBufferReflecteRender> MakeReflecte() {
    return std::make_unique<PBufferReflecteRender>(ui->GetPBufferFactory(), Device()->GetRenderer(), Device(), &param,
                                                   nullptr, nullptr);
  }
  // The last item stays here until another one is shown. A test for "nothing was drawn" therefore
  // has to compare counts, as this would still give the old item.
  const headless_host::ShownItem& Shown() { return control->Device().last_shown; }
  // Counts only items that really appeared. The device's item_draws also goes up for an item that
  // has no shader and shows nothing.
  long ShownCount() { return control->Counts().items_shown; }
  Lines Logged() { return WithoutIds(journal().Entries()); }
  // Matches a whole entry, arguments included, but says nothing of its position or of how often it
  // occurs.
  bool Journalled(const std::string& entry) {
    Lines all = Logged();
    return std::find(all.begin(), all.end(), entry) != all.end();
  }
  // The device, the renderer's state and the render size are as before a render.
  void ExpectDeviceAtRest() {
    // Each counter here is raised and lowered in pairs during a render, so a value other than zero
    // means that some path left early without undoing its step.
    const headless_host::DeviceState& d = control->Device();
    EXPECT_EQ(d.offset_x, 0);
    EXPECT_EQ(d.offset_y, 0);
    EXPECT_EQ(d.origin_x, 0);
    EXPECT_EQ(d.origin_y, 0);
    EXPECT_EQ(d.state_depth, 0);
    EXPECT_EQ(d.render_state_depth, 0);
    EXPECT_EQ(d.batch_depth, 0);
    EXPECT_FALSE(d.draw_position);
    EXPECT_FALSE(d.reflect_mode);
    EXPECT_EQ(d.modifier, nullptr);
    int w = 0, h = 0;
    // The expected size is the fixed 1024 x 768. A test that changes the render size has to put it
    // back before calling this.
    ui->GetRenderSize(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
  }

  PlainWnd window;
  KOV_CLIENT::TUIDrawParam param;
};

// The side is the smallest power of two that is not below the size: 64 stays 64, while 65 goes to
// 128. Sizes outside the range are held at 1 or 1 << 30.
TEST(TextureSide, RoundsPositiveSizesUpToPowersOfTwo) {
  const struct {
    int size, side;
  } cases[] = {{1, 1},
               {2, 2},
               {3, 4},
               {37, 64},
               {64, 64},
               {65, 128},
               {100, 128},
               {1 << 30, 1 << 30},
               // Not positive, or past what an i32 side holds.
               {0, 1},
               {-5, 1},
               {(1 << 30) + 1, 1 << 30}};
  for (const auto& c : cases) EXPECT_EQ(KOV_CLIENT::g_TextureSide(c.size), c.side) << c.size;
}

TEST_F(RenderTest, TheContentSizeGivesTheTextureAndTheTextureCoordinates) {
  const struct {
    int width, height, texture_width, texture_height;
  } cases[] = {{100, 37, 128, 64}, {64, 1, 64, 1}, {1, 64, 1, 64}, {65, 2, 128, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // A size set in the record wins over the one taken from the windows. The only window stays 100
    // x 30 in every row.
    param.width = c.width;
    param.height = c.height;
    auto renderer = Make();
    journal().Clear();
    ASSERT_TRUE(renderer->Init(nullptr));
    EXPECT_TRUE(Journalled("factory.CreateTexture(" + std::to_string(c.texture_width) + "," +
                           std::to_string(c.texture_height) + ",1)"));
    // Init puts the content at (0, 0).
    renderer->Draw(0.5f, nullptr, nullptr);
    // The quad covers the whole texture, not just the content. For 100 x 37 that is 128 x 64, so
    // the inclusive edges are 127 and 63.
    EXPECT_EQ(Text(Shown().rect),
              "0," + std::to_string(c.texture_height - 1) + "," + std::to_string(c.texture_width - 1) + ",0");
    const float w = static_cast<float>(c.texture_width), h = static_cast<float>(c.texture_height);
    // The coordinates start half a texel in and run for the size of the content: for a width of
    // 100 in a side of 128 from 0.5/128 to 100.5/128. Dividing by a power of two is exact in
    // floating point, so plain equality is enough here.
    EXPECT_EQ(Shown().u_left, 0.5f / w);
    EXPECT_EQ(Shown().v_bottom, 0.5f / h);
    EXPECT_EQ(Shown().u_right, (c.width + 0.5f) / w);
    EXPECT_EQ(Shown().v_top, (c.height + 0.5f) / h);
    EXPECT_EQ(Shown().opacity, 0.5f);
  }
}

TEST_F(RenderTest, BoundsAndTheLeastOriginSpanEveryWindow) {
  PlainWnd second;
  second.CreateTopLevel(ui);
  second.MoveAndResize(200, 50, 100, 30);
  auto renderer = Make();
  UIRect bounds;
  KOV_CLIENT::UIPoint least;
  KOV_CLIENT::TUIDrawParam none;
  // With no windows the starting values come back unchanged: 100000 for the edges that look for a
  // minimum, -1 for those that look for a maximum.
  EXPECT_EQ(Text(*renderer->GetBounds(&bounds, &none)), "100000,-1,-1,100000");
  EXPECT_EQ(renderer->GetMinPosition(&least, &none)->x, 100000);
  EXPECT_EQ(least.y, 100000);

  param.AddWindow(&second);
  param.AddWindow(&window);  // already there
  EXPECT_EQ(param.windows.size(), 2u);
  // The first window spans 10 to 109 by 20 to 49 and the second 200 to 299 by 50 to 79. The result
  // takes the outermost edge on each side.
  EXPECT_EQ(Text(*renderer->GetBounds(&bounds, &param)), "10,79,299,20");
  renderer->GetMinPosition(&least, &param);
  EXPECT_EQ(least.x, 10);
  EXPECT_EQ(least.y, 20);

  // Derived from the bounds: 290 x 60 from (10, 20).
  auto both = Make();
  // Init of the plain renderer also renders once, which is why the offset and the window positions
  // show up in the journal without a call to Render.
  journal().Clear();
  both->Init(nullptr);
  EXPECT_TRUE(Journalled("factory.CreateTexture(512,64,1)"));
  // The shift is the least origin negated, so the lower left corner of the content falls on the
  // texture's (0, 0). The windows keep their own positions, as the next entry shows for the second
  // one.
  EXPECT_TRUE(Journalled("device.AddOffset(-10,-20)"));
  EXPECT_TRUE(Journalled("device.SetDrawPosition(1,200,50)"));
}

TEST_F(RenderTest, DrawPlacesTheTextureWhereTheContentWasOrWhereItIsTold) {
  auto renderer = Make();
  renderer->Draw(1, nullptr, nullptr);  // nothing rendered yet
  EXPECT_EQ(control->Counts().item_draws, 0);

  renderer->Init(nullptr);
  renderer->Render();  // the content is where the bounds put it: (10, 20), 128 x 32
  renderer->Draw(1, nullptr, nullptr);
  EXPECT_EQ(Text(Shown().rect), "10,51,137,20");
  // The horizontal edges are used as given and the vertical ones are raised by one: top 10 becomes
  // 11 and bottom 0 becomes 1.
  const UIRect destination{0, 10, 50, 0};
  renderer->Draw(1, nullptr, &destination);
  EXPECT_EQ(Text(Shown().rect), "0,11,50,1");
  // A source is given in texels. Half a texel is added to each edge, and the sum is divided by the
  // texture's side (128 and 32), not by the content's 100 and 30.
  const UIRect source{5, 9, 20, 2};
  renderer->Draw(1, &source, &destination);
  EXPECT_EQ(Shown().u_left, 5.5f / 128);
  EXPECT_EQ(Shown().v_bottom, 2.5f / 32);
  EXPECT_EQ(Shown().u_right, 20.5f / 128);
  EXPECT_EQ(Shown().v_top, 9.5f / 32);
}

TEST_F(RenderTest, RenderMakesItsCallsInOrderAndLeavesEverythingAsItFoundIt) {
  param.clear_colour = KOVColor(1, 0, 0, 1);
  auto renderer = Make();
  renderer->Init(nullptr);
  // Differs from the default size, so the last journal entry proves that Render puts back the size
  // it found and not a fixed one.
  ui->SetRenderSize(800, 600);
  // Init has already painted the window once, so the count is compared with this starting value.
  const int drawn = Native(window)->draw_count();
  journal().Clear();
  renderer->Render();
  // The steps nest, and each is undone in reverse order: size, offset, scene, target, device
  // states, batch and origin. The material is unbound first, so the texture is not a shader's
  // input while it is being drawn into. No texture is created here because the one from Init still
  // fits.
  EXPECT_EQ(Logged(), (Lines{"texture.UnbindMaterial",
                             "wm.SetRenderSize(128,32)",
                             "device.AddOffset(-10,-20)",
                             "renderer.BeginScene",
                             "texture.BeginRenderTarget",
                             "renderer.SetClearMode(2)",
                             "renderer.Clear",
                             "renderer.SetClearColour(1,0,0,1)",
                             "renderer.SetClearMode(1)",
                             "renderer.Clear",
                             "device.Push",
                             "device.render.Push",
                             "device.BeginBatch",
                             "renderer.BuildOrtho(0,128,0,32,-4096,4096)",
                             "renderer.SetProjection",
                             "renderer.SetView",
                             "device.MoveOrigin(-10,-20)",
                             "device.SetDrawPosition(1,10,20)",
                             "device.SetDrawPosition(0,0,0)",
                             "device.MoveOrigin(10,20)",
                             "device.EndBatch",
                             "device.render.Pop",
                             "device.Pop",
                             "texture.EndRenderTarget",
                             "renderer.EndScene",
                             "renderer.BuildOrtho(0,1024,0,768,-4096,4096)",
                             "renderer.SetProjection",
                             "renderer.SetView",
                             "device.AddOffset(10,20)",
                             "wm.SetRenderSize(800,600)"}));
  EXPECT_EQ(Native(window)->draw_count(), drawn + 1);
  // Needed before the check below, which expects the default size and not the 800 x 600 of this
  // test.
  ui->SetRenderSize(1024, 768);
  ExpectDeviceAtRest();

  // A hidden window is placed but not drawn; a new size makes a new buffer.
  window.ShowWindow(false);
  // A width of 200 needs a side of 256, so the 128 wide texture no longer fits. The height of 30
  // still gives 32.
  window.MoveAndResize(10, 20, 200, 30);
  journal().Clear();
  renderer->Render();
  EXPECT_EQ(Native(window)->draw_count(), drawn + 1);
  EXPECT_TRUE(Journalled("device.SetDrawPosition(1,10,20)"));
  EXPECT_TRUE(Journalled("factory.DestroyTexture"));
  EXPECT_TRUE(Journalled("factory.CreateTexture(256,32,1)"));
  // The old texture went back when the new one was made, so one remains and not two.
  EXPECT_EQ(control->LiveTextures(), 1);
}

TEST_F(RenderTest, TheFirstMaterialOfTheProcessIsDrawnOnceToWarmItUp) {
  // The warm-up mark belongs to the process and not to a renderer. Any earlier Init in the same
  // process may already have set it, and then the first time can't be observed any more.
  if (PBufferRenderer::MaterialWarmedUp()) GTEST_SKIP() << "needs a process of its own (run it through CTest)";
  // Any value other than 0 would do: it makes visible that the flags are cleared for the creation
  // and then restored.
  Device()->GetRenderer()->SetCreateFlags(7);
  auto first = Make();
  journal().Clear();
  first->Init(nullptr);
  const Lines warm{"renderer.SetCreateFlags(0)",
                   "renderer.CreateMaterial(../resources/art/ui/common/photo.mat,photo)",
                   "renderer.SetCreateFlags(7)",
                   "material.AddRef",
                   "renderer.BeginScene",
                   "device.BeginBatch",
                   "device.EndBatch",
                   "renderer.EndScene",
                   "wm.SetRenderSize(128,32)"};
  const Lines all = Logged();
  // The entries must follow one another without a gap, but other entries may come before and after
  // them.
  EXPECT_NE(std::search(all.begin(), all.end(), warm.begin(), warm.end()), all.end());
  EXPECT_EQ(ShownCount(), 1);
  EXPECT_EQ(Text(Shown().rect), "0,0,1,1");
  EXPECT_EQ(Shown().opacity, 1.0f);
  EXPECT_TRUE(PBufferRenderer::MaterialWarmedUp());

  auto second = Make();
  journal().Clear();
  second->Init(nullptr);
  const Lines cold = Logged();
  // In the warm-up the reference is followed by a scene of its own. Here the next entry is already
  // the start of the normal render, so no extra scene was drawn.
  const auto made = std::find(cold.begin(), cold.end(), "material.AddRef");
  ASSERT_NE(made, cold.end());
  EXPECT_EQ(*(made + 1), "wm.SetRenderSize(128,32)");
  EXPECT_EQ(ShownCount(), 1);
}

TEST_F(RenderTest, TheMaterialComesFromTheFileAndTechniqueOrFromThePath) {
  // The file counts only together with a technique. Otherwise the path given to Init is used, and
  // the common photo material if that is null too; both of these go with the technique "photo".
  const struct {
    const char *file, *technique, *path, *made;
  } cases[] = {
      {nullptr, nullptr, nullptr, "../resources/art/ui/common/photo.mat,photo"},
      {nullptr, nullptr, "my.mat", "my.mat,photo"},
      {"ui.mtl", "glow", "my.mat", "ui.mtl,glow"},
      {"ui.mtl", nullptr, "my.mat", "my.mat,photo"},  // a file without a technique is not used
  };
  for (const auto& c : cases) {
    auto renderer = Make(c.file, c.technique);
    journal().Clear();
    renderer->Init(c.path);
    // The whole list is compared, so this also proves that Init creates the material exactly once.
    EXPECT_EQ(journal().With("renderer.CreateMaterial"), Lines{"renderer.CreateMaterial(" + std::string(c.made) + ")"});
  }
}

TEST_F(RenderTest, TheMaterialGoesBackAfterFiftyTicksWithoutADrawAndRenderBringsItBack) {
  auto renderer = Make();
  // A renderer enters itself in the list when it is constructed, before Init. Being listed is what
  // lets StepFrame reach it with a tick.
  EXPECT_EQ(control->Renderers(), std::vector<KOV_CLIENT::IPBufferRender*>{renderer.get()});
  renderer->Init(nullptr);
  for (int i = 0; i < 49; ++i) control->StepFrame(16);
  renderer->Draw(1, nullptr, nullptr);  // life back to 50
  // Counted from the draw above, 49 ticks leave one to go, although 98 have passed since Init. The
  // next step is the fiftieth.
  for (int i = 0; i < 49; ++i) control->StepFrame(16);
  EXPECT_EQ(control->LiveMaterials(), 1);
  journal().Clear();
  control->StepFrame(16);
  EXPECT_EQ(control->LiveMaterials(), 0);
  EXPECT_EQ(control->MaterialReferences(), 0);
  // The texture lets go of the material before the reference is dropped, so no binding outlives
  // the material.
  EXPECT_EQ(Logged(), (Lines{"texture.UnbindMaterial", "material.DelRef", "material.Destroy"}));

  const long shown = ShownCount(), draws = control->Counts().item_draws;
  // The call still reaches the device, but without a material there is no shader and nothing
  // appears. Draw does not recreate the material; only the Render below does.
  renderer->Draw(1, nullptr, nullptr);
  EXPECT_EQ(control->Counts().item_draws, draws + 1);
  EXPECT_EQ(ShownCount(), shown);
  renderer->Render();
  EXPECT_EQ(control->LiveMaterials(), 1);
  renderer->Draw(1, nullptr, nullptr);
  EXPECT_EQ(ShownCount(), shown + 1);
  EXPECT_NE(renderer->GetTexture(), nullptr);

  renderer.reset();
  EXPECT_TRUE(control->Renderers().empty());
  EXPECT_EQ(control->LiveTextures(), 0);
  EXPECT_EQ(control->LiveMaterials(), 0);
}

TEST_F(RenderTest, WithoutTextureTargetOrMaterialEveryRendererDrawsNothing) {
  const struct {
    const char* name;
    // Each row makes the host refuse exactly one of the three, so every failure is tried by
    // itself.
    bool texture, target, material;
  } cases[] = {{"no texture", false, true, true}, {"no target", true, false, true}, {"no material", true, true, false}};
  const UIRect part{0, 9, 99, 0}, destination{0, 10, 50, 0};
  for (const auto& c : cases) {
    for (int kind = 0; kind < 3; ++kind) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(kind));
      answers().create_texture = c.texture;
      answers().render_target = c.target;
      answers().create_material = c.material;
      journal().Clear();
      const int drawn = Native(window)->draw_count();
      {
        // The renderer lives in a block of its own so that its destructor has run before the
        // checks for leftover textures and materials.
        std::unique_ptr<PBufferRenderer> renderer;
        if (kind == 0) renderer = Make("ui.mtl", "glow");
        if (kind == 1)
          renderer = std::make_unique<PBufferTextureRender>(ui->GetPBufferFactory(), Device()->GetRenderer(), Device(),
                                                            &param);
        if (kind == 2) renderer = MakeReflecte();
        // Init reports success even when the host refuses a texture, target or material. It
        // answers false for a missing device or engine renderer.
        EXPECT_TRUE(renderer->Init(nullptr));
        renderer->Render();
        const long shown = ShownCount();
        renderer->Draw(1, nullptr, nullptr);
        renderer->Draw(1, &part, &destination);
        EXPECT_EQ(ShownCount(), shown);
        if (!c.texture) {
          EXPECT_EQ(renderer->GetTexture(), nullptr);
        }
        ExpectDeviceAtRest();
      }
      // Without a target the window must not be painted at all, and a target that never began must
      // not be ended. The row without a material is left out, as only the final drawing depends on
      // it.
      if (!c.texture || !c.target) {
        EXPECT_EQ(Native(window)->draw_count(), drawn);
        EXPECT_FALSE(Journalled("texture.EndRenderTarget"));
      }
      EXPECT_TRUE(control->Renderers().empty());
      EXPECT_EQ(control->LiveTextures(), 0);
      EXPECT_EQ(control->LiveMaterials(), 0);
    }
  }
}

TEST_F(RenderTest, MissingDrawingObjectsOrWindowsLeaveTheRendererInert) {
  {
    PBufferRenderer no_device(ui->GetPBufferFactory(), Device()->GetRenderer(), nullptr, &param, nullptr, nullptr);
    PBufferTextureRender no_renderer(ui->GetPBufferFactory(), nullptr, Device(), &param);
    // Cleared after construction, so the empty journal below covers Init, Render, Draw and Tick
    // but not the constructors.
    journal().Clear();
    EXPECT_FALSE(no_device.Init(nullptr));
    EXPECT_FALSE(no_renderer.Init(nullptr));
    no_device.Render();
    no_device.Draw(1, nullptr, nullptr);
    no_device.Tick();
    EXPECT_TRUE(journal().Entries().empty());
    EXPECT_EQ(control->Renderers().size(), 1u);  // only the one with a device registered
  }
  // The drawing objects are all present here. The empty record alone makes Render return before
  // its first call to the device.
  KOV_CLIENT::TUIDrawParam empty;
  PBufferTextureRender no_windows(ui->GetPBufferFactory(), Device()->GetRenderer(), Device(), &empty);
  journal().Clear();
  no_windows.Render();
  EXPECT_TRUE(journal().Entries().empty());
}

TEST_F(RenderTest, TheReflectionRendererRendersOnDemandAndDrawsMirrored) {
  auto renderer = MakeReflecte();
  journal().Clear();
  renderer->Init(nullptr);
  EXPECT_EQ(journal().With("renderer.CreateMaterial"), Lines{"renderer.CreateMaterial(,photo)"});
  // Unlike the plain renderer, this one does not render in Init, so its first Draw has nothing to
  // show.
  EXPECT_FALSE(Journalled("texture.BeginRenderTarget"));
  const long draws = control->Counts().item_draws;
  renderer->Draw(1, nullptr, nullptr);  // nothing rendered yet
  EXPECT_EQ(control->Counts().item_draws, draws);

  // Without a height no modifier is set; with one, a modifier for the band.
  renderer->SetReflectHeight(0);
  journal().Clear();
  renderer->Render();
  const Lines plain = Logged();
  // Guards the iterators below, which step two entries in from either end.
  ASSERT_GE(plain.size(), 4u);
  EXPECT_EQ(Lines(plain.begin(), plain.begin() + 2),
            (Lines{"device.SetDrawModifier(null)", "device.SetReflectMode(1)"}));
  // The mode and the modifier enclose the whole render and are undone in reverse order, whether or
  // not a modifier was set.
  EXPECT_EQ(Lines(plain.end() - 2, plain.end()), (Lines{"device.SetReflectMode(0)", "device.SetDrawModifier(null)"}));
  renderer->SetReflectHeight(10);
  journal().Clear();
  renderer->Render();
  EXPECT_EQ(journal().With("device.SetDrawModifier"),
            (Lines{"device.SetDrawModifier(set)", "device.SetDrawModifier(null)"}));
  ExpectDeviceAtRest();

  renderer->Draw(1, nullptr, nullptr);
  // Without a source the whole texture is used, from 0 to 1 with no half texel. The bottom gets 1
  // and the top 0, which turns the picture upside down.
  EXPECT_EQ(Shown().u_left, 0.0f);
  EXPECT_EQ(Shown().v_bottom, 1.0f);
  EXPECT_EQ(Shown().u_right, 1.0f);
  EXPECT_EQ(Shown().v_top, 0.0f);
  const UIRect band{0, 9, 99, 0};
  renderer->Draw(1, &band, nullptr);
  // The band's top row 9 goes to the bottom edge and its row 0 to the top edge. The plain renderer
  // would assign them the other way round.
  EXPECT_EQ(Shown().v_bottom, 9.5f / 32);
  EXPECT_EQ(Shown().v_top, 0.5f / 32);
  EXPECT_EQ(Shown().u_right, 99.5f / 128);

  renderer->ReleaseDrawItem();
  const long shown = ShownCount();
  renderer->Draw(1, nullptr, nullptr);
  EXPECT_EQ(ShownCount(), shown);
}

TEST(ReflecteOptDrawModifier, LetsThroughWhatOverlapsItsRectangle) {
  // All edges belong to the rectangle: one that starts at row 10 shares that row and is drawn, one
  // that starts at row 11 is not.
  KOV_CLIENT::ReflecteOptDrawModifier modifier(UIRect{0, 10, 99, 0});
  const struct {
    UIRect rect;
    bool draw;
  } cases[] = {
      {{0, 5, 10, 0}, true},    {{20, 40, 30, 10}, true},   // touching the top
      {{-20, 5, 0, 0}, true},   {{99, 5, 120, 0}, true},    // touching the sides
      {{0, 20, 10, 11}, false}, {{0, -1, 10, -5}, false},   // above, below
      {{-20, 5, -1, 0}, false}, {{100, 5, 120, 0}, false},  // left, right
  };
  for (const auto& c : cases) {
    // The identifier and the remaining numbers have no say in the answer. Both forms have to agree
    // for every row.
    EXPECT_EQ(modifier.ShouldDraw(3, &c.rect, 1, 2), c.draw) << Text(c.rect);
    EXPECT_EQ(modifier.ShouldDrawEx(3, &c.rect, 1, 2, 3, 4, 5), c.draw) << Text(c.rect);
  }
  // Without a rectangle there is nothing to compare, and the answer is no.
  EXPECT_FALSE(modifier.ShouldDraw(0, nullptr, 0, 0));
}

}  // namespace
