#pragma once
// The outside XML DOM library: documents parsed from files (the packed store
// first, then the disk), read as trees of nodes, whose values may be changed
// and written back. Everything is handed out by an implementation object and
// given back to it; nodes, lists and texts belong to their document and stay
// valid until the document is released. A document is used by one thread at
// a time.
#define XMLDOM_API __attribute__((visibility("default")))

namespace com::kov::xml::parse::dom {

class IXMLNode;
class IXMLDocument;

// Node types, numbered as the W3C DOM numbers them.
enum XMLNodeType {
  ELEMENT_NODE = 1,
  ATTRIBUTE_NODE = 2,
  TEXT_NODE = 3,
  CDATA_SECTION_NODE = 4,
  PROCESSING_INSTRUCTION_NODE = 7,
  COMMENT_NODE = 8,
  DOCUMENT_NODE = 9,
};

// Parser option: keep no comments and no text made only of white space, so
// that an element's children are its content. Without it both are kept.
constexpr int kParseContentOnly = 1;

// Files larger than this, or with elements nested deeper than kMaxDepth, are
// refused: they are outside input, and readers walk trees recursively.
constexpr unsigned long kMaxDocumentBytes = 16ul << 20;
constexpr int kMaxDepth = 256;

// An ordered list of nodes.
class XMLDOM_API IXMLNodeList {
 public:
  virtual unsigned GetLength() const = 0;
  // Null past the end.
  virtual IXMLNode* Item(unsigned index) const = 0;

 protected:
  ~IXMLNodeList() = default;
};

// The attributes of an element, in document order.
class XMLDOM_API IXMLNamedNodeMap {
 public:
  virtual unsigned GetLength() const = 0;
  // Null past the end.
  virtual IXMLNode* Item(unsigned index) const = 0;
  // The attribute of exactly that name, or null.
  virtual IXMLNode* GetNamedItem(const char* name) const = 0;

 protected:
  ~IXMLNamedNodeMap() = default;
};

class XMLDOM_API IXMLNode {
 public:
  // An element's or attribute's name; "#text", "#cdata-section", "#comment",
  // "#document" for the others.
  virtual const char* GetNodeName() const = 0;
  // The text of a text, CDATA, comment or attribute node; null for elements
  // and documents.
  virtual const char* GetNodeValue() const = 0;
  // Replaces the value of a node that has one; elsewhere nothing happens.
  virtual void SetNodeValue(const char* value) = 0;
  virtual int GetNodeType() const = 0;
  // The child nodes in document order (an attribute has none); never null.
  virtual IXMLNodeList* GetChildNodes() const = 0;
  virtual IXMLNode* GetFirstChild() const = 0;
  // An element's attributes; null for every other node.
  virtual IXMLNamedNodeMap* GetAttributes() const = 0;

 protected:
  ~IXMLNode() = default;
};

class XMLDOM_API IXMLElement : public virtual IXMLNode {
 public:
  // The child elements of that name, in document order; never null,
  // possibly empty.
  virtual IXMLNodeList* GetElementsByTagName(const char* name) const = 0;
  // The attribute of that name, or null.
  virtual IXMLNode* GetAttributeNode(const char* name) const = 0;

 protected:
  ~IXMLElement() = default;
};

class XMLDOM_API IXMLDocument : public virtual IXMLNode {
 public:
  // The root element, or null.
  virtual IXMLElement* GetDocumentElement() const = 0;

 protected:
  ~IXMLDocument() = default;
};

class XMLDOM_API IXMLParser {
 public:
  // Options for the next parses (kParseContentOnly); 0 by default.
  virtual void SetOption(int options) = 0;
  // The document of the file at path (reserved 0), or null when the file
  // cannot be read, is refused or does not parse. Failures are logged.
  virtual IXMLDocument* ParseFile(const char* path, int reserved) = 0;

 protected:
  ~IXMLParser() = default;
};

class XMLDOM_API IXMLWriter {
 public:
  // Writes the document as UTF-8 XML text to the file at path on the disk;
  // false when the file cannot be written in full.
  virtual bool Write(const IXMLDocument* document, const char* path) = 0;

 protected:
  ~IXMLWriter() = default;
};

class XMLDOM_API IXMLDOMImplementation {
 public:
  virtual IXMLParser* CreateParser() = 0;
  // Frees a document of one of this implementation's parsers; null is ignored.
  virtual void ReleaseDocument(IXMLDocument* document) = 0;
  virtual IXMLWriter* CreateWriter() = 0;
  virtual void ReleaseParser(IXMLParser* parser) = 0;
  virtual void ReleaseWriter(IXMLWriter* writer) = 0;

 protected:
  ~IXMLDOMImplementation() = default;
};

// A new implementation; give it back with ReleaseXMLDOMImplementation once
// its parsers, writers and documents are released.
XMLDOM_API IXMLDOMImplementation* CreateXMLDOMImplementation();
XMLDOM_API void ReleaseXMLDOMImplementation(IXMLDOMImplementation* implementation);

}  // namespace com::kov::xml::parse::dom
