/*
 * Reads the server's XML configuration, checks it and builds a ServerConfig from it.
 * ReadServerConfig loads the file and hands its text to ParseServerConfig, which parses the XML
 * and lets WorldOf walk the tree through one helper per element. A helper that meets a bad value
 * throws Refused, which ParseServerConfig turns into the error text, so no half-read configuration
 * gets out. Callers learn of failure from a non-empty error only, since the returned configuration
 * is then just a default one. RebaseMusicAddresses is a separate step on a configuration already
 * read.
 */
#include "kvzk2_server/config.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "os/codepage.h"

namespace kvzk2_server {
namespace {

// The refusal messages in WorldOf and AccountOf spell out 16, so a change to either constant needs
// its message changed too.
constexpr std::size_t kMinKeyLength = 16;
constexpr std::size_t kMinSecretLength = 16;

// Carries a refusal from any depth of the helpers to the catch in ParseServerConfig. It has no
// standard exception as a base, so a handler for std::exception would miss it.
struct Refused {
  std::string why;
};

[[noreturn]] void Refuse(const std::string& why) { throw Refused{why}; }

std::string Where(const pugi::xml_node& node) { return std::string("<") + node.name() + ">"; }

// The attribute's text, at most bounds::kText bytes; "" when absent.
std::string TextOf(const pugi::xml_node& node, const char* name, std::size_t max = bounds::kText) {
  std::string text = node.attribute(name).as_string();
  if (text.size() > max) Refuse(Where(node) + " " + name + " is longer than " + std::to_string(max) + " bytes");
  return text;
}

template <class T>
T NumberOf(const pugi::xml_node& node, const char* name, T fallback) {
  // Only a missing attribute gives the fallback; one that is present but empty is refused.
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const std::string text = attribute.as_string();
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number and fit T. "5x" stops before the end, " 5" fails at the
  // blank, and "300" is out of range for a std::uint8_t, so all three are refused.
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    Refuse(Where(node) + " " + name + " is no number: '" + text + "'");
  return value;
}

std::uint32_t PortOf(const pugi::xml_node& node) {
  // Reading 64 bits lets values such as -1 or 70000 reach the range check and be named in its
  // message. A missing port gives 0, which WritePlayer takes for a gateway as a request to look up
  // the listening port.
  const std::int64_t port = NumberOf<std::int64_t>(node, "port", 0);
  if (port < 0 || port > 0xFFFF) Refuse(Where(node) + " port " + std::to_string(port) + " is no port");
  return static_cast<std::uint32_t>(port);
}

// The file's UTF-8 as the client's GB18030.
std::string Gb18030(const std::string& utf8) {
  // An empty text returns here, so the conversions below are not called with a length of zero.
  if (utf8.empty()) return utf8;
  const int n = static_cast<int>(utf8.size());
  // The conversion goes through wide characters, as no single call does both steps. Each step runs
  // twice: with no output buffer to learn the size, then into a string of that size. Passing the
  // length explicitly keeps a terminator out of the count.
  std::wstring wide(static_cast<std::size_t>(os::MultiByteToWideChar(os::kCodePageUtf8, utf8.data(), n, nullptr, 0)),
                    L'\0');
  os::MultiByteToWideChar(os::kCodePageUtf8, utf8.data(), n, wide.data(), static_cast<int>(wide.size()));
  const int wn = static_cast<int>(wide.size());
  std::string out(static_cast<std::size_t>(os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), wn, nullptr, 0)),
                  '\0');
  os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), wn, out.data(), static_cast<int>(out.size()));
  return out;
}

// A text the client is sent: at most max bytes once in its GB18030, which
// may take twice the bytes of the file's UTF-8.
std::string ClientTextOf(const pugi::xml_node& node, const char* name, std::size_t max = bounds::kText) {
  // Two limits apply: TextOf holds the UTF-8 to bounds::kText, then the converted bytes are held
  // to max. For a nickname max is bounds::kNick, so it is the GB18030 length that counts.
  std::string text = Gb18030(TextOf(node, name));
  if (text.size() > max) Refuse(Where(node) + " " + name + " is longer than " + std::to_string(max) + " bytes");
  return text;
}

std::string NicknameOf(const pugi::xml_node& node, const char* name) { return ClientTextOf(node, name, bounds::kNick); }

// The children of one name, at most bounds::kEntries of them.
std::vector<pugi::xml_node> ListOf(const pugi::xml_node& parent, const char* name) {
  std::vector<pugi::xml_node> nodes;
  for (pugi::xml_node child : parent.children(name)) {
    // The test comes before the push, so exactly bounds::kEntries children pass and the next one
    // is refused.
    if (nodes.size() == bounds::kEntries)
      Refuse(Where(parent) + " holds more than " + std::to_string(bounds::kEntries) + " <" + name + ">");
    nodes.push_back(child);
  }
  return nodes;
}

