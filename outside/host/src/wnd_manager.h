/*
 * Answers a client's calls on its host UI from preset Answers and in-memory state, and lets a
 * driver step frames, move the pointer and inspect the outcome. WndManager is the centre: it holds
 * the renderer, the engine object, the services and the native windows, hands them out through
 * HostUI, and exposes the same members to the driver through UIControl. Answers is held by const
 * reference and consulted when a getter runs, so a change its owner makes between two calls shows
 * in the second. The getters mostly return addresses of members, so what they hand out is gone
 * once the manager is.
 */
#pragma once
// The headless window manager (the host UI object) and the engine-side
// objects behind it.
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host_services.h"
#include "overlay_objects.h"
#include "ui_device.h"

namespace headless_host {

// The host's renderer over the headless engine, which records into the
// host's journal.
class Renderer final : public KOV_CLIENT::IHostRenderer {
 public:
  Renderer(Journal& journal, const Answers& answers) : engine_(journal, answers), answers_(answers) {}
  // Null here means a renderer without a device. That is a separate switch from Answers::renderer,
  // which withholds this whole object from the client. Neither switch affects engine(), so the
  // manager can still count materials while the client sees no device.
  ZARO::IRenderer* GetDevice() override { return answers_.render_device ? engine_.renderer() : nullptr; }
  headless_engine::Engine& engine() { return engine_; }

 private:
  headless_engine::Engine engine_;
  const Answers& answers_;
};

// The engine object the client reaches through WndManager::GetEngine. It owns little: most calls
// go on to the HostServices and Renderer it was given by reference, so both must outlive it. Some
// answers come from its own answers_ and others from services_.Answers(), and a new getter has to
// pick the one that carries its field.
class Engine final : public KOV_CLIENT::IEngineObject {
 public:
  // The renderer must be fully constructed before this runs, because renderer.engine() is called
  // at once to set up images_. WndManager therefore declares renderer_ and host_services_ ahead of
  // engine_, and moving them below it would pass in objects that do not exist yet.
  Engine(Journal& journal, const Answers& answers, HostServices& services, Renderer& renderer, UICounts& counts)
      : journal_(journal),
        answers_(answers),
        services_(services),
        renderer_(renderer),
        images_(journal, answers, counts, renderer.engine()) {}
  // Only the pointer is stored, so the reader stays the caller's to keep alive.
  void SetSettings(KOV_CLIENT::SettingsReader* settings) { settings_ = settings; }
  void SetTaskErrorHandler(KOV_CLIENT::IDownloadErrorHandler* handler) { task_errors_ = handler; }
  int GetEngineNumber() override { return answers_.engine_number; }
  void SetFrameObject(KOV_CLIENT::I_Entity_Cache_Pool* object) override;
  KOV_CLIENT::I_Entity_Cache_Pool* frame_object() const { return frame_object_; }
  KOV_CLIENT::I_Entity_Cache_Pool* GetFrameObject() override;
  unsigned GetSummonEffectSource() override;
  int QueryEffectLevel(int a, int b) override;
  // Loading and releasing go through the same ImageObjects, which is also what
  // WndManager::ImageStateOf and LiveImageObjects look at, so the driver sees the client's image
  // objects without a record of its own.
  KOV_CLIENT::IUIImageObject* LoadImageObject(const char* file) override { return images_.Load(file); }
  void ReleaseImageObject(KOV_CLIENT::IUIImageObject* object) override { images_.Release(object); }
  const ImageObjects& images() const { return images_; }
  // The services of host/host_services.h.
  KOV_CLIENT::SettingsReader* GetSettingsReader() override;
  // The services object is itself the frame source; no separate object is made, so its state is
  // shared with every other interface it is handed out as.
  KOV_CLIENT::IFrameSource* GetFrameSource() override { return &services_; }
  KOV_CLIENT::IHostMainWindow* GetMainWindow() override;
  bool PlaysBackgroundMusic() override { return services_.Answers().plays_background_music; }
  bool ChoosesSwitchMusic() override { return services_.Answers().chooses_switch_music; }
  void PlayMusicByName(const char* name) override { services_.PlayMusicByName(name); }
  void PostMessage(int id, int wparam, int lparam) override { services_.PostMessage(id, wparam, lparam); }
  void NotifyLeave() override { services_.NotifyLeave(); }
  void HandleJsonCommand(KOV_CLIENT::IJsonCommand* command) override { services_.HandleJsonCommand(command); }
  void TriggerEngineAction() override { services_.TriggerEngineAction(); }
  KOV_CLIENT::IHostTimer* GetTimer() override { return &services_.timer(); }
  KOV_CLIENT::ISoundManager* GetSoundManager() override;
  void SetRenderLod(int lod) override { services_.SetRenderLod(lod); }
  int GetRenderLod() override { return services_.render_lod(); }
  // Follows the same switch as WndManager::GetRenderer, so the client gets a renderer from both
  // routes or from neither.
  KOV_CLIENT::IHostRenderer* GetRenderer() override { return answers_.renderer ? &renderer_ : nullptr; }
  // Null until SetTaskErrorHandler has been called.
  KOV_CLIENT::IDownloadErrorHandler* GetTaskErrorHandler() override { return task_errors_; }
  // With the renderer's own camera current, a camera of the host's is made
  // current once, so that the view is always an object's.
  ZARO::ICamera* GetEngineCamera() override;

