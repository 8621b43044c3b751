#pragma once
// The base of every window and widget of the UI kit. A TUIWnd wraps one
// native window of the host (IUIWnd), which the host UI object creates from a
// window kind and the window's creation record (WndData); it keeps its child
// windows, its own update animation, its name and instance number, turns the
// native window's events into window signals (wnd_signals.h) and runs its
// task body as a scheduler task. Native input comes back through the
// process-wide host window map. Everything runs on the host's frame thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "core/cached_cast.h"
#include "core/container/slot_list.h"
#include "core/signal/signal_dispatcher.h"
#include "corekit/task_scheduler.h"
#include "host/host_ui.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_wnd_map.h"

namespace KOV_CLIENT {

class TUI_AniUpdate;
class TUIStaticText;
class TUIEffectRes;

class TUIObject : public SignalDispatcher {
 public:
  ~TUIObject() override;
};

// How a window holds its creation record: one made in the room of the
// records (TUIWnd::MakeWndData) goes back to it, one made with new is deleted.
struct WndDataDeleter {
  bool inRoom = false;
  void operator()(WndData* data) const;
};
using OwnedWndData = std::unique_ptr<WndData, WndDataDeleter>;

// The percentage text and the loading effect shown over a window while its
// web content loads; both owned.
struct WebLoadingEffect {
  TUIStaticText* text = nullptr;
  TUIEffectRes* effect = nullptr;
  void* unused = nullptr;
};

class TUIWnd : public TUIObject {
 public:
  // Native window -> window; lives for the process.
  using HostWndMap = KOV_CLIENT::HostWndMap;
  // The instance number of the first window of the process.
  static constexpr int kFirstInstance = 10000;

  // Takes the next instance number; no native window yet.
  TUIWnd();
  // Leaves the parent and lets the children go (they live on without one),
  // gives the native window back (through its parent's DestroyChild, or
  // DestroyTopLevel when the host allows it) and ends the web loading effect.
  // The widget's record must be gone already.
  ~TUIWnd() override;

  // The path of IDs from this window up ("|B|A"), built once and kept.
  virtual const char* GetPathName();
  virtual void Reserved1(int) {}
  // The host's task chain, then TaskMain at once.
  virtual void RunTask(TaskToken& token);
  // The host's task chain alone, for a starter of TaskMain of its own.
  void PrepareHostTask();
  // The host's task chain, then TaskMain as a scheduler task (it first runs
  // in the next scheduler pass).
  virtual void StartTask();
  // The task body of derived windows.
  virtual void TaskMain(TaskToken&) {}
  // The name of the window's resources; "" for none.
  virtual const char* GetResName() { return ""; }
  virtual TUIWnd* GetWnd() { return this; }
  // The native window's text in GB18030; "" without one.
  virtual std::string GetText();
  virtual int GetHostValue(int key);
  // The host's layout of the zoomed window; 0 without a native window or a
  // zoom source.
  virtual int UpdateZoom(int a, int b);
  // Create (null) on host_ui, then OnCreated; the record is deleted after.
  // Create's answer: 0, or -1 (also when the native window exists).
  virtual int CreateTopLevel(HostUI* host_ui);
  // With a parent: joins it, takes its host UI object and is created inside
  // its native window; without one the host UI object must be set already.
  virtual int CreateChild(TUIWnd* parent);
  // As CreateChild, but Create runs before joining the parent; without a
  // parent host_ui is used.
  virtual int CreateChildEx(TUIWnd* parent, HostUI* host_ui);
  // A window already in that state only repeats its show state; hiding a
  // visible one removes a message-box animation, then emits
  // wnd_signal::kHidden.
  virtual void ShowWindow(bool show);
  virtual void SetSkin(const char* skin);
  virtual int GetHostValue3(int key);
  virtual void Refresh();
  // Position, then the rectangle (0, h - 1, w - 1, 0); the size signal twice.
  virtual void MoveAndResize(int x, int y, int width, int height);
  // Called by an animation that ended: clears the current animation.
  virtual void OnAnimationEnd(I_UI_Animation_Ani* animation);
  virtual void OnAnimationReleased() {}
  virtual void SetTextOffset(int x, int y);
  virtual int GetHostValue2(int key);
  // The per-frame update, called by the own animation with the frame time.
  virtual void UpdateLoadingEffectPos(int frame_ms);
  // After the per-frame update.
  virtual void OnUpdateEnd() {}
  virtual void DestroyHostWnd();
  virtual bool IsXmlLayout() { return false; }

