/*
 * Indexes class records by name and by id without owning them, so a record must be forgotten
 * before it is destroyed. Register fills both indexes through Place, and Forget clears both. The
 * lock guards only the lookup counts, so neither may overlap a lookup.
 */
#include "type_map.h"

namespace corekit {
namespace {

// A real record takes a free slot or a placeholder's; a placeholder only a free one.
template <class Map, class Key>
void Place(Map& map, const Key& key, IReflectedClass* record) {
  // emplace leaves a taken slot as it is: of two real records with one key, the first stays.
  auto [it, inserted] = map.emplace(key, record);
  if (!inserted && it->second->IsPlaceholder() && !record->IsPlaceholder()) it->second = record;
}

}  // namespace

IReflectedClass* TypeMap::FindByName(const char* name) {
  if (name == nullptr) return nullptr;
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

IReflectedClass* TypeMap::FindById(int id) {
  {
    const std::lock_guard<std::mutex> hold(lookups_lock_);
    // A missing count starts at zero, and ids that are not found are counted too.
    ++lookups_by_id_[id];
  }
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

std::uint64_t TypeMap::LookupsById(int id) {
  const std::lock_guard<std::mutex> hold(lookups_lock_);
  const auto it = lookups_by_id_.find(id);
  return it == lookups_by_id_.end() ? 0 : it->second;
}

void TypeMap::Register(IReflectedClass* record) {
  if (record == nullptr) return;
  const char* name = record->ReflectedName();
  if (name != nullptr && *name != '\0') Place(by_name_, std::string(name), record);
  if (record->ReflectedId() != kNoId) Place(by_id_, record->ReflectedId(), record);
}

void TypeMap::Forget(IReflectedClass* record) {
  // Matches by record, not by key, since another record may hold the slot under this one's name or
  // id.
  std::erase_if(by_name_, [record](const auto& entry) { return entry.second == record; });
  std::erase_if(by_id_, [record](const auto& entry) { return entry.second == record; });
}

}  // namespace corekit
