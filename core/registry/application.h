#pragma once
// The face of the module's application object that the registry hands out
// through GetAppIdentity.
#include "core/component_user_id.h"

class IComponentClient;

class IApplication {
 public:
  // The process's own user id.
  virtual const ComponentUserID& GetUserID() = 0;
  // The registered component client of a client type (51, 52, 53, 153), or null.
  virtual IComponentClient* FindComponentClient(int type) = 0;

 protected:
  ~IApplication() = default;
};
