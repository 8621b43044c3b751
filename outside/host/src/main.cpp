// kvzk2_game: the headless host executable. Loads libkov_client.so from its
// own directory, creates and initialises the game instance, ticks it at a
// steady frame rate until a frame count, a time limit or an interrupt ends
// the run, syncs the shared info once more, then releases it.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "corekit/rumo_registry.h"
#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "module_base/game_instance.h"
#include "os/module.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFrameMs = 1000 / kFramesPerSecond;
constexpr const char* kOptionsFile = "../resources/host/options.ini";

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted.store(true); }

// Every option, as --help lists it. An argument is an option when it is one
// of these names whole, or begins with "-u:".
struct OptionHelp {
  const char* form;
  const char* what;
  const char* by_default;
};
constexpr OptionHelp kOptionHelp[] = {
    {"-u:<id>", "the user id, handed to the module with the whole command line", "none: the module chooses"},
    {"--servers <list>", "the server list handed to the module, \"host:port;host:port\"",
     "none: the module dials the configured gateways"},
    {"--frames N", "stop after N frames", "no frame limit"},
    {"--seconds S", "stop after S seconds", "no time limit"},
    {"--set <option>=<value>", "overrides an option of the options file, e.g. --set singlemode=1",
     "every option as the options file says"},
    {"--help, -h", "prints this text", ""},
};

void Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: kvzk2_game [-u:<id>] [--servers <list>] [--frames N] [--seconds S]\n"
               "                  [--set <option>=<value>]... [--help]\n");
  for (const OptionHelp& o : kOptionHelp) {
    std::fprintf(out, "  %-24s %s\n", o.form, o.what);
    if (o.by_default[0] != '\0') std::fprintf(out, "  %-24s (default: %s)\n", "", o.by_default);
  }
  std::fprintf(out, "The options file is %s. Without --frames or --seconds it runs until interrupted (Ctrl-C).\n",
               kOptionsFile);
}

struct Arguments {
  std::string servers;
  bool has_servers = false;
  long frames = -1;
  double seconds = -1;
  std::vector<std::pair<std::string, std::string>> sets;
};

// The whole text as a number of at least 0.
template <class T>
bool ParseCount(const char* text, T* out) {
  const char* end = text + std::strlen(text);
  T value{};
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end || !(value >= 0) || !std::isfinite(static_cast<double>(value))) return false;
  *out = value;
  return true;
}

void Complain(const std::string& what, const std::string& argument) {
  std::fprintf(stderr, "kvzk2_game: %s '%s'\n", what.c_str(), argument.c_str());
}

// 0 to run, 1 for --help, -1 for a bad command line.
int Parse(int argc, char** argv, Arguments* args) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") return 1;
    if (a.rfind("-u:", 0) == 0) continue;  // the module reads it from the command line
    if (a != "--frames" && a != "--seconds" && a != "--servers" && a != "--set") {
      Complain("unknown option", a);
      return -1;
    }
    if (i + 1 == argc) {
      Complain("no value after", a);
      return -1;
    }
    const char* value = argv[++i];
    bool ok = true;
    if (a == "--frames") {
      ok = ParseCount(value, &args->frames);
    } else if (a == "--seconds") {
      ok = ParseCount(value, &args->seconds);
    } else if (a == "--servers") {
      args->servers = value;
      args->has_servers = true;
    } else {
      const char* eq = std::strchr(value, '=');
      ok = eq != nullptr && eq != value;
      if (ok) args->sets.emplace_back(std::string(value, eq), std::string(eq + 1));
    }
    if (!ok) {
      Complain("bad value for " + a + ":", value);
      return -1;
    }
  }
  return 0;
}

void HostLog(const std::string& text) { corekit::ProgramLog("kvzk2_game", LogLevel::info, text); }

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  const int parsed = Parse(argc, argv, &args);
  if (parsed != 0) {
    Usage(parsed > 0 ? stdout : stderr);
    return parsed > 0 ? 0 : 2;
  }

  headless_host::Host host;
  if (!host.options().LoadFile(kOptionsFile))
    std::fprintf(stderr, "kvzk2_game: %s not found; every option keeps its default\n", kOptionsFile);
  for (const auto& [name, value] : args.sets) host.options().Set(name, value);
  if (IRumoRegistry* registry = _GetRumoRegistry())
    headless_host::PublishRegistrySettings(host.options(), *registry->GetSettings());
  host.SetCommandLine(std::vector<std::string>(argv, argv + argc));

  os::ModuleHandle module = os::LoadLibrary("kov_client");
  auto create = module != nullptr
                    ? reinterpret_cast<CreateGameInstanceProc>(os::GetProcAddress(module, "create_game_instance"))
                    : nullptr;
  if (create == nullptr) {
    std::fprintf(stderr, "kvzk2_game: cannot load the game module: %s\n", os::GetLastErrorText().c_str());
    return 1;
  }
  const std::string log_file = corekit::ProcessLogFile();
  std::printf("kvzk2_game: log file %s\n", log_file.empty() ? "(none: ../logs is missing)" : log_file.c_str());
  std::fflush(stdout);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  KOV_CLIENT::I_Game_Instance* game = create();
  if (game == nullptr) {
    std::fprintf(stderr, "kvzk2_game: create_game_instance gave no instance\n");
    return 1;
  }
  HostLog("init");
  const int init_result = game->init(&host, args.has_servers ? args.servers.c_str() : nullptr, nullptr, &host);
  HostLog("init returned " + std::to_string(init_result));

  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::nanoseconds(1000000000 / kFramesPerSecond);
  const auto start = Clock::now();
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(args.seconds));
  auto next = start;
  long frames = 0;
  double total_ms = 0, worst_ms = 0;
  while (init_result == 0 && !g_interrupted.load() && (args.frames < 0 || frames < args.frames) &&
         (args.seconds < 0 || Clock::now() < deadline)) {
    host.BeginFrame();
    const auto t0 = Clock::now();
    game->Tick();
    // The native windows' frame: their animations around update and drawing.
    if (headless_host::UIControl* ui = headless_host::ControlOf(host.wnd_manager())) ui->StepFrame(kFrameMs);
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
  const int ui_status = game->GetUIStatus();
  if (headless_host::UIControl* ui = headless_host::ControlOf(host.wnd_manager()))
    HostLog("window frames " + std::to_string(ui->Counts().frames));
  HostLog("Release after " + std::to_string(frames) + " frames");
  game->Release();
  HostLog("released");

  std::printf("kvzk2_game: init %d, frames %ld, mean frame %.3f ms, worst frame %.3f ms, final UI status %d%s\n",
              init_result, frames, frames > 0 ? total_ms / static_cast<double>(frames) : 0.0, worst_ms, ui_status,
              g_interrupted.load() ? " (interrupted)" : "");
  return init_result == 0 ? 0 : 1;
}
