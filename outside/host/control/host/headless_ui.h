#pragma once
// The headless host's native UI, for tests, benchmarks and kvzk2_game: the
// recording native window (its IUIWnd, what it was last told, its callback
// registrations, which tests fire) and the window manager's controls (the
// frame step, counts, the observer's calls, the drawing device's state).
// Part of the control header; the module never includes it.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/journal.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "host/host_ui.h"

namespace headless_host {

// One text per call the module made on a host object or the engine, in call
// order: "sound.SetVolume(1,0.8)", "wm.SetDisplayMode(1024,768,0)", "music.Mute",
// "options.GetBool(Game.singlemode)" ...
using Journal = headless_engine::Journal;
class WndManager;

// The journal's form of values (engine/journal.h), with wide texts as UTF-8
// and rectangles and points as their values.
using headless_engine::FormatValue;
std::string FormatValue(const wchar_t* text);
std::string FormatValue(const KOV_CLIENT::UIRect* rect);
std::string FormatValue(const KOV_CLIENT::UIPoint* point);
template <class... A>
std::string FormatValues(const A&... values) {
  std::string out;
  bool first = true;  // an empty first value still gets its comma
  ((out += (first ? "" : ","), first = false, out += FormatValue(values)), ...);
  return out;
}
// A point as a custom window's callbacks carry it (IUICustomHost): x in the
// low and y in the high 16 bits, each signed.
inline int PackPoint(int x, int y) {
  return static_cast<int>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                          static_cast<std::uint16_t>(x));
}
std::string Utf8(const wchar_t* text);
std::wstring Wide(const std::string& utf8);

// A window's text, held in place up to the length the host's creation
// record gives a text (kWideChars with its terminator), so that captioning
// a window costs no allocation; a longer one goes on the heap.
class WindowText {
 public:
  WindowText() { short_[0] = 0; }
  explicit WindowText(const wchar_t* text) { Assign(text); }
  // Null: empty.
  void Assign(const wchar_t* text);
  const wchar_t* c_str() const { return long_.empty() ? short_ : long_.c_str(); }

 private:
  wchar_t short_[KOV_CLIENT::kWideChars];  // up to its terminator
  std::wstring long_;
};

// One native window. Its journal entries read "wnd<id>.<Operation>(<values>)".
class NativeWindow : public virtual KOV_CLIENT::IUIWnd {
 public:
  NativeWindow(WndManager& manager, int kind, int id, const KOV_CLIENT::WndData& data, NativeWindow* parent);
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;
  // Releases the animations it holds.
  virtual ~NativeWindow();

  int kind() const { return kind_; }
  int id() const { return id_; }
  NativeWindow* parent() const { return parent_; }
  std::vector<NativeWindow*> children() const { return {children_.begin(), children_.end()}; }
  bool visible() const { return visible_; }
  const KOV_CLIENT::UIRect& rect() const { return rect_; }
  const KOV_CLIENT::UIPoint& position() const { return position_; }
  std::wstring id_text() const { return id_text_.c_str(); }
  std::wstring caption() const { return caption_.c_str(); }
  // The creation record's image and font.
  std::wstring record_image() const { return record_image_.c_str(); }
  std::wstring record_font() const { return record_font_.c_str(); }
  KOV_CLIENT::I_UI_Animation_Ani* animation() const { return animation_; }
  KOV_CLIENT::I_UI_Env_Ani* env_animation() const { return env_animation_; }
  // False once destroyed (a window destroyed during a frame step lives on,
  // dead, until the step ends).
  bool alive() const { return alive_; }
  int draw_count() const { return draw_count_; }

  // The values the window was last told by an operation ("SetZLevel"), as
  // FormatValues wrote them; null when never.
  const std::string* Value(const std::string& operation) const;
  // What the window holds for that screen size (width, height) from a
  // per-screen-size operation (the "SetMR" ones): its values after the two
  // sizes, as last told for that size; null when it holds none.
  const std::string* ScreenValue(const std::string& operation, int screen_width, int screen_height) const;
  // Every screen size the window holds a setting for, ascending.
  std::vector<std::pair<int, int>> ScreenSizes() const;
  // What an operation with a number answer (GetButtonState, GetSelection,
  // the passed-through host values) answers; 0 unless set.
  void SetAnswer(const std::string& operation, int value) { answers_[operation] = value; }
  int Answer(const std::string& operation) const;
  // Gives the window a zoom source of that factor, or takes it away.
  void SetZoom(bool has_zoom_source, float zoom = 1.0f);

