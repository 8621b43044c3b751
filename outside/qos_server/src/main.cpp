// kvzk2_qos_server: the stand-in directory and report servers of the QoS
// reports, on the loopback addresses of its command line, until SIGTERM,
// SIGINT or SIGHUP. Its lines go into the process log as the other programs' do.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "corekit/command_line.h"
#include "corekit/logger.h"
#include "corekit/program_log.h"
#include "qos_server/server.h"

namespace {

// A listener's host name as the dotted IPv4 address it stands for; false
// with the resolver's reason.
bool Resolve(std::string* address, std::string* error) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (const int e = getaddrinfo(address->c_str(), nullptr, &hints, &found); e != 0 || found == nullptr) {
    *error = "cannot resolve the address " + *address + ": " + gai_strerror(e);
    return false;
  }
  char dotted[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, dotted, sizeof dotted);
  freeaddrinfo(found);
  *address = dotted;
  return true;
}

// The options' text, and what holds for all of them.
void Usage(std::FILE* out) {
  std::fputs(qos_server::kUsage, out);
  std::fputs(
      "  --version        prints the program's version\n"
      "An option's value may also follow it after '=': --port=0. A host name is taken for an address.\n"
      "Runs until SIGTERM, SIGINT or SIGHUP (Ctrl-C, or kill with its process id), then exits 0; 1 when\n"
      "it cannot start, 2 for a bad command line.\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  qos_server::Config config;
  config.directory.port = 8000;
  config.record_path = "../logs/kvzk2_qos_server.record";
  config.log = [](const std::string& line) { corekit::ProgramLog("kvzk2_qos_server", LogLevel::info, line); };
  std::vector<std::string> args;
  switch (corekit::SplitArguments(argc, argv, &args)) {
    case corekit::Asked::kHelp: Usage(stdout); return 0;
    case corekit::Asked::kVersion: std::printf("kvzk2_qos_server %s\n", KOV_VERSION); return 0;
    case corekit::Asked::kRun: break;
  }
  std::string error;
  if (!qos_server::ParseArguments(args, &config, &error)) {
    std::fprintf(stderr, "kvzk2_qos_server: %s\n", error.c_str());
    Usage(stderr);
    return 2;
  }
  bool resolved = Resolve(&config.directory.address, &error);
  for (qos_server::Listener& server : config.servers) resolved = resolved && Resolve(&server.address, &error);
  if (!resolved) {
    std::fprintf(stderr, "kvzk2_qos_server: %s\n", error.c_str());
    return 1;
  }
  // A record that cannot be kept is said before anything listens.
  if (config.record_path.empty()) {
  } else if (std::FILE* record = std::fopen(config.record_path.c_str(), "a")) {
    std::fclose(record);
  } else {
    std::fprintf(stderr, "kvzk2_qos_server: cannot open the record %s: %s\n", config.record_path.c_str(),
                 std::strerror(errno));
    return 1;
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
