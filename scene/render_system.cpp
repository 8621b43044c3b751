#include "scene/render_system.h"

namespace KOV_CLIENT {

CRenderSystem::~CRenderSystem() { Shutdown(); }

bool CRenderSystem::Init(ZARO::IRenderer* renderer) {
  m_renderer = renderer;
  return true;
}

void* CRenderSystem::SetUserData(void* p) {
  void* previous = m_userData;
  m_userData = p;
  return previous;
}

void CRenderSystem::Shutdown() { m_renderer = nullptr; }

}  // namespace KOV_CLIENT