  // The user types text into the window: an edit box's text becomes it and
  // its text-change registration fires. False for a window of another kind.
  virtual bool Type(const std::wstring& text);
  // The user clicks the window: a button's click registration fires, a check
  // box turns over and tells so. False for a window that takes no click, or a
  // button without its registration.
  virtual bool Click();
  // The text the window shows: an edit box's, a rich view's so far, else its
  // caption.
  virtual std::wstring ShownText() const { return caption(); }

  // Callback registrations by the registering operation's name
  // ("SetEventDCallback"); those of the creation record are "Table1" to
  // "Table8", the widget records' "ButtonData.click_callback" and so on.
  bool HasCallback(const std::string& name);
  std::intptr_t CallbackContext(const std::string& name);
  // Calls the registered function with (this window, values...) when its type
  // is void (*)(IUIWnd*, A...); false when it is missing or of another type.
  template <class... A>
  bool Fire(std::string_view name, A... values) {
    return FireAs<void (*)(KOV_CLIENT::IUIWnd*, A...)>(name, static_cast<KOV_CLIENT::IUIWnd*>(this), values...);
  }
  // The same for a registration whose function is of type F.
  // A custom window's callback ("host.SetCallbackD") as the host fires it:
  // its host object first, then the values (a point as PackPoint makes it).
  // False for a window that was given no custom function.
  template <class F, class... A>
  bool FireCustom(std::string_view name, A... values) {
    return custom_host_ != nullptr && FireAs<F>(name, custom_host_, values...);
  }
  void SetCustomHost(KOV_CLIENT::IUICustomHost* host) { custom_host_ = host; }
  template <class F, class... A>
  bool FireAs(std::string_view name, A... values) {
    SyncCallbacks();
    const Callback* callback = FindCallback(name);
    if (callback == nullptr || callback->type != std::type_index(typeid(F))) return false;
    reinterpret_cast<F>(callback->function)(values...);
    return true;
  }

  // IUIWnd
  void Destroy() override;
  void RepeatShowState() override;
  int GetNativeID() override { return id_; }
  void SetEventDCallback(void* context, KOV_CLIENT::HostEventCallback callback) override;
  void SetWebLoadBeginCallback(void* context, KOV_CLIENT::HostEventCallback callback) override;
  void SetWebLoadEndCallback(void* context, KOV_CLIENT::HostEventCallback callback) override;
  void SetWebLoadProgressCallback(void* context, KOV_CLIENT::HostIntCallback callback) override;
  void SetMouseEnterCallback(void* context, KOV_CLIENT::HostEventCallback callback) override;
  void SetMouseLeaveCallback(void* context, KOV_CLIENT::HostEventCallback callback) override;
  void SetEventJCallback(void* context, KOV_CLIENT::HostEventCallback callback) override;
  const wchar_t* GetText() override { return caption_.c_str(); }
  void PlaySound(const char* path, int mode) override;
  KOV_CLIENT::I_UI_Animation_Ani* GetAnimation() override { return animation_; }
  void SetAnimation(KOV_CLIENT::I_UI_Animation_Ani* animation) override;
  void MoveTo(const KOV_CLIENT::UIPoint* position) override;
  void SetRect(const KOV_CLIENT::UIRect* rect) override;
  void AttachAnimation(KOV_CLIENT::I_UI_Env_Ani* animation) override;
  void DestroyChild(KOV_CLIENT::IUIWnd* child) override;
  KOV_CLIENT::IUIWnd* GetParent() override { return parent_; }
  const KOV_CLIENT::UIRect* GetClientRect(int) override { return &rect_; }
  const KOV_CLIENT::UIRect* GetRect() override { return &rect_; }
  void CopyRect(KOV_CLIENT::UIRect* out) override;
  const KOV_CLIENT::UIPoint* GetPosition() override { return &position_; }
  void CopyPosition(KOV_CLIENT::UIPoint* out) override;
  void Show(bool show) override;
  bool IsVisible() override { return visible_; }
  void SetID(const wchar_t* id) override;
  const wchar_t* GetIDText() override { return id_text_.c_str(); }
  void SetLayoutPosition(int x, int y) override;
  void SetLayoutRect(const KOV_CLIENT::UIRect* rect, bool narrow) override;
  void SetResourceID(const wchar_t* id) override;
  void SetSkin(const wchar_t* skin) override;
  KOV_CLIENT::I_Zoom* GetZoomSource() override;
  int HasZoom() override { return has_zoom_ ? 1 : 0; }
  void Refresh() override;
  int GetHostValue(int key) override;
  int GetHostValue2(int key) override;
  int GetHostValue3(int key) override;
  void SetWindowMode(int mode) override;
  void CopyPoint(KOV_CLIENT::UIPoint* out) override;
  void CopyArea(KOV_CLIENT::UIRect* out) override;
  const wchar_t* GetZoomText1(int part) override;
  const wchar_t* GetZoomText2(int part) override;
  KOV_CLIENT::TaskHost* GetTaskHost() override;
  void DrawWindow(int flags) override;
  void SetTextOffset(int x, int y) override;
  void SetTileSize(int a, int b) override;
  void SetCharInterval(float interval) override;
  void SetRotateDegree(float degree) override;
  void SetCaption(const wchar_t* caption) override;
  const wchar_t* GetCaption() override { return caption_.c_str(); }
  bool SetFont(const wchar_t* font) override;
  void SetCursorName(const wchar_t* name) override;
  void SetToolTips(const wchar_t* text, int width, bool flag) override;
  void SetClickSound1(int sound) override;
  void SetClickSound2(int sound) override;
  void SetMouseInSound(int sound) override;
  void SetWndShowSound(int sound) override;
  void SetWndHideSound(int sound) override;
  void SetToolTipsWidth(int width) override;
  void SetAlign(int horizontal, int vertical) override;
  void SetZLevel(int level) override;
  void SetThroughEvent(bool through) override;
  void SetCanChangeSize(bool can) override;
  void SetTileModeAdv(int mode) override;
  void SetPositionZoomMode(int mode) override;
  void SetMRPosition(int screen_width, int screen_height, int x, int y) override;
  void SetZoomMode(int mode) override;
  void SetMRRect(int screen_width, int screen_height, const KOV_CLIENT::UIRect* rect) override;
  void SetTextVertical(bool vertical) override;
  void EnableCustomFunc(bool enable) override;
  void OnDialogOpen(int code) override;
  void OnDialogClose(int code) override;
  void SetLayer(int layer) override;
  void SetHostWindowValue(int value) override;
  // An image's (kind 0): its material records its parameters as the
  // window's "material.SetFloat" (name, value); other kinds have none, and
  // with Answers::image_materials off an image's has no material.
  KOV_CLIENT::IUIRenderObject* GetRenderObject() override;

