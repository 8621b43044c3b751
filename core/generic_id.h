#pragma once
// A typed identifier: one value of T, tagged by N so that ids of different
// kinds do not mix (N = 2 carries player ids). Its memory, stream and variant
// forms are those of T.
#include <compare>

template <class T, int N>
struct TGenericID {
  constexpr TGenericID() = default;
  constexpr explicit TGenericID(T id) : value(id) {}

  // Ids order as their values (signed for long long).
  friend constexpr auto operator<=>(const TGenericID&, const TGenericID&) = default;

  T value{};
};
