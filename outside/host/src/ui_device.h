/*
 * Declares a device that answers for itself when the UI asks for one of its parts: the renderer
 * registry and the state stack are the same object, and the render-state stack is a member.
 * TextureFactory works beside it and shares only the journal. Both keep references to what they
 * are given, so the journal, the counters and the answers must outlive them.
 */
#pragma once
// The headless drawing device, its renderer registry and the texture
// factory, with the engine's textures and materials they hand out.
#include <memory>
#include <set>
#include <vector>

#include "host/headless_host.h"

namespace headless_host {

// Only the first base is public, since the bases of a class are private by default. Outside code
// therefore gets the other two interfaces through GetPBufferRenderers and GetStateStack.
class UIDevice final : public KOV_CLIENT::IUIRenderDevice, KOV_CLIENT::IPBufferRenderers, KOV_CLIENT::IUIStateStack {
 public:
  UIDevice(Journal& journal, UICounts& counts, ZARO::IRenderer* renderer)
      : journal_(journal), counts_(counts), renderer_(renderer) {}

  // Ticks every registered renderer once; a renderer removed meanwhile is
  // not ticked.
  void TickRenderers();
  const DeviceState& state() const { return state_; }
  std::vector<KOV_CLIENT::IPBufferRender*> renderers() const;

  void PushEnvAnimation(KOV_CLIENT::I_UI_Env_Ani* animation) override;
  void PopEnvAnimation() override;
  void RemoveEnvAnimation(KOV_CLIENT::I_UI_Env_Ani* animation) override;
  void GetOffset(int* x, int* y) override;
  void SetScissorRect(int left, int top, int right, int bottom) override;
  void ResetScissor() override;
  void SetDrawPosition(bool on, int x, int y) override;
  KOV_CLIENT::IPBufferRenderers* GetPBufferRenderers() override { return this; }
  void SetDrawModifier(KOV_CLIENT::IDrawModifier* modifier) override;
  void DrawItem(KOV_CLIENT::UIDrawItem* item, const KOV_CLIENT::UIRect* rect, float opacity) override;
  KOV_CLIENT::IUIStateStack* GetStateStack() override { return this; }
  void MoveOrigin(int dx, int dy) override;
  void AddOffset(int dx, int dy) override;
  void SetReflectMode(bool on) override;
  KOV_CLIENT::IUIRenderStateStack* GetRenderStateStack() override { return &render_states_; }
  void BeginBatch() override;
  void EndBatch() override;
  ZARO::IRenderer* GetRenderer() override { return renderer_; }

  void Add(KOV_CLIENT::IPBufferRender* renderer) override;
  void Remove(KOV_CLIENT::IPBufferRender* renderer) override;
  void Push() override;
  void Pop(int flags) override;

 private:
  // A class of its own because its Push() has the same signature as the state stack's: a single
  // override in UIDevice would serve both, and the two depths could not be told apart.
  class RenderStates final : public KOV_CLIENT::IUIRenderStateStack {
   public:
    explicit RenderStates(UIDevice& device) : device_(device) {}
    void Push() override;
    void Pop() override;

   private:
    UIDevice& device_;
  };

  Journal& journal_;
  UICounts& counts_;
  ZARO::IRenderer* renderer_;
  DeviceState state_;
  std::vector<KOV_CLIENT::IPBufferRender*> renderers_;  // null: removed while ticking
  bool ticking_ = false;
  RenderStates render_states_{*this};
};

// Textures and materials are counted while handed out.
class TextureFactory final : public KOV_CLIENT::IPBufferFactory {
 public:
  TextureFactory(Journal& journal, const Answers& answers) : journal_(journal), answers_(answers) {}
  ~TextureFactory();
  ZARO::ITexture* CreateTexture(int width, int height, int flags) override;
  void DestroyTexture(ZARO::ITexture* texture) override;
  int LoadImageByName(const char* name) override;
  // Falls back to 0 once every created texture has been destroyed.
  int live() const { return static_cast<int>(textures_.size()); }

 private:
  Journal& journal_;
  const Answers& answers_;
  // Owned: DestroyTexture deletes an entry early, and the destructor deletes the rest.
  std::set<ZARO::ITexture*> textures_;
};

}  // namespace headless_host
