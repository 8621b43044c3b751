#pragma once
// A path's attributes, as GetFileAttributesA reports them.
#include <cstdint>

namespace os {

constexpr std::uint32_t kInvalidFileAttributes = 0xFFFFFFFFu;
constexpr std::uint32_t kFileAttributeDirectory = 0x10u;
constexpr std::uint32_t kFileAttributeNormal = 0x80u;

// kFileAttributeDirectory for a folder, kFileAttributeNormal for any other
// entry, kInvalidFileAttributes when path ('\' read as '/') is null or names
// nothing. Symbolic links are followed.
std::uint32_t GetFileAttributes(const char* path);

}  // namespace os
