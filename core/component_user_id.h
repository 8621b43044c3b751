#pragma once
// The module's side of ComponentUserID (the type itself is the registry's):
// its stream form and its text form.
#include <cstdint>
#include <string>

#include "core/stream/stream.h"
#include "corekit/component_user_id.h"

// The stream form: u32 kind | zone << 16, then the 8 value bytes. A read that
// runs out of bytes throws stream_error 1 and leaves id as it was.
inline COStream& operator<<(COStream& out, const ComponentUserID& id) {
  out << id.FirstWord() << id.value;
  return out;
}
inline CIStream& operator>>(CIStream& in, ComponentUserID& id) {
  std::uint32_t first = 0;
  std::int64_t value = 0;
  in >> first >> value;
  id.kind = static_cast<std::uint16_t>(first);
  id.zone = static_cast<std::uint16_t>(first >> 16);
  id.value = value;
  return in;
}

// The key of the remote-call machinery's maps and comparisons: its ==, !=
// and < are exactly ComponentUserID's.
using RemoteCallKey = ComponentUserID;

// The text form: a numeric id's value in decimal; "ANY" for any other id
// whose value is 0; otherwise the packed name, cut at its first 0 byte.
std::string g_UserIDToString(const ComponentUserID& id);
