/*
 * Draws a record's windows into an off-screen texture and later puts that texture on screen as one
 * rectangle. Init builds buffer and material; Render measures the windows, replaces the buffer if
 * the texture size changed, draws, and leaves m_drawItem bound with its texture coordinates; Draw
 * uses that item and shows nothing while it is null. Tick counts m_life down and drops the
 * material at zero, which Draw postpones and Render makes good by loading it again. The reflecting
 * renderer wraps the same Render in device modes and then flips the coordinates.
 */
#include "platform/client_frame/tui_framework_imp/tui_render/pbuffer_render.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/assert.h"
#include "core/math/mat4.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {
namespace {

// Start value for the minima in GetBounds and GetMinPosition; a coordinate above it would not be
// picked up.
constexpr int kNoBound = 100000;
constexpr float kDepth = 4096;

// Set once a material was drawn for the first time in this process.
bool g_materialWarmedUp = false;

}  // namespace

std::string g_PhotomatPath(HostUI* host) {
  const wchar_t* path = nullptr;
  if (SettingsReader* settings = g_SettingsOf(host)) settings->ReadString(&path, L"PhotomatPath", L"UI");
  if (path == nullptr) return PBufferRenderer::kDefaultMaterialPath;
  const WideToMultiByte gb18030(path);
  // The conversion can yield null as well, and a std::string must not be built from null.
  return gb18030.multibyte() != nullptr ? gb18030.multibyte() : PBufferRenderer::kDefaultMaterialPath;
}

int g_TextureSide(int size) {
  KOV_ASSERT(size > 0);
  // The upper clamp keeps the result within int: 2^30 is the largest power of two it holds. A size
  // of 300 gives 512, while 256 stays 256.
  const auto clamped = static_cast<std::uint32_t>(std::clamp(size, 1, 1 << 30));
  return static_cast<int>(std::bit_ceil(clamped));
}

// Edges are inclusive and y grows upwards: against a band with top 40, an item whose bottom is 40
// still counts, one at 41 does not.
bool ReflecteOptDrawModifier::Overlaps(const UIRect* rect) const {
  return rect != nullptr && rect->left <= m_rect.right && rect->right >= m_rect.left && rect->bottom <= m_rect.top &&
         rect->top >= m_rect.bottom;
}

bool ReflecteOptDrawModifier::ShouldDraw(int, const UIRect* rect, int, int) { return Overlaps(rect); }

bool ReflecteOptDrawModifier::ShouldDrawEx(int, const UIRect* rect, int, int, int, int, int) { return Overlaps(rect); }

PBufferRenderer::PBufferRenderer(IPBufferFactory* factory, ZARO::IRenderer* renderer, IUIRenderDevice* device,
                                 const TUIDrawParam* param, const char* file, const char* technique)
    : m_renderer(renderer),
      m_device(device),
      m_factory(factory),
      m_param(param != nullptr ? *param : TUIDrawParam()),
      m_file(file != nullptr ? file : ""),
      m_technique(technique != nullptr ? technique : "") {
  KOV_ASSERT(renderer != nullptr && device != nullptr);
  if (m_device != nullptr) m_device->GetPBufferRenderers()->Add(this);
}

PBufferRenderer::~PBufferRenderer() {
  if (m_device != nullptr) m_device->GetPBufferRenderers()->Remove(this);
  // The buffer goes before the material, because releasing the draw item unbinds a material that
  // must still exist.
  GiveBackBuffer();
  GiveBackMaterial();
}

bool PBufferRenderer::MaterialWarmedUp() { return g_materialWarmedUp; }

void PBufferRenderer::GiveBackBuffer() {
  if (m_buffer == nullptr) return;
  if (m_drawItem != nullptr) m_buffer->ReleaseDrawItem(m_drawItem);
  // The item is a member of the buffer, so the pointer would dangle after the reset.
  m_drawItem = nullptr;
  m_buffer.reset();
}

void PBufferRenderer::GiveBackMaterial() {
  if (m_material == nullptr) return;
  // Returns the reference that CreateMaterial took.
  m_material->DelRef();
  m_material->Destroy();
  m_material = nullptr;
}

void PBufferRenderer::Tick() {
  // After a Draw has set 50, the 50th tick reaches 0 and drops the material. Render refills the
  // count only when it has to load the material again, so rendering without drawing does not
  // prolong its life.
  if (m_life > 0) --m_life;
  if (m_life > 0 || m_material == nullptr) return;
  // The item pointer stays: it names the buffer's own item, which shows
  // nothing until the next Render binds it again.
  if (m_buffer != nullptr && m_drawItem != nullptr) m_buffer->ReleaseDrawItem(m_drawItem);
  GiveBackMaterial();
}

