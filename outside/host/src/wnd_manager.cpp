/*
 * Runs a window system without a screen: it makes native windows, keeps them in a tree, steps
 * their animations and drawing callbacks frame by frame, and answers the engine and the UI from a
 * set of prepared answers. windows_ owns the windows, sorted by id, while top_levels_ and the
 * children_ lists hold them as bare pointers in drawing order. CreateWindow enters a window in
 * both places and Kill takes it out of both. During StepFrame a killed window is only set aside,
 * because the frame may still hold pointers to it.
 */
#include "wnd_manager.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <utility>

#include "host/entity_cache_pool.h"
#include "native_controls.h"
#include "ui_services.h"

namespace headless_host {

void Engine::SetFrameObject(KOV_CLIENT::I_Entity_Cache_Pool* object) {
  journal_.Add(object != nullptr ? "engine.SetFrameObject(set)" : "engine.SetFrameObject(null)");
  // Not owned; StepFrame calls its Update near the end of each frame until null is set.
  frame_object_ = object;
}

KOV_CLIENT::I_Entity_Cache_Pool* Engine::GetFrameObject() {
  journal_.Add("engine.GetFrameObject");
  return frame_object_;
}

unsigned Engine::GetSummonEffectSource() {
  journal_.Add("engine.GetSummonEffectSource");
  return answers_.summon_effect_source;
}

int Engine::QueryEffectLevel(int a, int b) {
  journal_.Add("engine.QueryEffectLevel(" + std::to_string(a) + "," + std::to_string(b) + ")");
  return answers_.effect_level;
}

KOV_CLIENT::SettingsReader* Engine::GetSettingsReader() {
  // A switched-off answer gives null, which lets a run play a host without settings; the main
  // window and the sound manager below work the same way.
  return services_.Answers().settings_reader ? settings_ : nullptr;
}

KOV_CLIENT::IHostMainWindow* Engine::GetMainWindow() { return services_.Answers().main_window ? &services_ : nullptr; }

KOV_CLIENT::ISoundManager* Engine::GetSoundManager() {
  return services_.Answers().sound_manager ? &services_ : nullptr;
}

// Defined here, so the class itself needs only a declaration of it. The unique_ptr needs the full
// type to delete it, so the constructor and destructor of WndManager have to come after this
// point.
struct WndManager::Services {
  Services(Journal& journal, Options& options, UICounts& counts)
      : observer(journal),
        config(options, journal),
        root(journal),
        tasks(journal, counts),
        notices(journal),
        popup(journal) {}
  WidgetObserver observer;
  ConfigSource config;
  RootValue root;
  Tasks tasks;
  Notices notices;
  PopupMode popup;
};

WndManager::WndManager(Journal& journal, const Answers& answers, Options& options)
    : journal_(journal),
      answers_(answers),
      renderer_(journal, answers),
      host_services_(journal),
      engine_(journal, answers, host_services_, renderer_, counts_),
      engine_release_(journal, answers),
      mode_object_(journal, answers),
      services_(std::make_unique<Services>(journal, options, counts_)),
      ui_device_(journal, counts_, renderer_.engine().renderer()),
      texture_factory_(journal, answers),
      render_width_(answers.screen_width),
      render_height_(answers.screen_height) {
  renderer_.engine().SetViewport(render_width_, render_height_);
  // The settings live inside services_, so the engine can be given them only once that exists.
  engine_.SetSettings(services_->config.GetSettings());
  // One handler for the window kit's and the background tasks' reports.
  engine_.SetTaskErrorHandler(services_->config.GetDownloadErrorHandler());
  for (const auto& [type, entries] : answers.action_tables)
    services_->root.action_tables.Set(type.first, type.second, entries);
}

// Windows still open go first: they give back the kit's animations while
// the device and the services exist.
WndManager::~WndManager() {
  while (!top_levels_.empty()) Kill(top_levels_.back());
  windows_.clear();
}

bool WndManager::Query(int argument) {
  journal_.Add("wm.Query(" + std::to_string(argument) + ")");
  auto it = answers_.query_answers.find(argument);
  return it != answers_.query_answers.end() && it->second;
}

KOV_CLIENT::IHostModeObject* WndManager::GetModeObject() {
  journal_.Add("wm.GetModeObject");
  return answers_.mode_object ? &mode_object_ : nullptr;
}

void WindowRegistry::RegisterWindow(KOV_CLIENT::IUIScene* window, const char* name) {
  const std::string key = name != nullptr ? name : "";
  journal_.Add("wm.registry.RegisterWindow(" + key + ")");
  if (window != nullptr) windows_.emplace_back(key, window);
}

void WindowRegistry::UnregisterWindow(KOV_CLIENT::IUIScene* window) {
  journal_.Add("wm.registry.UnregisterWindow");
  // Drops all names of the window, not only the latest.
  std::erase_if(windows_, [window](const auto& entry) { return entry.second == window; });
}

KOV_CLIENT::IUIScene* WindowRegistry::FindWindow(const char* name) {
  const std::string key = name != nullptr ? name : "";
  // Searched from the newest entry, so a second "Home" hides the first until it is unregistered
  // and the first is found again.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if (it->first == key) return it->second;
  return nullptr;
}

void WindowRegistry::ReportClick(KOV_CLIENT::IUIScene* window, const char* actor) {
  const std::string name = actor != nullptr ? actor : "";
  journal_.Add("wm.registry.ReportClick(" + name + ")");
  clicks_.push_back({window, name});
}

void WndManager::BeginCustomText() {
  journal_.Add("wm.BeginCustomText");
  ++custom_text_depth_;
}

void WndManager::EndCustomText() {
  journal_.Add("wm.EndCustomText");
  --custom_text_depth_;
}

void WndManager::ResetCustomTextRefresh() {
  journal_.Add("wm.ResetCustomTextRefresh");
  custom_text_refresh_ = false;
}

ZARO::ICamera* Engine::GetEngineCamera() {
  ZARO::IRenderer* renderer = renderer_.engine().renderer();
  // A current camera wins. Otherwise one camera is created on first need, kept in camera_, and
  // made current again whenever the renderer has none.
  if (ZARO::ICamera* current = renderer->GetCurrentCamera()) return current;
  if (camera_ == nullptr) camera_ = renderer->CreateCamera();
  renderer->SetCurrentCamera(camera_);
  return camera_;
}

IWellknown* WndManager::HostUICall15() {
  journal_.Add("wm.HostUICall15");
  return answers_.action_data_source;
}

int WndManager::GetViewWidth() {
  journal_.Add("wm.GetViewWidth");
  return answers_.view_width;
}

int WndManager::GetViewHeight() {
  journal_.Add("wm.GetViewHeight");
  return answers_.view_height;
}

void WndManager::SetLoadingProgress(int percent, const char* text, int flag) {
  journal_.Add("wm.SetLoadingProgress(" + std::to_string(percent) + "," + (text != nullptr ? text : "null") + "," +
               std::to_string(flag) + ")");
  host_services_.SetLoadingProgress(percent);
}

void WndManager::ShowLoading(int flag) {
  journal_.Add("wm.ShowLoading(" + std::to_string(flag) + ")");
  host_services_.ShowLoading(flag);
}

void WndManager::SetAResourceManager(KOV_CLIENT::IDownloadResourceManager* manager) {
  journal_.Add("wm.SetAResourceManager");
  download_resource_manager_ = manager;
}

void WndManager::SetUIFactory(KOV_CLIENT::I_UIFactroy* factory) {
  journal_.Add(factory != nullptr ? "wm.SetUIFactory" : "wm.SetUIFactory(null)");
  ui_factory_ = factory;
}

void WndManager::SetDisplayMode(int width, int height, bool full_screen) {
  journal_.Add("wm.SetDisplayMode(" + std::to_string(width) + "," + std::to_string(height) + "," +
               (full_screen ? "1" : "0") + ")");
}

void WndManager::SetTuiBotBridge(KOV_CLIENT::ITuiBotBridge* bridge) {
  journal_.Add("wm.SetTuiBotBridge");
  bot_bridge_ = bridge;
}

void WndManager::OnSharedInfoSynced() { journal_.Add("wm.OnSharedInfoSynced"); }

KOV_CLIENT::INoticeService* WndManager::GetNoticeService() { return &services_->notices; }

int WndManager::PopupCount() const { return services_->notices.count(); }

namespace {
// "https://" in any case, then a host: no space or control character, and
// something before the first '/', '?' or '#'.
bool IsHttpsAddress(const std::wstring& url) {
  static constexpr wchar_t kScheme[] = L"https://";
  constexpr std::size_t n = sizeof kScheme / sizeof kScheme[0] - 1;
  if (url.size() <= n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(url[i]))) != kScheme[i]) return false;
  for (wchar_t c : url)
    if (c <= L' ' || c == 0x7F) return false;
  const wchar_t first = url[n];
  return first != L'/' && first != L'?' && first != L'#';
}

