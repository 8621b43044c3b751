/*
 * Serves InitClient for accounts whose state names this server, a mark that LoginLogic sets when
 * it switches them to the global community.
 */
#include "gcom_logic.h"

#include "module_base/gateway_interface.h"
#include "module_base/login_calls.h"

namespace kvzk2_server {

GcomLogic::GcomLogic(World& world, const GcomServerConfig& server)
    : ServedLogic(world, server.name, IGatewayInterface::kComponentType) {
  // The name is copied into the handler, which runs long after the constructor has returned. A
  // player id other than the role's gets -2.
  Serve(login_call::kInitClient, "InitClient", [this, name = server.name](Call& c, In& in, Out&) {
    const std::int64_t player = in.I64();
    if (c.state.gcom != name) {
      Log(LogLevel::warning,
          "refused the InitClient of " + std::to_string(c.account) + ": its login server did not send it here");
      return -1;
    }
    return c.state.role && player == c.state.role->id ? 0 : -2;
  });
}

}  // namespace kvzk2_server
