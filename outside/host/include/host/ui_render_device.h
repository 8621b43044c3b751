#pragma once
// The host's drawing device for UI windows, its registry of render-to-texture
// renderers, and the texture factory. The device ticks every registered
// renderer once a frame, after the windows were updated and drawn.
#include "engine/renderer.h"
#include "host/ui_types.h"

namespace KOV_CLIENT {

class I_UI_Env_Ani;
class IDrawModifier;
struct UIDrawItem;

// A render-to-texture renderer of the kit as the device ticks it.
class IPBufferRender {
 public:
  virtual void Tick() = 0;
  virtual ~IPBufferRender() = default;
};

class IPBufferRenderers {
 public:
  // A renderer added twice is ticked once; removing an absent one does nothing.
  virtual void Add(IPBufferRender* renderer) = 0;
  virtual void Remove(IPBufferRender* renderer) = 0;

 protected:
  ~IPBufferRenderers() = default;
};

// Saves and restores drawing state; every Pop follows a Push.
class IUIStateStack {
 public:
  virtual void Push() = 0;
  virtual void Pop(int flags) = 0;

 protected:
  ~IUIStateStack() = default;
};

class IUIRenderStateStack {
 public:
  virtual void Push() = 0;
  virtual void Pop() = 0;

 protected:
  ~IUIRenderStateStack() = default;
};

class IUIRenderDevice {
 public:
  // The environment animation takes effect for what is drawn next.
  virtual void PushEnvAnimation(I_UI_Env_Ani* animation) = 0;
  virtual void PopEnvAnimation() = 0;
  virtual void RemoveEnvAnimation(I_UI_Env_Ani* animation) = 0;
  // The drawing offset; the outputs are preset to 0.
  virtual void GetOffset(int* x, int* y) = 0;
  // Clips drawing to the rectangle in top-down coordinates.
  virtual void SetScissorRect(int left, int top, int right, int bottom) = 0;
  virtual void ResetScissor() = 0;
  // While on, a window is drawn as if placed at (x, y).
  virtual void SetDrawPosition(bool on, int x, int y) = 0;
  virtual IPBufferRenderers* GetPBufferRenderers() = 0;
  // Consulted for every item drawn while set.
  virtual void SetDrawModifier(IDrawModifier* modifier) = 0;
  virtual void DrawItem(UIDrawItem* item, const UIRect* rect, float opacity) = 0;
  virtual IUIStateStack* GetStateStack() = 0;
  virtual void MoveOrigin(int dx, int dy) = 0;
  virtual void AddOffset(int dx, int dy) = 0;
  virtual void SetReflectMode(bool on) = 0;
  virtual IUIRenderStateStack* GetRenderStateStack() = 0;
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;
  virtual ZARO::IRenderer* GetRenderer() = 0;

 protected:
  ~IUIRenderDevice() = default;
};

// Makes the textures windows render into.
class IPBufferFactory {
 public:
  // flags 1: a render target. Null when it cannot be made.
  virtual ZARO::ITexture* CreateTexture(int width, int height, int flags) = 0;
  virtual void DestroyTexture(ZARO::ITexture* texture) = 0;
  // Loads an image resource ahead of its use; nonzero when it was found.
  virtual int LoadImageByName(const char* name) = 0;

 protected:
  ~IPBufferFactory() = default;
};

}  // namespace KOV_CLIENT
