#pragma once
// The channel interface of the login component (0x30B): where the player is
// among the login servers' channels, and the calls that move it.
#include <cstdint>

#include "core/component_user_id.h"
#include "corekit/task_scheduler.h"
#include "module_base/wellknown.h"

class ISerializable;

namespace channel_result {
// SwitchChannel and QuickSwitch: the channel is on another login server,
// which the component must register with first.
constexpr std::int32_t kOtherServer = 1006;
}  // namespace channel_result

class IChannelPlayer : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x30B;

  // Calls that suspend the task until the server's answer (0 success; a
  // transport failure: rmi::kTransportFailure, the rmi error left as the
  // registry's last remote-call error).
  class Remote {
   public:
    virtual std::int32_t EnterChannel(TaskToken& token, std::int32_t mode) = 0;
    virtual std::int32_t SwitchChannel(TaskToken& token, const ComponentUserID& server, std::int32_t channel) = 0;
    // result: a QuickSwitchResult, filled with the server the login side
    // chose (also when the answer is 1006).
    virtual std::int32_t QuickSwitch(TaskToken& token, ISerializable& result, std::int32_t mode) = 0;

   protected:
    ~Remote() = default;
  };

  // Reads the current position into position (a ChannelPosition) from what
  // the last channel answer said; the record's defaults before any.
  virtual void GetChannelPosition(ISerializable& position) = 0;
  virtual Remote* GetRemote() = 0;

 protected:
  ~IChannelPlayer() = default;
};