  // For the faces of the window kinds.
  // Keeps the values as the operation's last and journals the call; with
  // the journal switched off neither (benchmarks measure the module).
  template <class... A>
  void Told(const char* operation, const A&... values) {
    if (Recording()) Record(operation, FormatValues(values...));
  }
  void Record(const char* operation, const std::string& values);
  // A per-screen-size setting: told as above, and held for that size.
  template <class... A>
  void ToldForScreen(const char* operation, int screen_width, int screen_height, const A&... values) {
    if (!Recording()) return;
    Told(operation, screen_width, screen_height, values...);
    screen_values_[{screen_width, screen_height}].insert_or_assign(operation, FormatValues(values...));
  }
  // The callback stays registered whether or not it is recorded.
  template <class F>
  void Register(std::string_view name, std::intptr_t context, F function) {
    if (Recording()) Record(std::string(name).c_str(), FormatValue(reinterpret_cast<const void*>(function)));
    Keep(name, Callback{std::type_index(typeid(F)), reinterpret_cast<void (*)()>(function), context, true});
  }
  // Register for the creation record's entry index, 0 to 7 (named
  // "Table<index + 1>"), without looking the name up.
  template <class F>
  void RegisterTable(int index, const char* name, std::intptr_t context, F function) {
    RegisterFixed(index, name, context, function);
  }
  // Whether the journal is on.
  bool Recording() const { return journal_.Enabled(); }
  Journal& journal() { return journal_; }
  WndManager& manager() { return manager_; }

 protected:
  // Registrations kept outside the table (the check box's member) join it.
  virtual void SyncCallbacks() {}

