#pragma once
// The window manager the host creates for a game instance (the host UI
// object of the window kit), and the engine-side objects reached through it.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "host/effect_context.h"
#include "host/host_services.h"
#include "host/text_sprite.h"
#include "host/ui_controls.h"
#include "host/ui_observer.h"
#include "host/ui_render_device.h"
#include "host/ui_settings.h"
#include "host/ui_wnd.h"
#include "host/wnd_data.h"

namespace ZARO {
class ICamera;
class IRenderer;
}  // namespace ZARO

class IWellknown;

namespace KOV_CLIENT {

class AvatarEntity;
class CAvatarSkeletonModelEntity;
class CEffectEntity;
class CModelEntity;
class CSkeletonModelEntity;
class IDownloadResourceManager;
class IHostConfigObject;
class IStage;
class I_LoadingWnd;
class I_Entity_Cache_Pool;
class I_UIFactroy;
class HostUI;
class IUIScene;

class IHostRenderer {
 public:
  // The engine renderer behind the host's renderer; null when there is none.
  virtual ZARO::IRenderer* GetDevice() = 0;

 protected:
  ~IHostRenderer() = default;
};

class IHostTimer;

// The engine object holder. As the effect context it tells the dancer
// effects the level their effects are made at.
class IEngineObject : public IEffectContext {
 public:
  virtual int GetEngineNumber() = 0;
  // The object the engine steps every frame (the entity cache pool,
  // host/entity_cache_pool.h); null unregisters it.
  virtual void SetFrameObject(I_Entity_Cache_Pool* object) = 0;
  // The object last set; null before. The scenes' actors take the entity
  // cache pool from here.
  virtual I_Entity_Cache_Pool* GetFrameObject() = 0;
  // What the pets' summon effects are made from (their setSummon value).
  virtual unsigned GetSummonEffectSource() = 0;
  // The engine's settings, by dotted name; null when there are none.
  virtual SettingsReader* GetSettingsReader() = 0;
  virtual IFrameSource* GetFrameSource() = 0;
  // The game's main window; null when there is none.
  virtual IHostMainWindow* GetMainWindow() = 0;
  // Whether background music plays, and the second question of the music
  // of a switch; a track by name.
  virtual bool PlaysBackgroundMusic() = 0;
  virtual bool ChoosesSwitchMusic() = 0;
  virtual void PlayMusicByName(const char* name) = 0;
  // Tells the host of a state of the client (1125 an error or connection
  // box, 1126 the user quits).
  virtual void PostMessage(int id, int wparam, int lparam) = 0;
  // The client left (after its leave report).
  virtual void NotifyLeave() = 0;
  // Reads the command's tree (IJsonCommand::ToJson) during the call.
  virtual void HandleJsonCommand(IJsonCommand* command) = 0;
  virtual void TriggerEngineAction() = 0;
  // The engine's timer; never null.
  virtual IHostTimer* GetTimer() = 0;
  // Null when the host plays no sound.
  virtual ISoundManager* GetSoundManager() = 0;
  virtual void SetRenderLod(int lod) = 0;
  virtual int GetRenderLod() = 0;
  // The host's renderer (the one the window manager gives); null when there
  // is none.
  virtual IHostRenderer* GetRenderer() = 0;
  // What background download tasks tell of a file that could not be
  // written; null when the host has none.
  virtual IDownloadErrorHandler* GetTaskErrorHandler() = 0;
  // The camera the host draws the 3D view with: the renderer's current
  // camera object; never null while there is a renderer.
  virtual ZARO::ICamera* GetEngineCamera() = 0;