WireSong SongOf(const pugi::xml_node& node) {
  WireSong song;
  song.song_id = NumberOf<std::int64_t>(node, "id", 0);
  song.song_name = TextOf(node, "name");
  song.singer_name = TextOf(node, "singer");
  song.duration = NumberOf<std::int32_t>(node, "duration", 0);
  song.url = TextOf(node, "url");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. An
  // empty url is allowed, and GetSongUrl answers 1 for such a song.
  if (!song.url.empty() && song.url.rfind("https://", 0) != 0) Refuse(Where(node) + " url is no https address");
  return song;
}

// The <Wear slot item> children of node into look, each slot once.
template <std::size_t N>
void ReadLook(const pugi::xml_node& node, std::array<std::int64_t, N>& look) {
  for (pugi::xml_node wear : ListOf(node, "Wear")) {
    // The fallback of -1 makes a <Wear> without a slot fail the range check instead of landing in
    // slot 0.
    const std::int64_t slot = NumberOf<std::int64_t>(wear, "slot", -1);
    if (slot < 0 || slot >= static_cast<std::int64_t>(N))
      Refuse(Where(wear) + " slot " + std::to_string(slot) + " is not 0 to " + std::to_string(N - 1));
    // A zero item means the slot is still free, so look has to come in zeroed for the check on
    // repeats to work.
    std::int64_t& item = look[static_cast<std::size_t>(slot)];
    if (item != 0) Refuse(Where(node) + " wears slot " + std::to_string(slot) + " twice");
    item = NumberOf<std::int64_t>(wear, "item", 0);
  }
}

AccountConfig AccountOf(const pugi::xml_node& node) {
  AccountConfig account;
  // The id is kept as written for the messages; the number parsed from it is what identifies the
  // account.
  const std::string word = node.attribute("id").as_string();
  if (!node.attribute("id")) Refuse("an <Account> without an id");
  account.id = NumberOf<std::int64_t>(node, "id", 0);
  if (account.id <= 0) Refuse("bad account id '" + word + "': a number from 1 up is wanted");
  account.secret = TextOf(node, "secret");
  if (account.secret.size() < kMinSecretLength) Refuse("account " + word + " has no secret of 16 characters or more");
  if (pugi::xml_node role = node.child("Role")) {
    RoleConfig r;
    r.id = NumberOf<std::int64_t>(role, "id", 0);
    if (r.id <= 0) Refuse("account " + word + " has a role without an id");
    r.nickname = NicknameOf(role, "nickname");
    // Any number other than 0 is stored as 1, so later code meets only 0 and 1. The same holds for
    // the pet's sex below.
    r.sex = NumberOf<std::uint8_t>(role, "sex", 0) != 0 ? 1 : 0;
    r.counter = NumberOf<std::int32_t>(role, "counter", 0);
    // A role has a pet unless the file says pet="0". The <Pet> element below only describes its
    // look and is read either way.
    r.pet = NumberOf<int>(role, "pet", 1) != 0;
    ReadLook(role, r.outfit);
    if (pugi::xml_node pet = role.child("Pet")) {
      r.pet_look.id = NumberOf<std::int64_t>(pet, "id", 0);
      r.pet_look.nickname = NicknameOf(pet, "nickname");
      r.pet_look.sex = NumberOf<std::uint8_t>(pet, "sex", 0) != 0 ? 1 : 0;
      ReadLook(pet, r.pet_look.look);
    }
    account.role = r;
  }
  // Without a <Player> these fields keep the defaults of AccountConfig; with one, an absent
  // world_id becomes 1.
  if (pugi::xml_node player = node.child("Player")) {
    account.peerage_level = NumberOf<std::int32_t>(player, "peerage_level", 0);
    account.notice = ClientTextOf(player, "notice");
    account.world_id = NumberOf<std::int32_t>(player, "world_id", 1);
    account.client_value = NumberOf<std::int32_t>(player, "client_value", 0);
    account.login_type_value = NumberOf<std::int32_t>(player, "login_type_value", 0);
    account.client_type_value = NumberOf<std::int32_t>(player, "client_type_value", 0);
  }
  // Options are stored by number, so a repeated number keeps the last value, and an option without
  // a number goes under 0.
  for (pugi::xml_node option : ListOf(node, "Option"))
    account.options[NumberOf<std::int32_t>(option, "number", 0)] = TextOf(option, "value");
  for (pugi::xml_node option : ListOf(node, "TextOption"))
    account.text_options[TextOf(option, "key")] = TextOf(option, "value");
  return account;
}

