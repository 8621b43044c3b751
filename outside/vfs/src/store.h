#pragma once
#include <string>

namespace VFS {

// The file a store name stands for below the root, or "" when the name is
// refused: empty, absolute, with a drive letter or a ':' anywhere, or with a
// ".." segment other than the leading "../resources" of the client's spelling.
std::string StorePath(const char* name);

}  // namespace VFS
