// kvzk2_server: the stand-in of the game's server side. One process of the
// framework's own server roles: an application over a server pipe, hosting
// the component "QUEUE" (kind 51) on 127.0.0.1, whose logic accepts the test
// accounts of its configuration. Runs until SIGTERM, SIGINT or SIGHUP, then
// releases everything and exits 0.
#include <pugixml.hpp>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "corekit/rumo_registry.h"
#include "module_base/application.h"
#include "module_base/component_client.h"
#include "module_base/component_server.h"
#include "module_base/config_records.h"
#include "module_base/framework_config.h"
#include "module_base/router_security.h"
#include "queue_logic.h"
#include "server_log.h"

namespace {

constexpr const char* kConfigFile = "../resources/config/kvzk2_server/kvzk2_server.xml";
// The client-facing server pipe.
constexpr std::uint32_t kServerPipe = 2;
constexpr std::size_t kMinKeyLength = 16;
constexpr std::size_t kMinSecretLength = 16;

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop.store(true); }

using kvzk2_server::Log;

int Fail(const std::string& why) {
  Log(LogLevel::error, why);
  std::fprintf(stderr, "kvzk2_server: %s\n", why.c_str());
  return 1;
}

void Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: kvzk2_server [--port N] [--help]\n"
               "  --port N   listen on 127.0.0.1:N (0: any free port) instead of the OUTTER_PORT\n"
               "             of the first gateway of %s\n"
               "The router key and the test accounts with their secrets come from %s.\n"
               "Runs until SIGTERM, SIGINT or SIGHUP.\n",
               config_file::kServerGlobals, kConfigFile);
}

// The whole text as a decimal number; false for anything else.
template <class T>
bool ParseWhole(const std::string& text, T* out) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  *out = value;
  return true;
}

bool ParsePort(const char* text, long* port) { return ParseWhole(text, port) && *port >= 0 && *port <= 0xFFFF; }

struct Settings {
  std::string key;
  kvzk2_server::TestAccounts accounts;
};

// The router key and the accounts of the configuration; the error text, or "".
std::string ReadSettings(Settings& out) {
  pugi::xml_document document;
  if (!document.load_file(kConfigFile)) return std::string("cannot read ") + kConfigFile;
  const pugi::xml_node root = document.document_element();
  out.key = root.child("Router").attribute("SecurityKey").as_string();
  if (out.key.size() < kMinKeyLength)
    return std::string(kConfigFile) + " names no Router SecurityKey of 16 characters or more";
  for (pugi::xml_node account : root.child("Accounts").children("Account")) {
    const std::string word = account.attribute("id").as_string();
    std::int64_t id = 0;
    if (!ParseWhole(word, &id)) return "bad account id '" + word + "' in " + kConfigFile;
    std::string secret = account.attribute("secret").as_string();
    if (secret.size() < kMinSecretLength)
      return "account " + word + " of " + kConfigFile + " has no secret of 16 characters or more";
    if (!out.accounts.Add(id, std::move(secret))) return "account " + word + " twice in " + kConfigFile;
  }
  return "";
}

// The OUTTER_PORT of the configuration's first gateway, the port clients dial.
int ConfiguredPort() {
  std::vector<GatewayInfo> gateways;
  if (!LoadGatewayList(config_file::kServerGlobals, gateways) || gateways.empty()) return -1;
  return gateways.front().OUTTER_PORT;
}

}  // namespace

int main(int argc, char** argv) {
  long port = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Usage(stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc && ParsePort(argv[i + 1], &port)) {
      ++i;
    } else {
      std::fprintf(stderr, "kvzk2_server: bad argument '%s'\n", argv[i]);
      Usage(stderr);
      return 2;
    }
  }
  if (_GetRumoRegistry() == nullptr) return Fail("no service registry");

  Settings settings;
  if (const std::string error = ReadSettings(settings); !error.empty()) return Fail(error);
  if (port < 0) port = ConfiguredPort();
  if (port < 0) return Fail(std::string("no gateway in ") + config_file::kServerGlobals);
  _GetRumoRegistry()->GetSettings()->SetNamedString(kRouterSecurityKeySetting, settings.key.c_str());

  for (int s : {SIGTERM, SIGINT, SIGHUP}) std::signal(s, OnSignal);

  auto* app = new CApplication;
  app->Init(kServerPipe, g_NamedComponentId(kQueueComponentName), nullptr);
  app->CreateComponentServer(new kvzk2_server::QueueLogic(settings.accounts))->Start();
  auto* security = new CRouterSecurity(RouterSide::kServer);
  INetworkService* service = app->GetPipeService();
  service->SetRouterSecurity(security);
  service->SetAccountSecrets(&settings.accounts);
  if (!service->Listen(static_cast<std::uint32_t>(port))) {
    app->Release();
    security->Release();
    return Fail("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  const std::uint32_t listening = service->GetListenPort();
  Log(LogLevel::info, "QUEUE listening on 127.0.0.1:" + std::to_string(listening) + " for " +
                          std::to_string(settings.accounts.Size()) + " test accounts");
  std::printf("kvzk2_server: listening on 127.0.0.1:%u\n", listening);
  std::fflush(stdout);

  IEventSelector* selector = _GetRumoRegistry()->GetEventSelector();
  while (!g_stop.load()) {
    app->UpdatePipe();
    selector->Run(10);
  }
  Log(LogLevel::info, "stopping");
  app->Release();
  security->Release();
  Log(LogLevel::info, "stopped");
  std::printf("kvzk2_server: stopped\n");
  return 0;
}
