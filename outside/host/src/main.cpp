// kvzk2_game: the headless host executable. Loads libkov_client.so from its
// own directory, creates and initialises the game instance, ticks it at a
// steady frame rate until a frame count, a time limit or an interrupt ends
// the run, syncs the shared info once more, then releases it. Its exit code
// tells how the run went (kExit... below).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "corekit/network_service.h"
#include "corekit/program_log.h"
#include "corekit/rumo_registry.h"
#include "game_arguments.h"
#include "game_world.h"
#include "host/action_table_file.h"
#include "host/client_start.h"
#include "host/headless_host.h"
#include "host/headless_play.h"
#include "host/ui_scene.h"
#include "media_summary.h"
#include "module_base/application.h"
#include "module_base/component_client.h"
#include "module_base/game_instance.h"
#include "module_base/login_interface.h"
#include "os/codepage.h"
#include "os/module.h"
#include "os/module_stand_in.h"
#include "os/system_stand_in.h"
#include "run_failures.h"
#include "run_summary.h"
#include "uimain/uimain_stand_in.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFrameMs = 1000 / kFramesPerSecond;
constexpr const char* kOptionsFile = "../resources/host/options.ini";
constexpr const char* kActionTablesFile = "../resources/host/action_tables.xml";
// The network layer's shortest account secret.
constexpr std::size_t kMinAccountSecret = 16;
// How long init waits for the module's QoS reporter to have opened: its
// open waits up to three 2 s answers and 3 s more for the report servers,
// and its adapter query follows, on a loaded machine the longer.
constexpr auto kReporterWait = std::chrono::seconds(30);
// The module's home page: the host's own audio plays until the client shows
// it, which holds the music hub's first song back until the login (or the
// role creation) has given the hub its list.
constexpr int kHomePageUIStatus = 74;

// The exit codes.
constexpr int kExitRan = 0;     // ran and ended
constexpr int kExitFailed = 1;  // refused, could not connect, a module missing, init failed
constexpr int kExitUsage = 2;   // a bad command line
// Interrupted by a signal: 128 + its number (SIGHUP 129, SIGINT 130, SIGTERM 143).

// The signal that ended the run, 0 while none came. A second one of the same
// kind ends the process at once (the handler is reset on the first).
std::atomic<int> g_signal{0};

void OnSignal(int signal_number) { g_signal.store(signal_number); }

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

const char* SignalName(int signal_number) {
  switch (signal_number) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

// A path as a person finds it from anywhere.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// Reads the options file, saying what is wrong with it (at most a few of its
// lines).
void LoadOptions(headless_host::Options& options) {
  std::vector<headless_host::Options::Problem> problems;
  const bool read = options.LoadFile(kOptionsFile, &problems);
  if (!read && !std::filesystem::exists(kOptionsFile)) {
    std::fprintf(stderr,
                 "kvzk2_game: %s not found: looked for %s (kvzk2_game runs from build/default/dist/bin); "
                 "every option keeps the module's default\n",
                 kOptionsFile, Absolute(kOptionsFile).c_str());
    return;
  }
  constexpr std::size_t kShown = 5;
  for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) {
    const auto& p = problems[i];
    if (p.line == 0)
      std::fprintf(stderr, "kvzk2_game: %s %s; every option keeps the module's default\n", kOptionsFile,
                   p.what.c_str());
    else
      std::fprintf(stderr, "kvzk2_game: %s:%d: %s; the line is passed over\n", kOptionsFile, p.line, p.what.c_str());
  }
  if (problems.size() > kShown)
    std::fprintf(stderr, "kvzk2_game: %s: %zu more lines like these\n", kOptionsFile, problems.size() - kShown);
}

// The host's action tables of the run; a file that is not there is none.
void LoadActionTables(headless_host::Answers& answers) {
  std::string error;
  if (headless_host::ReadActionTables(kActionTablesFile, &answers.action_tables, &error)) return;
  answers.action_tables.clear();
  std::fprintf(stderr, "kvzk2_game: %s; the host has no action tables\n", error.c_str());
}

void HostLog(const std::string& text) { corekit::ProgramLog("kvzk2_game", LogLevel::info, text); }