  // Native events, through the static callbacks registered at creation;
  // each line names where its event comes from. E to H have no route of the
  // kit's: only a caller of the slot reaches them.
  virtual void OnNativeEventA() {}            // callback slot kCallbackEventA
  virtual void OnNativeEventB() {}            // callback slot kCallbackEventB
  virtual void OnSetFocus();                  // callback slot kCallbackSetFocus
  virtual void OnKillFocus();                 // callback slot kCallbackKillFocus
  virtual void OnNativeEventC();              // callback slot kCallbackEventC
  virtual void OnNativeEventD();              // IUIWnd::SetEventDCallback, at creation
  virtual void OnNativeEventE();              // no route
  virtual void OnMouseEnter();                // IUIWnd::SetMouseEnterCallback (RegisterHostCallbacks)
  virtual void OnMouseLeave();                // IUIWnd::SetMouseLeaveCallback (RegisterHostCallbacks)
  virtual void OnNativeEventF(int a, int b);  // no route
  virtual void OnNativeEventG(int a, int b);  // no route
  virtual void OnNativeEventH(int a, int b);  // no route
  // Shows the web loading effect; nothing while it exists.
  virtual void OnWebLoadBegin();
  // Deletes the web loading effect, if any.
  virtual void OnWebLoadEnd();
  virtual void OnWebLoadProgress(int percent);
  virtual void Reserved2(int) {}
  virtual void Reserved3(int) {}
  virtual void Reserved4(int) {}
  virtual void OnNativeEventI();  // callback slot kCallbackEventI
  virtual void OnNativeEventJ();  // IUIWnd::SetEventJCallback (RegisterHostCallbacks)

  // Each window class creates its native window here (CreateHostWnd with its
  // kind and record): 0 on success, -1 on failure or when it exists already.
  virtual int Create(IUIWnd* parent) = 0;
  // Right after Create in the create operations, also when it failed.
  virtual void OnCreated() {}
  virtual void FirstChild();
  // The child at the cursor, moving the cursor on; null at the end.
  virtual TUIWnd* NextChild();
  // visitor with each child in order until it answers false.
  virtual void ForEachChild(std::function<bool(TUIWnd*)> visitor);

  // Tree.
  void SetParent(TUIWnd* parent);
  void AttachChild(TUIWnd* child);
  void DetachChild(TUIWnd* child);
  TUIWnd* GetParent() const { return m_parent; }
  // The children in the order they joined.
  std::vector<TUIWnd*> GetChildren() const { return m_children.Items(); }

  // Native window. The host UI object must be set; -1 when the host creates
  // no window (nothing is registered then).
  int CreateHostWnd(int kind, WndData* data, IUIWnd* parent);
  // Mouse enter, mouse leave and native event J, for windows that want them.
  void RegisterHostCallbacks();
  static int RegisterHostWnd(IUIWnd* native, TUIWnd* window);
  static int UnregisterHostWnd(IUIWnd* native);
  static TUIWnd* FromHostWnd(IUIWnd* native);
  static HostWndMap* GetHostWndMap();

