#pragma once
// The id of a component user, a peer or a named component: the type the
// registry's network layer and the module pass to each other. Its wire form
// is 12 bytes (the first word kind | zone << 16, then the 8 value bytes); in
// memory the value keeps its natural alignment.
#include <cstdint>

struct ComponentUserID {
  static constexpr std::uint16_t kKindNone = 0xFFFF;
  static constexpr std::uint16_t kKindUser = 1;
  static constexpr std::uint16_t kKindUser2 = 2;
  static constexpr std::uint16_t kKindNamed = 51;

  // Kind 0xFFFF, the zone of that kind, value 0. Defined by the module (the
  // zone comes from its settings); the registry names every field instead.
  ComponentUserID();
  ComponentUserID(std::uint16_t kind_, std::uint16_t zone_, std::int64_t value_)
      : kind(kind_), zone(zone_), value(value_) {}

  // Kinds 1 and 2 carry a user number.
  bool IsNumeric() const { return kind == kKindUser || kind == kKindUser2; }

  // Packs the first 7 characters of name into value, the first character in
  // the highest byte and 0 in the lowest. Kind and zone are left as they are.
  void SetName(const char* name) {
    std::uint64_t packed = 0;
    for (int i = 0; i < 7 && name != nullptr && name[i] != '\0'; ++i)
      packed |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (56 - 8 * i);
    value = static_cast<std::int64_t>(packed);
  }

  // The first stream word: kind | zone << 16.
  std::uint32_t FirstWord() const { return static_cast<std::uint32_t>(kind) | static_cast<std::uint32_t>(zone) << 16; }

  // The zone a new id of this kind takes: "global_zone_id" for kinds 151 to
  // 160, "zone_idx" for the others, each setting read on first use only.
  // Defined by the module.
  static std::uint16_t GetZoneId(std::uint16_t kind);

  std::uint16_t kind;
  std::uint16_t zone;
  std::int64_t value;
};

inline bool operator==(const ComponentUserID& a, const ComponentUserID& b) {
  return a.FirstWord() == b.FirstWord() && a.value == b.value;
}
inline bool operator!=(const ComponentUserID& a, const ComponentUserID& b) { return !(a == b); }
// By value as a signed number, then by the first word as a signed number:
// the order of every map keyed by ComponentUserID.
inline bool operator<(const ComponentUserID& a, const ComponentUserID& b) {
  if (a.value != b.value) return a.value < b.value;
  return static_cast<std::int32_t>(a.FirstWord()) < static_cast<std::int32_t>(b.FirstWord());
}
