// kvzk2_download_server: the stand-in download server over HTTPS, serving a
// folder on a loopback address until SIGTERM, SIGINT or SIGHUP. It prints
// the address it listens on and writes its certificate for the client to
// trust; its lines go into the process log as the other programs' do.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "corekit/logger.h"
#include "corekit/program_log.h"
#include "download_server/server.h"

int main(int argc, char** argv) {
  download_server::Config config;
  config.root = "../remote";
  config.port = 8443;
  config.record_path = "../logs/kvzk2_download_server.record";
  config.log = [](const std::string& line) { corekit::ProgramLog("kvzk2_download_server", LogLevel::info, line); };
  std::string ca_out = "../logs/kvzk2_download_server.pem";
  download_server::Faults faults;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(download_server::kUsage, stdout);
    return 0;
  }
  std::string error;
  if (!download_server::ParseArguments(args, &config, &faults, &ca_out, &error)) {
    std::fprintf(stderr, "kvzk2_download_server: %s\n%s", error.c_str(), download_server::kUsage);
    return 2;
  }
  // The signals are taken by this thread alone, in sigwait.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  download_server::Server server(config);
  for (const auto& [name, fault] : faults.by_name) server.SetFault(name, fault);
  server.VanishAfter(faults.vanish_after);
  if (!server.Start(&error) || !server.WriteCertificate(ca_out, &error)) {
    std::fprintf(stderr, "kvzk2_download_server: %s\n", error.c_str());
    return 1;
  }
  std::printf("kvzk2_download_server: listening on %s:%u\n", config.address.c_str(), server.Port());
  std::printf("kvzk2_download_server: serving %s over https, its certificate in %s\n", config.root.c_str(),
              ca_out.c_str());
  if (config.bandwidth > 0)
    std::printf("kvzk2_download_server: each connection's bodies at most %u KiB/s\n", config.bandwidth / 1024);
  if (config.latency_ms > 0)
    std::printf("kvzk2_download_server: each answer %u ms after its request\n", config.latency_ms);
  std::fflush(stdout);
  int signal_number = 0;
  sigwait(&stop, &signal_number);
  server.Stop();
  std::printf("kvzk2_download_server: stopped\n");
  return 0;
}
