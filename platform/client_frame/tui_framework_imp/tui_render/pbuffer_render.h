#pragma once
// Render-to-texture: a renderer draws the windows of a draw parameter record
// into the texture of its off-screen buffer (power-of-two sides, the content
// in the lower left) and later draws that texture back as one rectangle.
// Every renderer is in its device's renderer registry for its whole life;
// the device's ticks give the material back after 50 ticks without a draw,
// and the next Render loads it again. A renderer made without an engine
// renderer or a device does nothing.
#include <memory>
#include <string>

#include "host/ui_render_device.h"
#include "platform/client_frame/tui_framework_imp/tui_render/draw_param.h"
#include "platform/client_frame/tui_framework_imp/tui_render/pbuffer.h"

namespace KOV_CLIENT {

class HostUI;

// The material path the host configures for window textures: its setting
// "PhotomatPath" of section "UI" in GB18030, else
// PBufferRenderer::kDefaultMaterialPath.
std::string g_PhotomatPath(HostUI* host);

// The texture side for a content size: the next power of two (1 stays 1).
// Sizes must be positive: below 1 counts as 1, above 2^30 as 2^30.
int g_TextureSide(int size);

// Lets the device draw only the items that overlap its rectangle; both tests
// ignore every value but the item's rectangle.
class ReflecteOptDrawModifier final : public IDrawModifier {
 public:
  explicit ReflecteOptDrawModifier(const UIRect& rect) : m_rect(rect) {}
  bool ShouldDraw(int layer, const UIRect* rect, int a, int b) override;
  bool ShouldDrawEx(int layer, const UIRect* rect, int a, int b, int c, int d, int e) override;
  void Release() override { delete this; }

 private:
  bool Overlaps(const UIRect* rect) const;
  UIRect m_rect;
};

class PBufferRenderer : public IPBufferRender {
 public:
  static constexpr const char* kDefaultMaterialPath = "../resources/art/ui/common/photo.mat";
  // Ticks a material outlives its last draw.
  static constexpr int kMaterialLife = 50;

  // Copies param; file and technique may be null. Registers with the device.
  PBufferRenderer(IPBufferFactory* factory, ZARO::IRenderer* renderer, IUIRenderDevice* device,
                  const TUIDrawParam* param, const char* file, const char* technique);
  ~PBufferRenderer() override;
  PBufferRenderer(const PBufferRenderer&) = delete;
  PBufferRenderer& operator=(const PBufferRenderer&) = delete;

  void Tick() override;
  // Gives back buffer and material, makes both anew (null path: the default
  // material path), renders, and places the content at (0, 0).
  virtual bool Init(const char* material_path);
  // Draws every visible window of the record (which must hold one) into the
  // texture, bringing the material back first when it went. The device, the
  // engine renderer and the host's render size are as they were afterwards;
  // when the texture cannot be the target no window is drawn and nothing is
  // bound for drawing.
  virtual void Render();
  // source: the part of the texture, in texels (the content's lower left is
  // (0, 0)); destination: where on the screen, its top and bottom raised by 1.
  virtual void Draw(float opacity, const UIRect* source, const UIRect* destination);
  virtual PBuffer_ImpEx* CreateBuffer();
  // Saves and restores the renderer's create flags; takes a reference on the
  // material. The process's first material is drawn once to warm it up.
  virtual ZARO::IMaterial* CreateMaterial(const char* path, const char* file, const char* technique);
  // The union of the windows' screen rectangles; (100000, -1, -1, 100000)
  // for none.
  virtual UIRect* GetBounds(UIRect* out, const TUIDrawParam* param);
  // The smallest x and y of the windows' screen origins, each from 100000.
  virtual UIPoint* GetMinPosition(UIPoint* out, const TUIDrawParam* param);

  // Unbinds the draw item; Draw shows nothing until the next Render.
  void ReleaseDrawItem();
  // The texture as other materials take it; null without one.
  void* GetTexture();
  // The texture bound to the renderer's material, for a model's sub-part to
  // show (PBufferShaderAgent); null until a render bound it.
  void* GetShader() { return m_buffer != nullptr ? m_buffer->GetShader() : nullptr; }

  // Whether this process warmed up its first material.
  static bool MaterialWarmedUp();

 protected:
  // Init without the render and without a default path when mirrored.
  bool InitBuffer(const char* material_path, bool render);
  bool Usable() const { return m_renderer != nullptr && m_device != nullptr; }
  IUIRenderDevice* Device() const { return m_device; }
  const TUIDrawParam& Param() const { return m_param; }
  UIDrawItem* DrawItem() const { return m_drawItem; }

 private:
  // Where the content sits and how big it and its texture are.
  struct Extent {
    int x, y, width, height, texture_width, texture_height;
  };
  Extent Measure(const UIRect& bounds) const;
  void LoadMaterial();
  void GiveBackMaterial();
  void GiveBackBuffer();
  void WarmUp(ZARO::IMaterial* material);

  ZARO::IRenderer* m_renderer;
  IUIRenderDevice* m_device;
  IPBufferFactory* m_factory;
  TUIDrawParam m_param;
  UIDrawItem* m_drawItem = nullptr;
  std::unique_ptr<PBuffer_ImpEx> m_buffer;
  ZARO::IMaterial* m_material = nullptr;
  int m_life = kMaterialLife;
  std::string m_file;
  std::string m_technique;
  std::string m_materialPath;
  int m_x = 0, m_y = 0;
  int m_textureWidth = 0, m_textureHeight = 0;

 protected:
  // Draw takes the source's rows upside down.
  bool m_mirrored = false;
};

// The same behaviour, for callers with no material file or technique.
class PBufferTextureRender final : public PBufferRenderer {
 public:
  PBufferTextureRender(IPBufferFactory* factory, ZARO::IRenderer* renderer, IUIRenderDevice* device,
                       const TUIDrawParam* param)
      : PBufferRenderer(factory, renderer, device, param, nullptr, nullptr) {}
};

// Renders only the bottom band a reflection shows and draws it mirrored.
class PBufferReflecteRender final : public PBufferRenderer {
 public:
  PBufferReflecteRender(IPBufferFactory* factory, ZARO::IRenderer* renderer, IUIRenderDevice* device,
                        const TUIDrawParam* param, const char* file, const char* technique);
  // Makes buffer and material and renders nothing; a null path stays empty.
  bool Init(const char* material_path) override;
  // With a positive height the device draws only the items overlapping the
  // band; the draw item then shows the whole texture mirrored.
  void Render() override;
  void SetReflectHeight(int height) { m_reflectHeight = height; }

 private:
  int m_reflectHeight = -1;
};

}  // namespace KOV_CLIENT
