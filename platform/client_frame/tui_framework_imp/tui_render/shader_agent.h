#pragma once
// The shader agents of the kit's draw items: through them the host's drawing
// device learns which shader draws an item (I_ShaderAgent, host face). Both
// keep the interface's defaults for everything but GetShader.
#include "host/ui_render_device.h"

namespace KOV_CLIENT {

// An agent over one shader object (a material of the engine); not owned.
class CommonShaderAgent final : public I_ShaderAgent {
 public:
  explicit CommonShaderAgent(void* shader) : m_shader(shader) {}
  void* GetShader() override { return m_shader; }

 private:
  void* m_shader;
};

// The agent of an off-screen buffer's draw item: its texture set up with a
// material; neither is owned.
class PBufferShaderAgent final : public I_ShaderAgent {
 public:
  // The texture's BindMaterial(material), or null unless both are set.
  void* GetShader() override;

  ZARO::ITexture* m_texture = nullptr;
  ZARO::IMaterial* m_material = nullptr;
};

}  // namespace KOV_CLIENT
