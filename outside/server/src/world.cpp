/*
 * Keeps the accounts' changing state beside the fixed configuration, and answers lookups with null
 * for what is unknown.
 */
#include "world.h"

#include <algorithm>

namespace kvzk2_server {

World::World(ServerConfig config) : config_(std::move(config)) {
  for (const AccountConfig& account : config_.accounts) {
    AccountState& state = accounts_[account.id];
    // Points into config_, not the moved-from parameter; the accounts vector must never grow or
    // shrink afterwards.
    state.config = &account;
    state.role = account.role;
    state.pet = account.role.has_value() && account.role->pet;
    state.peerage_level = account.peerage_level;
  }
}

AccountState* World::Account(std::int64_t id) {
  auto it = accounts_.find(id);
  return it != accounts_.end() ? &it->second : nullptr;
}

const LoginServerConfig* World::LoginServer(const std::string& name) const {
  for (const LoginServerConfig& server : config_.login_servers)
    if (server.name == name) return &server;
  return nullptr;
}

// The configured names block only the given server, the other two sources every server. Names
// compare byte by byte, so one nickname in UTF-8 and in GB18030 counts as two.
bool World::NameTaken(const LoginServerConfig& server, const std::string& nick) const {
  if (taken_.count(nick) != 0) return true;
  if (std::find(server.taken_names.begin(), server.taken_names.end(), nick) != server.taken_names.end()) return true;
  for (const auto& [id, account] : accounts_)
    if (account.role.has_value() && account.role->nickname == nick) return true;
  return false;
}

const char* World::FindSecret(std::int64_t account) {
  const AccountConfig* config = config_.FindAccount(account);
  return config != nullptr ? config->secret.c_str() : nullptr;
}

}  // namespace kvzk2_server
