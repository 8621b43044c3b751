#pragma once
// The hashes of the unordered containers keyed by text that are searched
// with a string view or a C string, so that a look-up makes no string: use
// TextHash with std::equal_to<> as the key equality, FoldedTextHash with
// FoldedTextEqual where ASCII letter case does not count (the "C" locale's
// tolower, which the process never changes).
#include <cstddef>
#include <cstdint>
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

// FNV-1a over the bytes with bit 5 set: whatever ASCII folding makes equal
// hashes alike ("Key", "KEY"), and a few others too, which only collide.
struct FoldedTextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) hash = (hash ^ (static_cast<unsigned char>(c) | 0x20u)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
  }
};

struct FoldedTextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
    return true;
  }
};

}  // namespace KOV_CLIENT
