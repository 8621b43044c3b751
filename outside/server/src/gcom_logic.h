#pragma once
// A global-community server of the stand-in world (kind 156, "GCOM100" to
// "GCOM400"): it takes in the accounts whose login server sent them there
// and serves the gateway's InitClient.
#include "served_logic.h"

namespace kvzk2_server {

class GcomLogic final : public ServedLogic {
 public:
  GcomLogic(World& world, const GcomServerConfig& server);
};

}  // namespace kvzk2_server
