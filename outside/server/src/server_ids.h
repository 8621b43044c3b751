#pragma once
// The ids of the stand-in world's servers: the login servers are named
// components of the login component's kind (52), the global-community
// servers of kind 156.
#include <string>

#include "corekit/component_user_id.h"
#include "kvzk2_server/codec.h"
#include "module_base/gateway_interface.h"
#include "module_base/login_interface.h"

namespace kvzk2_server {

inline ComponentUserID NamedId(std::uint16_t kind, const std::string& name) {
  ComponentUserID id(kind, 0, 0);
  id.SetName(name.c_str());
  return id;
}
inline WireId Wire(const ComponentUserID& id) { return WireId{id.kind, id.zone, id.value}; }
inline WireId LoginServerId(const std::string& name) { return Wire(NamedId(ILoginInterface::kComponentType, name)); }
inline WireId GcomServerId(const std::string& name) { return Wire(NamedId(IGatewayInterface::kComponentType, name)); }

}  // namespace kvzk2_server