 protected:
  ~IEngineObject() = default;
};

// Told about the entities the entity layer creates and releases, in pairs
// by kind; the entities stay the module's.
class IEngineRelease {
 public:
  // The engine owner value the scenes' actors make their entities with
  // (the entity factory's third argument).
  virtual int GetEngineOwner() = 0;
  virtual void AddAvatar(AvatarEntity* entity) = 0;
  virtual void RemoveAvatar(AvatarEntity* entity) = 0;
  virtual void AddModel(CModelEntity* entity) = 0;
  virtual void RemoveModel(CModelEntity* entity) = 0;
  virtual void AddSkeletonModel(CSkeletonModelEntity* entity) = 0;
  virtual void RemoveSkeletonModel(CSkeletonModelEntity* entity) = 0;
  virtual void AddAvatarSkeletonModel(CAvatarSkeletonModelEntity* entity) = 0;
  virtual void RemoveAvatarSkeletonModel(CAvatarSkeletonModelEntity* entity) = 0;
  virtual void AddEffect(CEffectEntity* entity) = 0;
  virtual void RemoveEffect(CEffectEntity* entity) = 0;
  // A stage from its start-up to its end, so that the host can release
  // what its engine objects hold before the engine goes.
  virtual void AddStage(IStage* stage) = 0;
  virtual void RemoveStage(IStage* stage) = 0;

 protected:
  ~IEngineRelease() = default;
};

// The host's registry of the module's named windows (the scene windows),
// through which other modules find them.
class IHostWindowRegistry {
 public:
  // A name registered again names the newest window.
  virtual void RegisterWindow(IUIScene* window, const char* name) = 0;
  // Every name of window forgotten: a window's end.
  virtual void UnregisterWindow(IUIScene* window) = 0;
  // The newest window under name; null when none.
  virtual IUIScene* FindWindow(const char* name) = 0;
  // A click on the actor named actor inside window.
  virtual void ReportClick(IUIScene* window, const char* actor) = 0;

 protected:
  ~IHostWindowRegistry() = default;
};

// A test-automation bridge that drives the UI through the window manager.
class ITuiBotBridge {
 public:
  // The window manager to drive, or null while the game instance has none.
  virtual void Attach(HostUI* window_manager) = 0;

 protected:
  ~ITuiBotBridge() = default;
};

// The host's root value: services found COM-style by interface id.
class IUIRootValue {
 public:
  // 0 with *out set to the service; -1 with *out null when it has none.
  virtual int QueryInterface(int interface_id, void** out) = 0;

 protected:
  ~IUIRootValue() = default;
};

// A count the host keeps of the pop-ups being brought in.
class IPopupCounter {
 public:
  virtual void Increase() = 0;
  virtual void Decrease() = 0;

 protected:
  ~IPopupCounter() = default;
};

class INoticeService {
 public:
  virtual IPopupCounter* GetPopupCounter() = 0;

 protected:
  ~INoticeService() = default;
};

// The host's numbered values, a root service: each query hands out a
// reference that the caller gives back with Release.
class IUINumberedValues {
 public:
  static constexpr int kInterfaceId = 0x8304;
  // *out becomes the text of value number ("" when it has none).
  virtual void GetValueText(std::string* out, int number) = 0;
  virtual void Release() = 0;

 protected:
  ~IUINumberedValues() = default;
};

// The host's value service, a root service released like the one above;
// what it does with a value is the host's.
class IUIValueService {
 public:
  static constexpr int kInterfaceId = 0x7903;
  virtual void SetValueText(int number, const char* text) = 0;
  virtual void Release() = 0;

 protected:
  ~IUIValueService() = default;
};

// The host's pop-up mode; what it does with the two flags is the host's.
class IPopupModeHost {
 public:
  virtual bool IsPopupMode() = 0;
  virtual void SetPopupMode(bool on) = 0;
  virtual void SetPopupInput(bool on) = 0;

 protected:
  ~IPopupModeHost() = default;
};

// The window manager's mode object: a number of the host's (2 chooses the
// alternative complexion colours of a face).
class IHostModeObject {
 public:
  virtual int GetMode() = 0;

 protected:
  ~IHostModeObject() = default;
};

// The named UI input locks. The host UI object holds the record (its layout
// is the host's); the operations are the module's. The first key held
// blocks input and shows the loading cursor, releasing the last one
// unblocks it; quiet leaves cursor and input block alone.
struct UILock {
  explicit UILock(HostUI* host) : host_ui(host) {}
  UILock(const UILock&) = delete;
  UILock& operator=(const UILock&) = delete;

