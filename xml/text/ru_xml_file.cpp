// Loading and saving the text form. Line ends are normalised to line feeds
// before parsing, so files from either platform parse alike.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "xml/file_read.h"
#include "xml/text/ru_xml_text_form.h"

namespace {

// What a file's text needs after its bytes: its 0 byte and the padding.
constexpr std::size_t kFileTextRoom = 1 + kXmlTextPadding;

// Up to the first zero byte; CR LF and a lone CR become LF. Most files have
// no CR: up to the first one the bytes stay where they are.
void NormaliseLineEnds(FileBuffer& bytes) {
  char* text = bytes.data();
  const std::size_t size = bytes.size();
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a search, no copy
  const void* zero = std::memchr(text, '\0', size);
  const std::size_t length = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : size;
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a search, no copy
  const void* first = std::memchr(text, '\r', length);
  std::size_t out = first != nullptr ? static_cast<std::size_t>(static_cast<const char*>(first) - text) : length;
  for (std::size_t i = out; i < length; ++i) {
    if (text[i] == '\r') {
      text[out++] = '\n';
      if (i + 1 < size && text[i + 1] == '\n') ++i;
    } else {
      text[out++] = text[i];
    }
  }
  bytes.Shrink(out);
}

}  // namespace

bool RuXmlDocumentImpl::ParseFileBytes(FileBuffer& bytes, int encoding) {
  NormaliseLineEnds(bytes);
  // The text's 0 byte and the parser's padding, in the room read with it.
  std::memset(bytes.data() + bytes.size(), 0, kFileTextRoom);
  // The bytes read become the document's own text, parsed where they lie
  // (no second pass to measure and copy them), unless an earlier file's
  // text still holds nodes of the document.
  if (!file_text_.empty()) {
    Parse(bytes.data(), encoding);
    return !error_;
  }
  file_text_ = std::move(bytes);
  ParseOwnText(file_text_.data(), encoding);
  return !error_;
}

// Does not empty the document first; a failed read leaves the decision to
// try the local file system to the caller.
bool RuXmlDocumentImpl::LoadPackedFile(const char* path, int encoding) {
  FileBuffer bytes;
  switch (ReadPackedFile(path, 1, bytes, kFileTextRoom)) {
    case PackedRead::kNotOpened:
    case PackedRead::kTooSmall:
    case PackedRead::kTooLarge: return false;
    case PackedRead::kReadFailed: SetError(kXmlErrorOpeningFile); return false;
    case PackedRead::kRead: break;
  }
  return ParseFileBytes(bytes, encoding);
}

bool RuXmlDocumentImpl::LoadFile(const char* path, int encoding) {
  SetValue(path);
  if (path == nullptr) {
    SetError(kXmlErrorOpeningFile);
    return false;
  }
  if (LoadPackedFile(path, encoding)) return true;
  FileBuffer bytes;
  const LocalRead read = ReadLocalFile(path, bytes, kFileTextRoom);
  if (read == LocalRead::kNotOpened) {
    SetError(kXmlErrorOpeningFile);
    return false;
  }
  // As an open file's load: the tree goes once the file is there.
  Clear();
  if (read == LocalRead::kEmpty) {
    SetError(kXmlErrorDocumentEmpty);
    return false;
  }
  if (read != LocalRead::kRead) {
    SetError(kXmlErrorOpeningFile);
    return false;
  }
  return ParseFileBytes(bytes, encoding);
}

bool RuXmlDocumentImpl::LoadFileHandle(FILE* file, int encoding) {
  if (file == nullptr) {
    SetError(kXmlErrorOpeningFile);
    return false;
  }
  Clear();
  const long size = OpenFileSize(file);
  if (size == 0) {
    SetError(kXmlErrorDocumentEmpty);
    return false;
  }
  FileBuffer bytes;
  if (size < 0 || !bytes.Allocate(static_cast<std::size_t>(size), kFileTextRoom) ||
      std::fread(bytes.data(), bytes.size(), 1, file) != 1) {
    SetError(kXmlErrorOpeningFile);
    return false;
  }
  return ParseFileBytes(bytes, encoding);
}

bool RuXmlDocumentImpl::SaveFile(const char* path) {
  if (path == nullptr) return false;
  FILE* file = std::fopen(path, "w");
  if (file == nullptr) return false;
  if (byte_order_mark_) std::fputs("\xEF\xBB\xBF", file);
  Print(file, 0);
  // A full disk shows only in the error flag or at the final flush.
  const bool written = !std::ferror(file);
  return std::fclose(file) == 0 && written;
}
