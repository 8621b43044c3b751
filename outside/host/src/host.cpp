/*
 * Plays the host application for the game module: Host hands out a timer, options, sound, music,
 * an environment and a window manager factory, which live together in Host::Parts. Many calls are
 * written to one shared Journal, and the shared Answers decide what the caller is told, so a
 * changed answer affects later calls. Window managers exist only once the factory's
 * CreateWndManager has made one; the accessors that go through a manager give null before that.
 */
#include <cstdio>
#include <cstring>

#include "corekit/rumo_registry.h"
#include "host/environment.h"
#include "music_player.h"
#include "os/tick.h"
#include "wnd_manager.h"

namespace headless_host {
namespace {

class Timer final : public KOV_CLIENT::IHostTimer {
 public:
  Timer() : start_(os::GetTickCount()), frame_(start_) {}
  void BeginFrame() { frame_ = os::GetTickCount(); }
  // The time taken at the last BeginFrame or Restart, so it stands still within a frame, while
  // GetElapsedTime reads the clock anew.
  std::uint32_t GetFrameTime() override { return frame_; }
  // Unsigned subtraction stays right when the tick count wraps: a start of 4294967290 and a tick
  // of 4 give 10.
  std::uint32_t GetElapsedTime() override { return os::GetTickCount() - start_; }
  void Restart() override { BeginFrame(); }

 private:
  std::uint32_t start_;
  std::uint32_t frame_;
};

class Sound final : public KOV_CLIENT::IHostSound {
 public:
  explicit Sound(Journal& journal) : journal_(journal) {}
  void SetVolume(int channel, float volume) override {
    char text[64];
    std::snprintf(text, sizeof text, "sound.SetVolume(%d,%g)", channel, static_cast<double>(volume));
    journal_.Add(text);
  }

 private:
  Journal& journal_;
};

class Node : public KOV_CLIENT::I_EnvNode {
 public:
  KOV_CLIENT::I_EnvNode* GetChild(const char*) override { return nullptr; }
};

class CmdLine : public KOV_CLIENT::I_CmdLineEnv {
 public:
  KOV_CLIENT::I_EnvNode* GetChild(const char*) override { return nullptr; }
  int GetCount() override { return static_cast<int>(arguments.size()); }
  const char* GetArg(int index) override {
    // The pointer leads into arguments and is good until SetCommandLine replaces them. An index
    // outside the list gives null.
    return index >= 0 && index < GetCount() ? arguments[static_cast<std::size_t>(index)].c_str() : nullptr;
  }
  std::vector<std::string> arguments;
};

class Environment : public KOV_CLIENT::I_EnvNode {
 public:
  KOV_CLIENT::I_EnvNode* GetChild(const char* name) override {
    if (name == nullptr || std::strcmp(name, "CmdLine") != 0) return nullptr;
    // kCmdLineOfOtherType answers the right name with a node that is not an I_CmdLineEnv.
    // kNoEnvironment needs no case, because Host::GetEnvironment already returns null for it.
    switch (form) {
      case EnvironmentForm::kCommandLine: return &command_line;
      case EnvironmentForm::kCmdLineOfOtherType: return &other;
      default: return nullptr;
    }
  }
  EnvironmentForm form = EnvironmentForm::kCommandLine;
  CmdLine command_line;
  Node other;
};

class Factory final : public KOV_CLIENT::IWndManagerFactory {
 public:
  Factory(Journal& journal, const Answers& answers, Options& options)
      : journal_(journal), answers_(answers), options_(options) {}

  int CreateWndManager(KOV_CLIENT::HostUI** window_manager, std::uint32_t* game_handle, int, int, int width, int height,
                       int, KOV_CLIENT::LoadingWndCallback loading_wnd, int, void*) override {
    journal_.Add("factory.CreateWndManager(" + std::to_string(width) + "," + std::to_string(height) + ")");
    // Time passes before the result is chosen, so a creation that fails takes as long as one that
    // succeeds. Only a manual clock is moved.
    if (answers_.create_time_ms != 0 && os::IsManualClock()) os::AdvanceManualClock(answers_.create_time_ms);
    if (answers_.create_result != 0) return answers_.create_result;
    // Reports success without a manager: *window_manager and *game_handle stay as the caller left
    // them, just as they do for a nonzero create_result.
    if (!answers_.create_wnd_manager) return 0;
    managers.push_back(std::make_unique<WndManager>(journal_, answers_, options_));
    WndManager* manager = managers.back().get();
    // The manager is stored and both outputs are filled before loading_wnd runs, so the callback
    // works with a manager that its caller can already reach.
    if (window_manager != nullptr) *window_manager = manager;
    if (game_handle != nullptr) *game_handle = answers_.game_handle;
    if (loading_wnd != nullptr) {
      loading = loading_wnd(manager);
      manager->SetLoadingWnd(loading);
      journal_.Add(loading != nullptr ? "factory.LoadingWnd(created)" : "factory.LoadingWnd(null)");
    }
    return 0;
  }