// The run's play: --play's file, --press's one step, or none. False when the
// file is refused, said on standard error.
// The plays given, their steps one after another.
bool ReadPlay(const kvzk2_game::Arguments& args, headless_host::PlaySteps* steps) {
  if (!args.press.empty()) *steps = headless_host::PressPlay(args.press);
  for (const std::string& file : args.plays) {
    headless_host::PlayProblem problem;
    headless_host::PlaySteps play = headless_host::LoadPlayFile(file, &problem);
    if (play.empty()) {
      if (problem.line > 0)
        std::fprintf(stderr, "kvzk2_game: %s:%d:%d: %s; the play is refused\n", file.c_str(), problem.line,
                     problem.column, problem.what.c_str());
      else
        std::fprintf(stderr, "kvzk2_game: %s: %s\n", Absolute(file).c_str(), problem.what.c_str());
      return false;
    }
    for (auto& step : play) steps->push_back(std::move(step));
  }
  return true;
}

// A UTF-8 text (the command line's) in the log's narrow encoding.
std::string LogText(const std::string& utf8) {
  const std::wstring wide = headless_host::Wide(utf8);
  const int size = os::WideCharToMultiByte(os::kCodePageGb18030, wide.c_str(), -1, nullptr, 0);
  if (size <= 0) return utf8;
  std::string text(static_cast<std::size_t>(size), '\0');
  os::WideCharToMultiByte(os::kCodePageGb18030, wide.c_str(), -1, text.data(), size);
  text.resize(static_cast<std::size_t>(size) - 1);
  return text;
}

// A play's line: its texts are the play file's, UTF-8.
void PlayLog(const std::string& text) { corekit::ProgramLog("play", LogLevel::info, LogText(text)); }

// The journal, one entry a line; false when the file cannot be written.
bool WriteJournal(const headless_host::Journal& journal, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& entry : journal.Entries()) out << entry << '\n';
  out.close();
  return static_cast<bool>(out);
}

// The player's own services as the host hands them to the module
// (HostUI::HostUICall15, the action data source of the scenes' avatars):
// whatever the application's login component answers, its item services
// and player account above all. The component is looked up afresh for each
// query, since it comes and goes with the application.
class PlayerServices final : public IWellknown {
 public:
  explicit PlayerServices(IRumoRegistry& registry) : registry_(registry) {}
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override {
    IApplication* app = registry_.GetAppIdentity();
    IComponentClient* login = app != nullptr ? app->FindComponentClient(ILoginInterface::kComponentType) : nullptr;
    return login != nullptr ? login->QueryInterface(interface_id, out) : kWellknownFail;
  }
  // It lives as long as the run.
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }

 private:
  IRumoRegistry& registry_;
};

// In single mode the run's log shows what the module had the engine make
// and load, and the windows it showed and hid, from the host's journal.
class JournalEcho {
 public:
  void Echo(const headless_host::Journal& journal) {
    const std::vector<std::string>& entries = journal.Entries();
    // A journal cleared meanwhile starts over.
    if (next_ > entries.size()) next_ = 0;
    for (; next_ < entries.size(); ++next_) {
      const std::string& e = entries[next_];
      if (e.rfind("renderer.Create", 0) == 0 || e.rfind("engine.Failed", 0) == 0 ||
          e.find(".AddObject(") != std::string::npos ||
          (e.rfind("wnd", 0) == 0 && e.find(".Show(") != std::string::npos))
        HostLog("journal: " + e);
    }
  }

