#include "scene/entity_factory.h"

namespace KOV_CLIENT {
namespace {

// Both singletons live until the process ends.
CGraphicsResMng* g_graphics_res_mng = nullptr;
CEntityFactory* g_entity_factory = nullptr;
IEngineRelease* g_engine_release = nullptr;

}  // namespace

CGraphicsResMng* CGraphicsResMng::Instance(ZARO::IRenderer* renderer) {
  if (g_graphics_res_mng == nullptr) {
    // Stored before Init: Init reaches the factory, which asks for this manager.
    g_graphics_res_mng = new CGraphicsResMng();
    g_graphics_res_mng->Init(renderer);
  }
  return g_graphics_res_mng;
}

CGraphicsResMng::~CGraphicsResMng() = default;

int CGraphicsResMng::Init(ZARO::IRenderer* renderer) {
  m_entityFactory = CEntityFactory::Instance(renderer);
  return 0;
}

CEntityFactory* CEntityFactory::Instance(ZARO::IRenderer* renderer) {
  if (g_entity_factory == nullptr && renderer != nullptr) {
    g_entity_factory = new CEntityFactory();
    g_entity_factory->SetGraphicsResMng(CGraphicsResMng::Instance(renderer));
  }
  return g_entity_factory;
}

CEntityFactory::~CEntityFactory() = default;

void SetEngineReleaseInterface(IEngineRelease* engine_release) { g_engine_release = engine_release; }

IEngineRelease* GetEngineReleaseInterface() { return g_engine_release; }

}  // namespace KOV_CLIENT
