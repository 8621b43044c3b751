// kvzk2_server: the stand-in of the game's server side. The servers of the
// stand-in world (server.h) in one process on 127.0.0.1, over the test
// accounts and servers of its configuration. Runs until SIGTERM, SIGINT or
// SIGHUP, then releases everything and exits 0.
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "corekit/command_line.h"
#include "corekit/program_log.h"
#include "corekit/rumo_registry.h"
#include "kvzk2_server/config.h"
#include "kvzk2_server/faults.h"
#include "kvzk2_server/server.h"
#include "module_base/config_records.h"
#include "module_base/framework_config.h"
#include "os/console.h"

namespace {

// The config reader, the start log and the usage text all take the path from here, so they name
// the same file.
constexpr const char* kConfigFile = "../resources/config/kvzk2_server/kvzk2_server.xml";

// The only state the signal handler shares with the main loop. Once true it is never set back.
std::atomic<bool> g_stop{false};

// Does nothing but set the flag, since logging or freeing memory is not allowed inside a signal
// handler. main reads the flag between passes of its loop and does the teardown there.
void OnSignal(int) { g_stop.store(true); }

void Log(int level, const std::string& text) { corekit::ProgramLog("kvzk2_server", level, text); }

// An error that ends the program: in the log, and said once on standard
// error (by the log's console copy when that is on).
int Fail(const std::string& why) {
  // The return value is meant as main's exit status, so a caller ends the program with return
  // Fail(...).
  Log(LogLevel::error, why);
  if (!os::ConsoleOutputOn()) std::fprintf(stderr, "kvzk2_server: %s\n", why.c_str());
  return 1;
}

// Goes to stdout for --help and to stderr after a bad command line. The two %s take kServerGlobals
// and kConfigFile in that order, and a literal percent sign added to the text would have to be
// doubled.
void Usage(std::FILE* out) {
  std::fprintf(
      out,
      "usage: kvzk2_server [--port N] [--refuse OPERATION=CODE]... [--fault OPERATION=FAULT[,FAULT]...]...\n"
      "                    [--queue-retries N] [--music-server URL] [--version] [--help]\n"
      "  --port N            QUEUE listens on 127.0.0.1:N (0: any free port) instead of the OUTTER_PORT\n"
      "                      of the first gateway of %s, and every other server on a free port\n"
      "  --refuse ...        every call of an operation (AccountLogin, LoadRole, ChooseRole, CreateRole,\n"
      "                      EnterChannel, SwitchChannel, ...) refused with CODE (not 0) before it is served;\n"
      "                      Enqueue=REASON: the queue ends the link with REASON (3, 4, 5: it is busy)\n"
      "  --fault ...         a scripted answer of an operation: result:N, unanswered, delay:MS,\n"
      "                      end:REASON (the link ends after it), router:ERROR, too-large, times:N\n"
      "  --queue-retries N   QUEUE asks each of the first N Enqueues to enqueue again\n"
      "  --music-server URL  the music addresses the login servers give (song-audio bases, songs) point\n"
      "                      at the download server URL (https://host:port) instead of the file's\n"
      "The router key, the test accounts and the servers come from %s.\n"
      "An option's value may also follow it after '=': --port=0.\n"
      "Prints each server's port, then the client's server list. Runs until SIGTERM, SIGINT or SIGHUP\n"
      "(Ctrl-C, or kill with its process id), then exits 0; 1 when it cannot start, 2 for a bad command line.\n",
      config_file::kServerGlobals, kConfigFile);
}

// The whole text as a decimal number; false for anything else.
template <class T>
bool ParseWhole(const char* text, T* out) {
  const char* end = text + std::strlen(text);
  T value{};
  const auto [at, error] = std::from_chars(text, end, value);
  // Comparing at with end refuses a tail: "80x" stops at the x. Empty text, a leading blank or
  // plus sign, and a number too large for T are refused too. *out is written only on success, so
  // the caller's default survives a failure.
  if (error != std::errc() || at != end || text == end) return false;
  *out = value;
  return true;
}

// A long has room for numbers past the range, so 70000 is parsed and then refused here; *port
// holds it even though the result is false. Negative numbers are refused, which leaves -1 free to
// mean "not given" in main.
bool ParsePort(const char* text, long* port) { return ParseWhole(text, port) && *port >= 0 && *port <= 0xFFFF; }

// The OUTTER_PORT of the configuration's first gateway, the port clients dial.
int ConfiguredPort() {
  std::vector<GatewayInfo> gateways;
  // An unreadable list and an empty one both give -1, which main turns into a failed start. The
  // empty check also guards the front() below.
  if (!LoadGatewayList(config_file::kServerGlobals, gateways) || gateways.empty()) return -1;
  return gateways.front().OUTTER_PORT;
}

int BadCommandLine(const std::string& why) {
  std::fprintf(stderr, "kvzk2_server: %s\n", why.c_str());
  Usage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Options and their values end up as separate entries, which is what the loop below walks in
  // pairs.
  std::vector<std::string> args;
  switch (corekit::SplitArguments(argc, argv, &args)) {
    case corekit::Asked::kHelp: Usage(stdout); return 0;
    case corekit::Asked::kVersion: std::printf("kvzk2_server %s\n", KOV_VERSION); return 0;
    case corekit::Asked::kRun: break;
  }
  // Stays -1 unless --port is given; 0 is a real value that asks for any free port.
  long port = -1;
  // --fault and --refuse, in their order: a later one of an operation stands.
  std::vector<std::pair<std::string, std::string>> faults;
  int queue_retries = 0;
  std::string music_server;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--port" && a != "--fault" && a != "--refuse" && a != "--queue-retries" && a != "--music-server")
      return BadCommandLine("unknown option '" + a + "'");
    // Every option takes a value, so one at the end of the line is an error. The increment below
    // steps over the value, which is therefore never read as an option itself.
    if (i + 1 == args.size()) return BadCommandLine(a + " wants a value");
    const std::string& value = args[++i];
    if (a == "--port" && !ParsePort(value.c_str(), &port))
      return BadCommandLine("bad value '" + value + "' for --port: a port from 0 to 65535 is wanted");
    if (a == "--queue-retries" && (!ParseWhole(value.c_str(), &queue_retries) || queue_retries < 0))
      return BadCommandLine("bad value '" + value + "' for --queue-retries: a whole number, 0 or more is wanted");
    // Only collected here, because parsing writes into the fault table of a server that does not
    // exist yet. Both options share one list to keep their order.
    if (a == "--fault" || a == "--refuse") faults.emplace_back(a, value);
    if (a == "--music-server") music_server = value;
  }
  // Checked before any other work, as the main loop uses the registry without a null check.
  if (_GetRumoRegistry() == nullptr) return Fail("no service registry");

