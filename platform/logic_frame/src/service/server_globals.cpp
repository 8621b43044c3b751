#include "module_base/server_globals.h"

#include "core/log/log.h"
#include "core/registry/application.h"
#include "core/registry/rumo_registry_access.h"
#include "module_base/component_client.h"
#include "module_base/framework_config.h"
#include "module_base/player_account.h"
#include "xml/config/utf8_gb18030_converter.h"
#include "xml/config/xml_config_reader.h"

namespace {

constexpr int kAccountClientType = 52;

std::string ToGb18030(const std::string& utf8) { return Utf8Gb18030Converter(utf8.c_str(), true).gb18030(); }

// The account's part; false when there is no account to ask.
bool ReadFromAccount(ServerGlobals& globals) {
  IApplication* app = g_GetRumoRegistry()->GetAppIdentity();
  IComponentClient* client = app != nullptr ? app->FindComponentClient(kAccountClientType) : nullptr;
  void* face = nullptr;
  if (client == nullptr || client->QueryInterface(IPlayerAccount::kInterfaceId, &face) != 0 || face == nullptr) {
    return false;
  }
  auto* account = static_cast<IPlayerAccount*>(face);
  const auto high_word = static_cast<std::uint32_t>(static_cast<std::uint64_t>(account->GetPlayerID()) >> 32);
  const int world_index = static_cast<int>((high_word >> 18) & 0xFF);
  const WorldTable& table = account->GetWorldTable();
  globals.global_zone_id = table.global_zone_id;
  const auto world = table.worlds.find(world_index);
  const bool found = world != table.worlds.end();
  if (found) {
    globals.zone_id = world->second.zone_id;
    globals.world_id = world->second.world_id;
    globals.world_name = ToGb18030(world->second.world_name);
  }
  account->Release();
  return found;
}

}  // namespace

ServerGlobals* g_ReadServerGlobals() {
  ServerGlobals* globals = g_GetRumoRegistry()->GetServerGlobals();
  if (globals->world_id > 0) return globals;
  if (XmlConfigReaderPtr reader{CreateXmlConfigReader(config_file::kServerGlobals)}) {
    reader->GetInt(globals->world_id, "world_id");
    // Converted only as read: a name kept from an earlier read is GB18030 already.
    std::string name;
    if (reader->GetString(name, "world_name") == 0 && !name.empty()) globals->world_name = ToGb18030(name);
    reader->GetInt(globals->zone_id, "zone_id");
    reader->GetInt(globals->global_zone_id, "global_zone_id");
  } else if (!ReadFromAccount(*globals)) {
    return globals;
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("read world_id: ", globals->world_id, ", zone_id: ", globals->zone_id,
                                           ", global_zone_id: ", globals->global_zone_id);
  return globals;
}