// -1 stands for null as well as for a window of another kind, so a journal line can be written for
// either.
int IdOf(KOV_CLIENT::IUIWnd* window) {
  auto* native = dynamic_cast<NativeWindow*>(window);
  return native != nullptr ? native->id() : -1;
}
}  // namespace

bool WndManager::OpenUrl(const wchar_t* url) {
  const std::wstring text = url != nullptr ? url : L"";
  const bool opened = IsHttpsAddress(text);
  // No browser is started; an accepted address is only remembered, as UTF-8.
  if (opened) opened_urls_.push_back(Utf8(text.c_str()));
  journal_.Add("wm.OpenUrl(" + FormatValue(url) + ")=" + FormatValue(opened));
  return opened;
}

// The host shows an opened dialog and hides a closed one itself.
void* WndManager::OpenDialog(const wchar_t* title, const wchar_t* caption, KOV_CLIENT::IUIWnd* window, int value,
                             std::uint8_t flag1, std::uint8_t flag2, std::uint8_t flag3, std::uint8_t flag4) {
  if (journal_.Enabled())
    journal_.Add("wm.OpenDialog(" +
                 FormatValues(title, caption, IdOf(window), value, int{flag1}, int{flag2}, int{flag3}, int{flag4}) +
                 ")");
  if (auto* native = dynamic_cast<NativeWindow*>(window); native != nullptr && native->alive()) native->visible_ = true;
  return &dialog_record_;
}