 private:
  std::size_t next_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  kvzk2_game::Arguments args;
  std::string error;
  switch (kvzk2_game::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), &args, &error)) {
    case kvzk2_game::Parsed::kRun: break;
    case kvzk2_game::Parsed::kHelp: kvzk2_game::PrintUsage(stdout, kOptionsFile); return kExitRan;
    case kvzk2_game::Parsed::kVersion: std::printf("kvzk2_game %s\n", KOV_VERSION); return kExitRan;
    case kvzk2_game::Parsed::kBad:
      std::fprintf(stderr, "kvzk2_game: %s\n", error.c_str());
      kvzk2_game::PrintUsage(stderr, kOptionsFile);
      return kExitUsage;
  }

  headless_host::PlaySteps play;
  if (!ReadPlay(args, &play)) return kExitUsage;

  headless_host::Host host;
  LoadOptions(host.options());
  LoadActionTables(host.answers());
  for (const auto& [name, value] : args.sets) {
    if (const std::string why = host.options().CheckSetting(name, value); !why.empty()) {
      std::fprintf(stderr, "kvzk2_game: --set %s=%s refused: %s; the options are listed in %s\n", name.c_str(),
                   value.c_str(), why.c_str(), kOptionsFile);
      return kExitUsage;
    }
    host.options().Set(name, value);
  }
  IRumoRegistry* registry = _GetRumoRegistry();
  if (registry == nullptr) {
    std::fprintf(stderr, "kvzk2_game: the service registry (libcorekit.so) gave no registry\n");
    return kExitFailed;
  }
  headless_host::PublishRegistrySettings(host.options(), *registry->GetSettings());
  // The scenes' avatars take their actions' data from the player's services.
  PlayerServices player_services(*registry);
  host.answers().action_data_source = &player_services;
  kvzk2_game::RunFailures& failures = kvzk2_game::RunFailures::Watch(*registry->ObtainLogger());
  const std::vector<std::string> command_line(argv, argv + argc);
  host.SetCommandLine(command_line);
  const bool role_creation = kvzk2_game::PublishClientSettings(host.options(), *registry->GetSettings(), command_line);
  if (!role_creation && !kvzk2_game::HoldFullClientMark())
    HostLog("another full client holds the mark REAL_GAME_EXIST_FLAG");
  const std::optional<KOV_CLIENT::AccountRecord> account = kvzk2_game::BuildAccountRecord(host.options(), command_line);
  kvzk2_game::SayProcessEnds();
  bool single_mode = false;
  host.options().ReadBool(&single_mode, headless_host::Options::kProjectSection, "singlemode", "kvzk2_game");
  if (const char* secret = host.options().GetNamedText(kAccountSecretSetting);
      !single_mode && (secret == nullptr || std::strlen(secret) < kMinAccountSecret))
    std::fprintf(stderr,
                 "kvzk2_game: %s is %s: the client's links prove no account, and the server refuses its login\n",
                 kAccountSecretSetting, secret == nullptr || *secret == '\0' ? "empty" : "shorter than 16 characters");

  os::ModuleHandle module = os::LoadLibrary("kov_client");
  auto create = module != nullptr
                    ? reinterpret_cast<CreateGameInstanceProc>(os::GetProcAddress(module, "create_game_instance"))
                    : nullptr;
  if (create == nullptr) {
    std::fprintf(stderr, "kvzk2_game: cannot load the game module: %s\n", os::GetLastErrorText().c_str());
    return kExitFailed;
  }
  // Caught before the first line, so that whoever waits for it may stop the run.
  CatchStopSignals();
  // Said on standard error by the sink when it cannot be opened.
  if (const std::string log_file = corekit::ProcessLogFile(); !log_file.empty())
    std::printf("kvzk2_game: log file %s\n", log_file.c_str());
  std::fflush(stdout);

  KOV_CLIENT::I_Game_Instance* game = create();
  if (game == nullptr) {
    std::fprintf(stderr, "kvzk2_game: create_game_instance gave no instance\n");
    return kExitFailed;
  }
  HostLog(single_mode ? "single mode" : "net mode");
  // The module's QoS reporter refuses reports, at level error, until it has
  // stored its open result, after its open and its adapter query; its first
  // process check comes right after. A host that takes its time to start
  // gives it that time anyway: this one waits for that check before init.
  if (!os::WaitForProcessListings(1, kReporterWait))
    HostLog("the module's QoS reporter had not opened after 30 s: init's reports may be refused");
  host.answers().host_audio_active = true;
  HostLog("init");
  const int init_result =
      game->init(&host, args.has_servers ? args.servers.c_str() : nullptr, account ? &*account : nullptr, &host);
  HostLog("init returned " + std::to_string(init_result));

  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::nanoseconds(1000000000 / kFramesPerSecond);
  const auto start = Clock::now();
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(args.seconds));
  auto next = start;
  long frames = 0;
  const bool has_play = !play.empty();
  kvzk2_game::GameWorld world([game] { return game->GetUIStatus(); }, host);
  headless_host::PlayRunner runner(std::move(play), world, PlayLog);
  // Without a limit of its own the run ends with its play.
  const bool ends_with_play = has_play && args.frames < 0 && args.seconds < 0;
  auto last_frame = start;
  JournalEcho echo;
  double total_ms = 0, worst_ms = 0;
  while (init_result == 0 && g_signal.load() == 0 && (args.frames < 0 || frames < args.frames) &&
         (args.seconds < 0 || Clock::now() < deadline) && runner.state() != headless_host::PlayRunner::State::kFailed &&
         !(ends_with_play && runner.state() == headless_host::PlayRunner::State::kDone)) {
    host.BeginFrame();
    const auto t0 = Clock::now();
    game->Tick();
    if (host.answers().host_audio_active && game->GetUIStatus() == kHomePageUIStatus) {
      host.answers().host_audio_active = false;
      HostLog("the client shows its home page: the host's own audio ends");
    }
    // The native windows' frame: their animations around update and drawing.
    if (headless_host::UIControl* ui = headless_host::ControlOf(host.wnd_manager())) ui->StepFrame(kFrameMs);
    // The play's time is the run's own, frames that came late included.
    runner.Frame(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(t0 - last_frame).count()));
    last_frame = t0;
    if (single_mode) echo.Echo(host.journal());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    total_ms += ms;
    worst_ms = std::max(worst_ms, ms);
    ++frames;
    next += period;
    std::this_thread::sleep_until(next);
  }
  // A host syncs the shared info again after init; this one does so once, at
  // the end. Reports are refused until the module's QoS reporter has opened,
  // which init's own sync may come before; a run of seconds is long enough.
  if (init_result == 0) game->SyncSharedInfo();
  if (init_result == 0 && g_signal.load() == 0) runner.EndRun();
  const int ui_status = game->GetUIStatus();
  // What the run fetched, extracted and played and what the UI-main module
  // put in its scenes, read while the client is there.
  std::vector<std::string> ui_main_journal;
  if (KOV_CLIENT::IUIMainStandIn* ui_main = world.UIMain()) ui_main_journal = ui_main->Journal();
  const std::vector<std::string> media =
      kvzk2_game::MediaSummary(ui_main_journal, VFS::CurrentTransferTotals(), host.music_played());
  // And what the action periods of the scene's avatars applied.
  std::map<std::int32_t, int> action_periods;
  KOV_CLIENT::HostUI* window_manager = host.wnd_manager();
  KOV_CLIENT::IHostWindowRegistry* windows = window_manager != nullptr ? window_manager->GetWindowRegistry() : nullptr;
  if (KOV_CLIENT::IUIScene* scene = windows != nullptr ? windows->FindWindow("TUIScene") : nullptr)
    scene->CountActionPeriods(action_periods);
  if (headless_host::UIControl* ui = headless_host::ControlOf(host.wnd_manager()))
    HostLog("window frames " + std::to_string(ui->Counts().frames));
  HostLog("Release after " + std::to_string(frames) + " frames");
  game->Release();
  HostLog("released");
  const bool journal_written = args.journal.empty() || WriteJournal(host.journal(), args.journal);

  const int signal_number = g_signal.load();
  char summary[256];
  std::snprintf(summary, sizeof summary,
                "%s mode, init %d, frames %ld, mean frame %.3f ms, worst frame %.3f ms, final UI status %d",
                single_mode ? "single" : "net", init_result, frames,
                frames > 0 ? total_ms / static_cast<double>(frames) : 0.0, worst_ms, ui_status);
  // The log keeps it too, for the run's verdict.
  HostLog(std::string("summary: ") + summary);
  std::printf("kvzk2_game: %s", summary);
  if (signal_number != 0) std::printf(" (interrupted by %s)", SignalName(signal_number));
  std::printf("\n");
  std::vector<std::string> lines = kvzk2_game::SubsystemSummary(ui_main_journal, action_periods, host.journal());
  lines.insert(lines.end(), media.begin(), media.end());
  for (const std::string& line : lines) {
    HostLog("summary: " + line);
    std::printf("kvzk2_game: %s\n", line.c_str());
  }
  std::fflush(stdout);

  // A module the client could not load leaves a part of it out.
  for (const os::ModuleLoadFailure& missing : os::FailedModuleLoads())
    failures.Add("the module " + missing.name + " could not be loaded: " + missing.reason);
  if (init_result != 0) failures.Add("the game instance's init failed with " + std::to_string(init_result));
  if (runner.state() == headless_host::PlayRunner::State::kFailed) failures.Add("play " + runner.failure());
  if (!journal_written) failures.Add("the journal could not be written to " + Absolute(args.journal));
  const std::vector<std::string> failed = failures.Texts();
  for (const std::string& text : failed) std::fprintf(stderr, "kvzk2_game: failed: %s\n", text.c_str());
  const int exit_code = signal_number != 0 ? 128 + signal_number : failed.empty() ? kExitRan : kExitFailed;
  // The log says it too: the full client a role-creation client starts is
  // no child of whoever started that one.
  HostLog("exit code " + std::to_string(exit_code));
  return exit_code;
}
