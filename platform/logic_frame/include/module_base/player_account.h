#pragma once
// The player's account as the logic fixtures keep it, asked of a component
// client by its interface id. Of it the framework reads the player's
// identifier and the table of worlds.
#include <cstdint>
#include <map>
#include <string>

#include "module_base/wellknown.h"

struct WorldEntry {
  int zone_id = 0;
  int world_id = 0;
  std::string world_name;  // UTF-8
};

struct WorldTable {
  int global_zone_id = 0;
  std::map<int, WorldEntry> worlds;  // by world index
};

class IPlayerAccount : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 5643;

  // Bits 50 to 57 hold the index of the player's world.
  virtual std::int64_t GetPlayerID() = 0;
  virtual const WorldTable& GetWorldTable() = 0;

 protected:
  ~IPlayerAccount() = default;
};
