/*
 * Carries messages between a service and a notifier, and tells handlers when a watched id has gone
 * without a route for too long. Service and channel point at each other, so a change of service or
 * a release first clears the old service's pointer. Without a service, sending returns 4 and
 * passes and checks do nothing. A watch reports once per loss and is armed again when a check
 * finds its id routed.
 */
#include "net/channel.h"

#include <vector>

#include "os/tick.h"

namespace corekit::net {
namespace {

// Signed, so it survives the tick counter's wrap: now 5 and t 0xFFFFFFFB give 10, and a t later
// than now gives a negative number.
std::int32_t Since(std::uint32_t now, std::uint32_t t) { return static_cast<std::int32_t>(now - t); }

}  // namespace

PipeChannel::PipeChannel(INetworkService* service, IPipeNotifier* notifier, IEventSelector* selector)
    : service_(AsServiceBase(service)), notifier_(notifier), selector_(selector) {
  if (service_ != nullptr) service_->SetChannel(this, selector_);
  if (selector_ != nullptr) selector_->AddSource(this, 0);
}

void PipeChannel::SetService(INetworkService* service) {
  if (service_ != nullptr) service_->SetChannel(nullptr, nullptr);
  service_ = AsServiceBase(service);
  if (service_ != nullptr) service_->SetChannel(this, selector_);
}

void PipeChannel::Update() {
  if (service_ == nullptr) return;
  service_->DeliverNow();
  // Tested again because delivery runs the notifier, which may have replaced or dropped the
  // service.
  if (service_ != nullptr) service_->Update();
}

void PipeChannel::AddWatch(Watches& watches, const ComponentUserID& id, IPipeTimeoutHandler* handler) {
  if (handler == nullptr) return;
  // Watching an id again replaces its handler, restarts its time and lets it report anew.
  watches.insert_or_assign(KeyOf(id), Watch{id, handler, os::GetTickCount(), false});
}

void PipeChannel::WatchPeer(const ComponentUserID& peer, IPipeTimeoutHandler* handler) {
  AddWatch(peers_, peer, handler);
}
void PipeChannel::UnwatchPeer(const ComponentUserID& peer) { peers_.erase(KeyOf(peer)); }
void PipeChannel::WatchUser(const ComponentUserID& user, IPipeTimeoutHandler* handler) {
  AddWatch(users_, user, handler);
}
void PipeChannel::UnwatchUser(const ComponentUserID& user) { users_.erase(KeyOf(user)); }

void PipeChannel::Release() {
  if (selector_ != nullptr) selector_->RemoveSource(this);
  if (service_ != nullptr) service_->SetChannel(nullptr, nullptr);
  delete this;
}

std::int32_t PipeChannel::Send(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) {
  return service_ != nullptr ? service_->SendMessage(to, bytes, length) : 4;
}

void PipeChannel::OnDetach(IEventSelector* selector) {
  if (selector == selector_) selector_ = nullptr;
}

void PipeChannel::OnSelect() {
  if (service_ != nullptr) service_->DeliverOnPass();
}

void PipeChannel::Receive(const ComponentUserID& from, const std::uint8_t* bytes, std::uint32_t length) {
  if (notifier_ != nullptr) notifier_->OnReceive(from, bytes, length);
}

void PipeChannel::ReSent(const ComponentUserID& peer) {
  if (notifier_ != nullptr) notifier_->NotifyReSendConn(peer);
}

void PipeChannel::Due(Watches& watches, std::uint32_t now, std::uint32_t timeout,
                      std::vector<std::pair<ComponentUserID, IPipeTimeoutHandler*>>& out) {
  for (auto& [key, watch] : watches) {
    const RouteState route = service_->Route(watch.id);
    if (route.routed) {
      watch.reported = false;
      continue;
    }
    // Lost since it was last routed, but never counted from before the watch.
    std::uint32_t lost = watch.start;
    // With a timeout of 5000 and a watch begun at 1000, a route lost at 4000 is due at 9000, but
    // one lost at 400 is due at 6000.
    if (route.known && Since(route.since, lost) > 0) lost = route.since;
    const std::int32_t gone = Since(now, lost);
    // A start later than now gives a negative gone, which the cast would otherwise turn into a
    // huge wait.
    if (!watch.reported && gone >= 0 && static_cast<std::uint32_t>(gone) >= timeout) {
      watch.reported = true;
      out.emplace_back(watch.id, watch.handler);
    }
  }
}

void PipeChannel::PeerRestarted(const ComponentUserID& peer) {
  for (Watches* watches : {&peers_, &users_}) {
    auto it = watches->find(KeyOf(peer));
    if (it == watches->end() || it->second.reported) continue;
    it->second.reported = true;
    // The handler may remove watches: nothing of the map is used after it.
    it->second.handler->OnPipeTimeout(it->second.id);
  }
}

void PipeChannel::CheckWatches(std::uint32_t now, const PipeConfig& config) {
  if (service_ == nullptr) return;
  // Due only collects, since a handler that changed the maps during its loop could invalidate the
  // iterator.
  std::vector<std::pair<ComponentUserID, IPipeTimeoutHandler*>> lost_peers, lost_users;
  Due(peers_, now, config.pipe_route_timeout, lost_peers);
  Due(users_, now, config.pipe_route_unregister_timeout, lost_users);
  // A handler may change the watches: call each only while its watch stands.
  for (auto& [id, handler] : lost_peers) {
    auto it = peers_.find(KeyOf(id));
    if (it != peers_.end() && it->second.handler == handler) handler->OnPipeTimeout(id);
  }
  for (auto& [id, handler] : lost_users) {
    auto it = users_.find(KeyOf(id));
    if (it != users_.end() && it->second.handler == handler) handler->OnPipeTimeout(id);
  }
}

}  // namespace corekit::net
