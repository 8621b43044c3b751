#pragma once
// avatar_info: a role's look, one item per body-part slot. Its stream form
// is its own, versioned, and consults no class description:
//   write  u32 4, then the 64 entries of body_parts, then the 64 of
//          body_parts_extra, 8 bytes each (always 1028 bytes);
//   read   an i32 version into version; N entries per table: 53 for
//          version 2, 56 for 3, 64 for 4, 48 for every other version; N
//          entries of body_parts, then, for a version of 1 or more, N of
//          body_parts_extra. Entries from N on, and body_parts_extra below
//          version 1, keep what they held.
// A stream that ends inside it throws stream_error 1 with the entries read
// before it stored. Its variant view, variant fill and JSON form go through
// its class description (version, body_parts, body_parts_extra).
#include <cstdint>

#include "core/codec/converter.h"
#include "core/reflection/type_code.h"
#include "records/shared_record.h"

class avatar_info;
KOV_REFLECTED_CLASS(avatar_info, 220, 10);

template <>
struct converter_helper<avatar_info> {
  static constexpr bool kFundamental = false;
  static constexpr std::uint32_t kMinSize = 4 + 48 * 8;  // a version of 0 or below
  static void Write(COStream& out, const avatar_info& avatar);
  static void Read(CIStream& in, avatar_info& avatar);
  static variant* NewVariant();
  static variant* MakeVariant(const avatar_info& avatar);
  static int FromVariant(const variant* v, avatar_info* out);
};

class avatar_info final : public SharedRecord<avatar_info, ISerializable> {
 public:
  static constexpr int kSlots = 64;
  // The form every write produces.
  static constexpr std::int32_t kFormVersion = 4;

  // Entries per table in the form of that version.
  static constexpr int EntriesOfVersion(std::int32_t form_version) {
    switch (form_version) {
      case 2: return 53;
      case 3: return 56;
      case 4: return 64;
      default: return 48;
    }
  }

  // The version last read (kFormVersion until then); never written.
  std::int32_t version = kFormVersion;
  // The item dressed in each slot, 0 when empty.
  long long body_parts[kSlots] = {};
  // A second value per slot, carried.
  long long body_parts_extra[kSlots] = {};

  friend bool operator==(const avatar_info&, const avatar_info&) = default;
};
