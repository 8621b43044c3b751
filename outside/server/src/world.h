#pragma once
// The state of one run of the stand-in world, shared by its servers: the
// accounts as the configuration gave them, with the roles made and the
// names taken in this run, the entry numbers that let an account enter
// another login server, and the faults scripted for the run.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "corekit/network_service.h"
#include "kvzk2_server/config.h"
#include "kvzk2_server/faults.h"

namespace kvzk2_server {

struct AccountState {
  const AccountConfig* config = nullptr;
  std::optional<RoleConfig> role;
  bool pet = false;
  std::int32_t peerage_level = 0;
  // Given by the last AccountLogin or EnterServer; entering another login
  // server must name it.
  std::int64_t entry_number = 0;
  // The login server the account entered last; its channel there.
  std::string server;
  std::int32_t channel = 0;
  // The global server of the account, empty when none.
  std::string gcom;
  bool in_global = false;
};

class World final : public IAccountSecrets {
 public:
  explicit World(ServerConfig config);
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const ServerConfig& Config() const { return config_; }
  Faults& GetFaults() { return faults_; }
  // Null for an account the configuration does not name.
  AccountState* Account(std::int64_t id);
  const LoginServerConfig* LoginServer(const std::string& name) const;
  // Whether a role or the configuration of a login server holds the name.
  bool NameTaken(const LoginServerConfig& server, const std::string& nick) const;
  void TakeName(const std::string& nick) { taken_.insert(nick); }
  std::int64_t NextEntryNumber() { return ++last_entry_; }
  std::int64_t NextRoleId(std::int64_t account) { return account * 100 + (++roles_made_ % 100); }

  // The port a server listens on (0 before it does).
  void SetListeningPort(const std::string& name, std::uint32_t port) { ports_[name] = port; }
  std::uint32_t ListeningPort(const std::string& name) const {
    auto it = ports_.find(name);
    return it != ports_.end() ? it->second : 0;
  }

  const char* FindSecret(std::int64_t account) override;

 private:
  std::map<std::string, std::uint32_t> ports_;
  ServerConfig config_;
  std::map<std::int64_t, AccountState> accounts_;
  std::set<std::string> taken_;
  std::int64_t last_entry_ = 0x5000;
  std::int64_t roles_made_ = 0;
  Faults faults_;
};

}  // namespace kvzk2_server
