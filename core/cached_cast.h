#pragma once
// dynamic_cast for the loads that cast object after object of a few
// classes: the answer for a class is the same every time (null, or one
// fixed step from the source to the target part of the object), so each
// thread keeps the last few classes seen per source and target type (a
// scene's objects come as models, characters, effects and four lights in
// turn) and answers a repeat without walking the class hierarchy. The
// source's own place in its whole object is part of the key, so a class
// that holds From twice is answered per copy.
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace KOV_CLIENT {
namespace cached_cast_detail {

struct Seen {
  const std::type_info* type = nullptr;
  std::ptrdiff_t fromOffset = 0;  // from's place in its whole object
  std::ptrdiff_t toOffset = 0;    // the answer's place relative to from
  bool found = false;
};
constexpr int kKept = 8;
struct Kept {
  Seen seen[kKept];
  int next = 0;  // the entry a new class takes, oldest first
};

// Out of line, so that the repeat stays a few instructions at each caller.
template <class To, class From>
[[gnu::noinline]] To* CastAndKeep(From* from, Kept& kept, const std::type_info* type, std::ptrdiff_t fromOffset) {
  To* to = dynamic_cast<To*>(from);
  Seen& seen = kept.seen[kept.next];
  kept.next = (kept.next + 1) % kKept;
  seen.type = type;
  seen.fromOffset = fromOffset;
  seen.found = to != nullptr;
  seen.toOffset = to != nullptr ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : 0;
  return to;
}

}  // namespace cached_cast_detail

template <class To, class From>
To* CachedDynamicCast(From* from) {
  static_assert(std::is_polymorphic_v<From> && std::is_class_v<To>);
  thread_local cached_cast_detail::Kept kept;
  if (from == nullptr) return nullptr;
  auto* bytes = reinterpret_cast<const char*>(from);
  const std::type_info* type = &typeid(*from);
  const std::ptrdiff_t fromOffset = bytes - static_cast<const char*>(dynamic_cast<const void*>(from));
  for (const cached_cast_detail::Seen& seen : kept.seen) {
    if (seen.type != type || seen.fromOffset != fromOffset) continue;
    if (!seen.found) return nullptr;
    return reinterpret_cast<To*>(const_cast<char*>(bytes) + seen.toOffset);
  }
  return cached_cast_detail::CastAndKeep<To>(from, kept, type, fromOffset);
}

}  // namespace KOV_CLIENT
