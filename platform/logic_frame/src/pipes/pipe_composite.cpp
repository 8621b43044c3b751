/*
 * Joins two pipes into one: settings and life cycle calls go to both parts, while sends and
 * watches go to the one part responsible for the peer. The sender of each part is fetched once,
 * when both have started, and Send then picks between the two by peer. The composite has no
 * service or channel of its own, so what the base would do with them is redirected to the parts.
 * The subclasses choose the parts and, in the client's case, the rule that divides the peers.
 */
#include "module_base/pipe_composite.h"

#include "core/assert.h"

CPipeComposite::CPipeComposite(CPipeAppBase* first, CPipeAppBase* second)
    : CPipeAppBase(0), first_(first), second_(second) {}

// The parts, and their services, go before the base would drop the signals.
CPipeComposite::~CPipeComposite() { DropRouterSignals(); }

// One signals object hears both routers, so a listener need not know which part a router belongs
// to.
void CPipeComposite::ListenToRouters(CPipeRouterSignals& signals) {
  first_->ListenToRouters(signals);
  second_->ListenToRouters(signals);
}

void CPipeComposite::SetSelfId(const ComponentUserID& id) {
  CPipeAppBase::SetSelfId(id);
  first_->SetSelfId(id);
  second_->SetSelfId(id);
}

void CPipeComposite::SetNotifier(IPipeNotifier* notifier) {
  // Both parts get the same notifier, so incoming traffic from either arrives at one place.
  notifier_ = notifier;
  first_->SetNotifier(notifier);
  second_->SetNotifier(notifier);
}

void CPipeComposite::SetSelector(IEventSelector* selector) {
  selector_ = selector;
  first_->SetSelector(selector);
  second_->SetSelector(selector);
}

void CPipeComposite::SetConnAck(std::int32_t value) {
  first_->SetConnAck(value);
  second_->SetConnAck(value);
}

void CPipeComposite::SetConnTimeout(std::int32_t ms) {
  first_->SetConnTimeout(ms);
  second_->SetConnTimeout(ms);
}

void CPipeComposite::Update() {
  second_->Update();
  first_->Update();
}

void CPipeComposite::WatchPeer(const ComponentUserID& peer, IPipeTimeoutHandler* handler) {
  // Watching and unwatching select the part in the same way, so a watch is removed from the
  // channel that holds it.
  PartOf(peer).WatchPeer(peer, handler);
}

void CPipeComposite::UnwatchPeer(const ComponentUserID& peer) { PartOf(peer).UnwatchPeer(peer); }

void CPipeComposite::WatchUser(const ComponentUserID& user, IPipeTimeoutHandler* handler) {
  PartOf(user).WatchUser(user, handler);
}

void CPipeComposite::UnwatchUser(const ComponentUserID& user) { PartOf(user).UnwatchUser(user); }

bool CPipeComposite::QueryService(const ComponentUserID& peer) { return PartOf(peer).QueryService(peer); }

void CPipeComposite::ServiceHookA() {
  first_->ServiceHookA();
  second_->ServiceHookA();
}

void CPipeComposite::ServiceHookB() {
  first_->ServiceHookB();
  second_->ServiceHookB();
}

void CPipeComposite::Start() {
  // The senders belong to the channels, which the parts create in Start, so they can be fetched
  // only afterwards. A part that got no service leaves its sender null.
  first_->Start();
  second_->Start();
  first_sender_ = first_->GetSender();
  second_sender_ = second_->GetSender();
}

void CPipeComposite::UseWrappedService() {
  first_->UseWrappedService();
  second_->UseWrappedService();
}

void CPipeComposite::UseMainService() {
  first_->UseMainService();
  second_->UseMainService();
}

std::int32_t CPipeComposite::Send(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) {
  IPipeSender* sender = BySecond(to) ? second_sender_ : first_sender_;
  // The result is 4 when the chosen part has no sender; the bytes are then not looked at, and the
  // other part is not tried.
  return sender != nullptr ? sender->Send(to, bytes, length) : 4;
}

CPipeDualClient::CPipeDualClient(bool own_threads)
    : CPipeComposite(new CPipeClient(own_threads), new CPipeClient(own_threads)) {}

void CPipeDualClient::AddPeerAddress(const char*, std::uint32_t) { KOV_ASSERT(0); }

void CPipeDualClient::Start() {
  CPipeComposite::Start();
  // The hook is forwarded to the service of the second part, so it has to follow Start; earlier it
  // would be dropped silently.
  second_->ServiceHookA();
}

// Kind 82 goes to the first part and 83 to the second; with single_ set, the first part serves
// both.
bool CPipeDualClient::BySecond(const ComponentUserID& peer) const { return !single_ && peer.kind >= 83; }

CPipeDualServer::CPipeDualServer() : CPipeComposite(new CPipeInnerServer, new CPipeOuterServer) {}

CPipeCrossServer::CPipeCrossServer() : CPipeComposite(new CPipeInnerServer, new CPipeInnerServer) {}

void CPipeCrossServer::AddGateway(const char*, std::uint32_t) { KOV_ASSERT(0); }

void CPipeCrossServer::RemoveGateway(const char*, std::uint32_t) { KOV_ASSERT(0); }
