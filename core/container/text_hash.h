#pragma once
// The hash of the unordered containers keyed by text that are searched with
// a string view or a C string, so that a look-up makes no string: use it
// with std::equal_to<> as the key equality.
#include <cstddef>
#include <functional>
#include <string_view>

namespace KOV_CLIENT {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace KOV_CLIENT