 private:
  Journal& journal_;
  const Answers& answers_;
  HostServices& services_;
  Renderer& renderer_;
  // These pointers start null and are not owned: the implicit destructor of this class leaves what
  // they point at alone.
  KOV_CLIENT::SettingsReader* settings_ = nullptr;
  KOV_CLIENT::IDownloadErrorHandler* task_errors_ = nullptr;
  KOV_CLIENT::I_Entity_Cache_Pool* frame_object_ = nullptr;
  ImageObjects images_;
  ZARO::ICamera* camera_ = nullptr;  // the engine's; it goes with the engine
};

// Journals every report ("release.AddModel") and keeps them in order.
class EngineRelease final : public KOV_CLIENT::IEngineRelease {
 public:
  EngineRelease(Journal& journal, const Answers& answers) : journal_(journal), answers_(answers) {}
  // Journaled but not added to reports(), which holds only the add and remove calls made through
  // Report.
  int GetEngineOwner() override {
    journal_.Add("release.GetEngineOwner");
    return answers_.engine_owner;
  }
  void AddAvatar(KOV_CLIENT::AvatarEntity* e) override { Report("AddAvatar", e); }
  void RemoveAvatar(KOV_CLIENT::AvatarEntity* e) override { Report("RemoveAvatar", e); }
  void AddModel(KOV_CLIENT::CModelEntity* e) override { Report("AddModel", e); }
  void RemoveModel(KOV_CLIENT::CModelEntity* e) override { Report("RemoveModel", e); }
  void AddSkeletonModel(KOV_CLIENT::CSkeletonModelEntity* e) override { Report("AddSkeletonModel", e); }
  void RemoveSkeletonModel(KOV_CLIENT::CSkeletonModelEntity* e) override { Report("RemoveSkeletonModel", e); }
  void AddAvatarSkeletonModel(KOV_CLIENT::CAvatarSkeletonModelEntity* e) override {
    Report("AddAvatarSkeletonModel", e);
  }
  void RemoveAvatarSkeletonModel(KOV_CLIENT::CAvatarSkeletonModelEntity* e) override {
    Report("RemoveAvatarSkeletonModel", e);
  }
  void AddEffect(KOV_CLIENT::CEffectEntity* e) override { Report("AddEffect", e); }
  void RemoveEffect(KOV_CLIENT::CEffectEntity* e) override { Report("RemoveEffect", e); }
  void AddStage(KOV_CLIENT::IStage* stage) override { Report("AddStage", stage); }
  void RemoveStage(KOV_CLIENT::IStage* stage) override { Report("RemoveStage", stage); }
  // A live view of the list: a later report can reallocate it, so copy entries that must be kept
  // across further client calls.
  const std::vector<ReleaseReport>& reports() const { return reports_; }

 private:
  // Writes one event to both records: Report("AddModel", e) adds "release.AddModel" to the journal
  // and {"AddModel", e} to reports_. The entity is kept as a bare address and never dereferenced
  // here, so null is recorded like any other value and a removed entity may already be freed. Use
  // it for identity only, to match a Remove with its Add. The operation names passed in are string
  // literals, which last for the whole program.
  void Report(const char* operation, const void* entity) {
    journal_.Add(std::string("release.") + operation);
    reports_.push_back({operation, entity});
  }
  Journal& journal_;
  const Answers& answers_;
  std::vector<ReleaseReport> reports_;
};

// Answers Answers::mode as it stands at each call.
class ModeObject final : public KOV_CLIENT::IHostModeObject {
 public:
  ModeObject(Journal& journal, const Answers& answers) : journal_(journal), answers_(answers) {}
  int GetMode() override {
    journal_.Add("wm.mode.GetMode");
    return answers_.mode;
  }

