#pragma once
// Listing a folder, as FindFirstFileA and FindNextFileA walk one.
#include <string>
#include <vector>

namespace os {

struct FolderEntry {
  std::string name;  // the entry's own name, without its folder
  bool folder;       // a folder rather than a file
};

// The entries of the folder at path ('\' read as '/'), in the order the file
// system lists them, without "." and "..". False (out empty) when path is
// null or names no folder that can be listed.
bool ListFolder(const char* path, std::vector<FolderEntry>* out);

}  // namespace os