bool PBufferRenderer::Init(const char* material_path) {
  return InitBuffer(material_path != nullptr ? material_path : kDefaultMaterialPath, true);
}

bool PBufferRenderer::InitBuffer(const char* material_path, bool render) {
  if (!Usable()) return false;
  GiveBackBuffer();
  GiveBackMaterial();
  m_buffer.reset(CreateBuffer());
  m_materialPath = material_path != nullptr ? material_path : "";
  LoadMaterial();
  if (render) Render();
  m_buffer->SetClearColour(m_param.clear_colour);
  // Has to follow Render, which moves m_x and m_y to the windows' corner; Draw without a
  // destination then starts at (0, 0).
  m_x = 0;
  m_y = 0;
  return true;
}

void PBufferRenderer::LoadMaterial() {
  // With a technique, m_file names the material and m_materialPath goes unused; without one, the
  // path is loaded with the technique "photo".
  m_material = !m_technique.empty() ? CreateMaterial(m_materialPath.c_str(), m_file.c_str(), m_technique.c_str())
                                    : CreateMaterial(m_materialPath.c_str(), nullptr, nullptr);
}

ZARO::IMaterial* PBufferRenderer::CreateMaterial(const char* path, const char* file, const char* technique) {
  if (!Usable()) return nullptr;
  const int flags = m_renderer->GetCreateFlags();
  m_renderer->SetCreateFlags(0);
  ZARO::IMaterial* material =
      m_renderer->CreateMaterial(file != nullptr ? file : path, technique != nullptr ? technique : "photo");
  // Restored ahead of the null check, so a failed load also leaves the renderer's flags as they
  // were.
  m_renderer->SetCreateFlags(flags);
  if (material == nullptr) return nullptr;
  material->AddRef();
  if (!g_materialWarmedUp) WarmUp(material);
  return material;
}

void PBufferRenderer::WarmUp(ZARO::IMaterial* material) {
  g_materialWarmedUp = true;
  // The agent and item live on the stack, so the batch that uses them is closed before this method
  // returns.
  CommonShaderAgent agent(material);
  UIDrawItem item;
  item.agent = &agent;
  const UIRect rect{0, 0, 1, 1};
  m_renderer->BeginScene();
  m_device->BeginBatch();
  m_device->DrawItem(&item, &rect, 1.0f);
  m_device->EndBatch();
  m_renderer->EndScene();
}

UIRect* PBufferRenderer::GetBounds(UIRect* out, const TUIDrawParam* param) {
  // Fields run left, top, right, bottom: the minima start high and the maxima at -1. A window with
  // left 0, bottom 0, right 99, top 49 at position (10, 20) gives left 10, bottom 20, right 109,
  // top 69.
  UIRect bounds{kNoBound, -1, -1, kNoBound};
  if (param != nullptr) {
    for (TUIWnd* window : param->windows) {
      IUIWnd* native = window != nullptr ? window->GetNativeWnd() : nullptr;
      if (native == nullptr) continue;
      const UIRect& r = *native->GetRect();
      const UIPoint& p = *native->GetPosition();
      bounds.left = std::min(bounds.left, r.left + p.x);
      bounds.bottom = std::min(bounds.bottom, r.bottom + p.y);
      bounds.right = std::max(bounds.right, r.right + p.x);
      bounds.top = std::max(bounds.top, r.top + p.y);
    }
  }
  *out = bounds;
  return out;
}

// Looks at positions alone, so the result differs from the corner in GetBounds when a window's
// rectangle does not start at 0.
UIPoint* PBufferRenderer::GetMinPosition(UIPoint* out, const TUIDrawParam* param) {
  UIPoint least{kNoBound, kNoBound};
  if (param != nullptr) {
    for (TUIWnd* window : param->windows) {
      IUIWnd* native = window != nullptr ? window->GetNativeWnd() : nullptr;
      if (native == nullptr) continue;
      UIPoint origin;
      native->CopyPosition(&origin);
      least.x = std::min(least.x, origin.x);
      least.y = std::min(least.y, origin.y);
    }
  }
  *out = least;
  return out;
}

