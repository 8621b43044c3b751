#pragma once
// A piece of the anchors that do a path's work by hand: a file read as the
// module's readers read one, through the outside XML DOM (its
// implementation, a content-only parser, the parse, the walk over every
// element's children and attributes), the nodes listed plainly in one
// array kept from read to read. A document stays until the next read (or
// the reader's end), so that its texts can be read in the list.
#include <vector>

#include "xmldom/xml_dom.h"

namespace bench {

class DocumentReader {
 public:
  // An element (its name), a text (its value) or an attribute (both), in
  // document order.
  struct Entry {
    int depth;
    const char* name;
    const char* value;
  };

  DocumentReader() = default;
  ~DocumentReader() { Release(); }
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  // False when the file does not parse.
  bool Read(const char* file) {
    namespace dom = com::kov::xml::parse::dom;
    Release();
    entries_.clear();
    implementation_ = dom::CreateXMLDOMImplementation();
    dom::IXMLParser* parser = implementation_->CreateParser();
    parser->SetOption(dom::kParseContentOnly);
    document_ = parser->ParseFile(file, 0);
    implementation_->ReleaseParser(parser);
    if (document_ == nullptr) return false;
    if (const dom::IXMLElement* root = document_->GetDocumentElement()) List(root, 0);
    return true;
  }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  void List(const com::kov::xml::parse::dom::IXMLNode* node, int depth) {
    namespace dom = com::kov::xml::parse::dom;
    if (node->GetNodeType() != dom::ELEMENT_NODE) {
      entries_.push_back({depth, nullptr, node->GetNodeValue()});
      return;
    }
    entries_.push_back({depth, node->GetNodeName(), nullptr});
    const dom::IXMLNamedNodeMap* attributes = node->GetAttributes();
    for (unsigned i = 0; attributes != nullptr && i < attributes->GetLength(); ++i)
      entries_.push_back({depth + 1, attributes->Item(i)->GetNodeName(), attributes->Item(i)->GetNodeValue()});
    const dom::IXMLNodeList* children = node->GetChildNodes();
    for (unsigned i = 0; children != nullptr && i < children->GetLength(); ++i) List(children->Item(i), depth + 1);
  }
  void Release() {
    namespace dom = com::kov::xml::parse::dom;
    if (implementation_ == nullptr) return;
    if (document_ != nullptr) implementation_->ReleaseDocument(document_);
    dom::ReleaseXMLDOMImplementation(implementation_);
    document_ = nullptr;
    implementation_ = nullptr;
  }

  com::kov::xml::parse::dom::IXMLDOMImplementation* implementation_ = nullptr;
  com::kov::xml::parse::dom::IXMLDocument* document_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace bench
