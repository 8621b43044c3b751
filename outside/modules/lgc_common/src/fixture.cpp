#include "lgc/fixture.h"

#include "module_base/component_user.h"
#include "module_base/interface_center.h"

namespace lgc {
namespace {

IInterfaceCenter* CentreOf(IComponentUser* user) {
  void* centre = nullptr;
  if (user == nullptr || user->QueryInterface(CInterfaceCenter::kInterfaceId, &centre) != 0) return nullptr;
  return static_cast<IInterfaceCenter*>(centre);
}

}  // namespace

std::int32_t LoginInterface::QueryInterface(std::uint32_t interface_id, void** out) {
  if (interface_id != kInterfaceId && interface_id != IWellknown::kInterfaceId) return kWellknownFail;
  *out = static_cast<ILoginInterface*>(this);
  return 0;
}

Fixture::~Fixture() {
  for (Part* part : parts_) part->Release();
}

void Fixture::OnUserCreated(IComponentUser* user) {
  if (GetType() != type::kLobby) return;
  if (IInterfaceCenter* centre = CentreOf(user)) centre->Register(ILoginInterface::kInterfaceId, &login_);
}

void Fixture::OnUserClosed(IComponentUser* user) {
  if (GetType() != type::kLobby) return;
  if (IInterfaceCenter* centre = CentreOf(user)) centre->Unregister(ILoginInterface::kInterfaceId);
}

void Fixture::AddPart(void* part) {
  if (part != nullptr) parts_.push_back(static_cast<Part*>(part));
}

}  // namespace lgc
