#pragma once
// The gateway interface of the global-community component (0xA365, the
// component client of type 156): the addresses its messages go through,
// the router protection and account record of those links, and the global
// server the component is with.
#include <cstdint>

#include "core/component_user_id.h"
#include "core/signal/signal_dispatcher.h"
#include "corekit/task_scheduler.h"
#include "module_base/wellknown.h"

class IRouterSecurity;
namespace KOV_CLIENT {
struct AccountRecord;
}

// The network object of the gateway's links.
class IGatewayNet {
 public:
  // Kept, not owned; null: none.
  virtual void SetRouterSecurity(IRouterSecurity* security) = 0;
  // Carries 0xFF000B with the router's 32-bit error (corekit/pipe_router.h).
  virtual ISignalDispatcher* GetRouterDispatcher() = 0;

 protected:
  ~IGatewayNet() = default;
};

class IGatewayInterface : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0xA365;
  static constexpr int kComponentType = 156;

  class Remote {
   public:
    // Suspends the task until the global server's answer (0 success; a
    // transport failure: rmi::kTransportFailure, the rmi error left as the
    // registry's last remote-call error).
    virtual std::int32_t InitClient(TaskToken& token, std::int64_t player_id) = 0;

   protected:
    ~Remote() = default;
  };

  // "host:port" entries separated by ";": the links are made to them.
  virtual void SetGatewayList(const char* list) = 0;
  // The gateway's links are up.
  virtual bool IsGatewayReady() = 0;
  virtual void SetGatewayFlag(bool on) = 0;
  // Kept, not owned; null: none.
  virtual void SetAccountRecord(const KOV_CLIENT::AccountRecord* record) = 0;
  // Ends the links to the addresses of the list.
  virtual void CloseGateway() = 0;
  virtual IGatewayNet* GetGatewayNet() = 0;
  virtual void SetGlobalServer(const ComponentUserID& server) = 0;
  virtual Remote* GetRemote() = 0;

 protected:
  ~IGatewayInterface() = default;
};
