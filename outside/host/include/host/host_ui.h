#pragma once
// The window manager the host creates for a game instance (the host UI
// object of the window kit), and the engine-side objects reached through it.
#include <cstdint>

namespace ZARO {
class IRenderer;
}

namespace KOV_CLIENT {

class CDownloadResourceManager;
class I_Entity_Cache_Pool;
class HostUI;

class IHostRenderer {
 public:
  // The engine renderer behind the host's renderer; null when there is none.
  virtual ZARO::IRenderer* GetDevice() = 0;

 protected:
  ~IHostRenderer() = default;
};

class IEngineObject {
 public:
  virtual int GetEngineNumber() = 0;
  // The object the engine steps every frame (the entity cache pool); null
  // unregisters it.
  virtual void SetFrameObject(I_Entity_Cache_Pool* object) = 0;

 protected:
  ~IEngineObject() = default;
};

// Told about created and released entities; its reports arrive with the
// entity layer.
class IEngineRelease {
 protected:
  ~IEngineRelease() = default;
};

// A test-automation bridge that drives the UI through the window manager.
class ITuiBotBridge {
 public:
  // The window manager to drive, or null while the game instance has none.
  virtual void Attach(HostUI* window_manager) = 0;

 protected:
  ~ITuiBotBridge() = default;
};

class HostUI {
 public:
  // A host-defined question; false when the host does not know it.
  virtual bool Query(int argument) = 0;
  // The host loading screen: percent, a GB18030 text (null keeps the text).
  virtual void SetLoadingProgress(int percent, const char* text, int flag) = 0;
  virtual void ShowLoading(int flag) = 0;
  // Null when the host renders nothing.
  virtual IHostRenderer* GetRenderer() = 0;
  // The module's download-resource manager; the host keeps it, the module
  // keeps it alive until the process ends.
  virtual void SetDownloadResourceManager(CDownloadResourceManager* manager) = 0;
  virtual void SetDisplayMode(int width, int height, bool full_screen) = 0;
  // Null when there is none.
  virtual IEngineObject* GetEngine() = 0;
  virtual IEngineRelease* GetEngineRelease() = 0;
  virtual void SetTuiBotBridge(ITuiBotBridge* bridge) = 0;
  // The game instance has refreshed what it reports about itself.
  virtual void OnSharedInfoSynced() = 0;

 protected:
  ~HostUI() = default;
};

}  // namespace KOV_CLIENT
