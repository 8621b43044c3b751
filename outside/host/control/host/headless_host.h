#pragma once
// The headless host: the stand-in of the game's host executable for the
// module's tests, its benchmarks and kvzk2_game. It draws and plays nothing;
// it answers what the module asks, keeps what it was told and writes every
// call into a journal that tests read back. The module never includes this.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "corekit/settings.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "host/game_host.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "host/host_ui.h"

namespace headless_host {

// Options in sections, read from an options file and changed by Set.
class Options final : public KOV_CLIENT::IHostOptions {
 public:
  // The section of names given without one ("singlemode").
  static constexpr const char* kProjectSection = "Game";

  explicit Options(Journal& journal) : journal_(journal) {}

  // What reading options found wrong: its line (1 the first; 0 the whole
  // text) and what.
  struct Problem {
    int line;
    std::string what;
  };

  // "[section]" lines open a section, "key=value" lines fill it, lines
  // starting with ';' or '#' are comments, and a comment ";key=value" (no
  // space after ';') names a key the options know without setting it.
  // Any other line is a problem and is passed over; so is a text without a
  // single option line. False when the file cannot be read (missing, a
  // directory): its problem says why.
  bool LoadFile(const std::string& path, std::vector<Problem>* problems = nullptr);
  std::vector<Problem> LoadText(const std::string& text);
  // Whether value may be given to the option name: "" when name is a key
  // that the options read so far list (set or named in a comment) and value
  // is of the kind their value is (a whole number where the listed value is
  // one, also true or false where it is 0 or 1); else what is wrong.
  std::string CheckSetting(const std::string& name, const std::string& value) const;
  // name is "section.key", or a key of the project section.
  void Set(const std::string& name, const std::string& value);
  void Remove(const std::string& name);
  // The host's own read, not journalled: the value, or null.
  const std::string* Peek(const std::string& name) const;

  bool GetNamedInt(int* value, const char* name) override;
  bool GetBool(bool* value, const wchar_t* key, const wchar_t* section) override;
  bool GetInt(int* value, const wchar_t* key, const wchar_t* section) override;
  bool GetIntAlt(int* value, const wchar_t* key, const wchar_t* section) override;
  bool GetNamedBool(bool* value, const char* name) override;
  const char* GetNamedText(const char* name) override;

  // The readers behind them, journalled as "options.<operation>(section.key)";
  // an absent or malformed value leaves *value alone and answers false.
  const std::string* Find(const std::string& section, const std::string& key, const char* operation);
  bool ReadInt(int* value, const std::string& section, const std::string& key, const char* operation);
  bool ReadBool(bool* value, const std::string& section, const std::string& key, const char* operation);
  // Splits "section.key"; a name without a dot is in the project section.
  static void SplitName(const std::string& name, std::string* section, std::string* key);

 private:
  Journal& journal_;
  std::map<std::string, std::map<std::string, std::string>> sections_;
  // Every key the texts listed, by section, with the value they gave it.
  std::map<std::string, std::map<std::string, std::string>> listed_;
};

// Hands the registry the host's settings that the module reads there, when
// present: the options "Router.SecurityKey" (the router protection's key),
// "Account.Secret" (the secret its links prove the account with, which the
// network layer reads), "Qos.MacKey" (the key of the machine's address hash) and
// "Qos.ReportServer" (the QoS directory's host) as the named texts of those
// names, and "Qos.ReportServerPort" (its port) as the named integer.
void PublishRegistrySettings(Options& options, ISettings& settings);

// What the host answers; read when the module asks. The engine's answers
// (the adapter description, materials) are the base's.
struct Answers : headless_engine::Answers {
  int create_result = 0;             // CreateWndManager's result; non-zero creates nothing
  bool create_wnd_manager = true;    // false: CreateWndManager succeeds without a manager
  std::uint32_t create_time_ms = 0;  // what creating takes, on the manual clock (os/tick.h)
  std::uint32_t game_handle = 1;
  bool renderer = true;       // the window manager has a renderer
  bool render_device = true;  // the renderer has a render device
  bool engine = true;         // the window manager has an engine object
  int engine_number = 0;
  // What the scenes' actors ask of the window manager, its engine object and
  // its engine-release interface.
  int engine_owner = 0;               // GetEngineOwner
  unsigned summon_effect_source = 0;  // GetSummonEffectSource
  int effect_level = 2;               // QueryEffectLevel
  // The action tables a new window manager starts with, by actor type and
  // sub type (UIControl::SetActionTable changes them later).
  std::map<std::pair<int, int>, std::vector<ActionTableEntry>> action_tables;
  IWellknown* action_data_source = nullptr;  // HostUICall15 (the item services' object)
  int view_width = 1024, view_height = 768;  // GetViewWidth, GetViewHeight
  bool pointer_held = false;                 // QueryPointerState
  std::map<int, bool> query_answers;         // Query(argument); false when absent
  bool mode_object = true;                   // GetModeObject answers one
  int mode = 0;                              // what it answers, read at each GetMode
  bool window_registry = true;               // GetWindowRegistry answers one
  // The dancers' overlays: the text sprite service makes text objects, whose
  // drawables give a texture, over this texture rectangle (s0, t0, s1, t1);
  // the effect context loads image objects (of files the store has).
  bool text_objects = true;
  bool text_textures = true;
  float text_rect[4] = {0, 0, 1, 1};
  bool image_objects = true;

