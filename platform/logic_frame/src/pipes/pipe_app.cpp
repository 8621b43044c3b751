/*
 * Keeps the service, channel and connection of one pipe and passes calls on to whichever of them
 * exists. A factory picks the concrete pipe by kind; self id, notifier and selector are stored
 * first, and Start then builds the service and channel from them. Before that, or when no service
 * could be had, the forwarding calls do nothing or return null or false. A second, wrapped service
 * can take the place of the main one while the channel stays the same.
 */
#include "module_base/pipe_app.h"

#include <utility>

#include "core/assert.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "module_base/net_app.h"
#include "module_base/pipe_composite.h"
#include "module_base/pipe_gateway.h"
#include "module_base/router_signals.h"

CPipeAppBase::CPipeAppBase(std::int32_t mode) : mode_(mode) {}

CPipeAppBase::~CPipeAppBase() {
  // Order matters: the signals listen to the service's router and the connection reports to the
  // service's notifier, so both go before the service. The spare slot holds whichever of the main
  // and wrapped services is not in use, so releasing both slots is right in either state.
  DropRouterSignals();
  delete net_app_;
  if (channel_ != nullptr) channel_->Release();
  if (service_ != nullptr) service_->Release();
  if (spare_service_ != nullptr) spare_service_->Release();
}

void CPipeAppBase::ListenPair(std::uint32_t, std::uint32_t) { KOV_ASSERT(0 && "Gateway Listen 2 port."); }

void CPipeAppBase::Listen(std::uint32_t) { KOV_ASSERT(0 && "Transmit Listen 1 port."); }

// Only stored here. The service is given the id while Start runs, so a later change does not reach
// a service that already exists.
void CPipeAppBase::SetSelfId(const ComponentUserID& id) { self_id_ = id; }

void CPipeAppBase::SetNotifier(IPipeNotifier* notifier) {
  notifier_ = notifier;
  // The channel got the earlier notifier when it was created, so a replacement has to be handed
  // on; the selector has no such path and must be set before Start.
  if (channel_ != nullptr) channel_->SetNotifier(notifier);
}

void CPipeAppBase::SetSelector(IEventSelector* selector) { selector_ = selector; }

void CPipeAppBase::SetConnAck(std::int32_t value) {
  if (service_ != nullptr) service_->GetConfig()->pipe_conn_ack = static_cast<std::uint32_t>(value);
}

// Works on the live config of the service, so it has an effect only after Start. In mode 2 the
// ping and resend intervals follow the timeout: 9000 gives 3000 for each, with at most 3 resends.
void CPipeAppBase::SetConnTimeout(std::int32_t ms) {
  if (service_ == nullptr) return;
  PipeConfig& c = *service_->GetConfig();
  const auto t = static_cast<std::uint32_t>(ms);
  c.pipe_conn_timeout = t;
  // The route timeout is raised but never lowered, so a route does not expire sooner than its
  // connection: with 5000 set, 9000 lifts it to 9000, while 3000 leaves it at 5000.
  if (c.pipe_route_timeout < t) c.pipe_route_timeout = t;
  if (mode_ == 2) {
    c.pipe_conn_max_resend = 3;
    c.pipe_conn_ping = t / 3;
    c.pipe_conn_resend = t / 3;
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe config");
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_conn_timeout: ", c.pipe_conn_timeout);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_conn_update: ", c.pipe_conn_update);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_conn_resend: ", c.pipe_conn_resend);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_conn_max_resend: ", c.pipe_conn_max_resend);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_conn_ping: ", c.pipe_conn_ping);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_conn_ack: ", c.pipe_conn_ack);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_conn_resend_num: ", c.pipe_conn_resend_num);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_route_reconnect: ", c.pipe_route_reconnect);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_route_update: ", c.pipe_route_update);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_route_timeout: ", c.pipe_route_timeout);
  g_Log<LogCat::SystemLog, LogLevel::info>("set pipe_route_unregister_timeout: ", c.pipe_route_unregister_timeout);
}

IPipeSender* CPipeAppBase::GetSender() { return channel_ != nullptr ? channel_->GetSender() : nullptr; }

void CPipeAppBase::AddGateway(const char* ip, std::uint32_t port) {
  if (mode_ != 2) {
    KOV_ASSERT(0 && "not alowed.");
    return;
  }
  if (service_ != nullptr) service_->AddGateway(ip, port);
}

void CPipeAppBase::RemoveGateway(const char* ip, std::uint32_t port) {
  if (mode_ != 2) {
    KOV_ASSERT(0 && "not alowed.");
    return;
  }
  if (service_ != nullptr) service_->RemoveGateway(ip, port);
}

