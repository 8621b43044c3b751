/*
 * Keeps a mirrored band below a window. The end of the outermost update renders the window into a
 * texture, and the end of the outermost draw puts the band on the screen. The band's height
 * follows the window's zoom and its shift follows the screen size; both are set at Init and again
 * by RefreshLayout. A hold freezes the texture for a limited number of draws.
 */
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_reflection.h"

#include <algorithm>
#include <memory>

#include "core/assert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_render/pbuffer_render.h"

namespace KOV_CLIENT {
namespace {

// Null when the window, its native window or a zoom source of this type is missing, so one test by
// the caller covers all three.
I_ZoomSize* ZoomOf(TUIWnd* window) {
  IUIWnd* native = window != nullptr ? window->GetNativeWnd() : nullptr;
  return native != nullptr ? dynamic_cast<I_ZoomSize*>(native->GetZoomSource()) : nullptr;
}

}  // namespace

TUI_AniReflection::TUI_AniReflection() = default;
// Defined here because the header only declares the renderer's class, and unique_ptr needs the
// full type to destroy it.
TUI_AniReflection::~TUI_AniReflection() = default;

void TUI_AniReflection::Init(TUIWnd* window, float opacity, int height, const char* material_file,
                             const char* technique) {
  I_ZoomSize* zoom = ZoomOf(window);
  HostUI* host = window != nullptr ? window->GetHostUI() : nullptr;
  KOV_ASSERT(zoom != nullptr && host != nullptr);
  if (zoom == nullptr || host == nullptr) return;
  m_opacity = opacity;
  m_window = window;
  m_updateDepth = 0;
  m_drawDepth = 0;
  m_layoutHeight = static_cast<float>(height);
  m_bandHeight = static_cast<int>(zoom->GetZoom() * m_layoutHeight);

  IUIRenderDevice* device = host->GetUIDevice();
  TUIDrawParam param;
  param.AddWindow(window);
  m_renderer = std::make_unique<PBufferReflecteRender>(host->GetPBufferFactory(),
                                                       device != nullptr ? device->GetRenderer() : nullptr, device,
                                                       &param, material_file, technique);

  m_renderer->Init(g_PhotomatPath(host).c_str());
  m_verticalOffset = ScreenOffset();
}

int TUI_AniReflection::ScreenOffset() const {
  HostUI* host = m_window->GetHostUI();
  auto it = m_screenOffsets.find({host->GetScreenWidth(), host->GetScreenHeight()});
  return it != m_screenOffsets.end() ? it->second : 0;
}

int TUI_AniReflection::BeginUpdate(int frame_ms) {
  ++m_updateDepth;
  return frame_ms;
}

void TUI_AniReflection::EndUpdate() {
  // Lowered before the checks, so that the depth stays balanced through frames in which the device
  // is not ready.
  --m_updateDepth;
  if (m_window == nullptr || m_renderer == nullptr || !m_window->GetHostUI()->IsDeviceReady()) return;
  if (m_updateDepth != 0) return;
  // Raised so that no EndDraw during the render draws the reflection.
  m_drawDepth += 2;
  if (!m_hold) {
    m_renderer->SetReflectHeight(m_bandHeight);
    m_renderer->Render();
  }
  m_drawDepth -= 2;
}

void TUI_AniReflection::EndDraw() {
  --m_drawDepth;
  if (m_window == nullptr || m_renderer == nullptr || !m_window->GetHostUI()->IsDeviceReady()) return;
  if (m_drawDepth != 0) return;
  IUIWnd* native = m_window->GetNativeWnd();
  if (native == nullptr) return;
  const UIRect& r = *native->GetRect();
  const UIPoint& p = *native->GetPosition();
  // The band is never higher than the window: 40 asked of a window with top 29 and bottom 0 gives
  // 30.
  const int h = std::min(m_bandHeight, r.top - r.bottom + 1);
  const UIRect source{r.left, h, r.right, r.bottom};
  // Starts at the window's bottom edge and goes down by h: with bottom 0, position 200, h 40 and
  // no shift it runs from 200 to 160.
  const UIRect destination{r.left + p.x, r.bottom + p.y + m_verticalOffset, r.right + p.x,
                           r.bottom - h + p.y + m_verticalOffset};
  m_renderer->Draw(m_opacity, &source, &destination);
  // Counts held draws; with a limit of 60 the 61st ends the hold, and the next outermost update
  // renders again.
  if (m_hold && ++m_holdCount > m_holdFrames) {
    m_holdCount = 0;
    m_hold = false;
  }
}

void TUI_AniReflection::RefreshLayout() {
  I_ZoomSize* zoom = ZoomOf(m_window);
  // A zoom found means that the window and its native window exist, so both can be used without
  // another check.
  if (zoom == nullptr || m_window->GetNativeWnd()->HasZoom() == 0) return;
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative; half rounds up as written
  m_bandHeight = static_cast<int>(static_cast<double>(zoom->GetZoom() * m_layoutHeight) + 0.5);
  // A screen size without an entry gives a shift of 0.
  m_verticalOffset = ScreenOffset();
}

void TUI_AniReflection::ReleaseDrawResources() {
  if (m_renderer != nullptr) m_renderer->ReleaseDrawItem();
}

// Sizes not named in offsets keep their entries. The shift in use changes only at the next Init or
// RefreshLayout.
void TUI_AniReflection::CopyOffsets(const ScreenOffsets& offsets) {
  for (const auto& [size, offset] : offsets) m_screenOffsets[size] = offset;
}

// The count goes on from earlier holds: after 20 held draws and a release, a new hold ends at its
// 41st draw.
void TUI_AniReflection::SetHold(bool hold) { m_hold = hold; }

}  // namespace KOV_CLIENT
