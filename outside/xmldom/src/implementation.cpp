/*
 * Implements the library's factory and the parser and writer it hands out. ParseFile reads the
 * bytes, lets a new DocumentNode parse them in place, then builds the node objects; a failure at
 * any step drops the half-made document and returns null. Write goes the other way, from the
 * pugixml tree to a file on disk.
 */
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "dom_log.h"
#include "dom_nodes.h"
#include "file_bytes.h"
#include "xmldom/xml_dom.h"

namespace com::kov::xml::parse::dom {
namespace {

class Parser final : public IXMLParser {
 public:
  void SetOption(int options) override { options_ = options; }

  IXMLDocument* ParseFile(const char* path, int /*reserved*/) override {
    std::vector<char> bytes;
    switch (ReadFileBytes(path, bytes)) {
      case FileRead::kRead: break;
      // A null path also ends here, so the cases below can build a string from path.
      case FileRead::kNotFound: return nullptr;
      case FileRead::kTooLarge:
        LogError(std::string(path) + ": larger than " + std::to_string(kMaxDocumentBytes) + " bytes");
        return nullptr;
      case FileRead::kFailed: LogError(std::string(path) + ": cannot be read"); return nullptr;
    }
    // A text first in its element is kept as the element's value.
    unsigned flags = pugi::parse_default | pugi::parse_embed_pcdata;
    // With option 0, <a> <!--x--> </a> gives a three children: text, comment, text. With
    // kParseContentOnly it has none.
    if ((options_ & kParseContentOnly) == 0) flags |= pugi::parse_comments | pugi::parse_ws_pcdata;
    auto document = std::make_unique<DocumentNode>();
    // The document takes the bytes over because the parsed tree points into them. An empty file
    // gets this far and fails as a parse error.
    const pugi::xml_parse_result parsed = document->Parse(std::move(bytes), flags);
    if (!parsed) {
      LogError(std::string(path) + ": " + parsed.description() + " at offset " + std::to_string(parsed.offset));
      return nullptr;
    }
    if (!document->BuildNodes()) {
      LogError(std::string(path) + ": elements nested deeper than " + std::to_string(kMaxDepth));
      return nullptr;
    }
    return document.release();
  }

 private:
  int options_ = 0;
};

class Writer final : public IXMLWriter {
 public:
  bool Write(const IXMLDocument* document, const char* path) override {
    // Gives null for a null document too, so one test covers both.
    const auto* node = dynamic_cast<const DocumentNode*>(document);
    if (node == nullptr || path == nullptr) return false;
    std::ostringstream text;
    node->Tree().save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string bytes = text.str();
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only when flushed.
    return std::fclose(file) == 0 && written;
  }
};

class Implementation final : public IXMLDOMImplementation {
 public:
  IXMLParser* CreateParser() override { return new Parser; }
  // The interfaces' destructors are protected and not virtual, so objects are deleted through
  // their concrete types.
  void ReleaseDocument(IXMLDocument* document) override { delete dynamic_cast<DocumentNode*>(document); }
  IXMLWriter* CreateWriter() override { return new Writer; }
  void ReleaseParser(IXMLParser* parser) override { delete static_cast<Parser*>(parser); }
  void ReleaseWriter(IXMLWriter* writer) override { delete static_cast<Writer*>(writer); }
};

}  // namespace

IXMLDOMImplementation* CreateXMLDOMImplementation() { return new Implementation; }

void ReleaseXMLDOMImplementation(IXMLDOMImplementation* implementation) {
  delete static_cast<Implementation*>(implementation);
}

}  // namespace com::kov::xml::parse::dom
