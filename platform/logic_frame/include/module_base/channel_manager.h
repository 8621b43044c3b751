#pragma once
// The channel manager of the login component (chnl_mng_player, 0xA301): the
// global community (the servers of kind 156 shared by every world), its
// gateways, and the calls that take the player there and back.
#include <cstdint>
#include <string>
#include <vector>

#include "core/component_user_id.h"
#include "corekit/task_scheduler.h"
#include "module_base/wellknown.h"

class ISerializable;

namespace KOV_CLIENT {

// One gateway of the global community; ::GatewayInfo (config_records.h)
// is the configuration record of a gateway of this world's servers.
struct GatewayInfo {
  std::string host;
  std::uint32_t port = 0;
  // 0: for every client net type.
  std::uint32_t net_type = 0;
};

}  // namespace KOV_CLIENT

namespace gcom_result {
// SwitchToGlobalCommunityChannel: the player stays on its global server (0)
// or the component must register with another one first (1).
constexpr std::int32_t kStay = 0;
constexpr std::int32_t kChangeServer = 1;
}  // namespace gcom_result

class chnl_mng_player : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0xA301;

  // Calls with a token suspend the task until the server's answer (0
  // success; a transport failure: rmi::kTransportFailure, the rmi error left
  // as the registry's last remote-call error).
  class Remote {
   public:
    // param: an EnterGlobalCommParam; result: an EnterGlobalCommResult,
    // filled when the answer is 0 or 1.
    virtual std::int32_t SwitchToGlobalCommunityChannel(TaskToken& token, const ISerializable& param,
                                                        ISerializable& result) = 0;
    // param: an EnterGCommChannelParam.
    virtual std::int32_t EnterGlobalCommunityChannel(TaskToken& token, const ISerializable& param) = 0;
    virtual std::int32_t LeaveGlobalCommunityChannel(TaskToken& token) = 0;
    // param: an EnterGCommChannelParam; interact: an EnterInteractParam.
    virtual std::int32_t EnterGCommInteract(TaskToken& token, const ISerializable& param,
                                            const ISerializable& interact) = 0;
    virtual std::int32_t EnterGlobalInteract(TaskToken& token) = 0;
    // The player left the global server, for the reason value; sent without
    // waiting.
    virtual void NotifyGComLeave(std::int32_t value, const ComponentUserID& server) = 0;

   protected:
    ~Remote() = default;
  };

  virtual void BeforeGComSwitch() = 0;
  // What the last answers said: whether the player is in the global
  // community.
  virtual bool IsInGlobalCommunity() = 0;
  // The gateways of the global community, as the login server sent them.
  virtual const std::vector<KOV_CLIENT::GatewayInfo>& GetGatewayList() = 0;
  virtual Remote* GetRemote() = 0;

 protected:
  ~chnl_mng_player() = default;
};
