// Random event-pipe messages from a client whose link proved its account,
// over loopback TCP with the router protection on, into the application of
// a component server: what an authenticated peer can make the server do.
// The input is a list of messages, each a length byte and that many bytes.
// Every message must reach the server's event pipe (decoded or dropped),
// whatever it holds, and nothing may crash or leak.
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "core/registry/rumo_registry_access.h"
#include "corekit/network_service.h"
#include "module_base/router_security.h"
#include "platform/logic_frame/tests/loopback_processes.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const ComponentUserID kUser(1, 0, 1001);
constexpr const char* kSecret = "the fuzz account's secret, 32 ch";

class Secrets final : public IAccountSecrets {
 public:
  const char* FindSecret(std::int64_t account) override { return account == kUser.value ? kSecret : nullptr; }
};

struct Setup {
  Setup() {
    IRumoRegistry* registry = g_GetRumoRegistry();
    // Every message may log; millions of lines would only slow the run.
    for (int category : {LogCat::SystemLog, LogCat::NetLog}) registry->ObtainLogger()->SetCategoryMode(category, 0, 0);
    ISettings* settings = registry->GetSettings();
    settings->SetNamedString(kRouterSecurityKeySetting, "the fuzz router key, 32 chars...");
    settings->SetNamedString(kAccountSecretSetting, kSecret);
    client_security = new CRouterSecurity(RouterSide::kClient);
    server_security = new CRouterSecurity(RouterSide::kServer);
    processes = new loopback::Processes(kUser);
    INetworkService* server = processes->server->GetPipeService();
    server->SetRouterSecurity(server_security);
    server->SetAccountSecrets(&secrets);
    processes->client->GetPipeService()->SetRouterSecurity(client_security);
    processes->queue_client->Register(loopback::QueueId());
    Check(processes->RunUntil([&] { return processes->queue_client->GetState() == client_state::kRegistered; }));
    // The link proved the account: the server reaches the user by its own id.
    Check(server->QueryService(kUser));
  }
  // Messages the server's event pipe has taken (each counts once or twice).
  std::uint64_t Taken() const {
    const CEventPipeApp* pipe = processes->server->GetEventPipe();
    return std::uint64_t{pipe->GetReceivedCount()} + pipe->GetDroppedCount();
  }
  Secrets secrets;
  CRouterSecurity* client_security;
  CRouterSecurity* server_security;
  loopback::Processes* processes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup* setup = new Setup;  // lives as long as the process
  IPipeSender* sender = setup->processes->client->GetEventPipe()->GetPipe()->GetSender();
  const std::uint64_t before = setup->Taken();
  std::uint64_t sent = 0;
  while (size > 0) {
    const std::size_t length = std::min<std::size_t>(data[0], size - 1);
    Check(sender->Send(loopback::QueueId(), data + 1, static_cast<std::uint32_t>(length)) == 0);
    ++sent;
    data += 1 + length;
    size -= 1 + length;
  }
  // The link delivers every message it was given, whatever the server made
  // of the ones before.
  Check(setup->processes->RunUntil([&] { return setup->Taken() - before >= sent; }, 10000, 0));
  return 0;
}
