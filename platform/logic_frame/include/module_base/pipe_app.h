#pragma once
// A pipe: the transport under the event pipe. It moves byte messages between
// this process and its peers (by ComponentUserID) through the registry's
// network layer, tells its notifier what arrives and reports lost watched
// peers. The kinds:
//   0 CPipeDualClient, its client pipes on back threads (the client's)
//   1 CPipeDualServer   2 CPipeInnerServer   3 CPipeTransmit   4 CPipeGateway
//   5 CPipeDualClient, pumped by the selector   6 CPipeCrossServer
// An operation a pipe refuses records an assertion failure (empty file name,
// line 0) with the expression given below and does nothing else.
#include <cstdint>

#include "core/component_user_id.h"
#include "corekit/event_selector.h"
#include "corekit/network_service.h"
#include "corekit/pipe_channel.h"

class CBasicNetApp;
class CPipeRouterSignals;
class IPipeRouter;
class ISignalDispatcher;

class CPipeAppBase {
 public:
  // 0: transmit and composite pipes, 1: the inner (server-to-server) side,
  // 2: the outer side (client-facing, or the client).
  explicit CPipeAppBase(std::int32_t mode);
  // Deletes the net application, then releases the channel, the service
  // and the spare service.
  virtual ~CPipeAppBase();

  // Only the gateway pipe: "0 && \"Gateway Listen 2 port.\"".
  virtual void ListenPair(std::uint32_t port_a, std::uint32_t port_b);
  // Only the transmit pipe: "0 && \"Transmit Listen 1 port.\"".
  virtual void Listen(std::uint32_t port);
  virtual void SetSelfId(const ComponentUserID& id);
  // Also tells the channel, when there is one.
  virtual void SetNotifier(IPipeNotifier* notifier);
  virtual void SetSelector(IEventSelector* selector);
  // The service record's pipe_conn_ack.
  virtual void SetConnAck(std::int32_t value);
  // pipe_conn_timeout := ms, pipe_route_timeout raised to ms; in mode 2 also
  // pipe_conn_max_resend 3 and pipe_conn_ping = pipe_conn_resend = ms / 3.
  // Logs "set pipe config" and the eleven values (SystemLog, info).
  virtual void SetConnTimeout(std::int32_t ms);
  // The channel's sending face; null without one.
  virtual IPipeSender* GetSender();
  // Mode 2 only, else "0 && \"not alowed.\"": the addresses to connect to.
  virtual void AddGateway(const char* ip, std::uint32_t port);
  virtual void RemoveGateway(const char* ip, std::uint32_t port);
  // Mode 1 only, else "0 && \"not alowed.\"".
  virtual void AddPeerAddress(const char* ip, std::uint32_t port);
  // The channel's update.
  virtual void Update();
  virtual void WatchPeer(const ComponentUserID& peer, IPipeTimeoutHandler* handler);
  virtual void UnwatchPeer(const ComponentUserID& peer);
  virtual void WatchUser(const ComponentUserID& user, IPipeTimeoutHandler* handler);
  virtual void UnwatchUser(const ComponentUserID& user);
  // The network service (a composite's first part's).
  virtual INetworkService* GetService();
  // The router of that service; null without one.
  IPipeRouter* GetRouter();
  // The router's errors and texts as signals (module_base/router_signals.h),
  // made on first use, of every service of the pipe.
  ISignalDispatcher* GetRouterDispatcher();
  // Makes signals listen to the routers of the pipe's services.
  virtual void ListenToRouters(CPipeRouterSignals& signals);
  // A message of peer was bad for what it held: the router of the service
  // that reaches peer counts it against peer's link (IPipeRouter).
  virtual void ReportBadMessage(const ComponentUserID& peer, const char* why);
  // Whether the service has a route to the peer; false without a service.
  virtual bool QueryService(const ComponentUserID& peer);
  virtual void ServiceHookA();
  virtual void ServiceHookB();
  // Builds the pipe's service, net application and channel.
  virtual void Start() = 0;
  // Swaps in a wrapped service (made once by the registry) / back; each
  // does nothing in the state it leads to.
  virtual void UseWrappedService();
  virtual void UseMainService();

  std::int32_t GetMode() const { return mode_; }
  const ComponentUserID& GetSelfId() const { return self_id_; }
  bool IsSingle() const { return single_; }

 protected:
  // The router signals go before the services they listen to.
  void DropRouterSignals();

  IPipeNotifier* notifier_ = nullptr;
  IPipeChannel* channel_ = nullptr;
  INetworkService* service_ = nullptr;
  INetworkService* spare_service_ = nullptr;
  bool swapped_ = false;
  bool single_ = true;
  CBasicNetApp* net_app_ = nullptr;
  ComponentUserID self_id_;
  const std::int32_t mode_;
  IEventSelector* selector_ = nullptr;

 private:
  void SwapServices();

  CPipeRouterSignals* router_signals_ = nullptr;
};

// The pipe of a kind, unstarted; null for any other kind.
CPipeAppBase* g_CreatePipe(std::int32_t kind);
// The pipe of a kind as the event pipe builds it: made, given the self id,
// the notifier and the selector, and started. Null for an unknown kind.
CPipeAppBase* g_CreateStartedPipe(std::int32_t kind, const ComponentUserID& self_id, IPipeNotifier* notifier,
                                  IEventSelector* selector);
