// kvzk2_game: the headless host executable. Loads libkov_client.so from its
// own directory, creates and initialises the game instance, ticks it at a
// steady frame rate until a frame count, a time limit or an interrupt ends
// the run, then releases it.
#include <algorithm>
#include <atomic>
#include <chrono>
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

void Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: kvzk2_game [-u:<id>] [--servers <list>] [--frames N] [--seconds S] [--set <option>=<value>]...\n"
               "                  [--help]\n"
               "  -u:<id>                the user id, handed to the module with the whole command line\n"
               "  --servers <list>       the server list handed to the module, \"host:port;host:port\"\n"
               "                         (default none: the module dials the configured gateways)\n"
               "  --frames N             stop after N frames\n"
               "  --seconds S            stop after S seconds\n"
               "  --set <option>=<value> overrides an option of %s, e.g.\n"
               "                         --set singlemode=1 --set options.vos_musicvol=40\n"
               "Without --frames or --seconds it runs until interrupted (Ctrl-C).\n",
               kOptionsFile);
}

struct Arguments {
  std::string servers;
  bool has_servers = false;
  long frames = -1;
  double seconds = -1;
  std::vector<std::pair<std::string, std::string>> sets;
};

bool ParseNumber(const char* text, double* out) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(v >= 0)) return false;
  *out = v;
  return true;
}

// 0 to run, 1 for --help, -1 for a bad command line.
int Parse(int argc, char** argv, Arguments* args) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    double number = 0;
    if (a == "--help" || a == "-h") return 1;
    if (a.find("-u:") != std::string::npos) continue;  // the module reads it from the command line
    if (a == "--frames" && has_value && ParseNumber(argv[i + 1], &number)) {
      args->frames = static_cast<long>(number);
      ++i;
    } else if (a == "--servers" && has_value) {
      args->servers = argv[++i];
      args->has_servers = true;
    } else if (a == "--seconds" && has_value && ParseNumber(argv[i + 1], &number)) {
      args->seconds = number;
      ++i;
    } else if (a == "--set" && has_value && std::strchr(argv[i + 1], '=') != nullptr &&
               argv[i + 1][0] != '=') {
      const std::string s = argv[++i];
      const auto eq = s.find('=');
      args->sets.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    } else {
      std::fprintf(stderr, "kvzk2_game: bad argument '%s'\n", a.c_str());
      return -1;
    }
  }
  return 0;
}

void HostLog(const std::string& text) {
  IRumoRegistry* registry = _GetRumoRegistry();
  ILogger* logger = registry != nullptr ? registry->ObtainLogger() : nullptr;
  if (logger != nullptr && logger->IsEnabled(LogCat::SystemLog, LogLevel::info))
    logger->Write(LogCat::SystemLog, LogLevel::info, 0, 0, ("[kvzk2_game] " + text + "\n").c_str());
}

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
  const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(args.seconds));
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
  const int ui_status = game->GetUIStatus();
  HostLog("Release after " + std::to_string(frames) + " frames");
  game->Release();
  HostLog("released");

  std::printf("kvzk2_game: init %d, frames %ld, mean frame %.3f ms, worst frame %.3f ms, final UI status %d%s\n",
              init_result, frames, frames > 0 ? total_ms / static_cast<double>(frames) : 0.0, worst_ms, ui_status,
              g_interrupted.load() ? " (interrupted)" : "");
  return init_result == 0 ? 0 : 1;
}
