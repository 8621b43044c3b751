#pragma once
// Hashing of store names for containers keyed by std::string that are
// looked up by std::string_view without making a string.
#include <functional>
#include <string_view>

namespace VFS {

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

}  // namespace VFS
