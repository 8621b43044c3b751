#pragma once
// The scene windows in the reflection registry's type map: class-id group
// 1550, the custom window (reflected base TUIWnd), the custom-drawn window
// (reflected base TUICustomWnd) and the scene window (reflected base
// TUICustomDrawWnd), each with its creator, so that layouts can name them.

namespace KOV_CLIENT {

// Runs after InitTUIWidgetReflection, which registers TUIWnd; without it a
// placeholder stands for TUIWnd until it is registered. A second call adds
// nothing.
void InitTUISceneReflection();

}  // namespace KOV_CLIENT
