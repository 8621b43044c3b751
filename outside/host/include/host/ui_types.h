#pragma once
// Values the host's native UI and the window kit exchange.
#include <cstdint>

namespace KOV_CLIENT {

// (left, top, right, bottom) with top above bottom, both ends inclusive:
// width = right - left + 1, height = top - bottom + 1.
struct UIRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct UIPoint {
  std::int32_t x = 0, y = 0;
};

class IUIWnd;

// The plain functions the host calls back on the frame thread: the native
// window first, then the event's values.
using HostEventCallback = void (*)(IUIWnd* native);
using HostIntCallback = void (*)(IUIWnd* native, int value);
using HostIntIntCallback = void (*)(IUIWnd* native, int a, int b);
using HostBoolCallback = void (*)(IUIWnd* native, bool value);
using HostTextCallback = void (*)(IUIWnd* native, const wchar_t* text);
using HostTextTextCallback = void (*)(IUIWnd* native, const wchar_t* a, const wchar_t* b);

}  // namespace KOV_CLIENT
