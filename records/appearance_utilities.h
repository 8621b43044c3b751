#pragma once
// Small helpers of the avatar and pet appearance code: the body-part slots
// that hold sub-parts, and the parameter objects the resource finders and
// the pet appearance code fill.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Slots 10 to 22 and slot 57 hold sub-parts (adornments).
bool IsSubPartSlot(std::int32_t slot);

// The sub-part index of a sub-part slot: slot - 10 (0 to 12), 13 for slot
// 57; true. Any other slot: false, index untouched.
bool SubPartSlotIndex(std::int32_t slot, std::int32_t& index);

// What the action resource-name finder gathers for one action.
struct ActionResGroup {
  std::int32_t m_value = 1;
  std::map<std::int32_t, std::string> m_names;
};

// What the item resource finder fills for one item.
struct ItemResourceDesc {
  std::int32_t m_value_1 = 0;
  std::int32_t m_value_2 = 0;
  std::int32_t m_value_3 = 0;
  std::string m_text_1;
  std::int32_t m_value_4 = 0;
  std::int32_t m_value_5 = 0;
  std::string m_text_2;
  std::string m_text_3;
  std::string m_text_4;
  std::string m_text_5;
  std::string m_text_6;
  std::map<std::int32_t, std::string> m_map_1;
  std::map<std::int32_t, std::string> m_map_2;
};

// The pet appearance code's parameters. Its lists hold pairs of 32-bit
// values (a channel and a row selector).
struct PetAppearanceParams {
  using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
  struct Entry {
    std::int32_t m_id = 0;
    Pairs m_values;
  };

  // The first entry with the id, visiting the first map in key order and
  // each list in order, copied into entry; false (entry untouched) when
  // there is none.
  bool FindEntryById(std::int32_t id, Entry& entry) const;
  // The list under the key in the second map, copied into list; false (list
  // untouched) when the key is absent.
  bool GetListByKey(std::int32_t key, Pairs& list) const;

  std::int32_t m_value = 0;
  std::map<std::int32_t, std::vector<Entry>> m_entries;
  std::map<std::int32_t, Pairs> m_lists;
};
