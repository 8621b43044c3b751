#pragma once
// The channel of a pipe over a service: the sending face, the notifier, the
// watches, and a selector source that delivers the service's input on every
// pass.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "corekit/event_selector.h"
#include "corekit/network_service.h"
#include "corekit/pipe_channel.h"
#include "net/service_base.h"

namespace corekit::net {

class PipeChannel final : public IPipeChannel, public IPipeSender, public IEventSource {
 public:
  PipeChannel(INetworkService* service, IPipeNotifier* notifier, IEventSelector* selector);

  void SetNotifier(IPipeNotifier* notifier) override { notifier_ = notifier; }
  IPipeSender* GetSender() override { return this; }
  void SetService(INetworkService* service) override;
  void Update() override;
  void WatchPeer(const ComponentUserID& peer, IPipeTimeoutHandler* handler) override;
  void UnwatchPeer(const ComponentUserID& peer) override;
  void WatchUser(const ComponentUserID& user, IPipeTimeoutHandler* handler) override;
  void UnwatchUser(const ComponentUserID& user) override;
  void Release() override;

  std::int32_t Send(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) override;

  void OnAttach(IEventSelector*) override {}
  void OnDetach(IEventSelector* selector) override;
  void OnSelect() override;

  // From the service.
  void Receive(const ComponentUserID& from, const std::uint8_t* bytes, std::uint32_t length);
  void ReSent(const ComponentUserID& peer);
  void CheckWatches(std::uint32_t now, const PipeConfig& config);
  // The peer came back under a new session: every watch of it that has not
  // reported it lost since it was last reached does so now.
  void PeerRestarted(const ComponentUserID& peer);
  void ServiceGone() { service_ = nullptr; }

 private:
  using Key = std::pair<std::uint32_t, std::int64_t>;
  struct Watch {
    ComponentUserID id;
    IPipeTimeoutHandler* handler;
    std::uint32_t start;
    bool reported;
  };
  using Watches = std::map<Key, Watch>;
  ~PipeChannel() = default;
  static Key KeyOf(const ComponentUserID& id) { return {id.FirstWord(), id.value}; }
  void AddWatch(Watches& watches, const ComponentUserID& id, IPipeTimeoutHandler* handler);
  // The watches whose peers are lost for timeout, marked as reported.
  void Due(Watches& watches, std::uint32_t now, std::uint32_t timeout,
           std::vector<std::pair<ComponentUserID, IPipeTimeoutHandler*>>& out);

  ServiceBase* service_;
  IPipeNotifier* notifier_;
  IEventSelector* selector_;
  Watches peers_, users_;
};

}  // namespace corekit::net
