#pragma once
#include <string>
#include <vector>

namespace com::kov::xml::parse::dom {

enum class FileRead { kRead, kNotFound, kTooLarge, kFailed };

// The whole file at path from the packed store, or from the disk when the
// store has no such file; nothing is read past kMaxDocumentBytes.
FileRead ReadFileBytes(const char* path, std::vector<char>& bytes);

}  // namespace com::kov::xml::parse::dom