 private:
  Journal& journal_;
  const Answers& answers_;
};

// Journals every call but FindWindow ("wm.registry.RegisterWindow(TUIScene)").
class WindowRegistry final : public KOV_CLIENT::IHostWindowRegistry {
 public:
  explicit WindowRegistry(Journal& journal) : journal_(journal) {}
  void RegisterWindow(KOV_CLIENT::IUIScene* window, const char* name) override;
  void UnregisterWindow(KOV_CLIENT::IUIScene* window) override;
  KOV_CLIENT::IUIScene* FindWindow(const char* name) override;
  void ReportClick(KOV_CLIENT::IUIScene* window, const char* actor) override;
  // Pairs of name and scene. The name is a string of its own, while the scene is a raw pointer
  // that the registry does not own.
  const std::vector<std::pair<std::string, KOV_CLIENT::IUIScene*>>& windows() const { return windows_; }
  const std::vector<ClickReport>& clicks() const { return clicks_; }

 private:
  Journal& journal_;
  std::vector<std::pair<std::string, KOV_CLIENT::IUIScene*>> windows_;
  std::vector<ClickReport> clicks_;
};

// One object with two faces: the client calls it as HostUI, the driver as UIControl. Both work on
// the same members, so what the client sets, such as the cursor or the input block, can be read
// back at once by the driver.
class WndManager final : public KOV_CLIENT::HostUI, public UIControl {
 public:
  WndManager(Journal& journal, const Answers& answers, Options& options);
  // Must be defined where Services is complete, since services_ is a unique_ptr to a type only
  // declared here. Defaulting it in this header would not compile.
  ~WndManager();