LoginServerConfig LoginOf(const pugi::xml_node& node) {
  LoginServerConfig server;
  server.name = TextOf(node, "name", 7);
  if (server.name.empty()) Refuse("a <Login> without a name (1 to 7 characters)");
  server.port = PortOf(node);
  for (pugi::xml_node channel : ListOf(node, "Channel"))
    server.channels.push_back({NumberOf<std::int32_t>(channel, "id", 0), ClientTextOf(channel, "name")});
  // EnterChannel and QuickSwitch take the first channel without testing for an empty list, so they
  // depend on this refusal.
  if (server.channels.empty()) Refuse("login server " + server.name + " has no <Channel>");
  for (pugi::xml_node nick : ListOf(node, "Nickname")) server.nick_pool.push_back(NicknameOf(nick, "value"));
  for (pugi::xml_node nick : ListOf(node, "TakenName")) server.taken_names.push_back(NicknameOf(nick, "value"));
  if (pugi::xml_node music = node.child("Music")) {
    server.song_info_http_url = TextOf(music, "song_info_url");
    server.song_info_p2p_url = TextOf(music, "song_info_p2p_url");
    // Both addresses may be empty, but a non-empty one has to start with the https scheme, which
    // RebaseMusicAddresses also looks for.
    for (const std::string* url : {&server.song_info_http_url, &server.song_info_p2p_url})
      if (!url->empty() && url->rfind("https://", 0) != 0)
        Refuse("login server " + server.name + ": a music address is no https address");
    server.ogg_folder = TextOf(music, "ogg_folder");
    server.http_speed = NumberOf<std::int32_t>(music, "http_speed", 0);
    for (pugi::xml_node menu : ListOf(music, "SongMenu")) {
      SongMenuConfig m;
      m.kind = NumberOf<std::int32_t>(menu, "kind", 0);
      m.id = TextOf(menu, "id");
      m.name = TextOf(menu, "name");
      for (pugi::xml_node song : ListOf(menu, "Song")) m.songs.push_back(SongOf(song));
      server.song_menus.push_back(std::move(m));
    }
    for (pugi::xml_node song : ListOf(music, "Song")) server.songs.push_back(SongOf(song));
  }
  for (pugi::xml_node gateway : ListOf(node, "Gateway")) {
    GatewayConfig g;
    g.server = TextOf(gateway, "server", 7);
    g.host = TextOf(gateway, "host");
    // A gateway without a host gets the loopback address, which reaches a server only from the
    // same machine.
    if (g.host.empty()) g.host = "127.0.0.1";
    g.port = PortOf(gateway);
    g.net_type = NumberOf<std::uint32_t>(gateway, "net_type", 0);
    server.gateways.push_back(std::move(g));
  }
  return server;
}

ServerConfig WorldOf(const pugi::xml_document& document) {
  const pugi::xml_node root = document.child("kvzk2_server");
  if (!root) Refuse("no <kvzk2_server> element");
  ServerConfig config;
  config.router_key = TextOf(root.child("Router"), "SecurityKey");
  // A missing <Router> is caught here as well: pugixml gives an empty node, whose attribute reads
  // as an empty text.
  if (config.router_key.size() < kMinKeyLength) Refuse("no Router SecurityKey of 16 characters or more");
  // A misspelled list would leave a server that refuses everyone.
  const pugi::xml_node accounts = root.child("Accounts");
  if (!accounts) Refuse("no <Accounts> element in <kvzk2_server>");
  // Comments and plain text among the accounts are let through, as only element nodes are tested.
  for (pugi::xml_node child : accounts.children())
    if (child.type() == pugi::node_element && std::strcmp(child.name(), "Account") != 0)
      Refuse(Where(child) + " in <Accounts> is no <Account>");
  std::set<std::int64_t> ids;
  for (pugi::xml_node node : ListOf(accounts, "Account")) {
    AccountConfig account = AccountOf(node);
    if (!ids.insert(account.id).second) Refuse("account " + std::to_string(account.id) + " twice");
    config.accounts.push_back(std::move(account));
  }
  const pugi::xml_node servers = root.child("Servers");
  config.queue_port = PortOf(servers.child("Queue"));
  // Login and global community servers share this one set of names, and "QUEUE" is in it from the
  // start, so neither kind can take that name or one used by the other.
  std::set<std::string> names{"QUEUE"};
  for (pugi::xml_node node : ListOf(servers, "Login")) {
    LoginServerConfig server = LoginOf(node);
    if (!names.insert(server.name).second) Refuse("server " + server.name + " twice");
    config.login_servers.push_back(std::move(server));
  }
  if (config.login_servers.empty()) Refuse("no <Login> server");
  for (pugi::xml_node node : ListOf(servers, "GlobalCommunity")) {
    GcomServerConfig server{TextOf(node, "name", 7), PortOf(node)};
    if (server.name.empty() || !names.insert(server.name).second)
      Refuse("a <GlobalCommunity> without a name of its own (1 to 7 characters)");
    config.gcom_servers.push_back(std::move(server));
  }
  // This check has to follow the reading of both server lists, since a gateway refers to a global
  // community server by name and those are read after the login servers.
  for (const LoginServerConfig& login : config.login_servers)
    for (const GatewayConfig& gateway : login.gateways) {
      bool known = false;
      for (const GcomServerConfig& gcom : config.gcom_servers) known = known || gcom.name == gateway.server;
      if (!known) Refuse("login server " + login.name + " names the unknown global server " + gateway.server);
    }
  return config;
}

}  // namespace

