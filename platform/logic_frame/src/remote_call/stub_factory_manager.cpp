/*
 * Creates and recycles stubs through factories registered by id. The lookups share Find, which
 * writes a critical line with the caller's own text when the id is unknown.
 */
#include "module_base/stub_factory_manager.h"

#include "core/component_user_id.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"

void CStubFactoryManager::RegisterFactory(IStubFactory* factory) {
  // The first factory under an id stays; a later one with the same id is ignored.
  if (factory != nullptr) factories_.emplace(factory->GetId(), factory);
}

IStubFactory* CStubFactoryManager::Find(std::uint32_t id, const char* error) {
  auto it = factories_.find(id);
  if (it != factories_.end()) return it->second;
  g_Log<LogCat::SystemLog, LogLevel::critical>(error, id, " curr app: ", g_UserIDToString(g_GetSelfUserID()));
  return nullptr;
}

IStubFactory* CStubFactoryManager::GetFactory(std::uint32_t id) { return Find(id, "get stub factory error, id: "); }

std::int32_t CStubFactoryManager::CreateStub(std::uint32_t id, void* first, void* second) {
  IStubFactory* factory = Find(id, "create stub error, id: ");
  // Answers -1 for an unknown id, otherwise whatever the factory returns.
  return factory != nullptr ? factory->CreateStub(first, second) : -1;
}

void CStubFactoryManager::RecycleStub(std::uint32_t id, void* stub) {
  // With an unknown id the stub is left as it is.
  if (IStubFactory* factory = Find(id, "recycle stub error, id: ")) factory->RecycleStub(stub);
}