  bool Query(int argument) override;
  void SetLoadingProgress(int percent, const char* text, int flag) override;
  void ShowLoading(int flag) override;
  KOV_CLIENT::IHostRenderer* GetRenderer() override { return answers_.renderer ? &renderer_ : nullptr; }
  void SetAResourceManager(KOV_CLIENT::IDownloadResourceManager* manager) override;
  KOV_CLIENT::IDownloadResourceManager* GetAResourceManager() override { return download_resource_manager_; }
  void SetUIFactory(KOV_CLIENT::I_UIFactroy* factory) override;
  KOV_CLIENT::I_UIFactroy* GetUIFactory() override { return ui_factory_; }
  void SetDisplayMode(int width, int height, bool full_screen) override;
  // Null tells the client there is no engine, yet engine_ still exists and the driver's image
  // queries keep reading it.
  KOV_CLIENT::IEngineObject* GetEngine() override { return answers_.engine ? &engine_ : nullptr; }
  KOV_CLIENT::IEngineRelease* GetEngineRelease() override { return &engine_release_; }
  IWellknown* HostUICall15() override;
  int GetViewWidth() override;
  int GetViewHeight() override;
  void SetTuiBotBridge(KOV_CLIENT::ITuiBotBridge* bridge) override;
  void OnSharedInfoSynced() override;
  KOV_CLIENT::INoticeService* GetNoticeService() override;
  void* OpenDialog(const wchar_t* title, const wchar_t* caption, KOV_CLIENT::IUIWnd* window, int value,
                   std::uint8_t flag1, std::uint8_t flag2, std::uint8_t flag3, std::uint8_t flag4) override;
  void CloseDialog(int value, KOV_CLIENT::IUIWnd* window) override;
  void SetCursor(const wchar_t* cursor, int value) override;
  bool QueryPointerState() override;
  void LockHook(int value) override;
  void SetInputBlocked(bool blocked) override;
  KOV_CLIENT::UILock* GetUILock() override { return &ui_lock_; }
  KOV_CLIENT::IPopupModeHost* GetPopupModeHost() override;
  // The services of host/host_services.h, kept in host_services_.
  void MoveLoadingProgress(int from, int to, int milliseconds, const char* text) override {
    host_services_.MoveLoadingProgress(from, to, milliseconds, text);
  }
  void RefreshLoading(int flag) override { host_services_.RefreshLoading(flag); }
  // Taken from the preset answers, unlike IsLoadingUp below, which asks the services for their
  // current state. The two can therefore disagree.
  bool IsHostLoading() override { return host_services_.Answers().host_loading; }
  bool IsLoadingUp() override { return host_services_.LoadingUp(); }
  void HideLoading() override { host_services_.HideLoading(); }
  KOV_CLIENT::I_LoadingWnd* GetLoadingWnd() override { return loading_wnd_; }
  bool IsNarrowScreen() override { return host_services_.Answers().narrow_screen; }
  void RegisterMainWindow(const char* class_name, KOV_CLIENT::IUIWnd* window) override {
    host_services_.RegisterMainWindow(class_name, window);
  }
  KOV_CLIENT::IUIWnd* FindMainWindow(const char* class_name) override {
    return host_services_.FindMainWindow(class_name);
  }
  void RegisterTopWindow(int kind, KOV_CLIENT::IUIWnd* window) override {
    host_services_.RegisterTopWindow(kind, window);
  }
  // The input control, session, engine root and resource registry are all host_services_ seen
  // through different interfaces. Of these, the session and the engine root can be switched off
  // and then come back as null.
  KOV_CLIENT::IInputControl* GetInputControl() override { return &host_services_; }
  KOV_CLIENT::IHostSession* GetSessionObject() override {
    return host_services_.Answers().session ? &host_services_ : nullptr;
  }
  bool GetHostFlag() override { return host_services_.Answers().host_flag; }
  KOV_CLIENT::IEngineRoot* GetEngineRoot() override {
    return host_services_.Answers().engine_root ? &host_services_ : nullptr;
  }
  KOV_CLIENT::IUIResourceRegistry* GetUIResourceRegistry() override { return &host_services_; }
  void SetComponent(void* component) override { host_services_.SetComponent(component); }
  void* GetComponent() override { return host_services_.Component(); }
  void SetInteractActionDownloader(void* downloader) override {
    host_services_.SetInteractActionDownloader(downloader);
  }
  KOV_CLIENT::IHostConfigObject* GetSceneObject() override {
    return host_services_.Answers().scene_object ? host_services_.config_object() : nullptr;
  }
  int GetHostValue(int argument) override { return host_services_.GetHostValue(argument); }
  int ConvertHostValue(int value) override { return host_services_.ConvertHostValue(value); }
  void ApplyHostValue(int value) override { host_services_.ApplyHostValue(value); }
  KOV_CLIENT::IHostModeObject* GetModeObject() override;
  KOV_CLIENT::IHostWindowRegistry* GetWindowRegistry() override {
    return answers_.window_registry ? &window_registry_ : nullptr;
  }
  void BeginCustomText() override;
  void EndCustomText() override;
  // Counts the client's question and leaves the flag set, so asking twice gives the same answer.
  // The driver's CustomTextRefreshPending reads the same flag without counting, so inspecting it
  // does not disturb custom_text_checks.
  bool IsCustomTextRefreshPending() override {
    ++counts_.custom_text_checks;
    return custom_text_refresh_;
  }
  void ResetCustomTextRefresh() override;
  KOV_CLIENT::IUITextSpriteService* GetTextSpriteService() override { return &text_objects_; }
  // The window the factory's loading callback made.
  void SetLoadingWnd(KOV_CLIENT::I_LoadingWnd* window) { loading_wnd_ = window; }
  HostServices& host_services() { return host_services_; }

  KOV_CLIENT::IUIWnd* CreateWindow(int kind, KOV_CLIENT::WndData* data, KOV_CLIENT::IUIWnd* parent) override;
  bool IsWindowAlive(int native_id) override;
  bool CanDestroyTopLevel() override;
  void DestroyTopLevel(KOV_CLIENT::IUIWnd* window) override;
  KOV_CLIENT::IUIWidgetObserver* GetWidgetObserver() override;
  KOV_CLIENT::IUIConfigSource* GetConfigSource() override;
  int ApplyZoomLayout(int a, int width, int b, float zoom, const char* t2, const char* t1, bool flag) override;
  KOV_CLIENT::IUIRootValue* GetUIRootValue() override;
  // The screen size comes from the answers and the render size from render_width_ and
  // render_height_, so setting the render size does not change what the screen getters return.
  int GetScreenWidth() override { return answers_.screen_width; }
  int GetScreenHeight() override { return answers_.screen_height; }
  void SetRenderSize(int width, int height) override;
  void GetRenderSize(int* width, int* height) override;
  float GetScaleX() override { return answers_.scale_x; }
  float GetScaleY() override { return answers_.scale_y; }
  bool IsDeviceReady() override { return answers_.device_ready; }
  KOV_CLIENT::IUIRenderDevice* GetUIDevice() override { return answers_.ui_device ? &ui_device_ : nullptr; }
  KOV_CLIENT::IPBufferFactory* GetPBufferFactory() override { return &texture_factory_; }
  bool OpenUrl(const wchar_t* url) override;

