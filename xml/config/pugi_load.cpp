#include "xml/config/pugi_load.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/log/log.h"
#include "xml/file_read.h"
#include "xml/ru_xml.h"

namespace {

pugi::xml_parse_result Status(pugi::xml_parse_status status) {
  pugi::xml_parse_result result;
  result.status = status;
  return result;
}

// What was read of the file, as pugixml would report it; a refusal has its
// own reason text.
struct FileBytes {
  pugi::xml_parse_status status = pugi::status_ok;
  std::string bytes;
  std::string refusal;
};

std::string TooLarge() { return "file larger than " + std::to_string(kPugiMaxFileBytes) + " bytes"; }

FileBytes ReadDisk(const char* path) {
  FileBytes read;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), &std::fclose);
  if (file == nullptr) {
    read.status = pugi::status_file_not_found;
    return read;
  }
  const long size = OpenFileSize(file.get());
  if (size < 0) {
    read.status = pugi::status_io_error;
  } else if (static_cast<unsigned long>(size) > kPugiMaxFileBytes) {
    read.status = pugi::status_out_of_memory;
    read.refusal = TooLarge();
  } else {
    read.bytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && std::fread(read.bytes.data(), read.bytes.size(), 1, file.get()) != 1) {
      read.status = pugi::status_io_error;
    }
  }
  return read;
}

FileBytes ReadFile(const char* path) {
  FileBytes read;
  if (path == nullptr) {
    read.status = pugi::status_file_not_found;
    return read;
  }
  switch (ReadPackedFile(path, 1, read.bytes, kPugiMaxFileBytes)) {
    case PackedRead::kNotOpened: return ReadDisk(path);
    case PackedRead::kTooSmall:
    case PackedRead::kReadFailed: read.status = pugi::status_io_error; break;
    case PackedRead::kTooLarge:
      read.status = pugi::status_out_of_memory;
      read.refusal = TooLarge();
      break;
    case PackedRead::kRead: break;
  }
  return read;
}

// pugixml parses without recursing, but the trees are walked by readers
// that do.
bool NestsTooDeep(pugi::xml_document& document) {
  struct Walker final : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
      too_deep = node.type() == pugi::node_element && depth() >= kXmlMaxDepth;
      return !too_deep;
    }
    bool too_deep = false;
  } walker;
  document.traverse(walker);
  return walker.too_deep;
}

}  // namespace

pugi::xml_parse_result g_LoadPugiXmlFile(pugi::xml_document& document, const char* path, unsigned options,
                                         pugi::xml_encoding encoding) {
  document.reset();
  g_Log<LogCat::SystemLog, LogLevel::info>("[pugixml] load_file: ", path);
  pugi::xml_parse_result result;
  FileBytes read = ReadFile(path);
  std::string reason = std::move(read.refusal);
  if (read.status != pugi::status_ok) {
    result = Status(read.status);
  } else {
    result = document.load_buffer(read.bytes.data(), read.bytes.size(), options, encoding);
    if (result && NestsTooDeep(document)) {
      document.reset();
      result = Status(pugi::status_out_of_memory);
      reason = "elements nested deeper than " + std::to_string(kXmlMaxDepth);
    }
  }
  if (!result) {
    if (reason.empty()) reason = result.description();
    g_Log<LogCat::SystemLog, LogLevel::error>("[pugixml] load_file error: ", reason);
  }
  return result;
}