  // Holding pointers keeps a manager at its address when the vector grows. Earlier managers stay
  // alive beside the newest until the factory goes, so pointers already handed out remain good.
  std::vector<std::unique_ptr<WndManager>> managers;
  KOV_CLIENT::I_LoadingWnd* loading = nullptr;

 private:
  Journal& journal_;
  const Answers& answers_;
  Options& options_;
};

}  // namespace

struct Host::Parts {
  Parts() : options(journal), sound(journal), music(journal, answers, options), factory(journal, answers, options) {}
  // Members are built in this order and destroyed in reverse. journal, answers and options must
  // stay ahead of sound, music and factory, which keep references to them; the factory, being
  // last, destroys its managers while the journal they write to still exists.
  Journal journal;
  Answers answers;
  Options options;
  Timer timer;
  Sound sound;
  MusicPlayer music;
  Environment environment;
  Factory factory;

  // The newest manager stands for the host's window manager; older ones are no longer reached
  // through here.
  WndManager* manager() const { return factory.managers.empty() ? nullptr : factory.managers.back().get(); }
};

Host::Host() : parts_(std::make_unique<Parts>()) {
  ZARO::AdapterInfo& a = parts_->answers.adapter;
  // snprintf cuts a text that is too long for its field and still ends it with a zero byte.
  std::snprintf(a.adapter_name, sizeof a.adapter_name, "%s", "Headless Adapter");
  std::snprintf(a.processor_name, sizeof a.processor_name, "%s", "Headless Processor");
  std::snprintf(a.extra_text, sizeof a.extra_text, "%s", "headless");
  std::snprintf(a.operating_system, sizeof a.operating_system, "%s", "Linux");
  std::snprintf(a.screen_resolution, sizeof a.screen_resolution, "%s", "1920*1200");
  a.memory_size = 8192;
}

Host::~Host() = default;

Journal& Host::journal() { return parts_->journal; }
Options& Host::options() { return parts_->options; }
Answers& Host::answers() { return parts_->answers; }

void Host::SetCommandLine(std::vector<std::string> arguments) {
  parts_->environment.command_line.arguments = std::move(arguments);
}

void Host::SetEnvironmentForm(EnvironmentForm form) { parts_->environment.form = form; }

void Host::BeginFrame() { parts_->timer.BeginFrame(); }

KOV_CLIENT::HostUI* Host::wnd_manager() const { return parts_->manager(); }
KOV_CLIENT::I_LoadingWnd* Host::loading_wnd() const { return parts_->factory.loading; }

KOV_CLIENT::IDownloadResourceManager* Host::download_resource_manager() const {
  return parts_->manager() != nullptr ? parts_->manager()->download_resource_manager() : nullptr;
}

KOV_CLIENT::I_Entity_Cache_Pool* Host::frame_object() const {
  return parts_->manager() != nullptr ? parts_->manager()->engine().frame_object() : nullptr;
}

KOV_CLIENT::ITuiBotBridge* Host::bot_bridge() const {
  return parts_->manager() != nullptr ? parts_->manager()->bot_bridge() : nullptr;
}

KOV_CLIENT::IHostTimer* Host::GetTimer() { return &parts_->timer; }
KOV_CLIENT::IHostOptions* Host::GetOptions() { return &parts_->options; }

KOV_CLIENT::I_EnvNode* Host::GetEnvironment() {
  return parts_->environment.form == EnvironmentForm::kNoEnvironment ? nullptr : &parts_->environment;
}

KOV_CLIENT::IWndManagerFactory* Host::GetWndManagerFactory() { return &parts_->factory; }
KOV_CLIENT::IHostSound* Host::GetSound() { return &parts_->sound; }
KOV_CLIENT::IHostMusicPlayer* Host::GetAudioDevice() { return &parts_->music; }

MusicPlayed Host::music_played() const { return parts_->music.NowPlayed(); }

bool Host::IsHostAudioActive() {
  parts_->journal.Add(std::string("host.IsHostAudioActive=") + (parts_->answers.host_audio_active ? "1" : "0"));
  return parts_->answers.host_audio_active;
}

void Host::EndHostAudio() {
  parts_->journal.Add("host.EndHostAudio");
  // Changes the answer itself, so later IsHostAudioActive calls return false until the answer is
  // set again.
  parts_->answers.host_audio_active = false;
}

IApplication* Host::GetComponentFramework() {
  parts_->journal.Add("host.GetComponentFramework");
  // A framework set in the answers takes precedence over the registry's own application object.
  if (parts_->answers.component_framework != nullptr) return parts_->answers.component_framework;
  return _GetRumoRegistry()->GetAppIdentity();
}

KOV_CLIENT::IDownloadErrorHandler* Host::GetAssetUpdateContext(KOV_CLIENT::HostUI* window_manager) {
  parts_->journal.Add("host.GetAssetUpdateContext");
  // Compares addresses without following the pointer, so null or a manager of another host simply
  // ends in null.
  for (const auto& manager : parts_->factory.managers)
    if (manager.get() == window_manager) return manager->DownloadErrorHandler();
  return nullptr;
}

}  // namespace headless_host
