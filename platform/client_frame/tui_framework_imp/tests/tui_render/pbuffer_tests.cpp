// The off-screen buffer and the shader agents over the headless host's
// texture factory and engine renderer.
#include "platform/client_frame/tui_framework_imp/tui_render/pbuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"

namespace {

using kit_test::KitTest;
using kit_test::WithoutIds;
using KOV_CLIENT::PBuffer_ImpEx;
using KOV_CLIENT::PBufferShaderAgent;
using Lines = std::vector<std::string>;

class PBufferTest : public KitTest {
 protected:
  ZARO::IRenderer* Renderer() { return ui->GetUIDevice()->GetRenderer(); }
  // The caller has to destroy what this returns. The buffer and the agent only borrow the
  // material.
  ZARO::IMaterial* NewMaterial() { return Renderer()->CreateMaterial("photo.mat", "photo"); }
  Lines Logged() { return WithoutIds(journal().Entries()); }
};

TEST_F(PBufferTest, TheAgentGivesAShaderOnlyWithBothTextureAndMaterial) {
  PBuffer_ImpEx buffer(ui->GetPBufferFactory(), Renderer());
  ASSERT_TRUE(buffer.Create(16, 16));
  ZARO::IMaterial* material = NewMaterial();
  PBufferShaderAgent agent;
  // The two members are set one at a time, so each half is shown to be insufficient alone.
  agent.m_texture = buffer.GetTexture();
  EXPECT_EQ(agent.GetShader(), nullptr);
  agent.m_texture = nullptr;
  agent.m_material = material;
  EXPECT_EQ(agent.GetShader(), nullptr);
  agent.m_texture = buffer.GetTexture();
  EXPECT_EQ(agent.GetShader(), material);  // the headless texture binds the material as its own shader
  material->Destroy();
}

TEST_F(PBufferTest, CreateGivesBackTheFirstTextureAndAnswersWhetherOneCame) {
  PBuffer_ImpEx buffer(ui->GetPBufferFactory(), Renderer());
  journal().Clear();
  EXPECT_TRUE(buffer.Create(64, 32));
  EXPECT_TRUE(buffer.Create(128, 64));
  // The old texture is destroyed before the new one is requested, so the buffer never holds two.
  // The price is that a refused Create leaves it with none, as the next step shows.
  EXPECT_EQ(Logged(),
            (Lines{"factory.CreateTexture(64,32,1)", "factory.DestroyTexture", "factory.CreateTexture(128,64,1)"}));
  EXPECT_EQ(control->LiveTextures(), 1);

  answers().create_texture = false;
  EXPECT_FALSE(buffer.Create(8, 8));
  EXPECT_EQ(control->LiveTextures(), 0);
  EXPECT_EQ(buffer.GetTexture(), nullptr);
  journal().Clear();
  // Without a texture nothing is cleared and nothing is ended.
  EXPECT_FALSE(buffer.BeginRender());
  buffer.EndRender();
  EXPECT_TRUE(journal().Entries().empty());
}

TEST_F(PBufferTest, BeginRenderClearsToTheClearColourOnlyWhenTheTextureIsTheTarget) {
  PBuffer_ImpEx buffer(ui->GetPBufferFactory(), Renderer());
  buffer.Create(32, 32);
  // The default is fully transparent, so places where nothing is painted stay see-through.
  EXPECT_EQ(buffer.GetClearColour().a, 0.0f);
  buffer.SetClearColour(KOVColor(1, 0.5f, 0, 1));
  journal().Clear();
  EXPECT_TRUE(buffer.BeginRender());
  buffer.EndRender();
  // There are two clears, and the colour is set only for the second, after the first has run in
  // its own mode.
  EXPECT_EQ(Logged(), (Lines{"texture.BeginRenderTarget", "renderer.SetClearMode(2)", "renderer.Clear",
                             "renderer.SetClearColour(1,0.5,0,1)", "renderer.SetClearMode(1)", "renderer.Clear",
                             "texture.EndRenderTarget"}));
  answers().render_target = false;
  journal().Clear();
  EXPECT_FALSE(buffer.BeginRender());
  // When the texture is refused as target, the attempt is the only entry. Clearing anyway would
  // wipe whatever target is current.
  EXPECT_EQ(Logged(), (Lines{"texture.BeginRenderTarget"}));
}

TEST_F(PBufferTest, TheDrawItemIsRebindableAndOnlyItsOwnItemIsReleased) {
  PBuffer_ImpEx buffer(ui->GetPBufferFactory(), Renderer());
  buffer.Create(32, 32);
  ZARO::IMaterial* first = NewMaterial();
  ZARO::IMaterial* second = NewMaterial();
  KOV_CLIENT::UIDrawItem* item = buffer.GetDrawItem(first);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->u_left, 0.0f);
  EXPECT_EQ(item->v_top, 1.0f);
  EXPECT_TRUE(item->enabled);
  journal().Clear();
  // Another material rebinds the same item without undoing the first binding.
  EXPECT_EQ(buffer.GetDrawItem(second), item);
  // The item reaches the material through its agent, and each GetShader call binds it again. That
  // makes one journal entry per call.
  EXPECT_EQ(item->agent->GetShader(), second);
  // An item that did not come from this buffer is ignored, and the current binding stays as it
  // was.
  KOV_CLIENT::UIDrawItem foreign;
  buffer.ReleaseDrawItem(&foreign);
  EXPECT_EQ(item->agent->GetShader(), second);
  EXPECT_EQ(journal().With("texture").size(), 2u);  // the two binds of GetShader, no unbind
  buffer.ReleaseDrawItem(item);
  // These entries still carry their object ids, so the name is searched for within the text.
  EXPECT_NE(journal().With("texture").back().find(".UnbindMaterial"), std::string::npos);
  EXPECT_EQ(item->agent->GetShader(), nullptr);
  // The count stays at three, two binds and one unbind: the release has already emptied the agent,
  // so neither GetShader nor a second release touches the texture.
  buffer.ReleaseDrawItem(item);  // nothing bound any more: nothing to undo
  EXPECT_EQ(journal().With("texture").size(), 3u);

  // Giving the texture back leaves the item valid and showing nothing.
  buffer.GetDrawItem(first);
  buffer.ReleaseTexture();
  // The item pointer stays usable after the texture is gone. Its agent just has no shader to give.
  EXPECT_EQ(item->agent->GetShader(), nullptr);
  EXPECT_EQ(control->LiveTextures(), 0);
  first->Destroy();
  second->Destroy();
}

}  // namespace
