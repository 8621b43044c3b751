/*
 * Gives ids their zone from the shared settings and turns ids into text. Kinds 151 to 160 take one
 * setting and all others another, each kept separately after its first read.
 */
#include "core/component_user_id.h"

#include "core/registry/rumo_registry_access.h"

ComponentUserID::ComponentUserID() : kind(kKindNone), zone(GetZoneId(kKindNone)), value(0) {}

std::uint16_t ComponentUserID::GetZoneId(std::uint16_t kind) {
  // Read once: later changes of the settings are not seen.
  static bool global_read = false, zone_read = false;
  static std::uint16_t global_zone = 0, zone = 0;
  if (kind >= 151 && kind <= 160) {
    if (!global_read) {
      global_zone = static_cast<std::uint16_t>(g_GetSharedIntSetting("global_zone_id"));
      global_read = true;
    }
    return global_zone;
  }
  if (!zone_read) {
    zone = static_cast<std::uint16_t>(g_GetSharedIntSetting("zone_idx"));
    zone_read = true;
  }
  return zone;
}

std::string g_UserIDToString(const ComponentUserID& id) {
  if (id.IsNumeric()) return std::to_string(id.value);
  if (id.value == 0) return "ANY";
  std::string name;
  const auto packed = static_cast<std::uint64_t>(id.value);
  // The name starts at the top byte: 0x4142000000000000 gives "AB". The lowest byte is not looked
  // at, so a name has at most 7 characters.
  for (int shift = 56; shift >= 8; shift -= 8) {
    const char c = static_cast<char>(packed >> shift);
    if (c == '\0') break;
    name.push_back(c);
  }
  return name;
}
