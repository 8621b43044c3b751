#pragma once
// Building blocks of metadata tables: the QoS libraries and the tables tests
// make. A field's place and size come from the structure itself, so a
// declared count is never written twice.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "qos/transport/zpl.h"

namespace zpl_build {

struct Place {
  const char* name;
  std::uint32_t offset;
  std::uint32_t bytes;  // the whole member, every element of an array
};

#define ZPL_PLACE(T, m) \
  ::zpl_build::Place { #m, offsetof(T, m), sizeof(T::m) }
#define ZPL_REF(T, m) \
  ::zpl_ref { #m, offsetof(T, m), sizeof(T::m), std::is_signed_v < decltype(T::m)> }

constexpr std::uint32_t Width(zpl_base base) {
  switch (base) {
    case zpl_base::smalluint: return 2;
    case zpl_base::char8: return 1;
    default: return 4;
  }
}

// A member whose size is not a whole number of elements does not compile.
constexpr std::int32_t Elements(const Place& place, std::uint32_t unit) {
  if (unit == 0 || place.bytes % unit != 0) throw "a member is not a whole number of its elements";
  return static_cast<std::int32_t>(place.bytes / unit);
}

struct Entry : zpl_entry {
  constexpr Entry By(zpl_ref count_field) const {
    Entry e = *this;
    e.refer = count_field;
    return e;
  }
  constexpr Entry Default(std::int64_t value) const {
    Entry e = *this;
    e.default_value = value;
    return e;
  }
  constexpr Entry DefaultText(const char* text) const {
    Entry e = *this;
    e.default_text = text;
    return e;
  }
  constexpr Entry Length(zpl_length field) const {
    Entry e = *this;
    e.length = field;
    return e;
  }
  constexpr Entry Version(int version_added) const {
    Entry e = *this;
    e.version = version_added;
    return e;
  }
};

constexpr Entry Integer(const Place& place, zpl_base base) {
  Entry e{};
  e.name = place.name;
  e.base = base;
  e.offset = place.offset;
  e.unit = Width(base);
  e.count = Elements(place, e.unit);
  return e;
}

constexpr Entry String(const Place& place, std::uint32_t size) {
  Entry e{};
  e.name = place.name;
  e.base = zpl_base::string;
  e.offset = place.offset;
  e.unit = size;
  e.count = Elements(place, size);
  e.prefix = 4;
  return e;
}

constexpr Entry Struct(const Place& place, const zpl_meta& meta) {
  Entry e{};
  e.name = place.name;
  e.base = zpl_base::struct_;
  e.offset = place.offset;
  e.unit = meta.size;
  e.count = Elements(place, meta.size);
  e.meta = &meta;
  return e;
}

constexpr Entry Union(const Place& place, const zpl_meta& meta, zpl_ref selector) {
  Entry e = Struct(place, meta);
  e.base = zpl_base::union_;
  e.selector = selector;
  return e;
}

// A union's member: a structure at the union's start, chosen by id.
constexpr Entry Member(const char* name, const zpl_meta& meta, std::int32_t id) {
  Entry e{};
  e.name = name;
  e.base = zpl_base::struct_;
  e.unit = meta.size;
  e.meta = &meta;
  e.id_low = e.id_high = id;
  return e;
}

template <class T, std::size_t N>
constexpr zpl_meta StructMeta(const char* name, const zpl_entry (&entries)[N], zpl_length own_length = {}) {
  return zpl_meta{name, zpl_kind::struct_, 10, 10, sizeof(T), entries, static_cast<int>(N), own_length};
}

template <class T, std::size_t N>
constexpr zpl_meta UnionMeta(const char* name, const zpl_entry (&members)[N]) {
  return zpl_meta{name, zpl_kind::union_, 10, 10, sizeof(T), members, static_cast<int>(N), {}};
}

// The name index: the types sorted by name, bytes compared as unsigned.
template <std::size_t N>
constexpr std::array<const zpl_meta*, N> NameIndex(std::array<const zpl_meta*, N> types) {
  std::sort(types.begin(), types.end(),
            [](const zpl_meta* a, const zpl_meta* b) { return std::string_view(a->name) < std::string_view(b->name); });
  return types;
}

}  // namespace zpl_build
