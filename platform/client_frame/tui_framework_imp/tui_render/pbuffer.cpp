/*
 * Wraps one factory texture as a render target and as the picture of a single draw item. Create
 * fills m_texture, BeginRender and EndRender bracket the drawing into it, and GetDrawItem points
 * m_agent at the texture and a material. ReleaseDrawItem has to come before ReleaseTexture, which
 * only clears the agent's pointers, after which UnbindMaterial is no longer reached.
 */
#include "platform/client_frame/tui_framework_imp/tui_render/pbuffer.h"

namespace KOV_CLIENT {

PBuffer_ImpEx::PBuffer_ImpEx(IPBufferFactory* factory, ZARO::IRenderer* renderer)
    : m_renderer(renderer), m_factory(factory) {}

PBuffer_ImpEx::~PBuffer_ImpEx() { ReleaseTexture(); }

bool PBuffer_ImpEx::Create(int width, int height) {
  ReleaseTexture();
  if (m_factory != nullptr) m_texture = m_factory->CreateTexture(width, height, 1);
  return m_texture != nullptr;
}

void PBuffer_ImpEx::ReleaseTexture() {
  // A held texture implies a factory, since Create gets m_texture nowhere else.
  if (m_texture != nullptr) m_factory->DestroyTexture(m_texture);
  m_texture = nullptr;
  m_agent.m_texture = nullptr;
  m_agent.m_material = nullptr;
}

bool PBuffer_ImpEx::BeginRender() {
  if (m_texture == nullptr || !m_texture->BeginRenderTarget()) return false;
  if (m_renderer != nullptr) {
    m_renderer->SetClearMode(2);
    m_renderer->Clear();
    m_renderer->SetClearColour(&m_clearColour);
    m_renderer->SetClearMode(1);
    m_renderer->Clear();
  }
  return true;
}

void PBuffer_ImpEx::EndRender() {
  if (m_texture != nullptr) m_texture->EndRenderTarget();
}

UIDrawItem* PBuffer_ImpEx::GetDrawItem(ZARO::IMaterial* material) {
  m_agent.m_texture = m_texture;
  m_agent.m_material = material;
  m_drawItem.agent = &m_agent;
  return &m_drawItem;
}

void PBuffer_ImpEx::ReleaseDrawItem(UIDrawItem* item) {
  if (item != &m_drawItem) return;
  // Only a binding that is still there is undone.
  if (m_agent.m_texture != nullptr) m_agent.m_texture->UnbindMaterial(m_agent.m_material);
  m_agent.m_texture = nullptr;
  m_agent.m_material = nullptr;
}

}  // namespace KOV_CLIENT
