#pragma once
// The stand-in world's servers in one process: QUEUE, the login servers and
// the global-community servers, each an application with a server pipe of
// its own listening on 127.0.0.1, all over one World (the configuration and
// what the run made). kvzk2_server runs one; tests may run one in process,
// pumped by their own frame loop (UpdatePipes, then the registry's selector).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvzk2_server/config.h"
#include "kvzk2_server/faults.h"

class CApplication;
class CRouterSecurity;

namespace kvzk2_server {

class ServedLogic;
class World;

class Kvzk2Server {
 public:
  explicit Kvzk2Server(ServerConfig config);
  // Releases the applications (their users leave without a word).
  ~Kvzk2Server();
  Kvzk2Server(const Kvzk2Server&) = delete;
  Kvzk2Server& operator=(const Kvzk2Server&) = delete;

  // Publishes the router key, makes the servers and listens: QUEUE on
  // queue_port (-1: the configuration's), the others on their configured
  // ports, or on free ones when free_ports is set. false, with the reason,
  // when a port cannot be had.
  bool Start(std::int64_t queue_port, bool free_ports, std::string* error);
  // Every application's pipe upkeep.
  void UpdatePipes();

  // The servers by name with the ports they listen on, QUEUE first.
  const std::vector<std::pair<std::string, std::uint32_t>>& Listening() const { return listening_; }
  // "127.0.0.1:<port>;..." of QUEUE and the login servers: what a client's
  // server list names.
  std::string ServerList() const;
  Faults& GetFaults();
  std::size_t AccountCount() const;
  // Ends the account's link to the named server with the reason.
  bool EndLink(const std::string& server, std::int64_t account, std::int32_t reason);
  // The named server tells each new link the router error and closes it
  // (3 busy, 4 full; 0 takes links again).
  bool RefuseLinks(const std::string& server, std::int32_t error);

 private:
  bool Add(ServedLogic* logic, std::uint32_t port, std::string* error);

  std::unique_ptr<World> world_;
  std::vector<CApplication*> apps_;
  std::vector<ServedLogic*> logics_;  // owned by their servers
  std::vector<std::pair<std::string, std::uint32_t>> listening_;
  // One per application: a protection keeps the packet it worked on.
  std::vector<CRouterSecurity*> securities_;
};

}  // namespace kvzk2_server
