#pragma once
// CRenderSystem: the one object through which the entity layer reaches the
// engine's renderer (GetRenderer), and the argument of every entity's Render.
// The graphics resource manager makes it and keeps it.

namespace ZARO {
class IRenderer;
}

namespace KOV_CLIENT {

class CGraphicsResMng;

class CRenderSystem {
 public:
  explicit CRenderSystem(CGraphicsResMng* resMng) : m_resMng(resMng) {}
  // Shutdown().
  virtual ~CRenderSystem();
  CRenderSystem(const CRenderSystem&) = delete;
  CRenderSystem& operator=(const CRenderSystem&) = delete;

  // Stores the renderer; true.
  virtual bool Init(ZARO::IRenderer* renderer);
  virtual ZARO::IRenderer* GetRenderer() const { return m_renderer; }
  virtual void SetRenderer(ZARO::IRenderer* renderer) { m_renderer = renderer; }
  // Stores p for the system's users; answers what was stored before.
  virtual void* SetUserData(void* p);
  virtual void* GetUserData() const { return m_userData; }

  // Lets go of the renderer.
  void Shutdown();
  CGraphicsResMng* GetGraphicsResMng() const { return m_resMng; }

 private:
  CGraphicsResMng* m_resMng;
  ZARO::IRenderer* m_renderer = nullptr;
  void* m_userData = nullptr;
};

}  // namespace KOV_CLIENT
