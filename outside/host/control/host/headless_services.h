#pragma once
// Test control of the headless window manager's services beside the native
// kit (host/host_services.h): what they answer and what they were told.
// Every call is journalled ("wm.MoveLoadingProgress(0,10,7580,<text>)",
// "engine.PostMessage(1125,0,0)", "engine.Json({...})", "music1.Start").
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/host_ui.h"
#include "host/music_entity.h"
#include "host/pose_config.h"

namespace headless_host {

struct ServiceAnswers {
  bool host_loading = false;  // IsHostLoading
  bool narrow_screen = false;
  bool session = true;  // GetSessionObject answers one
  int session_value = 0;
  bool host_flag = false;
  bool engine_root = true;  // GetEngineRoot answers one, which offers the switch
  int host_value = 0;       // GetHostValue; ConvertHostValue adds 1
  bool settings_reader = true;
  bool main_window = true;
  bool focus = true;  // the main window's focus; tests change it while the module runs
  bool plays_background_music = false;
  bool chooses_switch_music = false;
  bool sound_manager = true;
  bool rebuild = false;             // NeedsRebuild until ResetRebuild
  bool scene_object = true;         // GetSceneObject answers the configuration object
  bool pose_list_interface = true;  // which offers the pose list (30979)
};

// One music entity the sound manager made. Each frame step (UIControl's
// StepFrame) calls its control's Update with the step's milliseconds until
// it is released; "music1.SetVolume(0.5)" and "music1.SetControl" are
// journalled, the steps are not.
struct MusicRecord {
  std::string name, file;
  int a = 0, b = 0;
  bool flag = false, started = false, stopped = false, released = false;
  float volume = 1.0f;
  KOV_CLIENT::I_MusicEntityControl* control = nullptr;
};

class ServiceControl {
 public:
  virtual ServiceAnswers& Answers() = 0;
  // The loading screen as the calls left it.
  virtual bool LoadingUp() const = 0;
  virtual int LoadingPercent() const = 0;
  virtual const std::map<std::string, KOV_CLIENT::IUIWnd*>& MainWindows() const = 0;
  virtual const std::multimap<int, KOV_CLIENT::IUIWnd*>& TopWindows() const = 0;
  virtual const std::vector<std::string>& Images() const = 0;
  virtual const std::vector<std::string>& Effects() const = 0;
  // Each command's tree as the host read it, in order: members in their
  // order, strings quoted ({"event_type":"102",...}); a string or key
  // without text as null, a node of another type as ?type, and a member
  // marked ! when it does not link back to the one before it or its unused
  // bytes are not zero.
  virtual const std::vector<std::string>& JsonCommands() const = 0;
  // (id, wparam, lparam) of every PostMessage.
  virtual const std::vector<std::vector<int>>& Messages() const = 0;
  virtual int LeaveNotices() const = 0;
  virtual const std::vector<MusicRecord>& Music() const = 0;
  virtual const std::vector<bool>& SwitchFlags() const = 0;
  virtual void* Component() const = 0;
  virtual void* InteractActionDownloader() const = 0;
  virtual int AppliedHostValue() const = 0;
  // What the pose list answers from now on (none: no list); empty at first.
  virtual void SetPoseList(std::optional<std::vector<KOV_CLIENT::HostPoseEntry>> entries) = 0;
  // References to the pose list handed out and not yet released.
  virtual int PoseListReferences() const = 0;

 protected:
  ~ServiceControl() = default;
};

// The control of a headless window manager; null for another host UI object.
ServiceControl* ServicesOf(KOV_CLIENT::HostUI* window_manager);

}  // namespace headless_host
