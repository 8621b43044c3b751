#pragma once
// The id of a component user, a peer or a named component. Its wire form is
// 12 bytes (the first word kind | zone << 16, then the 8 value bytes); in
// memory the value keeps its natural alignment.
#include <cstdint>
#include <string>

#include "core/stream/stream.h"

struct ComponentUserID {
  static constexpr std::uint16_t kKindNone = 0xFFFF;
  static constexpr std::uint16_t kKindUser = 1;
  static constexpr std::uint16_t kKindUser2 = 2;
  static constexpr std::uint16_t kKindNamed = 51;

  // Kind 0xFFFF, the zone of that kind, value 0.
  ComponentUserID();
  ComponentUserID(std::uint16_t kind, std::uint16_t zone, std::int64_t value)
      : kind(kind), zone(zone), value(value) {}

  // Kinds 1 and 2 carry a user number.
  bool IsNumeric() const { return kind == kKindUser || kind == kKindUser2; }

  // Packs the first 7 characters of name into value, the first character in
  // the highest byte and 0 in the lowest. Kind and zone are left as they are.
  void SetName(const char* name);

  // The first stream word: kind | zone << 16.
  std::uint32_t FirstWord() const { return static_cast<std::uint32_t>(kind) | static_cast<std::uint32_t>(zone) << 16; }

  // The zone a new id of this kind takes: "global_zone_id" for kinds 151 to
  // 160, "zone_idx" for the others, each setting read on first use only.
  static std::uint16_t GetZoneId(std::uint16_t kind);

  std::uint16_t kind;
  std::uint16_t zone;
  std::int64_t value;
};

bool operator==(const ComponentUserID& a, const ComponentUserID& b);
inline bool operator!=(const ComponentUserID& a, const ComponentUserID& b) { return !(a == b); }
// By value as a signed number, then by the first word as a signed number:
// the order of every map keyed by ComponentUserID.
bool operator<(const ComponentUserID& a, const ComponentUserID& b);

// The stream form: u32 kind | zone << 16, then the 8 value bytes. A read that
// runs out of bytes throws stream_error 1 and leaves id as it was.
inline COStream& operator<<(COStream& out, const ComponentUserID& id) { return out << id.FirstWord() << id.value; }
inline CIStream& operator>>(CIStream& in, ComponentUserID& id) {
  std::uint32_t first = 0;
  std::int64_t value = 0;
  in >> first >> value;
  id.kind = static_cast<std::uint16_t>(first);
  id.zone = static_cast<std::uint16_t>(first >> 16);
  id.value = value;
  return in;
}

// The text form: a numeric id's value in decimal; "ANY" for any other id
// whose value is 0; otherwise the packed name, cut at its first 0 byte.
std::string g_UserIDToString(const ComponentUserID& id);
