/*
 * Nothing is cached here: each GetShader call binds the material to the texture again.
 */
#include "platform/client_frame/tui_framework_imp/tui_render/shader_agent.h"

namespace KOV_CLIENT {

void* PBufferShaderAgent::GetShader() {
  if (m_texture == nullptr || m_material == nullptr) return nullptr;
  return m_texture->BindMaterial(m_material);
}

}  // namespace KOV_CLIENT
