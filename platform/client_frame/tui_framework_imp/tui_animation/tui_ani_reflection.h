#pragma once
// Draws a mirrored copy of a window's bottom band directly below it: the
// window goes into an off-screen texture at the end of its outermost update
// (once a frame, never while holding) and the band comes back, mirrored, at
// the end of its outermost draw. It never finishes by itself.
#include <map>
#include <memory>
#include <utility>

#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"

namespace KOV_CLIENT {

class PBufferReflecteRender;

class TUI_AniReflection : public TUI_Animation {
 public:
  // Screen size (width, height) -> the reflection's extra vertical shift.
  using ScreenOffsets = std::map<std::pair<int, int>, int>;
  // Draws while holding before the hold ends by itself.
  static constexpr int kHoldFrames = 60;

  TUI_AniReflection();
  ~TUI_AniReflection() override;
  TUI_AniReflection(const TUI_AniReflection&) = delete;
  TUI_AniReflection& operator=(const TUI_AniReflection&) = delete;

  int BeginUpdate(int frame_ms) override;
  void EndUpdate() override;
  void EndDraw() override;
  // Band height and offset anew for the window's zoom and the screen size;
  // nothing for a window without a zoom source.
  void RefreshLayout() override;
  // The texture shows nothing until the next render.
  void ReleaseDrawResources() override;

  // window must have a zoom source; height is the band in layout units. The
  // material is the "PhotomatPath" setting of section "UI", or the plain
  // renderer's default path without it; file and technique may be null.
  virtual void Init(TUIWnd* window, float opacity, int height, const char* material_file, const char* technique);
  // Adds or replaces the offset of every screen size in offsets.
  virtual void CopyOffsets(const ScreenOffsets& offsets);
  // While holding, the texture last rendered is drawn; the count is kept.
  virtual void SetHold(bool hold);

  int GetBandHeight() const { return m_bandHeight; }
  int GetVerticalOffset() const { return m_verticalOffset; }
  bool IsHolding() const { return m_hold; }

 private:
  int ScreenOffset() const;

  std::unique_ptr<PBufferReflecteRender> m_renderer;
  float m_opacity = 1.0f;
  int m_bandHeight = 0;
  float m_layoutHeight = 0;
  int m_verticalOffset = 0;
  ScreenOffsets m_screenOffsets;
  bool m_hold = false;
  int m_holdFrames = kHoldFrames;
  int m_holdCount = 0;
};

}  // namespace KOV_CLIENT
