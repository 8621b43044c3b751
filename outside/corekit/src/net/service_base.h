#pragma once
// The inner face of a service that its channel (and a wrapped service) use.
#include <cstdint>

#include "corekit/component_user_id.h"
#include "corekit/event_selector.h"
#include "corekit/network_service.h"

namespace corekit::net {

class PipeChannel;

// Where a peer's route stands.
struct RouteState {
  bool routed;  // a link reaches it now
  bool known;   // it was routed at some time; since is then the last time
  std::uint32_t since;
};

class ServiceBase : public INetworkService {
 public:
  // The IPipeSender results.
  virtual std::int32_t SendMessage(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) = 0;
  // The channel received messages go to (null: none), and the selector that
  // runs it.
  virtual void SetChannel(PipeChannel* channel, IEventSelector* selector) = 0;
  // Hands what the connection received to the service now.
  virtual void DeliverNow() = 0;
  // The channel's turn in a pass of its selector: DeliverNow, unless the
  // connection is a source of that selector itself, whose own turn delivers.
  virtual void DeliverOnPass() = 0;
  virtual RouteState Route(const ComponentUserID& peer) = 0;

 protected:
  ~ServiceBase() = default;
};

ServiceBase* AsServiceBase(INetworkService* service);

}  // namespace corekit::net