  std::string error;
  kvzk2_server::ServerConfig config = kvzk2_server::ReadServerConfig(kConfigFile, &error);
  // The text is the only sign of failure, so error has to be empty before the call. It is reused
  // for the fault options and for Start.
  if (!error.empty()) return Fail(error);
  if (!music_server.empty() && !kvzk2_server::RebaseMusicAddresses(&config, music_server))
    return BadCommandLine("bad value '" + music_server + "' for --music-server: https://host:port is wanted");
  if (!music_server.empty()) Log(LogLevel::info, "the music addresses point at " + music_server);
  Log(LogLevel::info, std::string("read ") + kConfigFile + ": " + std::to_string(config.accounts.size()) +
                          " test accounts, " + std::to_string(config.login_servers.size()) + " login servers");
  // Must be taken before the next line fills in a default port, or the two cases could no longer
  // be told apart.
  const bool free_ports = port >= 0;
  // Without --port, a queue_port other than 0 in the configuration wins, and the first gateway's
  // port is used only when it is 0.
  if (port < 0) port = config.queue_port != 0 ? static_cast<long>(config.queue_port) : ConfiguredPort();
  if (port < 0) return Fail(std::string("no gateway in ") + config_file::kServerGlobals);

  // The configuration moves into the server, so config must not be read after this line; the
  // account count below is asked of the server instead.
  auto server = std::make_unique<kvzk2_server::Kvzk2Server>(std::move(config));
  for (const auto& [option, fault] : faults) {
    const bool parsed = option == "--refuse" ? kvzk2_server::ParseRefusal(fault, server->GetFaults(), &error)
                                             : kvzk2_server::ParseFault(fault, server->GetFaults(), &error);
    // A bad fault text counts as a bad command line (exit 2) and is found before Start, so nothing
    // is listening yet.
    if (!parsed) return BadCommandLine(error);
  }
  server->GetFaults().SetQueueRetries(queue_retries);

  // Installed before Start: a signal that arrives during startup sets the flag, the loop is then
  // skipped, and the normal teardown still runs.
  for (int s : {SIGTERM, SIGINT, SIGHUP}) std::signal(s, OnSignal);
  if (!server->Start(port, free_ports, &error)) return Fail(error);
  const auto& listening = server->Listening();
  Log(LogLevel::info, "QUEUE listening on 127.0.0.1:" + std::to_string(listening.front().second) + " for " +
                          std::to_string(server->AccountCount()) + " test accounts");
  // The first entry is QUEUE and the others are printed from index 1, so the order of Listening()
  // matters here.
  std::printf("kvzk2_server: listening on 127.0.0.1:%u\n", listening.front().second);
  for (std::size_t i = 1; i < listening.size(); ++i) {
    Log(LogLevel::info, listening[i].first + " listening on 127.0.0.1:" + std::to_string(listening[i].second));
    std::printf("kvzk2_server: %s listening on 127.0.0.1:%u\n", listening[i].first.c_str(), listening[i].second);
  }
  std::printf("kvzk2_server: servers %s\n", server->ServerList().c_str());
  // Output to a pipe or file is buffered in full, so without the flush a program waiting for the
  // ports would not see them while the loop runs.
  std::fflush(stdout);

  IEventSelector* selector = _GetRumoRegistry()->GetEventSelector();
  // The flag is tested once per pass, so a stop takes effect after the current UpdatePipes and Run
  // have returned.
  while (!g_stop.load()) {
    server->UpdatePipes();
    selector->Run(10);
  }
  Log(LogLevel::info, "stopping");
  // Destroys the server explicitly, so that "stopped" is logged and printed only after its
  // destructor has finished.
  server.reset();
  Log(LogLevel::info, "stopped");
  std::printf("kvzk2_server: stopped\n");
  return 0;
}
