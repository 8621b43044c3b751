/*
 * Loads a whole file into a byte vector from one of two sources. The disk is tried only when the
 * store does not open the name; a store file that is too large or fails to read ends the call. The
 * bytes mean something only with kRead, since the vector is resized before the read.
 */
#include "file_bytes.h"

#include <cstdio>
#include <memory>

#include "vfs/vfs.h"
#include "xmldom/xml_dom.h"

namespace com::kov::xml::parse::dom {
namespace {

FileRead ReadPacked(VFS::IFile* file, std::vector<char>& bytes) {
  const std::size_t size = file->GetSize();
  if (size > kMaxDocumentBytes) return FileRead::kTooLarge;
  bytes.resize(size);
  // A zero-size item counts as 0 items read, so an empty file must skip the read to succeed.
  if (size > 0 && VFS::Hfread(bytes.data(), size, 1, file) != 1) return FileRead::kFailed;
  return FileRead::kRead;
}

FileRead ReadDisk(std::FILE* file, std::vector<char>& bytes) {
  if (std::fseek(file, 0, SEEK_END) != 0) return FileRead::kFailed;
  const long size = std::ftell(file);
  // Checked before the cast below, which would turn ftell's -1 into a huge size and report
  // kTooLarge.
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return FileRead::kFailed;
  if (static_cast<unsigned long>(size) > kMaxDocumentBytes) return FileRead::kTooLarge;
  bytes.resize(static_cast<std::size_t>(size));
  if (size > 0 && std::fread(bytes.data(), bytes.size(), 1, file) != 1) return FileRead::kFailed;
  return FileRead::kRead;
}

}  // namespace

FileRead ReadFileBytes(const char* path, std::vector<char>& bytes) {
  if (path == nullptr) return FileRead::kNotFound;
  if (VFS::IFile* packed = VFS::Hfopen(path, "rb", nullptr)) {
    const FileRead result = ReadPacked(packed, bytes);
    VFS::Hfclose(packed);
    return result;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), &std::fclose);
  if (file == nullptr) return FileRead::kNotFound;
  return ReadDisk(file.get(), bytes);
}

}  // namespace com::kov::xml::parse::dom
