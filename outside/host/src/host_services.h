/*
 * Gathers several of the module's host interfaces in one object, so that a call through any of
 * them reads and changes the same state. What the module passes in through the setters and notices
 * lands in plain members, which the ServiceControl getters then show to whoever drives the run.
 * Answers go the other way: the driver changes the struct behind Answers(), and inline queries
 * such as HasFocus read it afresh at each call. Windows and components are held as raw pointers
 * owned elsewhere, while the music entities and the config object belong to this object.
 */
#pragma once
// The headless window manager's services beside the native kit, and those
// of its engine object (host/host_services.h): they keep what they were
// told, answer from ServiceAnswers and journal every call.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"

namespace headless_host {

class Options;

class HostServices final : public ServiceControl,
                           public KOV_CLIENT::IInputControl,
                           public KOV_CLIENT::IHostSession,
                           public KOV_CLIENT::IEngineRoot,
                           public KOV_CLIENT::IEngineSwitch,
                           public KOV_CLIENT::IEngineSwitchTarget,
                           public KOV_CLIENT::IUIResourceRegistry,
                           public KOV_CLIENT::IFrameSource,
                           public KOV_CLIENT::IHostMainWindow,
                           public KOV_CLIENT::ISoundManager {
 public:
  // The journal is held by reference, here and in the timer, so it must outlive this object.
  explicit HostServices(Journal& journal);
  // Declared here without a body because MusicEntity and ConfigObject are incomplete in this
  // header: deleting them through their unique_ptr members needs the full types, so an inline or
  // defaulted destructor here would not compile for includers.
  ~HostServices();

  // The window manager's.
  void MoveLoadingProgress(int from, int to, int milliseconds, const char* text);
  void SetLoadingProgress(int percent);
  void RefreshLoading(int flag);
  void ShowLoading(int flag);
  void HideLoading();
  void RegisterMainWindow(const char* class_name, KOV_CLIENT::IUIWnd* window);
  KOV_CLIENT::IUIWnd* FindMainWindow(const char* class_name);
  // A native window that goes is no main window any more.
  void ForgetMainWindow(KOV_CLIENT::IUIWnd* window);
  // The windows are kept in a multimap, so several of one kind can stand side by side, whereas a
  // main window's class name maps to one window.
  void RegisterTopWindow(int kind, KOV_CLIENT::IUIWnd* window);
  void SetComponent(void* component);
  void SetInteractActionDownloader(void* downloader);
  int GetHostValue(int argument);
  int ConvertHostValue(int value);
  void ApplyHostValue(int value);
  // The engine object's.
  void PostMessage(int id, int wparam, int lparam);
  void NotifyLeave();
  void HandleJsonCommand(KOV_CLIENT::IJsonCommand* command);
  void TriggerEngineAction();
  void PlayMusicByName(const char* name);
  void SetRenderLod(int lod);
  int render_lod() const { return lod_; }
  KOV_CLIENT::IHostTimer& timer() { return timer_; }

  // ServiceControl
  ServiceAnswers& Answers() override { return answers_; }
  bool LoadingUp() const override { return loading_up_; }
  int LoadingPercent() const override { return loading_percent_; }
  // The container getters hand out the live members, not copies: what a caller sees changes with
  // later calls, and a vector's growth invalidates iterators into it. Copy the container to
  // compare before and after.
  const std::map<std::string, KOV_CLIENT::IUIWnd*>& MainWindows() const override { return main_windows_; }
  const std::multimap<int, KOV_CLIENT::IUIWnd*>& TopWindows() const override { return top_windows_; }
  const std::vector<std::string>& Images() const override { return images_; }
  const std::vector<std::string>& Effects() const override { return effects_; }
  const std::vector<std::string>& JsonCommands() const override { return json_; }
  const std::vector<std::vector<int>>& Messages() const override { return messages_; }
  int LeaveNotices() const override { return leaves_; }
  const std::vector<MusicRecord>& Music() const override;
  const std::vector<bool>& SwitchFlags() const override { return switch_flags_; }
  void* Component() const override { return component_; }
  void* InteractActionDownloader() const override { return interact_downloader_; }
  int AppliedHostValue() const override { return applied_host_value_; }
  // An absent optional and an empty vector are different arguments: no list at all, against a list
  // without entries.
  void SetPoseList(std::optional<std::vector<KOV_CLIENT::HostPoseEntry>> entries) override;
  int PoseListReferences() const override;
  KOV_CLIENT::IHostConfigObject* config_object();

  // IInputControl
  void RestoreInput(int value) override;
  void RestoreCursor(int value) override;
  void SetLoadingInput(int value) override;
  // IHostSession
  int GetSessionValue() override;
  // IEngineRoot, IEngineSwitch, IEngineSwitchTarget
  int QueryInterface(std::uint32_t interface_id, void** out) override;
  // Fixed values instead of a count: no Release from the module destroys this object, whose life
  // is decided by its owner alone.
  int AddRef() override { return 1; }
  int Release() override { return 0; }
  // The switch is its own target, so a flag set on the result arrives in this object's
  // SetSwitchFlag.
  KOV_CLIENT::IEngineSwitchTarget* GetSwitchTarget() override { return this; }
  void SetSwitchFlag(bool on) override;
  // IUIResourceRegistry
  void RegisterImage(const char* name) override;
  void RegisterEffect(const char* path, bool flag1, bool flag2) override;
  bool NeedsRebuild() override { return answers_.rebuild; }
  void ResetRebuild() override;
  // The round-end notices leave no trace but their journal entry, so its text is what a search
  // relies on: OnRoundEndB(3) adds "resources.OnRoundEndB(3)", and the prefix
  // "resources.OnRoundEnd" finds all three kinds.
  void OnRoundEndA() override { journal_.Add("resources.OnRoundEndA"); }
  void OnRoundEndB(int value) override { journal_.Add("resources.OnRoundEndB(" + std::to_string(value) + ")"); }
  void OnRoundEndC() override { journal_.Add("resources.OnRoundEndC"); }
  // IFrameSource
  std::uint32_t GetFrameValue() override { return timer_.GetFrameTime(); }
  // IHostMainWindow
  bool HasFocus() override { return answers_.focus; }
  // ISoundManager
  KOV_CLIENT::IMusicEntity* CreateMusic(const char* name, const char* file, int a, int b) override;
  // The frame step of the music entities: each control's Update.
  void StepMusic(std::uint32_t elapsed_ms);

 private:
  class MusicEntity;
  class ConfigObject;
  // The engine's own timer over the tick count.
  class Timer final : public KOV_CLIENT::IHostTimer {
   public:
    explicit Timer(Journal& journal) : journal_(journal) {}
    std::uint32_t GetFrameTime() override;
    std::uint32_t GetElapsedTime() override;
    // Every frame time is the current tick: only journals "timer.Restart".
    void Restart() override;

   private:
    Journal& journal_;
    // Read once, as the Timer is constructed together with its HostServices; Now is static and so
    // needs no finished object here.
    std::uint32_t start_ = Now();
    static std::uint32_t Now();
  };

  // Stands before timer_ because members are initialised in the order of their declaration, and
  // the timer needs the journal to be constructed.
  Journal& journal_;
  Timer timer_;
  ServiceAnswers answers_;
  bool loading_up_ = false;
  int loading_percent_ = 0;
  // Not owned: a window that is destroyed has to be taken out through ForgetMainWindow, or its
  // stale pointer would stay here under the class name.
  std::map<std::string, KOV_CLIENT::IUIWnd*> main_windows_;
  std::multimap<int, KOV_CLIENT::IUIWnd*> top_windows_;
  std::vector<std::string> images_, effects_, json_;
  std::vector<std::vector<int>> messages_;
  int leaves_ = 0;
  // Held through pointers so that an entity keeps its address when the vector grows, as a caller
  // may still hold what CreateMusic returned.
  std::vector<std::unique_ptr<MusicEntity>> music_;
  // Mutable so that the const Music() can write it and still return a reference that outlasts the
  // call.
  mutable std::vector<MusicRecord> music_records_;
  std::vector<bool> switch_flags_;
  void* component_ = nullptr;
  void* interact_downloader_ = nullptr;
  int applied_host_value_ = 0;
  int lod_ = 0;
  std::unique_ptr<ConfigObject> config_;
};

// A tree of the module's JSON command as text; the tree is left as it is.
std::string JsonText(const KOV_CLIENT::JsonItem* item);

}  // namespace headless_host
