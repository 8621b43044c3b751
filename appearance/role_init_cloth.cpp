/*
 * Reads the starting clothes of each sex from the avatar configuration, in two ways that treat
 * repeated positions differently. UIRoleInitCloth fills one table for the process, in which the
 * last entry of a position wins, while ReadInitialClothesFirstWins reads the file on each call and
 * keeps the first.
 */
#include "appearance/role_init_cloth.h"

#include <memory>

#include "core/variant/variant_getters.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

struct InitClothTable {
  InitialClothesMap male;
  InitialClothesMap female;
};

// Null means not loaded yet. Reset returns it to null, so the next UIRoleInitCloth reads the file
// again.
std::unique_ptr<InitClothTable>& Table() {
  static std::unique_ptr<InitClothTable> table;
  return table;
}

// A member read into a value preset to 0, whatever the reader answers.
template <class T>
T Member(const variant* entry, const char* name) {
  T value = 0;
  (void)ParseVariantText<T>(entry->ChildByName(name), &value);
  return value;
}

// The entries of exactly that sex, the first of a position winning.
void AddFirstWins(const variant& entries, InitialClothesMap& clothes, std::int32_t sex) {
  for (unsigned i = 0; i < entries.Count(); ++i) {
    const variant* entry = entries.ChildAt(static_cast<int>(i));
    if (entry == nullptr) continue;
    const int position = Member<int>(entry, "position");
    // Positions already in the caller's map count as taken too. For two entries of position 3 and
    // sex 0 with ids 10 and 11, an empty map ends with 10, while the table of UIRoleInitCloth ends
    // with 11.
    if (clothes.count(position) != 0 || Member<int>(entry, "sex") != sex) continue;
    clothes[position] = static_cast<std::uint64_t>(Member<long long>(entry, "id"));
  }
}

}  // namespace

std::unique_ptr<variant> LoadInitAvatarFile() {
  variant* read = nullptr;
  const int failed = convert_format_from_xml(read, kInitAvatarFile, nullptr);
  // Takes ownership before the result is tested, so a document left by a failed read is freed too.
  std::unique_ptr<variant> document(read);
  if (failed != 0) return nullptr;
  return document;
}

UIRoleInitCloth::UIRoleInitCloth() {
  if (Table() != nullptr) return;
  // Created before the file is read: if reading fails, the table stays empty, lookups give 0 and
  // later constructors do not try again until Reset.
  Table() = std::make_unique<InitClothTable>();
  const std::unique_ptr<variant> tree = LoadInitAvatarFile();
  const variant* entries = tree != nullptr ? tree->ChildByName("Avatar") : nullptr;
  for (unsigned i = 0; entries != nullptr && i < entries->Count(); ++i) {
    const variant* entry = entries->ChildAt(static_cast<int>(i));
    if (entry == nullptr) continue;
    const int position = Member<int>(entry, "position");
    const int sex = Member<int>(entry, "sex");
    const long long id = Member<long long>(entry, "id");
    (sex == 0 ? Table()->male : Table()->female)[position] = static_cast<std::uint64_t>(id);
  }
}

// Gives 0 both without a table and for a position without an entry. Every sex other than 0 uses
// the female map, matching how the constructor files the entries.
std::uint64_t UIRoleInitCloth::GetInitClothId(std::int32_t position, std::int32_t sex) {
  if (Table() == nullptr) return 0;
  const InitialClothesMap& map = sex != 0 ? Table()->female : Table()->male;
  const auto found = map.find(position);
  return found == map.end() ? 0 : found->second;
}

void UIRoleInitCloth::Reset() { Table().reset(); }

// False means the file or its "Avatar" node is missing, and the map is then unchanged. True does
// not promise that an entry was added.
bool ReadInitialClothesFirstWins(InitialClothesMap& clothes, std::int32_t sex) {
  const std::unique_ptr<variant> tree = LoadInitAvatarFile();
  const variant* entries = tree != nullptr ? tree->ChildByName("Avatar") : nullptr;
  if (entries == nullptr) return false;
  AddFirstWins(*entries, clothes, sex);
  return true;
}

// Reads the file once for both maps; entries whose sex is neither 0 nor 1 go into neither.
bool ReadInitialClothesFirstWins(InitialClothesMap& male, InitialClothesMap& female) {
  const std::unique_ptr<variant> tree = LoadInitAvatarFile();
  const variant* entries = tree != nullptr ? tree->ChildByName("Avatar") : nullptr;
  if (entries == nullptr) return false;
  AddFirstWins(*entries, male, 0);
  AddFirstWins(*entries, female, 1);
  return true;
}

}  // namespace KOV_CLIENT
