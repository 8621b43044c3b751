// kvzk2_qos_server: the stand-in directory and report servers of the QoS
// reports, on the loopback addresses of its command line, until SIGTERM,
// SIGINT or SIGHUP. Its lines go into the process log as the other programs' do.
#include <signal.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "corekit/logger.h"
#include "corekit/stand_in.h"
#include "qos_server/server.h"

int main(int argc, char** argv) {
  qos_server::Config config;
  config.directory.port = 8000;
  config.record_path = "../logs/kvzk2_qos_server.record";
  config.log = [](const std::string& line) { corekit::ProgramLog("kvzk2_qos_server", LogLevel::info, line); };
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(qos_server::kUsage, stdout);
    return 0;
  }
  std::string error;
  if (!qos_server::ParseArguments(args, &config, &error)) {
    std::fprintf(stderr, "kvzk2_qos_server: %s\n%s", error.c_str(), qos_server::kUsage);
    return 2;
  }
  // The signals are taken by this thread alone, in sigwait.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  qos_server::Server server(config);
  if (!server.Start(&error)) {
    std::fprintf(stderr, "kvzk2_qos_server: %s\n", error.c_str());
    return 1;
  }
  const std::vector<qos_server::Listener> bound = server.Bound();
  std::printf("kvzk2_qos_server: listening on %s:%u\n", bound[0].address.c_str(), bound[0].port);
  for (std::size_t i = 1; i < bound.size(); ++i)
    std::printf("kvzk2_qos_server: report server on %s:%u\n", bound[i].address.c_str(), bound[i].port);
  std::fflush(stdout);

  std::thread serving([&server] { server.Run(); });
  int signal_number = 0;
  sigwait(&stop, &signal_number);
  server.Stop();
  serving.join();
  std::printf("kvzk2_qos_server: stopped\n");
  return 0;
}
