#pragma once
// The process-wide objects that connect the entity layer to the host's engine:
// the entity factory, the graphics resource manager that knows it, and the
// engine-release interface. So far they exist and know each other; the
// entity kinds, their creators and the render system arrive with the entity
// layer.

namespace ZARO {
class IRenderer;
}

namespace KOV_CLIENT {

class CEntityFactory;
class IEngineRelease;

class CGraphicsResMng {
 public:
  // The manager of the process: created and initialised with the renderer on
  // the first call; later calls return it whatever they pass.
  static CGraphicsResMng* Instance(ZARO::IRenderer* renderer);

  virtual ~CGraphicsResMng();
  // The factory becomes CEntityFactory::Instance (renderer). 0.
  virtual int Init(ZARO::IRenderer* renderer);
  virtual CEntityFactory* GetEntityFactory() { return m_entityFactory; }

 private:
  CGraphicsResMng() = default;

  CEntityFactory* m_entityFactory = nullptr;
};

class CEntityFactory {
 public:
  // The factory of the process: created on the first call that passes a
  // renderer (and registered with that renderer's graphics resource manager);
  // null while none exists and renderer is null; later calls return it.
  static CEntityFactory* Instance(ZARO::IRenderer* renderer);

  virtual ~CEntityFactory();
  virtual CGraphicsResMng* GetGraphicsResMng() { return m_graphicsResMng; }

  void SetGraphicsResMng(CGraphicsResMng* manager) { m_graphicsResMng = manager; }

 private:
  CEntityFactory() = default;

  CGraphicsResMng* m_graphicsResMng = nullptr;
};

// The host's engine-release interface, kept process-wide for the entity layer.
void SetEngineReleaseInterface(IEngineRelease* engine_release);
IEngineRelease* GetEngineReleaseInterface();

}  // namespace KOV_CLIENT
