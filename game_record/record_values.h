#pragma once
// The value kinds of a game-round record, over the value tree that
// convert_format_from_xml makes of it: an element with children or
// attributes is a compound of its child elements by name, then its
// attributes, every scalar a text. So a key is the first child of exactly
// that name: a child element wins over an attribute of the same name.
//
// Every read converts and stores only a value that converts; an absent or
// unconvertible value (a compound among them) leaves the target as it was,
// so a record field keeps what its constructor gave it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/codec/converter.h"
#include "core/stream/stream.h"
#include "core/variant/variant.h"
#include "records/registration.h"

namespace KOV_CLIENT::round_record {

// The value under key, or null (also on a null node or a text value).
inline const variant* Key(const variant* node, std::string_view key) {
  return node != nullptr ? node->ChildByName(key) : nullptr;
}

// A text value that converts, stored into out:
//   int32, int64, uint32  one whole decimal number, blanks around it allowed
//   float                 a decimal number with optional fraction and exponent
//   bool                  "true" or "false" in any letter case
//   std::string           any text, byte for byte
bool Convert(const variant* value, std::int32_t& out);
bool Convert(const variant* value, long long& out);
bool Convert(const variant* value, std::uint32_t& out);
bool Convert(const variant* value, float& out);
bool Convert(const variant* value, bool& out);
bool Convert(const variant* value, std::string& out);
// UTF-8 text, stored converted to GB18030.
bool ConvertUtf8(const variant* value, std::string& out);
// The name that a hex form spells (NameDataBuf): empty for a form of odd
// length or of more than 256 digits, which still converts.
bool ConvertHexName(const variant* value, std::string& out);

template <class T>
bool Read(const variant* node, std::string_view key, T& out) {
  return Convert(Key(node, key), out);
}
inline bool ReadUtf8(const variant* node, std::string_view key, std::string& out) {
  return ConvertUtf8(Key(node, key), out);
}
inline bool ReadHexName(const variant* node, std::string_view key, std::string& out) {
  return ConvertHexName(Key(node, key), out);
}
// A value read through a temporary that starts at initial: the converted
// value, else initial.
template <class T>
T ReadOr(const variant* node, std::string_view key, T initial) {
  Read(node, key, initial);
  return initial;
}

// The items of a list, in order: the children of its value (none for an
// absent list or a text). Their names are not looked at.
template <class Visit>
void ForEachItem(const variant* list, Visit&& visit) {
  if (list == nullptr) return;
  const unsigned count = list->Count();
  for (unsigned i = 0; i < count; ++i) visit(list->ChildAt(static_cast<int>(i)));
}

// A hex blob holds at most this many bytes (twice as many digits).
constexpr std::size_t kMaxBlobBytes = 2048;

// The bytes of a hex blob, two digits each, decoded pair by pair (a pair
// that is no hex digit pair gives 0), in place of out's content. False (out
// unchanged) for an absent or non-text value, an odd number of digits or
// more than 4096 digits: a longer blob is refused, never cut.
[[nodiscard]] bool DecodeHexBlob(const variant* value, CDynamicStreamBuf& out);

// Reads a record's stream form (converter<T>: the fields of the class the
// shared records register for it) from bytes; false when they run out first,
// the fields read before that keeping their new values.
template <class T>
[[nodiscard]] bool ReadStreamRecord(CDynamicStreamBuf& bytes, T& record) {
  g_RegisterSharedRecords();
  CIStream in(bytes);
  try {
    converter<T>::instance().Read(in, &record);
  } catch (const stream_error&) {
    return false;
  }
  return true;
}

// A record read from the bytes of a hex blob: false when the blob does not
// decode (record untouched) or runs out (the fields read before stay).
template <class T>
[[nodiscard]] bool ReadBlobRecord(const variant* blob, T& record) {
  CDynamicStreamBuf bytes(128);
  return DecodeHexBlob(blob, bytes) && ReadStreamRecord(bytes, record);
}

}  // namespace KOV_CLIENT::round_record
