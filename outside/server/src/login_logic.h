#pragma once
// A login server of the stand-in world (kind 52, named after its
// configuration): it serves every operation of the login component's
// interfaces for the accounts that log in to it, from the configuration and
// what this run made (roles, taken names). It acts only for the account the
// caller's link proved: an AccountLogin that names another is refused.
#include "served_logic.h"

namespace kvzk2_server {

class LoginLogic final : public ServedLogic {
 public:
  LoginLogic(World& world, const LoginServerConfig& server);

 private:
  // Whether the account has logged in or entered here; logs the refusal.
  bool Entered(const Call& call, const char* operation);
  // The player block of an answer.
  void WritePlayer(Out& out, const AccountState& state) const;
  WireRole RoleOf(const AccountState& state) const;
  WirePosition PositionOf(const AccountState& state, const ChannelConfig& channel) const;
  // The login server holding the channel; null when none does.
  const LoginServerConfig* ServerOfChannel(std::int32_t channel) const;
  void ServeLogin();
  void ServeRoles();
  void ServeChannels();
  void ServeMusic();
  void ServeOthers();

  const LoginServerConfig& server_;
};

}  // namespace kvzk2_server
