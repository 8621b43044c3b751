// The host's pointer: the window under a point, and what the windows hear as
// the pointer moves over them and its buttons go down and up.
#include "host/ui_controls.h"
#include "wnd_manager.h"

namespace headless_host {
namespace {

using Callback1 = KOV_CLIENT::IUICustomHost::Callback1;
using Callback2 = KOV_CLIENT::IUICustomHost::Callback2;
constexpr int kLeftButton = 0;

// The rectangle supplies only the size, with top above bottom in value; the place comes from
// CopyPosition. Edges count: from origin x 10 and width 100, x from 10 to 110 is covered.
bool Covers(NativeWindow& window, int x, int y) {
  KOV_CLIENT::UIPoint origin;
  window.CopyPosition(&origin);
  const KOV_CLIENT::UIRect& r = window.rect();
  return x >= origin.x && x <= origin.x + (r.right - r.left) && y >= origin.y && y <= origin.y + (r.top - r.bottom);
}

bool LetsEventsThrough(const NativeWindow& window) {
  const std::string* through = window.Value("SetThroughEvent");
  return through != nullptr && *through == "1";
}

}  // namespace

std::vector<NativeWindow*> WndManager::LiveWindows() const {
  std::vector<NativeWindow*> live;
  for (const WindowSlot& slot : windows_)
    if (slot.window != nullptr && slot.window->alive()) live.push_back(slot.window.get());
  return live;
}

// Children are asked last to first and before their parent, so the deepest, latest window wins. A
// child is tested even where its parent does not cover the point, and a window that lets events
// through can still have children that are hit.
NativeWindow* WndManager::CoveringIn(NativeWindow* window, int x, int y) {
  if (!window->alive() || !window->visible()) return nullptr;
  for (auto child = window->children_.rbegin(); child != window->children_.rend(); ++child)
    if (NativeWindow* found = CoveringIn(*child, x, y)) return found;
  return !LetsEventsThrough(*window) && Covers(*window, x, y) ? window : nullptr;
}

NativeWindow* WndManager::WindowAt(int x, int y) {
  for (auto top = top_levels_.rbegin(); top != top_levels_.rend(); ++top)
    if (NativeWindow* found = CoveringIn(*top, x, y)) return found;
  return nullptr;
}

// Windows are kept by ID, with 0 for none, and looked up again after callbacks, since a handler
// may destroy any of them.
NativeWindow* WndManager::MovePointer(int x, int y) {
  pointer_.x = x;
  pointer_.y = y;
  NativeWindow* under = WindowAt(x, y);
  const int under_id = under != nullptr ? under->id() : 0;
  if (under_id != pointer_.over) {
    if (NativeWindow* left = Find(pointer_.over)) {
      left->Fire("SetMouseLeaveCallback");
      if (left->custom_host_ != nullptr)
        if (KOV_CLIENT::I_UI_CustomFunc* func = left->custom_host_->GetCustomFunc()) func->NotifyMouseLeave();
    }
    // Stored before the enter callback runs, so a handler that asks already finds the new window
    // recorded.
    pointer_.over = under_id;
    // A leave handler may have destroyed the window it enters.
    under = Find(under_id);
    if (under != nullptr) under->Fire("SetMouseEnterCallback");
  }
  const int point = PackPoint(x, y);
  bool dragged = false;
  // A window that took a button's press hears the moves until its release, even with the pointer
  // elsewhere; the window under the pointer gets its plain move only when no such window exists.
  for (int button = 0; button < 2; ++button) {
    if (NativeWindow* taker = Find(pointer_.taken[button])) {
      taker->FireCustom<Callback2>("host.SetCallbackD", button, point);
      dragged = true;
    }
  }
  under = Find(under_id);
  if (!dragged && under != nullptr) under->FireCustom<Callback1>("host.SetCallbackH", point);
  return Find(under_id);
}

NativeWindow* WndManager::PointerButton(int button, bool down) {
  if (button < 0 || button > 1) return Find(pointer_.over);
  const int point = PackPoint(pointer_.x, pointer_.y);
  NativeWindow* under = WindowAt(pointer_.x, pointer_.y);
  const int under_id = under != nullptr ? under->id() : 0;
  if (down) {
    pointer_.taken[button] = under_id;
    if (under != nullptr) under->FireCustom<Callback2>("host.SetCallbackE", button, point);
  } else {
    const int taker_id = pointer_.taken[button];
    // Cleared before the callbacks, so handlers run with the button already released.
    pointer_.taken[button] = 0;
    if (NativeWindow* taker = Find(taker_id)) {
      taker->FireCustom<Callback2>("host.SetCallbackF", button, point);
      // A click needs press and release on the same window: pressed on 7 and released over 9,
      // window 7 hears the release but is not clicked.
      if (button == kLeftButton && taker_id == under_id) taker->Click();
    }
  }
  // Looked up anew, as the handlers may have closed or opened windows here.
  return WindowAt(pointer_.x, pointer_.y);
}

}  // namespace headless_host
