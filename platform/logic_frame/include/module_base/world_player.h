#pragma once
// The world interface of the login component (0x8201): the player's world
// at the login server, and where the login's context goes once it is known.
#include <cstdint>

#include "corekit/task_scheduler.h"
#include "module_base/wellknown.h"

class ILoginContextSink {
 public:
  // data: the account's login data (null with length 0 when none); copied.
  virtual void ApplyLoginContext(std::int64_t player_id, std::int64_t account_id, std::int32_t world_id,
                                 const void* data, std::uint32_t length, bool transfer) = 0;

 protected:
  ~ILoginContextSink() = default;
};

class IWorldPlayer : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x8201;

  // Calls that suspend the task until the server's answer; a transport
  // failure returns rmi::kTransportFailure, the rmi error left as the
  // registry's last remote-call error.
  class Remote {
   public:
    // 0 success.
    virtual std::int32_t LoadWorld(TaskToken& token) = 0;
    // The world id.
    virtual std::int32_t GetWorldId(TaskToken& token) = 0;

   protected:
    ~Remote() = default;
  };

  virtual ILoginContextSink* GetLoginContextSink() = 0;
  virtual Remote* GetRemote() = 0;

 protected:
  ~IWorldPlayer() = default;
};