  // UIControl
  void StepFrame(int frame_ms) override;
  const UICounts& Counts() const override { return counts_; }
  NativeWindow* Find(int native_id) override;
  NativeWindow* FindShown(const std::string& text) override;
  // Slots of destroyed windows stay in windows_ for a while and must be taken off: with 10 slots
  // of which 3 are holes, the count is 7. It is right only while window_holes_ equals the number
  // of slots whose window is null.
  int WindowCount() const override { return static_cast<int>(windows_.size() - window_holes_); }
  std::vector<NativeWindow*> LiveWindows() const override;
  NativeWindow* WindowAt(int x, int y) override;
  NativeWindow* MovePointer(int x, int y) override;
  NativeWindow* PointerButton(int button, bool down) override;
  const std::vector<ObserverCall>& ObserverCalls() const override;
  const DeviceState& Device() const override { return ui_device_.state(); }
  std::vector<KOV_CLIENT::IPBufferRender*> Renderers() const override { return ui_device_.renderers(); }
  int LiveTextures() const override { return texture_factory_.live(); }
  // Reads the engine directly, so it works even when the client was given no renderer or no
  // device.
  int LiveMaterials() const override { return renderer_.engine().LiveMaterials(); }
  int MaterialReferences() const override { return renderer_.engine().MaterialReferences(); }
  void ProvideRootService(int interface_id, void* service) override;
  void SetNumberedValue(int number, std::string text) override;
  int RootServiceReferences() const override;
  void SetActionTable(int actor_type, int sub_type, std::vector<ActionTableEntry> entries) override;
  int ActionTableReferences() const override;
  bool PopupModeOn() const override;
  const std::wstring& Cursor() const override { return cursor_; }
  bool InputBlocked() const override { return input_blocked_; }
  KOV_CLIENT::IDownloadErrorHandler* DownloadErrorHandler() override;
  int PopupCount() const override;
  const std::vector<std::string>& OpenedUrls() const override { return opened_urls_; }
  const std::vector<ReleaseReport>& ReleaseReports() const override { return engine_release_.reports(); }
  const std::vector<std::pair<std::string, KOV_CLIENT::IUIScene*>>& RegisteredWindows() const override {
    return window_registry_.windows();
  }
  const std::vector<ClickReport>& Clicks() const override { return window_registry_.clicks(); }
  int CustomTextDepth() const override { return custom_text_depth_; }
  // Raises the flag that the client polls with IsCustomTextRefreshPending. It stays up however
  // often it is polled, and raising it twice is the same as raising it once.
  void RaiseCustomTextRefresh() override { custom_text_refresh_ = true; }
  bool CustomTextRefreshPending() const override { return custom_text_refresh_; }
  headless_engine::Engine& EngineControl() override { return renderer_.engine(); }
  const TextObjectState* TextStateOf(const KOV_CLIENT::UITextObject* object) const override {
    return text_objects_.StateOf(object);
  }
  int LiveTextObjects() const override { return text_objects_.Live(); }
  const ImageObjectState* ImageStateOf(const KOV_CLIENT::IUIImageObject* object) const override {
    return engine_.images().StateOf(object);
  }
  int LiveImageObjects() const override { return engine_.images().Live(); }

  KOV_CLIENT::IDownloadResourceManager* download_resource_manager() const { return download_resource_manager_; }
  KOV_CLIENT::ITuiBotBridge* bot_bridge() const { return bot_bridge_; }
  const Engine& engine() const { return engine_; }