  // Takes key (value 0 from every caller). Refused, changing nothing: an
  // empty key, a valued key taken twice, a key of value 0 already valued.
  void Lock(const char* key, std::uint32_t value);
  // Releases key; nothing unless locked and the key is held.
  void Unlock(const char* key);
  // Releases every key; nothing while unlocked.
  void ClearAll();
  // Stores quiet and brings cursor and input block in line with it.
  void SetCursorForLock(bool quiet);

  HostUI* host_ui;
  bool locked = false;
  std::set<std::string> held_keys;
  std::map<std::string, std::uint32_t> valued_keys;
  bool quiet = false;
};

class HostUI {
 public:
  // Builds a native window of kind (host/ui_controls.h lists the kinds) from
  // data, read only during the call, under parent (null: top level). Null
  // when the host builds none.
  virtual IUIWnd* CreateWindow(int kind, WndData* data, IUIWnd* parent) = 0;
  virtual bool IsWindowAlive(int native_id) = 0;
  // Whether top-level windows may be destroyed now, and destroying one.
  virtual bool CanDestroyTopLevel() = 0;
  virtual void DestroyTopLevel(IUIWnd* window) = 0;
  // Null when nobody observes the widgets.
  virtual IUIWidgetObserver* GetWidgetObserver() = 0;
  virtual IUIConfigSource* GetConfigSource() = 0;
  // Lays out a zoomed text window: a and b are the caller's, width the
  // window's, t1 and t2 its zoom texts (GB18030). The laid-out size.
  virtual int ApplyZoomLayout(int a, int width, int b, float zoom, const char* t2, const char* t1, bool flag) = 0;
  virtual IUIRootValue* GetUIRootValue() = 0;
  virtual int GetScreenWidth() = 0;
  virtual int GetScreenHeight() = 0;
  // The size of the surface window drawing assumes.
  virtual void SetRenderSize(int width, int height) = 0;
  virtual void GetRenderSize(int* width, int* height) = 0;
  // Screen scale factors of layout units.
  virtual float GetScaleX() = 0;
  virtual float GetScaleY() = 0;
  // False while nothing may be drawn.
  virtual bool IsDeviceReady() = 0;
  virtual IUIRenderDevice* GetUIDevice() = 0;
  virtual IPBufferFactory* GetPBufferFactory() = 0;
  // Opens a web page in the user's browser; true when it did. Only an https
  // address ("https://" and a host) is opened, anything else is refused.
  virtual bool OpenUrl(const wchar_t* url) = 0;

  // A host-defined question; false when the host does not know it.
  virtual bool Query(int argument) = 0;
  // The host loading screen: percent, a GB18030 text (null keeps the text).
  virtual void SetLoadingProgress(int percent, const char* text, int flag) = 0;
  virtual void ShowLoading(int flag) = 0;
  // Null when the host renders nothing.
  virtual IHostRenderer* GetRenderer() = 0;
  // The module's download-resource manager; the host keeps it, the module
  // keeps it alive until the process ends.
  virtual void SetAResourceManager(IDownloadResourceManager* manager) = 0;
  // The manager last set; null before.
  virtual IDownloadResourceManager* GetAResourceManager() = 0;
  // The module's layout factory, through which the host builds windows from
  // layout files; the module keeps it alive while the host holds it.
  virtual void SetUIFactory(I_UIFactroy* factory) = 0;
  // The factory last set; null before.
  virtual I_UIFactroy* GetUIFactory() = 0;
  virtual void SetDisplayMode(int width, int height, bool full_screen) = 0;
  // Null when there is none.
  virtual IEngineObject* GetEngine() = 0;
  virtual IEngineRelease* GetEngineRelease() = 0;
  // Query 15: the actors' action data source (an object of the item
  // services, asked for its interface 32001); null when the host has none.
  virtual IWellknown* HostUICall15() = 0;
  // The size of the 3D view the scene windows pick in.
  virtual int GetViewWidth() = 0;
  virtual int GetViewHeight() = 0;
  virtual void SetTuiBotBridge(ITuiBotBridge* bridge) = 0;
  // The game instance has refreshed what it reports about itself.
  virtual void OnSharedInfoSynced() = 0;
  // Null when the host keeps no notices.
  virtual INoticeService* GetNoticeService() = 0;

