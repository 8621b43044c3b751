/*
 * Creates the interface object that belongs to the component type, if it has one, and passes the
 * framework's user events on to it together with the user's interface centre. For other types the
 * three pointers stay null and the events change nothing.
 */
#include "lgc/fixture.h"

#include "gateway.h"
#include "lobby.h"
#include "module_base/interface_center.h"
#include "queue.h"

namespace lgc {
namespace {

IInterfaceCenter* CentreOf(IComponentUser* user) {
  void* centre = nullptr;
  // On null, Lobby and Gateway still set or clear their user and skip only the registration.
  if (user == nullptr || user->QueryInterface(CInterfaceCenter::kInterfaceId, &centre) != 0) return nullptr;
  return static_cast<IInterfaceCenter*>(centre);
}

}  // namespace

Fixture::Fixture(std::int32_t type) : CComponentImplBase(type) {
  if (type == type::kLobby) lobby_ = std::make_unique<Lobby>();
  if (type == type::kQueue) queue_ = std::make_unique<QueueInterface>();
  if (type == type::kGlobalCommunity) gateway_ = std::make_unique<Gateway>();
}

Fixture::~Fixture() {
  // Runs before the members are destroyed, so the interface objects still exist while the parts
  // go.
  for (Part* part : parts_) part->Release();
}

void Fixture::OnUserCreated(IComponentUser* user) {
  IInterfaceCenter* centre = CentreOf(user);
  if (lobby_) lobby_->Attach(user, centre);
  if (queue_) queue_->Attach(user, centre);
  if (gateway_) gateway_->Attach(user, centre);
}

void Fixture::OnUserClosed(IComponentUser* user) {
  IInterfaceCenter* centre = CentreOf(user);
  if (lobby_) lobby_->Detach(centre);
  if (queue_) queue_->Detach(centre);
  if (gateway_) gateway_->Detach(centre);
}

void Fixture::AddPart(void* part) {
  if (part != nullptr) parts_.push_back(static_cast<Part*>(part));
}

}  // namespace lgc