// The result points into accounts, so it must not be kept across a change to that list. An unknown
// id gives nullptr.
const AccountConfig* ServerConfig::FindAccount(std::int64_t id) const {
  for (const AccountConfig& account : accounts)
    if (account.id == id) return &account;
  return nullptr;
}

ServerConfig ParseServerConfig(const std::string& text, std::string* error) {
  // An empty error is the sign of success, so whatever an earlier call left in it is cleared
  // first. The pointer must not be null.
  error->clear();
  if (text.size() > bounds::kFileBytes) {
    *error = "the file is larger than " + std::to_string(bounds::kFileBytes) + " bytes";
    return {};
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    // The line and column of the byte, as an editor shows them.
    const auto before =
        text.begin() + std::min<std::ptrdiff_t>(parsed.offset, static_cast<std::ptrdiff_t>(text.size()));
    const long line = 1 + std::count(text.begin(), before, '\n');
    // The backward search finds the last newline before the byte, and base() is the position just
    // after it. In "a\nbc" with offset 3 the line starts at 2, so the column is 3 - 2 + 1 = 2. On
    // the first line the search runs out and base() is the start of the text. Columns count bytes.
    const auto line_start = std::find(std::make_reverse_iterator(before), text.rend(), '\n').base();
    *error = std::string("not XML: ") + parsed.description() + " at line " + std::to_string(line) + ", column " +
             std::to_string(before - line_start + 1) + " (byte " + std::to_string(parsed.offset) + ")";
    return {};
  }
  try {
    return WorldOf(document);
  } catch (const Refused& refused) {
    *error = refused.why;
    return {};
  }
}

ServerConfig ReadServerConfig(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // errno is saved at once, because the calls that build the message may overwrite it.
    const int why = errno;
    std::error_code ignored;
    *error = "cannot read " + path + " (" + std::filesystem::absolute(path, ignored).lexically_normal().string() +
             "): " + std::strerror(why) + "; kvzk2_server runs from build/default/dist/bin";
    return {};
  }
  std::string text;
  text.reserve(4096);
  char chunk[4096];
  // The last read usually comes up short and reports failure although it delivered bytes, so
  // gcount() keeps the loop going for them. A file of 5000 bytes arrives as 4096 and 904, and the
  // next read ends the loop.
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(file.gcount()));
    // Reading stops at most one chunk past the limit, and ParseServerConfig then refuses the text
    // for its size.
    if (text.size() > bounds::kFileBytes) break;
  }
  ServerConfig config = ParseServerConfig(text, error);
  if (!error->empty()) *error = path + ": " + *error;
  return config;
}

// Replaces the scheme and host of the music addresses with base and keeps their paths. It covers
// the two song info addresses and the songs of the menus and of the list, while ogg_folder stays
// as it is.
bool RebaseMusicAddresses(ServerConfig* config, const std::string& base) {
  static constexpr std::string_view kScheme = "https://";
  // Gives the index where the path begins, or npos for an address that is not https or has no
  // path; such an address, an empty one included, is left alone. The scheme takes 8 characters, so
  // a one-letter host puts the slash at index 9.
  const auto authority_end = [](const std::string& url) {
    return url.rfind(kScheme, 0) == 0 ? url.find('/', kScheme.size()) : std::string::npos;
  };
  // base must be the scheme and a host with nothing after it, not even a final slash, as each kept
  // path brings its own. A bad base returns false before anything is changed.
  if (base.rfind(kScheme, 0) != 0 || base.size() == kScheme.size() ||
      base.find_first_of("/?#@ ", kScheme.size()) != std::string::npos)
    return false;
  const auto rebase = [&](std::string* url) {
    const std::size_t path = authority_end(*url);
    if (path != std::string::npos) *url = base + url->substr(path);
  };
  for (LoginServerConfig& server : config->login_servers) {
    rebase(&server.song_info_http_url);
    rebase(&server.song_info_p2p_url);
    for (SongMenuConfig& menu : server.song_menus)
      for (WireSong& song : menu.songs) rebase(&song.url);
    for (WireSong& song : server.songs) rebase(&song.url);
  }
  return true;
}

}  // namespace kvzk2_server