void WndManager::CloseDialog(int value, KOV_CLIENT::IUIWnd* window) {
  if (journal_.Enabled()) journal_.Add("wm.CloseDialog(" + FormatValues(value, IdOf(window)) + ")");
  if (auto* native = dynamic_cast<NativeWindow*>(window); native != nullptr && native->alive())
    native->visible_ = false;
}

void WndManager::SetCursor(const wchar_t* cursor, int value) {
  if (journal_.Enabled()) journal_.Add("wm.SetCursor(" + FormatValues(cursor, value) + ")");
  cursor_ = cursor != nullptr ? cursor : L"";
}

bool WndManager::QueryPointerState() {
  journal_.Add("wm.QueryPointerState");
  return answers_.pointer_held;
}

void WndManager::LockHook(int value) { journal_.Add("wm.LockHook(" + FormatValue(value) + ")"); }

void WndManager::SetInputBlocked(bool blocked) {
  journal_.Add("wm.SetInputBlocked(" + FormatValue(blocked) + ")");
  input_blocked_ = blocked;
}

KOV_CLIENT::IPopupModeHost* WndManager::GetPopupModeHost() { return &services_->popup; }

KOV_CLIENT::IUIWnd* WndManager::CreateWindow(int kind, KOV_CLIENT::WndData* data, KOV_CLIENT::IUIWnd* parent) {
  NativeWindow* native_parent = AsNativeWindow(parent);
  // A parent that is not native, or one that was killed, makes the creation fail instead of
  // quietly producing a top-level window; only a null parent asks for one of those.
  const bool parent_ok = parent == nullptr || (native_parent != nullptr && native_parent->alive());
  std::unique_ptr<NativeWindow> window;
  if (answers_.create_windows && data != nullptr && parent_ok)
    window = MakeNativeWindow(*this, kind, next_window_id_, *data, native_parent);
  if (journal_.Enabled())
    journal_.Add("wm.CreateWindow(" + FormatValues(kind, native_parent != nullptr ? native_parent->id() : 0) +
                 ")=" + (window != nullptr ? "wnd" + std::to_string(next_window_id_) : "null"));
  if (window == nullptr) return nullptr;
  // Raised only on success, so a refused creation leaves no gap, and the id in the journal line
  // above is the one the window got.
  ++next_window_id_;
  // A test fires slot s + 1 as "Table<s + 1>".
  static constexpr const char* kTableNames[KOV_CLIENT::kCallbackSlots] = {"Table1", "Table2", "Table3", "Table4",
                                                                          "Table5", "Table6", "Table7", "Table8"};
  for (int i = 0; i < KOV_CLIENT::kCallbackSlots; ++i)
    window->RegisterTable(i, kTableNames[i], data->callback_context, data->callbacks[i]);
  NativeWindow* created = window.get();
  std::list<NativeWindow*>& siblings = native_parent != nullptr ? native_parent->children_ : top_levels_;
  // The window remembers its own list position, so Kill can erase it without a search; std::list
  // keeps that iterator valid while siblings come and go.
  created->sibling_ = siblings.insert(siblings.end(), created);
  // Ids only grow: a new window's place is at the end.
  windows_.push_back({created->id(), std::move(window)});
  return created;
}

