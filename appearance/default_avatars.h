#pragma once
// DefaultAvatars: the complete outfits of each sex that stand in for items
// still being downloaded, read from "../resources/config/client/
// default_avatar/actor.xml" on first use and kept for the process.
#include <cstdint>
#include <map>
#include <vector>

namespace KOV_CLIENT {

class DefaultAvatars {
 public:
  using Outfit = std::map<std::int32_t, long long>;  // position to item id

  // The store; each call reads the file again while either list is empty,
  // filling only the lists that are (so a file with outfits of one sex
  // never grows the other list).
  static DefaultAvatars& Instance();

  // The item a random outfit of the sex wears at position; 0 when it wears
  // nothing there or the sex has no outfit. Reseeds the 15-bit generator
  // with the system clock's seconds first, so that every pick within one
  // second takes the same outfit.
  long long Pick(std::int32_t position, bool male) const;

  const std::vector<Outfit>& Outfits(bool male) const { return male ? male_ : female_; }
  // Empties both lists, as at the start of the process (tests).
  void Clear();

 private:
  DefaultAvatars() = default;
  void Load();

  std::vector<Outfit> male_;
  std::vector<Outfit> female_;
};

}  // namespace KOV_CLIENT
