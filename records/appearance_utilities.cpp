#include "records/appearance_utilities.h"

bool IsSubPartSlot(std::int32_t slot) { return (slot >= 10 && slot <= 22) || slot == 57; }

bool SubPartSlotIndex(std::int32_t slot, std::int32_t& index) {
  if (!IsSubPartSlot(slot)) return false;
  index = slot == 57 ? 13 : slot - 10;
  return true;
}

bool PetAppearanceParams::FindEntryById(std::int32_t id, Entry& entry) const {
  for (const auto& [key, entries] : m_entries) {
    for (const Entry& candidate : entries) {
      if (candidate.m_id == id) {
        entry = candidate;
        return true;
      }
    }
  }
  return false;
}

bool PetAppearanceParams::GetListByKey(std::int32_t key, Pairs& list) const {
  const auto found = m_lists.find(key);
  if (found == m_lists.end()) return false;
  list = found->second;
  return true;
}