NativeWindow* WndManager::AsNativeWindow(KOV_CLIENT::IUIWnd* window) {
  if (window == nullptr) return nullptr;
  // A live window of ours is found by its id, cheaper than the cross-cast
  // through the virtual base; the cast stays for any other.
  WindowSlot* slot = SlotOf(window->GetNativeID());
  // The id alone proves nothing, since a window of another kind could report the same number; the
  // pointers have to match.
  if (slot != nullptr && static_cast<KOV_CLIENT::IUIWnd*>(slot->window.get()) == window) return slot->window.get();
  return dynamic_cast<NativeWindow*>(window);
}

// Binary search, which relies on windows_ being sorted by id. A killed window's slot may stay
// behind with a null pointer, and that counts as not found. The result is good only until windows_
// changes.
WndManager::WindowSlot* WndManager::SlotOf(int native_id) {
  auto it = std::lower_bound(windows_.begin(), windows_.end(), native_id,
                             [](const WindowSlot& slot, int id) { return slot.id < id; });
  return it != windows_.end() && it->id == native_id && it->window != nullptr ? &*it : nullptr;
}

bool WndManager::IsWindowAlive(int native_id) { return SlotOf(native_id) != nullptr; }

bool WndManager::CanDestroyTopLevel() { return answers_.can_destroy_top_level; }

void WndManager::DestroyTopLevel(KOV_CLIENT::IUIWnd* window) {
  auto* native = dynamic_cast<NativeWindow*>(window);
  if (journal_.Enabled())
    journal_.Add("wm.DestroyTopLevel(" + FormatValue(native != nullptr ? native->id() : -1) + ")");
  if (native != nullptr && native->alive() && native->parent() == nullptr) DestroyWindow(native);
}

void WndManager::DestroyWindow(NativeWindow* window) {
  if (window == nullptr || !window->alive()) return;
  Kill(window);
}

// Takes the children down first, from the last to the first. Each nested call erases its window
// from this one's list, which is what ends the loop.
void WndManager::Kill(NativeWindow* window) {
  while (!window->children_.empty()) Kill(window->children_.back());
  // Set before anything is released, so a Release that calls back and asks DestroyWindow for the
  // same window finds it dead and returns at once.
  window->alive_ = false;
  host_services_.ForgetMainWindow(window);
  if (journal_.Enabled()) journal_.Add("wnd" + std::to_string(window->id()) + ".destroyed");
  // The member is emptied before Release runs, so nothing reached from there can release the same
  // animation twice.
  if (KOV_CLIENT::I_UI_Animation_Ani* a = std::exchange(window->animation_, nullptr)) a->Release();
  if (KOV_CLIENT::I_UI_Env_Ani* e = std::exchange(window->env_animation_, nullptr)) e->Release();
  (window->parent_ != nullptr ? window->parent_->children_ : top_levels_).erase(window->sibling_);
  WindowSlot* slot = SlotOf(window->id());
  if (slot == nullptr) return;
  std::unique_ptr<NativeWindow> owned = std::move(slot->window);
  // Removing the slot at once would shift all later ones, so it stays as a hole. Holes at the end
  // are popped, and the rest are squeezed out when they exceed half: 3 holes in 5 slots give 6 >
  // 5, while 2 give 4 and stay. erase_if keeps the order, so the search by id still works.
  ++window_holes_;
  while (!windows_.empty() && windows_.back().window == nullptr) {
    windows_.pop_back();
    --window_holes_;
  }
  if (window_holes_ * 2 > windows_.size()) {
    std::erase_if(windows_, [](const WindowSlot& s) { return s.window == nullptr; });
    window_holes_ = 0;
  }
  // The frame's lists may still hold the pointer and read alive_, so the object lives until
  // StepFrame ends. Outside a frame, owned deletes it on return.
  if (stepping_) destroyed_while_stepping_.push_back(std::move(owned));
}

