/*
 * Builds the servers of one run over a shared World, each logic in a CApplication of its own, and
 * steers them while they run. Start adds QUEUE, then the login servers, then the gcom servers, and
 * stops at the first that cannot listen. Later calls depend on that order: ServerList picks
 * addresses by position. UpdatePipes drives each application's pipe, and the calls that name a
 * server search the logics by name.
 */
#include "kvzk2_server/server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "corekit/rumo_registry.h"
#include "gcom_logic.h"
#include "login_logic.h"
#include "module_base/application.h"
#include "module_base/component_server.h"
#include "module_base/router_security.h"
#include "queue_logic.h"
#include "server_ids.h"
#include "world.h"

namespace kvzk2_server {
namespace {

// The client-facing server pipe.
constexpr std::uint32_t kServerPipe = 2;

// Why the system will not let a listener bind 127.0.0.1:port, as a probe
// that binds as the network layer does finds it.
std::string BindError(std::uint32_t port) {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return std::strerror(errno);
  // Without SO_REUSEADDR, connections lingering in TIME_WAIT could make the probe report a port as
  // in use.
  const int on = 1;
  ::setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool bound = ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Saved before close, which may overwrite errno; it means something only when bind failed.
  const int error = errno;
  ::close(probe);
  return bound ? "the network layer refused it" : std::strerror(error);
}

}  // namespace

Kvzk2Server::Kvzk2Server(ServerConfig config) : world_(std::make_unique<World>(std::move(config))) {}

// Applications go first, since their pipe services were given pointers to the securities. The
// World, their source of account secrets, is a member and so outlives this body.
Kvzk2Server::~Kvzk2Server() {
  for (CApplication* app : apps_) app->Release();
  for (CRouterSecurity* security : securities_) security->Release();
}

// A logic that fails to listen stays in apps_ and logics_, so the destructor still releases its
// application; only listening_ lacks it.
bool Kvzk2Server::Add(ServedLogic* logic, std::uint32_t port, std::string* error) {
  ComponentUserID id = NamedId(static_cast<std::uint16_t>(logic->GetType()), logic->Name());
  auto* app = new CApplication;
  apps_.push_back(app);
  app->Init(kServerPipe, id, nullptr);
  auto* server = static_cast<CComponentServer*>(app->CreateComponentServer(logic));
  logic->SetServer(server);
  logics_.push_back(logic);
  server->Start();
  INetworkService* service = app->GetPipeService();
  logic->SetRouter(service->GetRouter());
  // Security and secrets are set before Listen, so that no link arrives ahead of them.
  securities_.push_back(new CRouterSecurity(RouterSide::kServer));
  service->SetRouterSecurity(securities_.back());
  service->SetAccountSecrets(world_.get());
  if (!service->Listen(port)) {
    *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + " for " + logic->Name() + ": " + BindError(port);
    if (port != 0) *error += " (another kvzk2_server? --port 0 listens on free ports)";
    return false;
  }
  // The port is read back from the service because a requested 0 becomes whatever port the system
  // chose.
  listening_.emplace_back(logic->Name(), service->GetListenPort());
  world_->SetListeningPort(logic->Name(), service->GetListenPort());
  return true;
}

// A queue_port of 0 or more replaces the configured one, and a negative one keeps it. free_ports
// turns the other servers' ports into 0.
bool Kvzk2Server::Start(std::int64_t queue_port, bool free_ports, std::string* error) {
  const ServerConfig& config = world_->Config();
  _GetRumoRegistry()->GetSettings()->SetNamedString(kRouterSecurityKeySetting, config.router_key.c_str());
  const auto port_of = [free_ports](std::uint32_t configured) { return free_ports ? 0u : configured; };
  if (!Add(new QueueLogic(*world_), static_cast<std::uint32_t>(queue_port >= 0 ? queue_port : config.queue_port),
           error))
    return false;
  for (const LoginServerConfig& server : config.login_servers)
    if (!Add(new LoginLogic(*world_, server), port_of(server.port), error)) return false;
  for (const GcomServerConfig& server : config.gcom_servers)
    if (!Add(new GcomLogic(*world_, server), port_of(server.port), error)) return false;
  return true;
}

void Kvzk2Server::UpdatePipes() {
  for (CApplication* app : apps_) app->UpdatePipe();
}

std::string Kvzk2Server::ServerList() const {
  std::string list;
  // QUEUE sits at index 0, so the bound takes it and the login servers but no gcom server: with
  // two login servers, indexes 0 to 2.
  for (std::size_t i = 0; i < listening_.size() && i <= world_->Config().login_servers.size(); ++i) {
    if (!list.empty()) list += ";";
    list += "127.0.0.1:" + std::to_string(listening_[i].second);
  }
  return list;
}

Faults& Kvzk2Server::GetFaults() { return world_->GetFaults(); }

std::size_t Kvzk2Server::AccountCount() const { return world_->Config().accounts.size(); }

bool Kvzk2Server::EndLink(const std::string& server, std::int64_t account, std::int32_t reason) {
  for (ServedLogic* logic : logics_)
    if (logic->Name() == server) return logic->EndLink(account, reason);
  return false;
}

bool Kvzk2Server::RefuseLinks(const std::string& server, std::int32_t error) {
  // The router is null until Add has set it; such a logic counts as not found.
  for (ServedLogic* logic : logics_)
    if (logic->Name() == server && logic->Router() != nullptr) {
      logic->Router()->RefuseLinks(error);
      return true;
    }
  return false;
}

}  // namespace kvzk2_server
