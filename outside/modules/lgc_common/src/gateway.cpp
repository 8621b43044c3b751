/*
 * Turns a gateway list into addresses that the application's pipe service dials, asks that service
 * about the global server, and sends the client's init call. The addresses are kept so that
 * closing removes the same ones that were added. Attach supplies the user that InitClient goes out
 * through, and Detach takes it away.
 */
#include "gateway.h"

#include <algorithm>
#include <charconv>

#include "corekit/rumo_registry.h"
#include "module_base/application.h"
#include "module_base/login_calls.h"

namespace lgc {
namespace {

// "host:port" entries separated by ";"; entries without a whole port below
// 65536 are left out.
std::vector<std::pair<std::string, std::uint32_t>> SplitList(const std::string& list) {
  std::vector<std::pair<std::string, std::uint32_t>> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    // The last entry has no separator, so min turns npos into the list's end; start then passes
    // the size and the loop stops.
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string entry = list.substr(start, end - start);
    // The last colon splits, so a host may hold colons: "::1:80" gives "::1" and 80.
    const std::size_t colon = entry.rfind(':');
    std::uint32_t port = 0;
    if (colon != std::string::npos && colon > 0) {
      const char* first = entry.data() + colon + 1;
      const char* last = entry.data() + entry.size();
      const auto [at, error] = std::from_chars(first, last, port);
      // The number must fill the rest of the entry: "a:80x" is dropped, as are "a:", "a:0" and
      // "a:70000".
      if (error == std::errc() && at == last && first != last && port > 0 && port <= 0xFFFF)
        entries.emplace_back(entry.substr(0, colon), port);
    }
    start = end + 1;
  }
  return entries;
}

}  // namespace

std::int32_t Gateway::QueryInterface(std::uint32_t interface_id, void** out) {
  if (interface_id != kInterfaceId && interface_id != IWellknown::kInterfaceId) return kWellknownFail;
  *out = static_cast<IGatewayInterface*>(this);
  return 0;
}

INetworkService* Gateway::Service() {
  IApplication* app = _GetRumoRegistry()->GetAppIdentity();
  return app != nullptr ? app->GetPipeService() : nullptr;
}

void Gateway::SetGatewayList(const char* list) {
  // Must come before the assignment, which would lose the addresses still to be removed.
  CloseGateway();
  addresses_ = SplitList(list != nullptr ? list : "");
  INetworkService* service = Service();
  if (service == nullptr) return;
  for (const auto& [host, port] : addresses_) service->AddGateway(host.c_str(), port);
}

bool Gateway::IsGatewayReady() {
  INetworkService* service = Service();
  // A server of another kind answers false without a query.
  return service != nullptr && server_.kind == kComponentType && service->QueryService(server_);
}

void Gateway::CloseGateway() {
  if (INetworkService* service = Service())
    for (const auto& [host, port] : addresses_) service->RemoveGateway(host.c_str(), port);
  addresses_.clear();
}

std::int32_t Gateway::InitClient(TaskToken& token, std::int64_t player_id) {
  Bytes arguments;
  Writer(arguments).I64(player_id);
  return caller_.Call(token, login_call::kInitClient, arguments);
}

void Gateway::Attach(IComponentUser* user, IInterfaceCenter* centre) {
  caller_.SetUser(user);
  if (centre != nullptr) centre->Register(kInterfaceId, static_cast<IGatewayInterface*>(this));
}

void Gateway::Detach(IInterfaceCenter* centre) {
  caller_.SetUser(nullptr);
  if (centre != nullptr) centre->Unregister(kInterfaceId);
}

}  // namespace lgc