void CPipeAppBase::AddPeerAddress(const char* ip, std::uint32_t port) {
  if (mode_ != 1) {
    KOV_ASSERT(0 && "not alowed.");
    return;
  }
  if (service_ != nullptr) service_->AddPeerAddress(ip, port);
}

void CPipeAppBase::Update() {
  if (channel_ != nullptr) channel_->Update();
}

void CPipeAppBase::WatchPeer(const ComponentUserID& peer, IPipeTimeoutHandler* handler) {
  if (channel_ != nullptr) channel_->WatchPeer(peer, handler);
}

void CPipeAppBase::UnwatchPeer(const ComponentUserID& peer) {
  if (channel_ != nullptr) channel_->UnwatchPeer(peer);
}

void CPipeAppBase::WatchUser(const ComponentUserID& user, IPipeTimeoutHandler* handler) {
  if (channel_ != nullptr) channel_->WatchUser(user, handler);
}

void CPipeAppBase::UnwatchUser(const ComponentUserID& user) {
  if (channel_ != nullptr) channel_->UnwatchUser(user);
}

INetworkService* CPipeAppBase::GetService() { return service_; }

IPipeRouter* CPipeAppBase::GetRouter() {
  INetworkService* service = GetService();
  return service != nullptr ? service->GetRouter() : nullptr;
}

ISignalDispatcher* CPipeAppBase::GetRouterDispatcher() {
  // Created on first use and owned by the pipe. Listening is set up only on that first call, so
  // the service should exist by then.
  if (router_signals_ == nullptr) {
    router_signals_ = new CPipeRouterSignals;
    ListenToRouters(*router_signals_);
  }
  return router_signals_;
}

void CPipeAppBase::ListenToRouters(CPipeRouterSignals& signals) {
  if (service_ != nullptr) signals.Listen(service_->GetRouter());
}

void CPipeAppBase::DropRouterSignals() {
  delete router_signals_;
  // Clearing the pointer makes a second call harmless; a composite drops its signals in its own
  // destructor and the base destructor then calls this again.
  router_signals_ = nullptr;
}

void CPipeAppBase::ReportBadMessage(const ComponentUserID& peer, const char* why) {
  if (IPipeRouter* router = GetRouter()) router->ReportBadMessage(peer, why);
}

bool CPipeAppBase::QueryService(const ComponentUserID& peer) {
  return service_ != nullptr && service_->QueryService(peer);
}

void CPipeAppBase::ServiceHookA() {
  if (service_ != nullptr) service_->ServiceHookA();
}

void CPipeAppBase::ServiceHookB() {
  if (service_ != nullptr) service_->ServiceHookB();
}

void CPipeAppBase::SwapServices() {
  std::swap(service_, spare_service_);
  // The channel keeps its own reference to the service it works on, so it must be told after each
  // swap.
  if (channel_ != nullptr) channel_->SetService(service_);
}

void CPipeAppBase::UseWrappedService() {
  // swapped_ is true exactly while service_ is the wrapper and spare_service_ the main service.
  // The first call creates the wrapper in the spare slot and swaps; after UseMainService the
  // wrapper stays there, so the next call reuses it. If none can be created, the main service
  // stays in use.
  if (swapped_ || service_ == nullptr) return;
  if (spare_service_ == nullptr) spare_service_ = g_GetRumoRegistry()->CreateWrappedHandler(service_);
  if (spare_service_ == nullptr) return;
  SwapServices();
  swapped_ = true;
}

void CPipeAppBase::UseMainService() {
  if (!swapped_) return;
  SwapServices();
  swapped_ = false;
}

CPipeAppBase* g_CreatePipe(std::int32_t kind) {
  // Kinds 0 and 5 give the same client pair and differ only in whether it may run its own threads.
  // An unknown kind gives null; otherwise the caller owns the result.
  switch (kind) {
    case 0: return new CPipeDualClient(true);
    case 1: return new CPipeDualServer;
    case 2: return new CPipeInnerServer;
    case 3: return new CPipeTransmit;
    case 4: return new CPipeGateway;
    case 5: return new CPipeDualClient(false);
    case 6: return new CPipeCrossServer;
    default: return nullptr;
  }
}

CPipeAppBase* g_CreateStartedPipe(std::int32_t kind, const ComponentUserID& self_id, IPipeNotifier* notifier,
                                  IEventSelector* selector) {
  CPipeAppBase* pipe = g_CreatePipe(kind);
  if (pipe == nullptr) return nullptr;
  // These three must precede Start, which hands the stored values to the connection, the service
  // and the channel.
  pipe->SetSelfId(self_id);
  pipe->SetNotifier(notifier);
  pipe->SetSelector(selector);
  pipe->Start();
  return pipe;
}
