#pragma once
// A native window of the host's UI (IUIWnd) as the window kit calls it. The
// host builds one from a window kind and a creation record
// (HostUI::CreateWindow); the control-specific operations are on the
// sub-interfaces of host/ui_controls.h, reached by dynamic_cast. Texts go in
// and come out as zero-terminated wide texts unless an operation says byte
// text; a text answered stays valid until the window is next changed.
#include "host/ui_animation.h"
#include "host/ui_types.h"

namespace ZARO {
class IMaterial;
}  // namespace ZARO

namespace KOV_CLIENT {

// The zoom source of a native window; cast to I_ZoomSize for its factor.
class I_Zoom {
 public:
  virtual ~I_Zoom() = default;
};

class I_ZoomSize {
 public:
  virtual ~I_ZoomSize() = default;
  virtual float GetZoom() = 0;
  virtual void SetZoomInherit(bool inherit) = 0;
};

// The chain a window's task passes before it runs: the window's task host,
// its context, and the context's preparation.
class TaskContext {
 public:
  // The answer means nothing to the kit.
  virtual int PrepareTask() = 0;

 protected:
  ~TaskContext() = default;
};

class TaskHost {
 public:
  virtual TaskContext* GetTaskContext() = 0;

 protected:
  ~TaskHost() = default;
};

// What draws a native window on the engine's side.
class IUIRenderObject {
 public:
  // The material the window is drawn with (its named parameters tune the
  // drawing); null when it has none. It stays the host's.
  virtual ZARO::IMaterial* GetMaterial() = 0;

 protected:
  ~IUIRenderObject() = default;
};

class IUIWnd {
 public:
  // Destroys the window with its native children.
  virtual void Destroy() = 0;
  // Asked to show what it already shows: repeats the show state.
  virtual void RepeatShowState() = 0;
  // Stable for the window's life, never reused.
  virtual int GetNativeID() = 0;

  // Callback registrations: context is handed back to nobody; the kit passes
  // its window map.
  virtual void SetEventDCallback(void* context, HostEventCallback callback) = 0;
  virtual void SetWebLoadBeginCallback(void* context, HostEventCallback callback) = 0;
  virtual void SetWebLoadEndCallback(void* context, HostEventCallback callback) = 0;
  virtual void SetWebLoadProgressCallback(void* context, HostIntCallback callback) = 0;
  virtual void SetMouseEnterCallback(void* context, HostEventCallback callback) = 0;
  virtual void SetMouseLeaveCallback(void* context, HostEventCallback callback) = 0;
  virtual void SetEventJCallback(void* context, HostEventCallback callback) = 0;

  // The window text (the caption).
  virtual const wchar_t* GetText() = 0;
  // path is a byte text.
  virtual void PlaySound(const char* path, int mode) = 0;
  virtual I_UI_Animation_Ani* GetAnimation() = 0;
  // Holds animation (or none), releasing the one it held unless it is the
  // same, and calls it around the window's update and drawing.
  virtual void SetAnimation(I_UI_Animation_Ani* animation) = 0;
  virtual void MoveTo(const UIPoint* position) = 0;
  virtual void SetRect(const UIRect* rect) = 0;
  // Holds the environment animation, releasing an earlier other one, and
  // calls it around the window's drawing.
  virtual void AttachAnimation(I_UI_Env_Ani* animation) = 0;
  // Destroys child, one of this window's native children.
  virtual void DestroyChild(IUIWnd* child) = 0;
  // Null for a top-level window.
  virtual IUIWnd* GetParent() = 0;
  // The rectangles in the window's own coordinates; read them at once.
  virtual const UIRect* GetClientRect(int part) = 0;
  virtual const UIRect* GetRect() = 0;
  virtual void CopyRect(UIRect* out) = 0;
  // The position in the parent.
  virtual const UIPoint* GetPosition() = 0;
  // The window's origin on the screen.
  virtual void CopyPosition(UIPoint* out) = 0;
  virtual void Show(bool show) = 0;
  virtual bool IsVisible() = 0;
  virtual void SetID(const wchar_t* id) = 0;
  virtual const wchar_t* GetIDText() = 0;
  virtual void SetLayoutPosition(int x, int y) = 0;
  virtual void SetLayoutRect(const UIRect* rect, bool narrow) = 0;
  virtual void SetResourceID(const wchar_t* id) = 0;
  virtual void SetSkin(const wchar_t* skin) = 0;
  // Null when the window has none.
  virtual I_Zoom* GetZoomSource() = 0;
  // Nonzero when the window has a zoom source.
  virtual int HasZoom() = 0;
  // Applies the layout changes made since the last refresh.
  virtual void Refresh() = 0;

  // Host values the kit forwards without reading them.
  virtual int GetHostValue(int key) = 0;
  virtual int GetHostValue2(int key) = 0;
  virtual int GetHostValue3(int key) = 0;
  virtual void SetWindowMode(int mode) = 0;
  virtual void CopyPoint(UIPoint* out) = 0;
  virtual void CopyArea(UIRect* out) = 0;
  virtual const wchar_t* GetZoomText1(int part) = 0;
  virtual const wchar_t* GetZoomText2(int part) = 0;
  virtual TaskHost* GetTaskHost() = 0;
  // Draws the window with the drawing device's current state.
  virtual void DrawWindow(int flags) = 0;

  // Layout setters.
  virtual void SetTextOffset(int x, int y) = 0;
  virtual void SetTileSize(int a, int b) = 0;
  virtual void SetCharInterval(float interval) = 0;
  virtual void SetRotateDegree(float degree) = 0;
  virtual void SetCaption(const wchar_t* caption) = 0;
  virtual const wchar_t* GetCaption() = 0;
  virtual bool SetFont(const wchar_t* font) = 0;
  virtual void SetCursorName(const wchar_t* name) = 0;
  virtual void SetToolTips(const wchar_t* text, int width, bool flag) = 0;
  virtual void SetClickSound1(int sound) = 0;
  virtual void SetClickSound2(int sound) = 0;
  virtual void SetMouseInSound(int sound) = 0;
  virtual void SetWndShowSound(int sound) = 0;
  virtual void SetWndHideSound(int sound) = 0;
  virtual void SetToolTipsWidth(int width) = 0;
  virtual void SetAlign(int horizontal, int vertical) = 0;
  virtual void SetZLevel(int level) = 0;
  virtual void SetThroughEvent(bool through) = 0;
  virtual void SetCanChangeSize(bool can) = 0;
  virtual void SetTileModeAdv(int mode) = 0;
  virtual void SetPositionZoomMode(int mode) = 0;
  virtual void SetMRPosition(int screen_width, int screen_height, int x, int y) = 0;
  virtual void SetZoomMode(int mode) = 0;
  virtual void SetMRRect(int screen_width, int screen_height, const UIRect* rect) = 0;
  virtual void SetTextVertical(bool vertical) = 0;
  virtual void EnableCustomFunc(bool enable) = 0;
  virtual void OnDialogOpen(int code) = 0;
  virtual void OnDialogClose(int code) = 0;
  // The window's layer among the top-level ones (1 loading windows, 3
  // message boxes, 4 the lost-focus window) and the host's own value of it;
  // their meaning is the host's.
  virtual void SetLayer(int layer) = 0;
  virtual void SetHostWindowValue(int value) = 0;
  // The window's render object; null when the host draws it without one.
  virtual IUIRenderObject* GetRenderObject() = 0;

 protected:
  ~IUIWnd() = default;
};

}  // namespace KOV_CLIENT