  // The native UI.
  bool create_windows = true;         // CreateWindow builds windows (of the kinds it knows)
  bool image_materials = true;        // an image's render object has a material
  bool can_destroy_top_level = true;  // CanDestroyTopLevel
  bool widget_observer = true;        // GetWidgetObserver answers the recording observer
  bool zoom_sources = true;           // new windows have a zoom source (factor 1)
  int zoom_layout_result = 0;         // ApplyZoomLayout's answer
  int screen_width = 1024, screen_height = 768;
  float scale_x = 1.0f, scale_y = 1.0f;
  bool device_ready = true;    // IsDeviceReady
  bool ui_device = true;       // GetUIDevice answers the drawing device
  bool create_texture = true;  // the texture factory makes textures
  bool render_target = true;   // a texture's BeginRenderTarget succeeds

  // The music player and the host's own audio.
  bool music_ready = true;                              // the music player's IsReady
  std::int32_t host_call_answers[5] = {0, 0, 0, 0, 0};  // HostCallA to HostCallE
  bool host_audio_active = false;                       // IsHostAudioActive; EndHostAudio clears it
  // GetComponentFramework's answer; null: the registry's application.
  IApplication* component_framework = nullptr;
};

// What the music player plays: the song's file (for a URL, the download
// server's file it stands for) and how long it has played, in ms.
struct MusicPlayed {
  std::string file;
  std::uint64_t played_ms = 0;
};

// How the environment offers the command line.
enum class EnvironmentForm { kCommandLine, kNoEnvironment, kNoCmdLineChild, kCmdLineOfOtherType };

class Host final : public KOV_CLIENT::I_Game_Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Journal& journal();
  Options& options();
  Answers& answers();

  void SetCommandLine(std::vector<std::string> arguments);
  void SetEnvironmentForm(EnvironmentForm form);
  // A new frame: its time value becomes the current tick count.
  void BeginFrame();

  // What the module handed over (null until it did).
  KOV_CLIENT::HostUI* wnd_manager() const;
  KOV_CLIENT::I_LoadingWnd* loading_wnd() const;
  KOV_CLIENT::IDownloadResourceManager* download_resource_manager() const;
  KOV_CLIENT::I_Entity_Cache_Pool* frame_object() const;
  KOV_CLIENT::ITuiBotBridge* bot_bridge() const;
  // The music player's song under way; empty when none plays.
  MusicPlayed music_played() const;

  KOV_CLIENT::IHostTimer* GetTimer() override;
  KOV_CLIENT::IHostOptions* GetOptions() override;
  KOV_CLIENT::I_EnvNode* GetEnvironment() override;
  KOV_CLIENT::IWndManagerFactory* GetWndManagerFactory() override;
  KOV_CLIENT::IHostSound* GetSound() override;
  KOV_CLIENT::IHostMusicPlayer* GetAudioDevice() override;
  KOV_CLIENT::IDownloadErrorHandler* GetAssetUpdateContext(KOV_CLIENT::HostUI* window_manager) override;
  bool IsHostAudioActive() override;
  void EndHostAudio() override;
  IApplication* GetComponentFramework() override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace headless_host