 private:
  struct Callback {
    std::type_index type = typeid(void);
    void (*function)() = nullptr;
    std::intptr_t context = 0;
    bool registered = false;
  };
  // A window holds a dozen or so registrations, made as it is created: a
  // search through one list (their names side by side in one text) costs
  // less than a tree of named nodes.
  struct Registration {
    std::uint32_t name_offset, name_size;
    Callback callback;
  };
  std::string_view NameOf(const Registration& r) const { return {callback_names_.data() + r.name_offset, r.name_size}; }
  void Keep(std::string_view name, const Callback& callback);
  const Callback* FindCallback(std::string_view name) const;
  // What every window may be given has a slot of its own: the creation
  // record's eight entries ("Table1" to "Table8"), then the registrations
  // of the window's own operations, in kFixedNames' order.
  enum FixedSlot {
    kTableSlots = 8,
    kEventDSlot = kTableSlots,
    kWebLoadBeginSlot,
    kWebLoadEndSlot,
    kWebLoadProgressSlot,
    kMouseEnterSlot,
    kMouseLeaveSlot,
    kEventJSlot,
    kFixedSlots
  };
  static const std::string_view kFixedNames[kFixedSlots];
  // The fixed slot of name, or -1.
  static int FixedIndex(std::string_view name);
  template <class F>
  void RegisterFixed(int slot, const char* name, std::intptr_t context, F function) {
    if (Recording()) Record(name, FormatValue(reinterpret_cast<const void*>(function)));
    fixed_[slot] = Callback{std::type_index(typeid(F)), reinterpret_cast<void (*)()>(function), context, true};
  }

  friend class WndManager;
  class Zoom final : public KOV_CLIENT::I_Zoom, public KOV_CLIENT::I_ZoomSize {
   public:
    explicit Zoom(NativeWindow& window) : window_(window) {}
    float GetZoom() override { return zoom; }
    void SetZoomInherit(bool inherit) override { window_.Told("SetZoomInherit", inherit); }
    float zoom = 1.0f;

   private:
    NativeWindow& window_;
  };

  class ImageRender final : public KOV_CLIENT::IUIRenderObject, public ZARO::IMaterial {
   public:
    explicit ImageRender(NativeWindow& window) : window_(window) {}
    ZARO::IMaterial* GetMaterial() override;
    // The host's own material: the module only sets its parameters.
    void Destroy() override {}
    void AddRef() override {}
    void DelRef() override {}
    void SetFloat(const char* name, float value) override { window_.Told("material.SetFloat", name, value); }

   private:
    NativeWindow& window_;
  };

  WndManager& manager_;
  Journal& journal_;
  const int kind_;
  const int id_;
  KOV_CLIENT::IUICustomHost* custom_host_ = nullptr;
  NativeWindow* parent_;
  // Lists, so that a window among hundreds of siblings leaves in constant
  // time; sibling_ is its place in its parent's children or the top levels.
  std::list<NativeWindow*> children_;
  std::list<NativeWindow*>::iterator sibling_;
  bool alive_ = true;
  bool visible_;
  KOV_CLIENT::UIRect rect_;
  KOV_CLIENT::UIPoint position_;
  // Texts of the creation record's length, held in place.
  WindowText id_text_;
  WindowText caption_;
  WindowText record_image_, record_font_;
  std::wstring zoom_text1_, zoom_text2_;
  KOV_CLIENT::I_UI_Animation_Ani* animation_ = nullptr;
  unsigned animation_generation_ = 0;  // grows with every SetAnimation
  KOV_CLIENT::I_UI_Env_Ani* env_animation_ = nullptr;
  bool has_zoom_;
  Zoom zoom_{*this};
  ImageRender image_render_{*this};
  int draw_count_ = 0;
  std::map<std::string, std::string> values_;
  std::map<std::pair<int, int>, std::map<std::string, std::string>> screen_values_;
  std::map<std::string, int> answers_;
  // The fixed ones by slot; the others by name, in room of the window's own
  // while it lasts.
  Callback fixed_[kFixedSlots];
  std::byte callback_room_[768];
  std::pmr::monotonic_buffer_resource callback_arena_{callback_room_, sizeof callback_room_};
  std::pmr::string callback_names_{&callback_arena_};
  std::pmr::vector<Registration> callbacks_{&callback_arena_};
};

// What the frame steps did, counted rather than journalled.
struct UICounts {
  long frames = 0;
  long begin_updates = 0;       // BeginUpdate calls on window animations
  long begin_draws = 0;         // BeginDraw calls
  long env_begins = 0;          // environment animations' Begin calls
  long self_draws = 0;          // windows the host drew itself (BeginDraw answered true)
  long window_draws = 0;        // IUIWnd::DrawWindow calls
  long item_draws = 0;          // IUIRenderDevice::DrawItem calls
  long items_shown = 0;         // of those, items drawn (a shader, and the modifier let them)
  long renderer_ticks = 0;      // IPBufferRender::Tick calls
  long prepare_tasks = 0;       // TaskContext::PrepareTask calls
  long custom_text_checks = 0;  // HostUI::IsCustomTextRefreshPending calls
  long text_alpha_sets = 0;     // IUITextTexture::SetAlpha
  long image_alpha_sets = 0;    // IUIImageObject::SetAlpha
  long image_renders = 0;       // IUIImageObject::Render (journalled too)
  long image_advances = 0;      // IUIImageObject::Advance
};

