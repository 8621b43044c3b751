#include "module_base/server_list.h"

#include <sstream>
#include <utility>

#include "core/text/str_to_number.h"
#include "module_base/pipe_app.h"
#include "os/random.h"

std::vector<ServerAddress> g_SplitServerList(const std::string& text) {
  std::vector<ServerAddress> list;
  std::istringstream in(text);
  for (std::string piece; std::getline(in, piece, ';');) {
    const auto colon = piece.find(':');
    if (colon == std::string::npos) {
      list.push_back({piece, g_LeadingNumberOrZero<int>(piece.c_str())});
    } else {
      list.push_back({piece.substr(0, colon), g_LeadingNumberOrZero<int>(piece.c_str() + colon + 1)});
    }
  }
  return list;
}

void g_ShuffleServerList(std::vector<ServerAddress>& list, int (*rand15)()) {
  constexpr int kRange = os::kRandMax + 1;
  for (std::size_t i = list.size(); i > 1; --i) {
    const int choices = static_cast<int>(i);
    // Draws past the last whole multiple of choices would favour the low ones.
    const int limit = kRange - kRange % choices;
    int draw = rand15();
    while (draw >= limit) draw = rand15();
    std::swap(list[i - 1], list[static_cast<std::size_t>(draw % choices)]);
  }
}

void g_AddServerAddresses(CPipeAppBase& pipe, const std::string& server_list, const std::vector<GatewayInfo>& gateways,
                          bool inner_ports, int (*rand15)()) {
  if (server_list.empty()) {
    for (const GatewayInfo& entry : gateways)
      pipe.AddGateway(entry.INNER_IP.c_str(),
                      static_cast<std::uint32_t>(inner_ports ? entry.INNER_PORT : entry.OUTTER_PORT));
    return;
  }
  std::vector<ServerAddress> list = g_SplitServerList(server_list);
  g_ShuffleServerList(list, rand15);
  for (const ServerAddress& address : list)
    pipe.AddGateway(address.host.c_str(), static_cast<std::uint32_t>(address.port));
}