KOV_CLIENT::IUIWidgetObserver* WndManager::GetWidgetObserver() {
  return answers_.widget_observer ? &services_->observer : nullptr;
}

KOV_CLIENT::IUIConfigSource* WndManager::GetConfigSource() { return &services_->config; }

int WndManager::ApplyZoomLayout(int a, int width, int b, float zoom, const char* t2, const char* t1, bool flag) {
  if (journal_.Enabled()) journal_.Add("wm.ApplyZoomLayout(" + FormatValues(a, width, b, zoom, t2, t1, flag) + ")");
  return answers_.zoom_layout_result;
}

KOV_CLIENT::IUIRootValue* WndManager::GetUIRootValue() { return &services_->root; }

void WndManager::SetRenderSize(int width, int height) {
  if (journal_.Enabled()) journal_.Add("wm.SetRenderSize(" + FormatValues(width, height) + ")");
  render_width_ = width;
  render_height_ = height;
  // The engine's viewport has to follow, or it would differ from what GetRenderSize reports.
  renderer_.engine().SetViewport(width, height);
}

void WndManager::GetRenderSize(int* width, int* height) {
  if (width != nullptr) *width = render_width_;
  if (height != nullptr) *height = render_height_;
}

KOV_CLIENT::TaskHost* WndManager::task_host() { return &services_->tasks; }

NativeWindow* WndManager::Find(int native_id) {
  WindowSlot* slot = SlotOf(native_id);
  return slot != nullptr ? slot->window.get() : nullptr;
}

NativeWindow* WndManager::FindShown(const std::string& text) {
  for (const WindowSlot& slot : windows_) {
    const std::unique_ptr<NativeWindow>& window = slot.window;
    if (window == nullptr || !window->alive() ||
        (Utf8(window->caption().c_str()) != text && Utf8(window->id_text().c_str()) != text))
      continue;
    bool shows = true;
    // Walks up to the top level: a visible button in a hidden panel is not shown, and the search
    // goes on to the next match in order of creation.
    for (NativeWindow* w = window.get(); w != nullptr && shows; w = w->parent()) shows = w->visible() && w->alive();
    if (shows) return window.get();
  }
  return nullptr;
}

const std::vector<ObserverCall>& WndManager::ObserverCalls() const { return services_->observer.calls(); }

void WndManager::ProvideRootService(int interface_id, void* service) { services_->root.Provide(interface_id, service); }

void WndManager::SetNumberedValue(int number, std::string text) {
  services_->root.numbered.Set(number, std::move(text));
}

int WndManager::RootServiceReferences() const {
  // Action tables are not part of this sum; ActionTableReferences has them. Two queries for the
  // numbered values and one Release leave 1.
  return services_->root.numbered.references + services_->root.value_service.references;
}

void WndManager::SetActionTable(int actor_type, int sub_type, std::vector<ActionTableEntry> entries) {
  services_->root.action_tables.Set(actor_type, sub_type, std::move(entries));
}

int WndManager::ActionTableReferences() const {
  // Releasing the provider while one of its readers is open still leaves 1.
  return services_->root.action_tables.references + services_->root.action_tables.open_readers;
}

bool WndManager::PopupModeOn() const { return services_->popup.mode; }

KOV_CLIENT::IDownloadErrorHandler* WndManager::DownloadErrorHandler() {
  return services_->config.GetDownloadErrorHandler();
}

// scratch_ works as a stack shared by the whole recursion: the visible children are put on top,
// and the caller handles them from the returned index and then cuts the vector back to it. With 3
// entries present and 2 visible children it returns 3, and the caller walks 3 and 4.
std::size_t WndManager::CollectChildren(NativeWindow* window) {
  const std::size_t start = scratch_.size();
  for (NativeWindow* child : window->children_)
    if (child->visible_) scratch_.push_back(child);
  return start;
}