// A text object of the text sprite service ("text1"): its text, its
// texture's alpha, and how often it was released (Release(1) of its inner
// object; the object stays the host's).
struct TextObjectState {
  std::string name;
  std::wstring text;
  float alpha = 1.0f;
  int releases = 0;
};

// An image object of the effect context ("uiimage1"): its file, flag word,
// resets (and whether the reset flag was clear at the last), scale, alpha,
// the seconds it advanced, the view, projection and alpha of its last
// render, and how often it was given back.
struct ImageObjectState {
  std::string name;
  std::string file;
  std::uint32_t flags = KOV_CLIENT::IUIImageObject::kResetFlag;
  int resets = 0;
  bool reset_flag_clear = false;
  KOVVec3 scale{1, 1, 1};
  float alpha = 1.0f;
  double seconds = 0;
  KOVMat4 render_view, render_projection;
  float render_alpha = 1.0f;
  int releases = 0;
};

// A click the window registry was told of.
struct ClickReport {
  KOV_CLIENT::IUIScene* window;
  std::string actor;
};

// One call the widget observer was told of: its operation, the window and
// the other values.
struct ObserverCall {
  std::string operation;
  KOV_CLIENT::TUIWnd* window;
  std::string values;
};

// An item the device drew: where, how opaque, which part of the texture and
// with which shader.
struct ShownItem {
  KOV_CLIENT::UIRect rect;
  float opacity = 0;
  float u_left = 0, v_bottom = 0, u_right = 0, v_top = 0;
  void* shader = nullptr;
};

// The drawing device's state, as the kit last set it.
struct DeviceState {
  std::vector<KOV_CLIENT::I_UI_Env_Ani*> env_stack;
  int offset_x = 0, offset_y = 0;
  bool scissor = false;
  int scissor_rect[4] = {0, 0, 0, 0};
  bool draw_position = false;
  int draw_x = 0, draw_y = 0;
  KOV_CLIENT::IDrawModifier* modifier = nullptr;
  bool reflect_mode = false;
  int state_depth = 0, render_state_depth = 0, batch_depth = 0;
  int origin_x = 0, origin_y = 0;
  ShownItem last_shown;  // the last item drawn
};

// One report the engine-release interface received: its operation
// ("AddModel", "AddStage") and the entity or stage.
struct ReleaseReport {
  std::string operation;
  const void* entity;
};

// The controls of one headless window manager.
// An entry of the host's action tables; no file stands for an entry
// without one.
struct ActionTableEntry {
  std::int32_t id = 0;
  std::optional<std::string> file;
};

class UIControl {
 public:
  // The frame step: every visible top-level window tree in creation order
  // gets its window animation around its update (BeginUpdate(frame_ms),
  // then the visible children's, nested, then EndUpdate); then every tree
  // is drawn alike (the environment animation's Begin, BeginDraw, the
  // children, EndDraw, End); then each music entity of the sound manager
  // steps its control (Update with frame_ms), the device ticks its
  // renderers, the engine runs one pass of its load tasks and steps its
  // frame object (the entity cache pool's Update). Windows destroyed
  // meanwhile are skipped and freed at the end of the step.
  virtual void StepFrame(int frame_ms) = 0;
  virtual const UICounts& Counts() const = 0;
  // The live native window of that id, or null.
  virtual NativeWindow* Find(int native_id) = 0;
  // The first live window, in creation order, whose caption or ID (as
  // UTF-8) is text and that shows: it and every window above it visible.
  // Null when there is none.
  virtual NativeWindow* FindShown(const std::string& text) = 0;
  virtual int WindowCount() const = 0;
  // Every live window, in creation order.
  virtual std::vector<NativeWindow*> LiveWindows() const = 0;

