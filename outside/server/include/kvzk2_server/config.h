#pragma once
// The stand-in world of kvzk2_server, as resources/config/kvzk2_server/
// kvzk2_server.xml describes it: the router key, the test accounts (each
// with its secret, its role or none, and what the login server tells of the
// player) and the servers (the queue, the login servers with their channels,
// nicknames, music settings, song menus and global-community gateways, and
// the global-community servers). Texts and counts are bounded; a file past a
// bound, or not a world at all, is refused with the reason.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kvzk2_server/codec.h"

namespace kvzk2_server {

namespace bounds {
constexpr std::size_t kText = 256;      // a text of the file
constexpr std::size_t kNick = 16;       // a nickname, in bytes
constexpr std::size_t kEntries = 1024;  // accounts, options, names, songs, ... of one list
constexpr std::size_t kFileBytes = 1 << 20;
}  // namespace bounds

// A shown pet: its id, nickname (GB18030), sex and the item of each of
// its eight slots (0 for none).
struct PetConfig {
  std::int64_t id = 0;
  std::string nickname;
  std::uint8_t sex = 0;  // 0 male, 1 female
  std::array<std::int64_t, 8> look{};
};

struct RoleConfig {
  std::int64_t id = 0;
  std::string nickname;  // GB18030 bytes (converted from the file's UTF-8)
  std::uint8_t sex = 0;  // 0 male, 1 female
  std::int32_t counter = 0;
  bool pet = true;
  // The item of each body position the role wears (0: none): its Wear
  // elements' items, or what its creation chose.
  std::array<std::int64_t, 64> outfit{};
  // The pet LoadPet answers with, while pet is set.
  PetConfig pet_look;
};

struct AccountConfig {
  std::int64_t id = 0;
  std::string secret;
  std::optional<RoleConfig> role;
  std::int32_t peerage_level = 0;
  std::string notice;
  std::int32_t world_id = 1;
  std::int32_t client_value = 0;
  std::int32_t login_type_value = 0;
  std::int32_t client_type_value = 0;
  std::map<std::int32_t, std::string> options;
  std::map<std::string, std::string> text_options;
};

struct ChannelConfig {
  std::int32_t id = 0;
  std::string name;
};

struct SongMenuConfig {
  std::int32_t kind = 0;
  std::string id, name;
  std::vector<WireSong> songs;  // song_id, song_name, singer_name, duration, url
};

struct GatewayConfig {
  std::string server;  // a global-community server's name
  std::string host;
  std::uint32_t port = 0;  // 0: the server's own port
  std::uint32_t net_type = 0;
};

struct LoginServerConfig {
  std::string name;
  std::uint32_t port = 0;
  std::vector<ChannelConfig> channels;
  std::vector<std::string> nick_pool;
  std::vector<std::string> taken_names;
  std::string song_info_http_url, song_info_p2p_url, ogg_folder;
  std::int32_t http_speed = 0;
  std::vector<SongMenuConfig> song_menus;
  std::vector<WireSong> songs;
  std::vector<GatewayConfig> gateways;
};

struct GcomServerConfig {
  std::string name;
  std::uint32_t port = 0;
};

struct ServerConfig {
  std::string router_key;
  std::vector<AccountConfig> accounts;
  std::uint32_t queue_port = 0;  // 0: the first gateway's OUTTER_PORT
  std::vector<LoginServerConfig> login_servers;
  std::vector<GcomServerConfig> gcom_servers;

  const AccountConfig* FindAccount(std::int64_t id) const;
};

// Points every music address of the login servers (the song-audio bases
// and each song's address) at the download server base ("https://host" or
// "https://host:port", no path): each address keeps its path and takes
// base's scheme, host and port. False (nothing changed) for a base that is
// no such https address.
bool RebaseMusicAddresses(ServerConfig* config, const std::string& base);

// The world of the file; the reason in *error (empty on success).
ServerConfig ReadServerConfig(const std::string& path, std::string* error);
// The same from the file's text.
ServerConfig ParseServerConfig(const std::string& text, std::string* error);

}  // namespace kvzk2_server
