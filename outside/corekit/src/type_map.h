#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "corekit/type_map.h"

namespace corekit {

class TypeMap final : public ITypeMap {
 public:
  IReflectedClass* FindByName(const char* name) override;
  IReflectedClass* FindById(int id) override;
  void Forget(IReflectedClass* record) override;
  void Register(IReflectedClass* record);
  // How often FindById was asked for id.
  std::uint64_t LookupsById(int id);

  // Records without an id of their own carry this one; they are found by name only.
  static constexpr int kNoId = -10;

 private:
  std::map<std::string, IReflectedClass*> by_name_;
  std::map<int, IReflectedClass*> by_id_;
  // Lookups may come from any thread; the maps above are only read then.
  std::mutex lookups_lock_;
  std::map<int, std::uint64_t> lookups_by_id_;
};

}  // namespace corekit
