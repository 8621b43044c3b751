#pragma once
// The hashes of the unordered containers keyed by text that are searched
// with a string view or a C string, so that a look-up makes no string: use
// TextHash with std::equal_to<> as the key equality, FoldedTextHash with
// FoldedTextEqual where ASCII letter case does not count (the "C" locale's
// tolower, which the process never changes). SameText is the exact
// equality of the names a walk looks for, CompareText their byte order,
// each without a call for most names.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace KOV_CLIENT {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

constexpr char FoldAsciiCase(char c) {
  return static_cast<unsigned char>(c - 'A') < 26u ? static_cast<char>(c | 0x20) : c;
}

// The length and the first and last eight bytes, each word or'ed with
// bits, mixed. Two loads, not a walk of every byte.
inline std::size_t HashTextEnds(std::string_view text, std::uint64_t bits) {
  std::uint64_t first = 0, last = 0;
  if (text.size() >= 8) {
    std::memcpy(&first, text.data(), 8);
    std::memcpy(&last, text.data() + text.size() - 8, 8);
  } else if (!text.empty()) {
    std::memcpy(&first, text.data(), text.size());
  }
  first |= bits;
  last |= bits;
  std::uint64_t hash = (first * 0x9E3779B97F4A7C15ull) ^ (last * 0xC2B2AE3D27D4EB4Full) ^ text.size();
  hash ^= hash >> 29;
  return static_cast<std::size_t>(hash * 0xBF58476D1CE4E5B9ull);
}

// The ends with bit 5 set: whatever ASCII folding makes equal hashes alike
// ("Key", "KEY"), and a few others too, which only collide.
struct FoldedTextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return HashTextEnds(text, 0x2020202020202020ull); }
};

// Exact names: those of up to 16 bytes (entity names) by their ends, every
// byte of which the two loads read; longer ones whole, so that names alike
// at both ends do not all share a slot.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return text.size() <= 16 ? HashTextEnds(text, 0) : TextHash{}(text);
  }
};

// Eight bytes at a time: equal words pass, words that differ beyond bit 5
// fail, and only the bytes that differ in bit 5 alone are asked whether
// they are letters.
struct FoldedTextEqual {
  // A word's lowest byte is its first character.
  static_assert(std::endian::native == std::endian::little);
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    const std::size_t n = a.size();
    if (n < 8) {
      for (std::size_t i = 0; i < n; ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
      return true;
    }
    // The last word overlaps the one before it when n is no multiple of 8.
    for (std::size_t at = 0;; at = at + 16 <= n ? at + 8 : n - 8) {
      if (!SameWordFolded(a.data() + at, b.data() + at)) return false;
      if (at == n - 8) return true;
    }
  }

 private:
  static bool SameWordFolded(const char* a, const char* b) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    std::uint64_t differ = x ^ y;
    if (differ == 0) return true;
    if ((differ & ~0x2020202020202020ull) != 0) return false;
    while (differ != 0) {
      const int byte = std::countr_zero(differ) / 8;
      if (FoldAsciiCase(a[byte]) != FoldAsciiCase(b[byte])) return false;
      differ &= ~(0xffull << (8 * byte));
    }
    return true;
  }
};

// Exact equality, in two overlapping loads from each side for texts of up
// to 16 bytes (the names of elements, attributes and properties), where a
// call to memcmp would cost more than the compare; longer texts go to it.
inline bool SameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n > 16) return std::memcmp(p, q, n) == 0;
  const auto same = [&](std::size_t at, auto word) {
    decltype(word) x, y;
    std::memcpy(&x, p + at, sizeof x);
    std::memcpy(&y, q + at, sizeof y);
    return x == y;
  };
  if (n >= 8) return same(0, std::uint64_t{}) && same(n - 8, std::uint64_t{});
  if (n >= 4) return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
  return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

// The byte order of std::string_view::compare (bytes unsigned, a prefix
// first) as -1, 0 or 1: eight bytes at a time as one word while both texts
// have them, the rest byte by byte, with no call: the names compared (keys,
// entity names) mostly share a first word and end within the next two.
inline int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace KOV_CLIENT