  // Geometry and appearance; texts are GB18030 and go to the host wide.
  void MoveTo(int x, int y);
  void SetSize(int width, int height);
  void MoveRelativeToParent(int x, int y);
  void SetPosition(int x, int y);
  void SetRectEx(const UIRect& rect, bool narrow);
  void SetRect(int left, int top, int right, int bottom);
  void SetMRRectNarrow(int left, int top, int right, int bottom);
  void SetTileSize(int a, int b);
  void SetCharInterval(float interval);
  void SetRotateDegree(float degree);
  void SetID(const char* id);
  void SetCaption(const char* caption);
  void SetResourceID(const char* id);
  bool SetFont(const char* font);
  void SetFontID(const char* font) { SetFont(font); }
  void SetCursorName(const char* name);
  void SetToolTips(const char* text, int width, bool flag1, bool flag2, float f);
  void SetZoomInherit(bool inherit);
  void SetClickSound1(int sound);
  void SetClickSound2(int sound);
  void SetMouseInSound(int sound);
  void SetWndShowSound(int sound);
  void SetWndHideSound(int sound);
  void SetWindowMode(int mode);
  void PlaySound(const char* path, int mode);
  void SetToolTipsWidth(int width);
  void SetAlign(int horizontal, int vertical);
  void SetZLevel(int level);
  // The native window's layer and host value (host/ui_wnd.h); the layers
  // the module gives its top-level windows.
  static constexpr int kLoadingLayer = 1;
  static constexpr int kMessageBoxLayer = 3;
  static constexpr int kLostFocusLayer = 4;
  void SetLayer(int layer);
  void SetHostWindowValue(int value);
  void SetThroughEvent(bool through);
  void SetCanChangeSize(bool can);
  void SetTileModeAdv(int mode);
  void SetPositionZoomMode(int mode);
  void SetZoomMode(int mode);
  void SetTextVertical(bool vertical);
  void SetMRPosition(int screen_width, int screen_height, int x, int y);
  void SetMRRect(int screen_width, int screen_height, int left, int top, int right, int bottom);
  // "" when the host answers null.
  std::string GetCaption();
  UIPoint* CopyPoint(UIPoint* out);
  UIRect* CopyArea(UIRect* out);
  IUIRootValue* GetUIRootValue();
  // Part of Refresh: hides the percentage text of a narrow window and scales
  // the loading effect.
  void UpdateWebLoadingLayout();

  // Animations: a set animation goes inside the own one while the native
  // window holds it; null emits wnd_signal::kAnimationCleared.
  void SetAnimation(I_UI_Animation_Ani* animation);
  I_UI_Animation_Ani* GetAnimation();
  // Key "Scissor": true clips the window's drawing to its parent's rectangle
  // (a TUIScissor_Ani held by the native window); false does nothing.
  void SetScissor(bool enable);
  // Key "Reflection": true mirrors the bottom band of height (layout units)
  // below the window with that opacity (a TUI_AniReflection as the current
  // animation); false does nothing.
  void SetReflection(bool enable, int height, int opacity);
  I_Zoom* GetZoomSource();

  // Creation-record writers, before Create: at most 100 characters kept.
  void SetDataName(const char* name);
  void SetDataResourceID(const char* id);
  void SetDataFontID(const char* id);
  void SetDataCaption(const char* caption);
  void SetDataScrollResource(const char* resource);
  void SetDataScrollBackResource(const char* resource);

  int GetInstanceID() const { return m_instance; }
  // The number the window's signals carry from now on (a tab container
  // numbers its tabs so).
  void SetInstanceID(int id) { m_instance = id; }
  const std::string& GetName() const { return m_name; }
  // Null until a native window was created, and again after destruction.
  IUIWnd* GetNativeWnd() const { return m_nativeWnd; }
  HostUI* GetHostUI() const { return m_hostUI; }
  void SetHostUI(HostUI* host_ui) { m_hostUI = host_ui; }
  WndData* GetWndData() const { return m_wndData.get(); }
  TUI_AniUpdate* GetOwnAnimation() const { return m_ownAnimation; }
  WebLoadingEffect* GetWebLoadingEffect() const { return m_webLoading; }

