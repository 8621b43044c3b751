#pragma once
// The packed file store. Resource names are relative to the store's root,
// with '/' or '\' between folders; the client's own spelling of its resource
// folder, "../resources/...", names the same files. A name that would leave
// the store (a ".." elsewhere, an absolute path, a drive letter) is not found.
// The download side is in vfs/download.h.
//
// The module may install a name convertor: the store then keeps a resource
// under its packed name (".xml" as ".xm6" and so on), and every operation of
// the store and its downloads that is given a name the store lacks looks for
// it under its packed name as well. Both names must pass IsStoreName.
#include <cstddef>

namespace VFS {

// Whether the store takes name as one of its names: not empty, relative,
// without a drive letter or ':', and with no ".." segment but the leading
// "../resources". Every operation of the store and of its downloads refuses
// the other names; whoever hands names on to the store can check them here.
bool IsStoreName(const char* name);

// The module's renaming between the names it uses and the store's packed
// names. Both operations take (name, out, size) and return 0 with out holding
// the converted name and its terminating 0, or -1 with out untouched when a
// pointer is null or the converted name does not fit in size bytes.
class IFileNameConvertor {
 public:
  virtual int ToPackedName(const char* name, char* out, int size) = 0;
  virtual int ToOriginalName(const char* name, char* out, int size) = 0;

 protected:
  ~IFileNameConvertor() = default;
};

// Installs convertor, or none for null. It stays the caller's: install null
// (or another) before deleting it. Names longer than 1023 bytes once packed
// have no packed form.
void SetFileNameConvertor(IFileNameConvertor* convertor);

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