  // For the native windows.
  Journal& journal() { return journal_; }
  const Answers& answers() const { return answers_; }
  UICounts& counts() { return counts_; }
  KOV_CLIENT::TaskHost* task_host();
  // Destroys window with its native children, deepest first; each gives back
  // the animations it holds.
  void DestroyWindow(NativeWindow* window);

 private:
  struct Services;
  void Kill(NativeWindow* window);
  void Update(NativeWindow* window, int frame_ms);
  void Draw(NativeWindow* window);
  // Appends the live visible children of window to scratch_ and answers
  // where they start.
  std::size_t CollectChildren(NativeWindow* window);

  Journal& journal_;
  const Answers& answers_;
  // Mutable because const queries such as LiveMaterials go through Renderer::engine(), which is
  // not const.
  mutable Renderer renderer_;
  HostServices host_services_;
  Engine engine_;
  EngineRelease engine_release_;
  ModeObject mode_object_;
  WindowRegistry window_registry_{journal_};
  int custom_text_depth_ = 0;
  bool custom_text_refresh_ = false;
  KOV_CLIENT::IDownloadResourceManager* download_resource_manager_ = nullptr;
  KOV_CLIENT::I_UIFactroy* ui_factory_ = nullptr;
  KOV_CLIENT::ITuiBotBridge* bot_bridge_ = nullptr;
  std::unique_ptr<Services> services_;
  // Has to stay above text_objects_, whose initializer takes it. Members are built in the order
  // they are declared, whatever order a constructor lists them in.
  UICounts counts_;
  TextObjects text_objects_{journal_, answers_, counts_};
  UIDevice ui_device_;
  TextureFactory texture_factory_;
  // window as one of the manager's native windows (dead ones included), or
  // null.
  NativeWindow* AsNativeWindow(KOV_CLIENT::IUIWnd* window);
  // The id stays readable after the window is gone, so a hole still keeps its place in the
  // ascending order. Growing or compacting windows_ moves the slots but not the windows they own:
  // a NativeWindow pointer survives that, a WindowSlot pointer does not.
  struct WindowSlot {
    int id;
    std::unique_ptr<NativeWindow> window;  // null once destroyed
  };
  // The slot of the live window of native_id in windows_, or null.
  WindowSlot* SlotOf(int native_id);
  // Starts at 1, which leaves 0 free to mean no window in Pointer. An id must not be handed out
  // again, or a stored one could name a different window.
  int next_window_id_ = 1;
  // These have no default here, so the constructor must set them before anything reads the render
  // size.
  int render_width_, render_height_;
  // By id, ascending (ids only grow): a vector, not a map, so that a window
  // costs no node of its own. A destroyed window leaves a hole until the
  // holes outnumber the windows, so that it goes in constant time.
  std::vector<WindowSlot> windows_;
  std::size_t window_holes_ = 0;
  // Points at windows owned by windows_, so an entry has to leave the list before its window is
  // freed. A list keeps iterators to the other entries valid when one is inserted or erased.
  std::list<NativeWindow*> top_levels_;
  bool stepping_ = false;
  // Takes over ownership of windows that are destroyed in the middle of a step, so that raw
  // pointers held by the running walk, such as those in scratch_, still point at an object.
  std::vector<std::unique_ptr<NativeWindow>> destroyed_while_stepping_;
  std::vector<NativeWindow*> scratch_;
  std::vector<std::string> opened_urls_;
  // Receives the manager while it is still being built: the members declared below do not exist
  // yet at that point.
  KOV_CLIENT::UILock ui_lock_{this};
  std::wstring cursor_ = L"NormalCursor";
  bool input_blocked_ = false;
  // Its address serves as a handle that is not null and stays valid as long as the manager. It is
  // the same for each dialog, so it cannot tell two of them apart.
  int dialog_record_ = 0;  // what OpenDialog answers the address of
  KOV_CLIENT::I_LoadingWnd* loading_wnd_ = nullptr;
  // The pointer: where it is, the window under it and the window each button
  // went down on, by native id (0 none), since windows go while it rests.
  struct Pointer {
    int x = 0, y = 0;
    int over = 0;
    // Indexed by button, so only 0 and 1 are valid; each button remembers its own window.
    int taken[2] = {0, 0};
  };
  Pointer pointer_;
  // The last shown window of window's tree that covers (x, y), or null.
  NativeWindow* CoveringIn(NativeWindow* window, int x, int y);
};

}  // namespace headless_host