 protected:
  // The widget's record; deleted by the create operations, else by the
  // widget's destructor (DeleteWndData).
  void SetWndData(std::unique_ptr<WndData> data) { m_wndData = OwnedWndData(data.release(), WndDataDeleter{false}); }
  // Makes the widget's record, of type Record (none without memory). A
  // record lives from its widget's construction to the creation, so records
  // are mostly made one at a time: each is made in the room the last one
  // deleted on this thread left, rather than in some kilobytes taken from
  // and given back to the heap for every window a load creates.
  template <class Record>
  void MakeWndData() {
    static_assert(sizeof(Record) <= kWndDataRoom && alignof(Record) <= alignof(std::max_align_t));
    void* room = TakeWndDataRoom();
    m_wndData = OwnedWndData(room != nullptr ? new (room) Record() : nullptr, WndDataDeleter{true});
  }
  void DeleteWndData() { m_wndData.reset(); }
  // The record as the widget's record type; null after creation.
  template <class Record>
  Record* WndDataAs() {
    return CachedDynamicCast<Record>(m_wndData.get());
  }
  // A message box brought in is drawn as the texture it was taken in: a
  // window hidden loses such an animation.
  void RemoveMessageBoxAnimation();
  // Makes animation the own one and hands it to the native window, which
  // releases the one it held.
  void AttachOwnAnimation(TUI_AniUpdate* own, I_UI_Animation_Ani* handed);
  // The widget observer of the host UI object, or null.
  IUIWidgetObserver* Observer();
  // The native window as one of its faces; null without it or for another kind.
  // A native window keeps its kind for its life, so the face last asked for
  // is kept beside it: a widget asking for its own face every frame casts
  // once, and widgets of one class over windows of one kind share the cast.
  template <class Face>
  Face* NativeAs() {
    if constexpr (std::is_base_of_v<Face, IUIWnd>) {
      return m_nativeWnd;
    } else {
      if (m_faceKind != &FaceKind<Face>::kTag) {
        m_face = CachedDynamicCast<Face>(m_nativeWnd);
        m_faceKind = &FaceKind<Face>::kTag;
      }
      return static_cast<Face*>(m_face);
    }
  }
  // The operation of the native window's face with values; without the face
  // nothing, and a value-initialised answer.
  template <class Face, class R, class... P, class... A>
  R ForwardTo(R (Face::*operation)(P...), A... values) {
    return ForwardOn(NativeAs<Face>(), operation, values...);
  }
  // The same on a face the widget keeps (null: nothing).
  template <class Face, class R, class... P>
  static R ForwardOn(Face* face, R (Face::*operation)(P...), std::type_identity_t<P>... values) {
    if (face != nullptr) return (face->*operation)(values...);
    if constexpr (!std::is_void_v<R>) return R{};
  }
  // The resource name followed by suffix ("_enter_0", "_leave_0"), logged at
  // category 260, level 800; nothing for a window without one.
  void LogResName(const char* suffix);
  // Emits signal from this window (payload on the stack).
  template <class... A>
  void EmitSignal(int signal, const A&... values) {
    Emit(signal, values...);
  }

 private:
  // Where the window sits among its parent's children.
  static ListSlot& ChildSlot(TUIWnd& window);
  // After Create: the own animation (for a native window this call made),
  // OnCreated, the record deleted, the log.
  int FinishCreate(int rc, bool had_native);
  // One address per face type: the key of the kept face.
  template <class Face>
  struct FaceKind {
    static constexpr char kTag = 0;
  };
  // The native window changes: the kept face goes with it.
  void SetNativeWnd(IUIWnd* native) {
    m_nativeWnd = native;
    m_faceKind = nullptr;
    m_face = nullptr;
  }

  // Out of line: few windows are ever asked for their path, and a layout
  // makes hundreds of windows, each carrying what is here.
  std::unique_ptr<std::string> m_pathName;
  // A child leaves in constant time: a layout's window has hundreds.
  SlotList<TUIWnd, &TUIWnd::ChildSlot> m_children;
  SlotList<TUIWnd, &TUIWnd::ChildSlot>::const_iterator m_childCursor;
  ListSlot m_childSlot;
  IUIWnd* m_nativeWnd = nullptr;
  OwnedWndData m_wndData;
  HostUI* m_hostUI = nullptr;
  int m_instance;
  int m_nativeId = 0;
  std::string m_name;
  TUI_AniUpdate* m_ownAnimation = nullptr;
  TUIWnd* m_parent = nullptr;
  WebLoadingEffect* m_webLoading = nullptr;
  // The room of every creation record: the largest record fits.
  static constexpr std::size_t kWndDataRoom = 6400;
  static void* TakeWndDataRoom();
  // The face NativeAs answered last and its kind (null: none kept).
  const char* m_faceKind = nullptr;
  void* m_face = nullptr;
};

}  // namespace KOV_CLIENT
