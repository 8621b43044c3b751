#pragma once
#include <string>

namespace VFS {

// The path below the store's root (folders joined by '/') that a store name
// stands for, or "" when the name is refused: empty, absolute, with a drive
// letter or a ':' anywhere, or with a ".." segment other than the leading
// "../resources" of the client's spelling.
std::string StoreRelativePath(const char* name);

// The file a store name stands for below the root, "" when it is refused.
std::string StorePath(const char* name);

}  // namespace VFS
