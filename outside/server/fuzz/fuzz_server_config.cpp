// Random text to the reader of kvzk2_server.xml: a world it takes holds to
// every bound of kvzk2_server/config.h, one it refuses says why, and
// nothing crashes or leaks.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kvzk2_server/config.h"

namespace {

namespace bounds = kvzk2_server::bounds;

void Check(bool ok) {
  if (!ok) std::abort();
}
void Text(const std::string& text) { Check(text.size() <= bounds::kText); }
template <class List>
void Count(const List& list) {
  Check(list.size() <= bounds::kEntries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const kvzk2_server::ServerConfig world =
      kvzk2_server::ParseServerConfig(std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!error.empty()) return 0;
  Check(size <= bounds::kFileBytes);
  Text(world.router_key);
  Count(world.accounts);
  for (const auto& account : world.accounts) {
    Check(account.id >= 1);
    Text(account.secret);
    Text(account.notice);
    if (account.role) Check(account.role->nickname.size() <= bounds::kNick);
    Count(account.options);
    Count(account.text_options);
    for (const auto& [key, value] : account.options) Text(value);
    for (const auto& [key, value] : account.text_options) {
      Text(key);
      Text(value);
    }
  }
  Count(world.login_servers);
  for (const auto& server : world.login_servers) {
    Text(server.name);
    Count(server.channels);
    for (const auto& channel : server.channels) Text(channel.name);
    Count(server.nick_pool);
    for (const auto& nick : server.nick_pool) Check(nick.size() <= bounds::kNick);
    Count(server.taken_names);
    Count(server.song_menus);
    for (const auto& menu : server.song_menus) Count(menu.songs);
    Count(server.songs);
    Count(server.gateways);
    for (const auto& gateway : server.gateways) Text(gateway.host);
  }
  Count(world.gcom_servers);
  return 0;
}
