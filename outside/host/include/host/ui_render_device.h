#pragma once
// The host's drawing device for UI windows, its registry of render-to-texture
// renderers, the texture factory, and what the device reads of the kit's
// drawing: draw items, their shader agents and draw modifiers. The device
// ticks every registered renderer once a frame, after the windows were
// updated and drawn.
#include <cstdint>

#include "engine/renderer.h"
#include "host/ui_types.h"

namespace KOV_CLIENT {

class I_UI_Env_Ani;

// Tells the device which shader to draw a draw item with. Only GetShader
// matters to the device; the other calls keep these defaults in the kit.
class I_ShaderAgent {
 public:
  virtual ~I_ShaderAgent() = default;
  // Null: the item shows nothing.
  virtual void* GetShader() = 0;
  virtual void OnBeginDraw() {}
  virtual int GetParamCount() { return 0; }
  virtual void SetParam(std::int32_t, std::int32_t) {}
  virtual void OnEndDraw() {}
  virtual const char* GetName() { return ""; }
  virtual bool HasParam(std::int32_t) { return false; }
  virtual void OnReset() {}
  virtual bool IsDirty() { return false; }
  virtual void OnDeviceLost() {}
  virtual void OnDeviceReset() {}
};

// One textured rectangle for DrawItem; the agent is not owned.
struct UIDrawItem {
  I_ShaderAgent* agent = nullptr;
  std::int32_t reserved[3] = {0, 0, 0};
  float u_left = 0, v_bottom = 0, u_right = 1, v_top = 1;
  bool enabled = true;
};

// A filter the device asks about every item it is to draw while the
// modifier is set: the item's layer, its screen rectangle and further values
// of the device's own, which the kit's modifiers ignore.
class IDrawModifier {
 public:
  virtual ~IDrawModifier() = default;
  virtual bool ShouldDraw(int layer, const UIRect* rect, int a, int b) = 0;
  virtual bool ShouldDrawEx(int layer, const UIRect* rect, int a, int b, int c, int d, int e) = 0;
  // Destroys the modifier.
  virtual void Release() = 0;
};

// A render-to-texture renderer of the kit as the device ticks it; the kit's
// renderers add their own operations after these.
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
  // The environment animation takes effect for what is drawn next: the
  // device calls its Update, and the Reset of the one it pops.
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
  // Consulted for every item drawn while set; not owned.
  virtual void SetDrawModifier(IDrawModifier* modifier) = 0;
  // Draws the item's texture through its agent's shader into rect; nothing
  // when the agent gives no shader or the modifier refuses the rectangle.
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
