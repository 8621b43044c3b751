#pragma once
// The server addresses the logic service hands to the client pipe: the
// host's server list when it names any, else the configured gateways.
#include <string>
#include <vector>

#include "module_base/config_records.h"

class CPipeAppBase;

struct ServerAddress {
  std::string host;
  int port = 0;
};

// The pieces of "host:port;host:port" between the ';' (empty pieces count, a
// final ';' adds none). host is the text before a piece's first ':' and port
// the decimal number after it (0 without digits); a piece without ':' is all
// host, with its own number as port.
std::vector<ServerAddress> g_SplitServerList(const std::string& text);

// A uniform shuffle drawing on rand15, a source of 0..32767 (os::Rand15).
void g_ShuffleServerList(std::vector<ServerAddress>& list, int (*rand15)());

// pipe's AddGateway for every address: those of server_list, split and
// shuffled, when it is not empty (gateways are not used then); else every
// gateway entry's INNER_IP with its INNER_PORT when inner_ports, else with
// its OUTTER_PORT, in list order.
void g_AddServerAddresses(CPipeAppBase& pipe, const std::string& server_list, const std::vector<GatewayInfo>& gateways,
                          bool inner_ports, int (*rand15)());