// The animation opens first, then the children are updated, then it closes. The children are
// collected after BeginUpdate, so that call may still add, hide or show some for this frame.
void WndManager::Update(NativeWindow* window, int frame_ms) {
  KOV_CLIENT::I_UI_Animation_Ani* animation = window->animation_;
  // Compared again after the children have run, so that EndUpdate goes only to the animation that
  // got BeginUpdate, even if a later one sits at the same address.
  const unsigned generation = window->animation_generation_;
  if (animation != nullptr) {
    ++counts_.begin_updates;
    animation->BeginUpdate(frame_ms);
  }
  const std::size_t start = CollectChildren(window);
  const std::size_t end = scratch_.size();
  // By index, because the nested calls push onto scratch_ and may move its storage. alive_ is read
  // at each turn, as an earlier sibling may have destroyed this one.
  for (std::size_t i = start; i < end; ++i)
    if (scratch_[i]->alive_) Update(scratch_[i], frame_ms);
  scratch_.resize(start);
  // An animation replaced or released meanwhile is not ended: the host no
  // longer holds it.
  if (animation != nullptr && window->alive_ && window->animation_generation_ == generation) animation->EndUpdate();
}

// The calls nest: environment, animation, the window itself, its children, and then back out in
// reverse.
void WndManager::Draw(NativeWindow* window) {
  KOV_CLIENT::I_UI_Env_Ani* env = window->env_animation_;
  if (env != nullptr) {
    ++counts_.env_begins;
    env->Begin();
  }
  KOV_CLIENT::I_UI_Animation_Ani* animation = window->animation_;
  const unsigned generation = window->animation_generation_;
  bool self = true;
  if (animation != nullptr) {
    ++counts_.begin_draws;
    // False skips only the window's own drawing; its children are still visited.
    self = animation->BeginDraw();
  }
  if (self && window->alive_) {
    ++counts_.self_draws;
    ++window->draw_count_;
    // A custom window draws itself: the pass that fills the shared batch
    // (callback C), then the pass that draws (callback B).
    using Callback0 = KOV_CLIENT::IUICustomHost::Callback0;
    window->FireCustom<Callback0>("host.SetCallbackC");
    if (window->alive_) window->FireCustom<Callback0>("host.SetCallbackB");
  }
  const std::size_t start = CollectChildren(window);
  const std::size_t end = scratch_.size();
  for (std::size_t i = start; i < end; ++i)
    if (scratch_[i]->alive_) Draw(scratch_[i]);
  scratch_.resize(start);
  if (animation != nullptr && window->alive_ && window->animation_generation_ == generation) animation->EndDraw();
  if (env != nullptr && window->alive_ && window->env_animation_ == env) env->End();
}

void WndManager::StepFrame(int frame_ms) {
  ++counts_.frames;
  // From here on Kill keeps its windows until the clear() at the end, so the bare pointers in
  // scratch_ stay usable through both passes.
  stepping_ = true;
  scratch_.clear();
  for (NativeWindow* top : top_levels_)
    if (top->visible_) scratch_.push_back(top);
  // The top levels stay at the bottom of scratch_ for both passes, since each recursion cuts back
  // only to its own start. A top level created during the update waits for the next frame.
  const std::size_t tops = scratch_.size();
  for (std::size_t i = 0; i < tops; ++i)
    if (scratch_[i]->alive_) Update(scratch_[i], frame_ms);
  for (std::size_t i = 0; i < tops; ++i)
    if (scratch_[i]->alive_) Draw(scratch_[i]);
  scratch_.clear();
  // A negative step counts as 0; cast directly, -1 would become 4294967295.
  host_services_.StepMusic(static_cast<std::uint32_t>(frame_ms > 0 ? frame_ms : 0));
  ui_device_.TickRenderers();
  // The frame's overlays are drawn: the shared batch starts empty again.
  renderer_.engine().SetBatchCounts(0, 0);
  renderer_.engine().renderer()->RunPendingTasks();
  // As the host's engine does after every Tick of the game instance.
  if (KOV_CLIENT::I_Entity_Cache_Pool* pool = engine_.frame_object()) pool->Update();
  stepping_ = false;
  // stepping_ is already false, so a destructor that kills another window does not push into the
  // vector being cleared.
  destroyed_while_stepping_.clear();
}

// Null for a null argument as well as for a window manager of another type.
UIControl* ControlOf(KOV_CLIENT::HostUI* window_manager) { return dynamic_cast<WndManager*>(window_manager); }

ServiceControl* ServicesOf(KOV_CLIENT::HostUI* window_manager) {
  auto* manager = dynamic_cast<WndManager*>(window_manager);
  return manager != nullptr ? &manager->host_services() : nullptr;
}

}  // namespace headless_host