// Right and top are inclusive, hence the + 1: bounds 10 to 109 across and 20 to 69 up give 100 by
// 50 and a texture of 128 by 64. A fixed x or y also shifts the derived size: with x fixed at 0
// the width becomes 110.
PBufferRenderer::Extent PBufferRenderer::Measure(const UIRect& bounds) const {
  Extent e{};
  e.x = m_param.x >= 0 ? m_param.x : bounds.left;
  e.y = m_param.y >= 0 ? m_param.y : bounds.bottom;
  e.width = m_param.width >= 0 ? m_param.width : bounds.right - e.x + 1;
  e.height = m_param.height >= 0 ? m_param.height : bounds.top - e.y + 1;
  e.texture_width = g_TextureSide(e.width);
  e.texture_height = g_TextureSide(e.height);
  return e;
}

PBuffer_ImpEx* PBufferRenderer::CreateBuffer() {
  UIRect bounds;
  GetBounds(&bounds, &m_param);
  const Extent e = Measure(bounds);
  m_x = e.x;
  m_y = e.y;
  m_textureWidth = e.texture_width;
  m_textureHeight = e.texture_height;
  auto* buffer = new PBuffer_ImpEx(m_factory, m_renderer);
  // The result is not needed here: without a texture, BeginRender returns false and Render copes
  // with that. The caller owns the buffer.
  buffer->Create(m_textureWidth, m_textureHeight);
  return buffer;
}

void PBufferRenderer::Render() {
  if (!Usable()) return;
  KOV_ASSERT(!m_param.windows.empty());
  if (m_param.windows.empty()) return;
  HostUI* host = m_param.windows.front()->GetHostUI();
  KOV_ASSERT(host != nullptr);
  if (host == nullptr) return;

  // Loading comes before BeginScene below, because the first material of the process opens and
  // closes a scene of its own in WarmUp.
  if (m_material == nullptr) {
    LoadMaterial();
    m_life = kMaterialLife;
  }
  // GetDrawItem does not undo an earlier binding, so the old one is released first, while its
  // buffer still exists.
  if (m_drawItem != nullptr && m_buffer != nullptr) m_buffer->ReleaseDrawItem(m_drawItem);
  m_drawItem = nullptr;

  UIRect bounds;
  GetBounds(&bounds, &m_param);
  const Extent e = Measure(bounds);
  // Only the rounded sides count: content growing from 100 to 120 keeps its 128 texture, growing
  // to 130 needs 256 and a new buffer.
  if (m_buffer == nullptr || e.texture_width != m_textureWidth || e.texture_height != m_textureHeight) {
    GiveBackBuffer();
    m_buffer.reset(CreateBuffer());
  }
  m_x = bounds.left;
  m_y = bounds.bottom;

  int saved_width = 0, saved_height = 0;
  host->GetRenderSize(&saved_width, &saved_height);
  host->SetRenderSize(m_textureWidth, m_textureHeight);
  UIPoint least;
  GetMinPosition(&least, &m_param);
  // The same least values are added back after the scene, so they must not change in between.
  m_device->AddOffset(-least.x, -least.y);

  m_renderer->BeginScene();
  // Without the target everything around the windows' drawing still runs,
  // so that the device and the renderer come out as they went in.
  const bool target = m_buffer->BeginRender();
  m_device->GetStateStack()->Push();
  m_device->GetRenderStateStack()->Push();
  m_device->BeginBatch();
  KOVMat4 projection;
  m_renderer->BuildOrtho(0, static_cast<float>(m_textureWidth), 0, static_cast<float>(m_textureHeight), -kDepth, kDepth,
                         &projection);
  m_renderer->SetProjection(&projection);
  m_renderer->SetView(&identity_mat4());
  m_device->MoveOrigin(-m_x, -m_y);
  if (target) {
    for (TUIWnd* window : m_param.windows) {
      IUIWnd* native = window != nullptr ? window->GetNativeWnd() : nullptr;
      if (native == nullptr) continue;
      UIPoint origin;
      native->CopyPosition(&origin);
      // Set anew for each window, and switched off after the loop so that no window's origin stays
      // behind.
      m_device->SetDrawPosition(true, origin.x, origin.y);
      if (native->IsVisible()) native->DrawWindow(0);
    }
  }
  m_device->SetDrawPosition(false, 0, 0);
  m_device->MoveOrigin(m_x, m_y);
  m_device->EndBatch();
  m_device->GetRenderStateStack()->Pop();
  m_device->GetStateStack()->Pop(0);
  if (target) m_buffer->EndRender();
  m_renderer->EndScene();

  // The projection is rebuilt from the host's screen size and not put back from a saved copy; the
  // view becomes the identity.
  m_renderer->BuildOrtho(0, static_cast<float>(host->GetScreenWidth()), 0, static_cast<float>(host->GetScreenHeight()),
                         -kDepth, kDepth, &projection);
  m_renderer->SetProjection(&projection);
  m_renderer->SetView(&identity_mat4());
  m_device->AddOffset(least.x, least.y);
  host->SetRenderSize(saved_width, saved_height);

  if (!target) return;
  m_drawItem = m_buffer->GetDrawItem(m_material);
  const auto w = static_cast<float>(m_textureWidth), h = static_cast<float>(m_textureHeight);
  // Coordinates are shifted by half a texel: content 100 wide in a 128 texture runs from 0.5 / 128
  // to 100.5 / 128.
  m_drawItem->u_left = 0.5f / w;
  m_drawItem->v_bottom = 0.5f / h;
  m_drawItem->u_right = (static_cast<float>(e.width) + 0.5f) / w;
  m_drawItem->v_top = (static_cast<float>(e.height) + 0.5f) / h;
}