  // The host's pointer, at a point of the screen (x to the right and y down
  // from its top left). A window covers its place (CopyPosition) to its
  // rect's extent, both ends included (right - left across, top - bottom
  // down); children are not held inside their parents. The window under a
  // point is the last shown one that covers it: a window's children over
  // the window, later children and later top-level windows over earlier
  // ones; a window that lets events through (SetThroughEvent(1)) is passed
  // over. Null when none covers it.
  virtual NativeWindow* WindowAt(int x, int y) = 0;
  // Moves the pointer there. The window it leaves hears so (its mouse-leave
  // registration; a custom window's function NotifyMouseLeave), the one it
  // enters too (mouse-enter). While a button is down, the window it went down
  // on hears the drag at the point (a custom window's "host.SetCallbackD",
  // with the button); otherwise a custom window under the pointer hears the
  // move ("host.SetCallbackH"). Answers the window now under the pointer.
  virtual NativeWindow* MovePointer(int x, int y) = 0;
  // A button (0 left, 1 right) goes down or up where the pointer is. Down:
  // the window under the pointer takes the button and, when custom, hears it
  // ("host.SetCallbackE"). Up: the window that took it hears it
  // ("host.SetCallbackF"), and a button window that took the left button
  // and is under the pointer when it comes up is clicked
  // ("ButtonData.click_callback").
  // Answers the window under the pointer.
  virtual NativeWindow* PointerButton(int button, bool down) = 0;
  // The widget observer's calls in order; none are kept while the journal
  // is off.
  virtual const std::vector<ObserverCall>& ObserverCalls() const = 0;
  virtual const DeviceState& Device() const = 0;
  // The renderers registered with the device, in the order added.
  virtual std::vector<KOV_CLIENT::IPBufferRender*> Renderers() const = 0;
  // Textures and materials handed out and not yet given back; the material
  // references held on those materials.
  virtual int LiveTextures() const = 0;
  virtual int LiveMaterials() const = 0;
  virtual int MaterialReferences() const = 0;
  // The root value answers the host's numbered values (0x8304) and value
  // service (0x7903); from now on it answers service for interface_id.
  virtual void ProvideRootService(int interface_id, void* service) = 0;
  // The text of a numbered value ("" until set).
  virtual void SetNumberedValue(int number, std::string text) = 0;
  // References to the host's two root services handed out and not released.
  virtual int RootServiceReferences() const = 0;
  // The entries the root's action-table provider (IActionTableProvider::
  // kInterfaceId) answers for the actor type and sub type from now on; a
  // type never set has no table. References to the provider and its open
  // readers not yet released.
  virtual void SetActionTable(int actor_type, int sub_type, std::vector<ActionTableEntry> entries) = 0;
  virtual int ActionTableReferences() const = 0;
  // The pop-up mode as the module last set it (off at first).
  virtual bool PopupModeOn() const = 0;
  // The cursor as last set ("NormalCursor" at first), and the input block.
  virtual const std::wstring& Cursor() const = 0;
  virtual bool InputBlocked() const = 0;
  // The object the download-error handler is, which records its calls.
  virtual KOV_CLIENT::IDownloadErrorHandler* DownloadErrorHandler() = 0;
  // The notice service's pop-up count: its Increase calls less its Decrease calls.
  virtual int PopupCount() const = 0;
  // The addresses OpenUrl opened (UTF-8), in order; refused ones are only
  // journalled.
  virtual const std::vector<std::string>& OpenedUrls() const = 0;
  // The engine-release interface's reports, in order.
  virtual const std::vector<ReleaseReport>& ReleaseReports() const = 0;
  // The window registry's names and their windows (newest last), and the
  // clicks it was told of.
  virtual const std::vector<std::pair<std::string, KOV_CLIENT::IUIScene*>>& RegisteredWindows() const = 0;
  virtual const std::vector<ClickReport>& Clicks() const = 0;
  // Custom-text starts less ends; the refresh flag, which the host raises
  // here as it does when it rebuilt the windows' textures.
  virtual int CustomTextDepth() const = 0;
  virtual void RaiseCustomTextRefresh() = 0;
  virtual bool CustomTextRefreshPending() const = 0;
  // The headless engine behind the renderer (its viewport follows the
  // render size).
  virtual headless_engine::Engine& EngineControl() = 0;
  // The text and image objects made for the dancers' overlays (null for
  // another), and those not released.
  virtual const TextObjectState* TextStateOf(const KOV_CLIENT::UITextObject* object) const = 0;
  virtual int LiveTextObjects() const = 0;
  virtual const ImageObjectState* ImageStateOf(const KOV_CLIENT::IUIImageObject* object) const = 0;
  virtual int LiveImageObjects() const = 0;

 protected:
  ~UIControl() = default;
};

// The controls of a window manager made by the headless host; null for
// another one.
UIControl* ControlOf(KOV_CLIENT::HostUI* window_manager);

}  // namespace headless_host