  // Dialogs: opening answers the host's dialog record, never null. The
  // meaning of the values and flags is the host's.
  virtual void* OpenDialog(const wchar_t* title, const wchar_t* caption, IUIWnd* window, int value, std::uint8_t flag1,
                           std::uint8_t flag2, std::uint8_t flag3, std::uint8_t flag4) = 0;
  virtual void CloseDialog(int value, IUIWnd* window) = 0;
  // Input: the cursor by name (wide), the host's hook, the input block.
  virtual void SetCursor(const wchar_t* cursor, int value) = 0;
  // The host's pointer state: true while the host keeps the pointer (a
  // press it tracks itself); what sets it is the host's.
  virtual bool QueryPointerState() = 0;
  virtual void LockHook(int value) = 0;
  virtual void SetInputBlocked(bool blocked) = 0;
  // The lock record; it lives as long as this object.
  virtual UILock* GetUILock() = 0;
  // Null when the host has no pop-up mode.
  virtual IPopupModeHost* GetPopupModeHost() = 0;

  // The loading screen, beside SetLoadingProgress and ShowLoading: the bar
  // moved from one percentage to another over a time with a text, a
  // refresh, whether the host's start-up loading is under way and whether
  // the screen is up, and its hiding.
  virtual void MoveLoadingProgress(int from, int to, int milliseconds, const char* text) = 0;
  virtual void RefreshLoading(int flag) = 0;
  virtual bool IsHostLoading() = 0;
  virtual bool IsLoadingUp() = 0;
  virtual void HideLoading() = 0;
  // The start-up loading window the module's creation function made (the
  // factory's loading_wnd callback); null when it made none.
  virtual I_LoadingWnd* GetLoadingWnd() = 0;
  virtual bool IsNarrowScreen() = 0;
  // The main windows by their class name (null takes the name's out, and a
  // destroyed window leaves), and the top windows of a kind.
  virtual void RegisterMainWindow(const char* class_name, IUIWnd* window) = 0;
  virtual IUIWnd* FindMainWindow(const char* class_name) = 0;
  virtual void RegisterTopWindow(int kind, IUIWnd* window) = 0;
  // Never null.
  virtual IInputControl* GetInputControl() = 0;
  // Null when the host has no session.
  virtual IHostSession* GetSessionObject() = 0;
  // The flag of the host's own object that the login reports.
  virtual bool GetHostFlag() = 0;
  // Null when the host has no engine root.
  virtual IEngineRoot* GetEngineRoot() = 0;
  // Never null.
  virtual IUIResourceRegistry* GetUIResourceRegistry() = 0;
  // The login component the module hands over and asks back (an object of
  // the module's, opaque to the host).
  virtual void SetComponent(void* component) = 0;
  virtual void* GetComponent() = 0;
  // The module's interaction-action downloader (opaque; null: none).
  virtual void SetInteractActionDownloader(void* downloader) = 0;
  // The host's configuration object for the module's card actions
  // (host/pose_config.h); null when none.
  virtual IHostConfigObject* GetSceneObject() = 0;
  // A value of the host, its conversion, and where the converted value goes.
  virtual int GetHostValue(int argument) = 0;
  virtual int ConvertHostValue(int value) = 0;
  virtual void ApplyHostValue(int value) = 0;
  // Null when the host has none.
  virtual IHostModeObject* GetModeObject() = 0;
  // Null when the host keeps no window registry.
  virtual IHostWindowRegistry* GetWindowRegistry() = 0;
  // A scene's custom-text windows begin and end; while they live, the host
  // raises the refresh flag when it rebuilt their textures, and the scene
  // resets it once it has refreshed them.
  virtual void BeginCustomText() = 0;
  virtual void EndCustomText() = 0;
  virtual bool IsCustomTextRefreshPending() = 0;
  virtual void ResetCustomTextRefresh() = 0;
  // What turns the dancers' short texts into textures; null when the host
  // has none.
  virtual IUITextSpriteService* GetTextSpriteService() = 0;

 protected:
  ~HostUI() = default;
};

}  // namespace KOV_CLIENT
