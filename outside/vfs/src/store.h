#pragma once
#include <string>
#include <string_view>

namespace VFS {

// The path below the store's root (folders joined by '/') that a store name
// stands for, or "" when the name is refused: empty, absolute, with a drive
// letter or a ':' anywhere, or with a ".." segment other than the leading
// "../resources" of the client's spelling.
std::string StoreRelativePath(const char* name);
// The same without a copy where it can: name itself when it has that form
// already (most names do), else the path made in room; empty when refused.
std::string_view StoreRelativeName(const char* name, std::string& room);

// The file a store name stands for below the root, "" when it is refused.
std::string StorePath(const char* name);

// The path below the root of name's packed form under the installed name
// convertor; "" when none is installed, the convertor fails or the store
// refuses the packed name. Each call of the convertor is journalled:
// "ToPackedName(<name>)=<packed>", " refused" appended when the store
// refuses it, "=-1" when the convertor fails.
std::string PackedRelativePath(const char* name);

}  // namespace VFS
