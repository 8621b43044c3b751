#pragma once
// The off-screen buffer of render-to-texture: it owns one engine texture made
// by the host's texture factory, switches rendering into it and back, and
// hands out the one draw item that shows the texture through a material.
#include "host/ui_render_device.h"
#include "platform/client_frame/tui_framework_imp/tui_render/shader_agent.h"

namespace KOV_CLIENT {

class I_PBufferEx {
 public:
  virtual ~I_PBufferEx() = default;
  // Gives back the texture held, then makes one of that size; false when
  // the factory made none.
  virtual bool Create(int width, int height) = 0;
  // The texture goes back to the factory; the draw item then shows nothing.
  virtual void ReleaseTexture() = 0;
  virtual void SetClearColour(KOVColor colour) = 0;
  virtual KOVColor GetClearColour() = 0;
  // Renders into the texture from now on, cleared to the clear colour; false
  // (and nothing cleared) without a texture or when it cannot be the target.
  virtual bool BeginRender() = 0;
  // Back to the previous target; nothing without a texture.
  virtual void EndRender() = 0;
  // The buffer's own draw item, bound to material (an earlier binding is not
  // undone); valid as long as the buffer.
  virtual UIDrawItem* GetDrawItem(ZARO::IMaterial* material) = 0;
  // Unbinds the buffer's own item; another item is left alone.
  virtual void ReleaseDrawItem(UIDrawItem* item) = 0;
  virtual ZARO::ITexture* GetTexture() = 0;
};

class PBuffer_ImpEx final : public I_PBufferEx {
 public:
  // Neither is owned; the factory must outlive the buffer's texture.
  PBuffer_ImpEx(IPBufferFactory* factory, ZARO::IRenderer* renderer);
  ~PBuffer_ImpEx() override;
  PBuffer_ImpEx(const PBuffer_ImpEx&) = delete;
  PBuffer_ImpEx& operator=(const PBuffer_ImpEx&) = delete;

  bool Create(int width, int height) override;
  void ReleaseTexture() override;
  void SetClearColour(KOVColor colour) override { m_clearColour = colour; }
  KOVColor GetClearColour() override { return m_clearColour; }
  bool BeginRender() override;
  void EndRender() override;
  UIDrawItem* GetDrawItem(ZARO::IMaterial* material) override;
  void ReleaseDrawItem(UIDrawItem* item) override;
  ZARO::ITexture* GetTexture() override { return m_texture; }
  // The shader agent's shader: the texture bound to the material of the
  // buffer's draw item; null before the item is bound.
  void* GetShader() { return m_agent.GetShader(); }

 private:
  ZARO::IRenderer* m_renderer;
  ZARO::ITexture* m_texture = nullptr;
  IPBufferFactory* m_factory;
  KOVColor m_clearColour;
  UIDrawItem m_drawItem;
  PBufferShaderAgent m_agent;
};

}  // namespace KOV_CLIENT
