#pragma once
// The typed layer of ComponentUserID (see converter_helper): its stream form
// (core/component_user_id.h, 12 bytes) and, as variants, a compound of
// "kind" and "zone" (kind 4) and "value" (kind 7), filled by position as a
// record is.
#include <cstdint>

#include "core/component_user_id.h"
#include "core/stream/stream.h"
#include "core/variant/variant_getters.h"

template <>
struct converter_helper<ComponentUserID> {
  static constexpr bool kFundamental = false;
  static constexpr std::uint32_t kMinSize = 12;
  static void Write(COStream& out, const ComponentUserID& id) { out << id; }
  static void Read(CIStream& in, ComponentUserID& id) { in >> id; }
  static variant* NewVariant();
  static variant* MakeVariant(const ComponentUserID& id);
  // -1 for no variant; else the children in order fill kind, zone and value
  // (the fields beyond the children keep their values), stopping with the
  // first non-zero result.
  static int FromVariant(const variant* v, ComponentUserID* out);
};