void PBufferRenderer::Draw(float opacity, const UIRect* source, const UIRect* destination) {
  if (m_drawItem == nullptr || !Usable()) return;
  m_life = kMaterialLife;
  const auto w = static_cast<float>(m_textureWidth), h = static_cast<float>(m_textureHeight);
  // A null source keeps the coordinates last written, by Render or by an earlier Draw with a
  // source. Unmirrored, a source top of 49 in a texture 64 high gives v_top = 49.5 / 64; mirrored,
  // that value goes to v_bottom.
  if (source != nullptr) {
    const float top = (static_cast<float>(source->top) + 0.5f) / h;
    const float bottom = (static_cast<float>(source->bottom) + 0.5f) / h;
    m_drawItem->u_left = (static_cast<float>(source->left) + 0.5f) / w;
    m_drawItem->u_right = (static_cast<float>(source->right) + 0.5f) / w;
    m_drawItem->v_bottom = m_mirrored ? top : bottom;
    m_drawItem->v_top = m_mirrored ? bottom : top;
  }
  // Without a destination the whole texture is shown, padding included: 128 by 64 at (0, 0) gives
  // left 0, top 63, right 127, bottom 0.
  const UIRect rect = destination != nullptr
                          ? UIRect{destination->left, destination->top + 1, destination->right, destination->bottom + 1}
                          : UIRect{m_x, m_y + m_textureHeight - 1, m_x + m_textureWidth - 1, m_y};
  m_device->DrawItem(m_drawItem, &rect, opacity);
}

void PBufferRenderer::ReleaseDrawItem() {
  if (m_drawItem != nullptr && m_buffer != nullptr) m_buffer->ReleaseDrawItem(m_drawItem);
  m_drawItem = nullptr;
}

void* PBufferRenderer::GetTexture() {
  ZARO::ITexture* texture = m_buffer != nullptr ? m_buffer->GetTexture() : nullptr;
  return texture != nullptr ? texture->GetHandle() : nullptr;
}

PBufferReflecteRender::PBufferReflecteRender(IPBufferFactory* factory, ZARO::IRenderer* renderer,
                                             IUIRenderDevice* device, const TUIDrawParam* param, const char* file,
                                             const char* technique)
    : PBufferRenderer(factory, renderer, device, param, file, technique) {
  m_mirrored = true;
}

bool PBufferReflecteRender::Init(const char* material_path) { return InitBuffer(material_path, false); }

void PBufferReflecteRender::Render() {
  if (!Usable()) return;
  IDrawModifier* modifier = nullptr;
  if (m_reflectHeight > 0) {
    UIRect bounds;
    GetBounds(&bounds, &Param());
    // The band is relative to the windows' corner: bounds 10 to 109 across and a height of 40 give
    // left 0, top 40, right 99, bottom 0.
    modifier = new ReflecteOptDrawModifier(UIRect{0, m_reflectHeight, bounds.right - bounds.left, 0});
  }
  Device()->SetDrawModifier(modifier);
  Device()->SetReflectMode(true);
  PBufferRenderer::Render();
  Device()->SetReflectMode(false);
  Device()->SetDrawModifier(nullptr);
  // The device holds no modifier once it is unset.
  if (modifier != nullptr) modifier->Release();
  // Replaces the coordinates the base Render set, with bottom and top swapped to flip the picture;
  // the item is null when that Render bound nothing.
  if (UIDrawItem* item = DrawItem()) {
    item->u_left = 0;
    item->v_bottom = 1;
    item->u_right = 1;
    item->v_top = 0;
  }
}

}  // namespace KOV_CLIENT
