#pragma once
// The channel of a pipe: it hands the messages its service receives to the
// pipe's notifier, sends messages to peers by ComponentUserID, and reports
// watched peers whose route is gone. Everything runs on the selector's
// thread.
#include <cstdint>

class INetworkService;
struct ComponentUserID;

// The sending face of a pipe.
class IPipeSender {
 public:
  // Sends one message of length bytes to a peer, in order with the earlier
  // ones. 0 when it was sent or queued for the peer's route; 1 no route to
  // the peer, 2 too many messages wait for the peer, 3 the message is too
  // long, 4 the pipe has no service, 5 the router security refused to
  // protect it.
  virtual std::int32_t Send(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) = 0;

 protected:
  ~IPipeSender() = default;
};

// Receives what a pipe receives.
class IPipeNotifier {
 public:
  // One whole message from a peer; the bytes are valid during the call.
  virtual void OnReceive(const ComponentUserID& from, const std::uint8_t* bytes, std::uint32_t length) = 0;
  // Messages waiting for the peer were sent again over a new link.
  virtual void NotifyReSendConn(const ComponentUserID& peer) = 0;
  virtual ~IPipeNotifier() = default;
};

class IPipeTimeoutHandler {
 public:
  // The watched peer has had no route for the configured time-out (or its
  // messages went unacknowledged too often). Told once per loss; a watch
  // may be removed from inside the call.
  virtual std::int32_t OnPipeTimeout(const ComponentUserID& peer) = 0;

 protected:
  ~IPipeTimeoutHandler() = default;
};

class IPipeChannel {
 public:
  virtual void SetNotifier(IPipeNotifier* notifier) = 0;
  virtual IPipeSender* GetSender() = 0;
  // The service the channel sends through and hears from from now on.
  virtual void SetService(INetworkService* service) = 0;
  // Delivers what arrived and runs the service's upkeep.
  virtual void Update() = 0;
  // Watches for a client-side owner: reported after pipe_route_timeout
  // without a route. One handler per peer; a second watch replaces it.
  virtual void WatchPeer(const ComponentUserID& peer, IPipeTimeoutHandler* handler) = 0;
  virtual void UnwatchPeer(const ComponentUserID& peer) = 0;
  // Watches for a server-side owner: reported after
  // pipe_route_unregister_timeout without a route.
  virtual void WatchUser(const ComponentUserID& user, IPipeTimeoutHandler* handler) = 0;
  virtual void UnwatchUser(const ComponentUserID& user) = 0;
  virtual void Release() = 0;

 protected:
  ~IPipeChannel() = default;
};
