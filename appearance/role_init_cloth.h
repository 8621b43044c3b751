#pragma once
// The items a new role wears before it owns anything, by position and sex,
// from "../resources/config/shared/item/initavatar_newrole.xml": the
// process-wide table of UIRoleInitCloth, and the first-entry-wins reading
// of one sex that the seat and night-cloth strategies dress suits with.
#include <cstdint>
#include <map>
#include <memory>

class variant;

namespace KOV_CLIENT {

inline constexpr const char* kInitAvatarFile = "../resources/config/shared/item/initavatar_newrole.xml";

// The file's value tree (convert_format_from_xml); null when it cannot be
// read. Its "Avatar" entries serve both readers, its "PetAvatar" entries
// the role-creation page.
std::unique_ptr<variant> LoadInitAvatarFile();

using InitialClothesMap = std::map<std::int32_t, std::uint64_t>;

class UIRoleInitCloth {
 public:
  // Makes the process-wide table on the first construction, from the whole
  // file (a later entry of a position and map replaces an earlier one); an
  // unreadable file leaves it empty for good.
  UIRoleInitCloth();
  virtual ~UIRoleInitCloth() = default;

  // The item of a position: the male map for sex 0, the female map for any
  // other sex; 0 when absent or before any UIRoleInitCloth was made.
  static std::uint64_t GetInitClothId(std::int32_t position, std::int32_t sex);
  // Forgets the table, as at the start of the process (tests).
  static void Reset();
};

// Adds the entries of exactly that sex to clothes; the first entry of a
// position wins and positions clothes already holds keep their value. False
// (clothes untouched) when the file cannot be loaded or has no "Avatar".
bool ReadInitialClothesFirstWins(InitialClothesMap& clothes, std::int32_t sex);
// The same reading for sex 0 into male and sex 1 into female, from one load
// of the file.
bool ReadInitialClothesFirstWins(InitialClothesMap& male, InitialClothesMap& female);

}  // namespace KOV_CLIENT
