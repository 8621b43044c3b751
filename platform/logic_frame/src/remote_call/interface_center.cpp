/*
 * Maps interface ids to objects and holds one reference for each entry. Registering takes that
 * reference, unregistering hands it to the caller, and destruction releases what is left.
 */
#include "module_base/interface_center.h"

CInterfaceCenter::~CInterfaceCenter() {
  // The loop runs over a local map, so a release that calls back into the centre cannot disturb
  // it.
  auto objects = std::move(objects_);
  for (auto& [id, object] : objects) object->Release();
}

std::int32_t CInterfaceCenter::QueryInterface(std::uint32_t interface_id, void** out) {
  if (interface_id != kInterfaceId) return Find(interface_id, out);
  *out = static_cast<IInterfaceCenter*>(this);
  return 0;
}

void CInterfaceCenter::Register(std::uint32_t interface_id, IWellknown* object) {
  // The first object under an id stays; a second one is ignored and gets no reference.
  if (object != nullptr && objects_.emplace(interface_id, object).second) object->AddRef();
}

IWellknown* CInterfaceCenter::Unregister(std::uint32_t interface_id) {
  auto it = objects_.find(interface_id);
  if (it == objects_.end()) return nullptr;
  IWellknown* object = it->second;
  objects_.erase(it);
  return object;
}

std::int32_t CInterfaceCenter::Find(std::uint32_t interface_id, void** out) {
  auto it = objects_.find(interface_id);
  if (it == objects_.end()) return kWellknownFail;
  *out = it->second;
  return 0;
}

// The pointers are borrowed: no reference is added for the caller.
std::vector<IWellknown*> CInterfaceCenter::Objects() const {
  std::vector<IWellknown*> objects;
  objects.reserve(objects_.size());
  for (const auto& [id, object] : objects_) objects.push_back(object);
  return objects;
}
