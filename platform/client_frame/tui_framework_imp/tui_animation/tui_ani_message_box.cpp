/*
 * Plays a message box's entrance from a picture taken once at Init. Updates add up the elapsed
 * time; the outermost draw turns it into an opacity and a height and draws the picture there in
 * place of the window. Once the time is over, draws go back to the window itself and the end of
 * the outermost update finishes the animation.
 */
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_message_box.h"

#include <cmath>
#include <memory>

#include "core/assert.h"
#include "core/log/log.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_render/pbuffer_render.h"

namespace KOV_CLIENT {
namespace {

// Moves up from the rest position; any other mode rises into it.
constexpr int kModeUp = 1;

}  // namespace

TUI_AniMessageBox::TUI_AniMessageBox() = default;

TUI_AniMessageBox::~TUI_AniMessageBox() {
  m_renderer.reset();
  if (m_popups != nullptr) m_popups->Decrease();
}

// The unique_ptr destroys the animation when Init refuses the window. On success Init has attached
// it to the window, so it is let go here and the result is not for the caller to delete.
TUI_AniMessageBox* TUI_AniMessageBox::Start(TUIWnd* window, int total, int distance, int mode) {
  auto animation = std::make_unique<TUI_AniMessageBox>();
  if (!animation->Init(window, total, distance, mode)) return nullptr;
  return animation.release();
}

bool TUI_AniMessageBox::Init(TUIWnd* window, int total, int distance, int mode) {
  IUIWnd* native = window != nullptr ? window->GetNativeWnd() : nullptr;
  HostUI* host = window != nullptr ? window->GetHostUI() : nullptr;
  KOV_ASSERT(native != nullptr && host != nullptr);
  if (native == nullptr || host == nullptr) return false;
  m_reversed = false;
  m_updateDepth = 0;
  m_drawDepth = 0;
  m_elapsed = 0;
  m_window = window;
  m_total = total;
  m_mode = mode;
  // BeginDraw divides by the total, so zero must not get through.
  if (m_total == 0) {
    g_Log<LogCat::SystemLog, LogLevel::info>("m_tot_time set as zero");
    m_total = 1;
  }
  m_fade = 0.0f;
  m_distance = distance;

  IUIRenderDevice* device = host->GetUIDevice();
  TUIDrawParam param;
  param.AddWindow(window);
  m_position = *native->GetPosition();
  native->CopyRect(&m_rect);
  param.x = m_position.x;
  param.y = m_position.y;
  // The edges are inclusive and top is the larger value: left 0 and right 99 make a width of 100.
  param.width = m_rect.right - m_rect.left + 1;
  param.height = m_rect.top - m_rect.bottom + 1;
  m_renderer = std::make_unique<PBufferRenderer>(
      host->GetPBufferFactory(), device != nullptr ? device->GetRenderer() : nullptr, device, &param, nullptr, nullptr);
  m_renderer->Init(g_PhotomatPath(host).c_str());

  window->SetAnimation(this);
  // A second Init keeps the counter already raised, so that one Decrease in the destructor
  // balances it.
  if (m_popups == nullptr) {
    INoticeService* notices = host->GetNoticeService();
    m_popups = notices != nullptr ? notices->GetPopupCounter() : nullptr;
    if (m_popups != nullptr) m_popups->Increase();
  }
  return true;
}

int TUI_AniMessageBox::BeginUpdate(int frame_ms) {
  // Nested updates within one frame must not count its time again.
  if (m_updateDepth == 0) m_elapsed += frame_ms;
  ++m_updateDepth;
  return frame_ms;
}

void TUI_AniMessageBox::EndUpdate() {
  --m_updateDepth;
  // Strictly greater: at exactly the total the picture is still drawn once, fully opaque when not
  // reversed.
  if (m_updateDepth == 0 && m_elapsed > m_total) Finish();
}

bool TUI_AniMessageBox::BeginDraw() {
  bool draw_window = false;
  if (m_drawDepth == 0) {
    if (m_elapsed > m_total) {
      draw_window = true;
    } else {
      // With 100 of 400 ms gone, u and q are 0.25 and p is 0.75. Fade is the root of 0.75, about
      // 0.87, so opacity is about 0.13. For distance 100 and y 200, mode 1 gives 206 and any other
      // mode 143.
      const float u = static_cast<float>(m_elapsed) / static_cast<float>(m_total);
      const float p = 1.0f - u;
      const float q = 1.0f - p;
      m_fade = static_cast<float>(std::sqrt(static_cast<double>(m_reversed ? q : p)));
      const float opacity = 1.0f - m_fade;
      const auto distance = static_cast<float>(m_distance);
      const auto y = static_cast<float>(m_position.y);
      const int d = m_mode == kModeUp ? static_cast<int>(q * q * distance + y) : static_cast<int>(y - p * p * distance);
      const UIRect destination{m_rect.left + m_position.x, m_rect.top + d, m_rect.right + m_position.x,
                               m_rect.bottom + d};
      if (m_renderer != nullptr) m_renderer->Draw(opacity, &m_rect, &destination);
    }
  }
  ++m_drawDepth;
  return draw_window;
}

void TUI_AniMessageBox::Reverse() {
  if (m_drawDepth != 0) return;
  m_reversed = !m_reversed;
  // Mirrors the time so that the opacity carries on: 100 of 400 ms becomes 300, and the reversed
  // term is again the root of 0.75.
  if (m_elapsed < m_total) m_elapsed = m_total - m_elapsed;
}

// Sets the direction alone; the elapsed time is not mirrored as in Reverse.
void TUI_AniMessageBox::SetReversed(bool reversed) { m_reversed = reversed; }

}  // namespace KOV_CLIENT
