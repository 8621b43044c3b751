#pragma once
// The packed file store. Resource names are relative to the store's root,
// with '/' or '\' between folders; the client's own spelling of its resource
// folder, "../resources/...", names the same files. A name that would leave
// the store (a ".." elsewhere, an absolute path, a drive letter) is not found.
// The download side is in vfs/download.h.
#include <cstddef>

namespace VFS {

// Whether the store takes name as one of its names: not empty, relative,
// without a drive letter or ':', and with no ".." segment but the leading
// "../resources". Every operation of the store and of its downloads refuses
// the other names; whoever hands names on to the store can check them here.
bool IsStoreName(const char* name);

// An open file of the store. Only Hfread and Hfclose take it.
class IFile {
 public:
  // The file's size in bytes.
  virtual std::size_t GetSize() const = 0;

 protected:
  ~IFile() = default;
};

// Opens a file of the store for reading. mode must be "rb"; reserved is 0.
// Null when the store has no such file or the name is refused.
IFile* Hfopen(const char* path, const char* mode, void* reserved);

// Reads up to count items of size bytes from the file's position, as fread
// does: returns the number of whole items read and moves the position past
// them. 0 for a null buffer or file.
std::size_t Hfread(void* buffer, std::size_t size, std::size_t count, IFile* file);

// Closes a file from Hfopen; null is accepted.
void Hfclose(IFile* file);

}  // namespace VFS
