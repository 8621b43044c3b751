#pragma once
// The host's root interface as the game module sees it: what init is given.
#include <cstdint>

// The registry's component framework (corekit/rumo_registry.h).
class IApplication;

namespace KOV_CLIENT {

class HostUI;
class IDownloadErrorHandler;
class I_EnvNode;
class I_LoadingWnd;
class IHostMusicPlayer;

class IHostTimer {
 public:
  // The time value of the current frame, in milliseconds.
  virtual std::uint32_t GetFrameTime() = 0;
  // Milliseconds since the host started.
  virtual std::uint32_t GetElapsedTime() = 0;
  // The frame clock starts again from now, so that a long set-up is not
  // taken for one long frame; the elapsed count goes on unchanged.
  virtual void Restart() = 0;

 protected:
  ~IHostTimer() = default;
};

// The host's options: sections of keys, also reached by dotted names
// ("options.vos_musicmute" is key vos_musicmute of section options). A reader
// leaves its out value alone and answers false when the option is absent or
// not of its kind, so that the caller's preset stays the default.
class IHostOptions {
 public:
  virtual bool GetNamedInt(int* value, const char* name) = 0;
  virtual bool GetBool(bool* value, const wchar_t* key, const wchar_t* section) = 0;
  virtual bool GetInt(int* value, const wchar_t* key, const wchar_t* section) = 0;
  virtual bool GetIntAlt(int* value, const wchar_t* key, const wchar_t* section) = 0;
  virtual bool GetNamedBool(bool* value, const char* name) = 0;
  // Null when absent; the text stays valid until the option changes.
  virtual const char* GetNamedText(const char* name) = 0;

 protected:
  ~IHostOptions() = default;
};

class IHostSound {
 public:
  // Channel 1 music, 2 effects; volume 0.0 to 1.0.
  virtual void SetVolume(int channel, float volume) = 0;

 protected:
  ~IHostSound() = default;
};

// Creates the start-up loading window of a game instance on the window
// manager the host passes; the host shows and feeds it.
using LoadingWndCallback = I_LoadingWnd* (*)(HostUI* window_manager);

class IWndManagerFactory {
 public:
  // Creates the window manager of a game instance into *window_manager and a
  // host value into *game_handle, calling loading_wnd back with the new
  // manager. 0 on success, else a failure code.
  virtual int CreateWndManager(HostUI** window_manager, std::uint32_t* game_handle, int reserved1, int reserved2,
                               int width, int height, int reserved3, LoadingWndCallback loading_wnd, int reserved4,
                               void* host_context) = 0;

 protected:
  ~IWndManagerFactory() = default;
};

class I_Game_Host {
 public:
  virtual IHostTimer* GetTimer() = 0;
  virtual IHostOptions* GetOptions() = 0;
  // Null when the host has no environment.
  virtual I_EnvNode* GetEnvironment() = 0;
  virtual IWndManagerFactory* GetWndManagerFactory() = 0;
  virtual IHostSound* GetSound() = 0;
  // The host's music player, handed to the module's music managers.
  virtual IHostMusicPlayer* GetAudioDevice() = 0;
  // The download-error handler of that window manager, which its
  // configuration source answers too; null for a window manager the host
  // did not make.
  virtual IDownloadErrorHandler* GetAssetUpdateContext(HostUI* window_manager) = 0;
  // True while the host plays audio of its own (a video's sound) that the
  // background music must not start over by itself.
  virtual bool IsHostAudioActive() = 0;
  // Ends that audio, before a song that was asked for starts.
  virtual void EndHostAudio() = 0;
  // The component framework through which the client's services (its music
  // service among them) are reached; null while it has none.
  virtual IApplication* GetComponentFramework() = 0;

 protected:
  ~I_Game_Host() = default;
};

}  // namespace KOV_CLIENT
