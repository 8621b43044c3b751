#pragma once
// The text form of the document model: a tree of nodes in doubly linked
// child lists, parsed from XML text in one pass (ru_xml_parser.cpp), printed
// and written as XML (ru_xml_print.cpp), loaded and saved (ru_xml_file.cpp).
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "xml/ru_xml.h"

class RuXmlDocumentImpl;
class RuXmlElementImpl;
class RuXmlTextImpl;
class RuXmlComment;
class RuXmlUnknown;
class RuXmlDeclaration;

// Node types of the text form.
enum RuXmlNodeType {
  kXmlNodeDocument = 0,
  kXmlNodeElement,
  kXmlNodeComment,
  kXmlNodeUnknown,
  kXmlNodeText,
  kXmlNodeDeclaration
};

// Error ids recorded on a document; ErrorText gives the message.
enum RuXmlErrorId {
  kXmlErrorNone = 0,
  kXmlError,
  kXmlErrorOpeningFile,
  kXmlErrorOutOfMemory,
  kXmlErrorParsingElement,
  kXmlErrorFailedToReadElementName,
  kXmlErrorReadingElementValue,
  kXmlErrorReadingAttributes,
  kXmlErrorParsingEmpty,
  kXmlErrorReadingEndTag,
  kXmlErrorParsingUnknown,
  kXmlErrorParsingComment,
  kXmlErrorParsingDeclaration,
  kXmlErrorDocumentEmpty,
  kXmlErrorEmbeddedNull,
  kXmlErrorParsingCData,
  kXmlErrorCount
};

// Common base of the text classes. Parse reads the object from a position
// of zero-terminated text and returns the position after it, null on failure.
class RuXmlBase {
 public:
  virtual ~RuXmlBase() = default;
  void Release() { delete this; }
  virtual void Print(FILE* file, int depth) const = 0;
  virtual const char* Parse(const char* p, int encoding) = 0;
  virtual void WriteXml(std::ostream& out) const = 0;
};

class RuXmlNodeImpl : public RuXmlBase, public virtual RuXmlNode {
 public:
  explicit RuXmlNodeImpl(int type) : type_(type) {}
  ~RuXmlNodeImpl() override;
  RuXmlNodeImpl(const RuXmlNodeImpl&) = delete;
  RuXmlNodeImpl& operator=(const RuXmlNodeImpl&) = delete;

  int Type() const { return type_; }
  virtual RuXmlDocumentImpl* ToDocument() const { return nullptr; }
  virtual RuXmlComment* ToComment() const { return nullptr; }
  virtual RuXmlUnknown* ToUnknown() const { return nullptr; }
  virtual RuXmlDeclaration* ToDeclaration() const { return nullptr; }
  RuXmlElement* ToElement() const override { return nullptr; }
  RuXmlText* ToText() const override { return nullptr; }

  void Clear() override;
  RuXmlNode* FirstChild(const char* name) const override;
  RuXmlNode* FirstChild() const override { return first_; }
  RuXmlElement* FirstChildElement(const char* name) const override;
  RuXmlElement* FirstChildElement() const override;
  RuXmlNode* NextSibling(const char* name) const override;
  RuXmlNode* NextSibling() const override { return next_; }
  RuXmlElement* NextSiblingElement(const char* name) const override;
  RuXmlElement* NextSiblingElement() const override;
  RuXmlNode* NextChild(const char* name, const RuXmlNode* previous) const override;
  RuXmlNode* Parent() const override { return parent_; }
  RuXmlDocument* OwnerDocument() const override;
  bool RemoveChild(RuXmlNode* node) override;
  RuXmlNode* AppendChildElement(const char* name) override;
  RuXmlNode* AppendCopy(const RuXmlNode* node) override;
  RuXmlNode* AppendChild(RuXmlNode* node) override;
  void SetValue(const char* text) override { value_ = text != nullptr ? text : ""; }
  const char* Value() const override { return value_.c_str(); }
  int Kind() const override { return kXmlKindText; }

  const std::string& ValueText() const { return value_; }
  RuXmlNodeImpl* FirstChildNode() const { return first_; }
  RuXmlNodeImpl* NextSiblingNode() const { return next_; }
  RuXmlNodeImpl* ParentNode() const { return parent_; }
  // Appends node, which must be detached, and takes it over.
  void LinkEndChild(RuXmlNodeImpl* node);
  // The document this node belongs to, or null; errors are recorded there.
  RuXmlDocumentImpl* Document() const;
  void RecordError(int id) const;
  // The text form of any node, or null for a node of the other form.
  static RuXmlNodeImpl* FromNode(const RuXmlNode* node);

 protected:
  void CloneChildrenInto(RuXmlNodeImpl* target) const;
  // The node after this one's content at p: what comes next in an element
  // or a document, created but not linked; null when none starts at p.
  static RuXmlNodeImpl* Identify(const char* p, int encoding);
  // Links child and parses it (elements at the given depth).
  const char* ParseChild(RuXmlNodeImpl* child, const char* p, int encoding, int depth);

  std::string value_;

 private:
  RuXmlNodeImpl* parent_ = nullptr;
  int type_;
  RuXmlNodeImpl* first_ = nullptr;
  RuXmlNodeImpl* last_ = nullptr;
  RuXmlNodeImpl* prev_ = nullptr;
  RuXmlNodeImpl* next_ = nullptr;
};

class RuXmlAttribute : public RuXmlBase {
 public:
  RuXmlAttribute() = default;
  RuXmlAttribute(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}
  RuXmlAttribute(const RuXmlAttribute&) = delete;
  RuXmlAttribute& operator=(const RuXmlAttribute&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }
  void SetDocument(RuXmlDocumentImpl* document) { document_ = document; }

  void Print(FILE* file, int depth) const override;
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;

 private:
  friend class RuXmlAttributeSet;
  RuXmlDocumentImpl* document_ = nullptr;
  std::string name_;
  std::string value_;
  RuXmlAttribute* prev_ = nullptr;
  RuXmlAttribute* next_ = nullptr;
};

// The attributes of an element in the order they were added: a circular
// list closed by a sentinel.
class RuXmlAttributeSet {
 public:
  RuXmlAttributeSet() { sentinel_.prev_ = sentinel_.next_ = &sentinel_; }
  ~RuXmlAttributeSet();
  RuXmlAttributeSet(const RuXmlAttributeSet&) = delete;
  RuXmlAttributeSet& operator=(const RuXmlAttributeSet&) = delete;

  // Takes over attribute and appends it.
  void Add(RuXmlAttribute* attribute);
  RuXmlAttribute* First() const { return Next(&sentinel_); }
  RuXmlAttribute* Next(const RuXmlAttribute* attribute) const {
    return attribute->next_ != &sentinel_ ? attribute->next_ : nullptr;
  }
  RuXmlAttribute* Find(std::string_view name) const;

 private:
  RuXmlAttribute sentinel_;
};

class RuXmlElementImpl : public RuXmlNodeImpl, public RuXmlElement {
 public:
  explicit RuXmlElementImpl(std::string name) : RuXmlNodeImpl(kXmlNodeElement) { value_ = std::move(name); }

  RuXmlElement* ToElement() const override { return const_cast<RuXmlElementImpl*>(this); }
  RuXmlNode* Clone() const override;

  const char* AttributeAsDouble(const char* name, double* out) const override;
  const char* AttributeAsInt(const char* name, int* out) const override;
  const char* Attribute(const char* name) const override;
  const char* GetText() const override;
  bool SetText(const char* text) override;
  bool AddText(const char* text) override;
  void SetAttribute(const char* name, const char* value) override;
  int ReadIntAttribute(const char* name, int* out) const override;
  int ReadFloatAttribute(const char* name, float* out) const override;

  const RuXmlAttributeSet& Attributes() const { return attributes_; }

  void Print(FILE* file, int depth) const override;
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;

  // The element parse at a nesting depth (1 for a top-level element).
  const char* ParseElement(const char* p, int encoding, int depth);

 private:
  const char* ReadContent(const char* p, int encoding, int depth);

  RuXmlAttributeSet attributes_;
};

class RuXmlDocumentImpl : public RuXmlNodeImpl, public RuXmlDocument {
 public:
  RuXmlDocumentImpl() : RuXmlNodeImpl(kXmlNodeDocument) {}

  RuXmlDocumentImpl* ToDocument() const override { return const_cast<RuXmlDocumentImpl*>(this); }
  RuXmlNode* Clone() const override;

  bool LoadFileHandle(FILE* file, int encoding) override;
  bool LoadFile(const char* path, int encoding) override;
  bool SaveFile(const char* path) override;
  const char* ErrorText() const override { return error_message_.c_str(); }
  bool AddDeclaration(const char* version, const char* encoding, const char* standalone) override;
  RuXmlElement* RootElement() const override { return FirstChildElement(); }
  const char* Parse(const char* text) override { return Parse(text, kXmlEncodingDetect); }
  bool HasError() const override { return error_; }

  void Print(FILE* file, int depth) const override;
  // The document parse: appends what it reads to the existing children.
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;

  // Records an error unless one is recorded already.
  void SetError(int id);
  int ErrorId() const { return error_id_; }
  // Whether the parsed text began with the UTF-8 byte-order mark.
  bool HasByteOrderMark() const { return byte_order_mark_; }

 private:
  bool LoadPackedFile(const char* path, int encoding);
  bool ParseFileBytes(std::string& bytes, int encoding);
  void ClearError();

  bool error_ = false;
  int error_id_ = kXmlErrorNone;
  std::string error_message_;
  bool byte_order_mark_ = false;
};

class RuXmlTextImpl : public RuXmlNodeImpl, public RuXmlText {
 public:
  explicit RuXmlTextImpl(std::string text, bool cdata = false) : RuXmlNodeImpl(kXmlNodeText), cdata_(cdata) {
    value_ = std::move(text);
  }

  RuXmlText* ToText() const override { return const_cast<RuXmlTextImpl*>(this); }
  RuXmlNode* Clone() const override;
  bool IsCData() const override { return cdata_; }
  void SetCData(bool cdata) override { cdata_ = cdata; }
  // Whether the text holds nothing but whitespace.
  bool Blank() const;

  void Print(FILE* file, int depth) const override;
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;

 private:
  bool cdata_;
};

class RuXmlDeclaration : public RuXmlNodeImpl {
 public:
  RuXmlDeclaration() : RuXmlNodeImpl(kXmlNodeDeclaration) {}
  RuXmlDeclaration(std::string version, std::string encoding, std::string standalone)
      : RuXmlNodeImpl(kXmlNodeDeclaration),
        version_(std::move(version)),
        encoding_(std::move(encoding)),
        standalone_(std::move(standalone)) {}

  RuXmlDeclaration* ToDeclaration() const override { return const_cast<RuXmlDeclaration*>(this); }
  RuXmlNode* Clone() const override;
  const std::string& Version() const { return version_; }
  const std::string& Encoding() const { return encoding_; }
  const std::string& Standalone() const { return standalone_; }

  void Print(FILE* file, int depth) const override;
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;

 private:
  std::string version_;
  std::string encoding_;
  std::string standalone_;
};

class RuXmlComment : public RuXmlNodeImpl {
 public:
  RuXmlComment() : RuXmlNodeImpl(kXmlNodeComment) {}

  RuXmlComment* ToComment() const override { return const_cast<RuXmlComment*>(this); }
  RuXmlNode* Clone() const override;

  void Print(FILE* file, int depth) const override;
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;
};

class RuXmlUnknown : public RuXmlNodeImpl {
 public:
  RuXmlUnknown() : RuXmlNodeImpl(kXmlNodeUnknown) {}

  RuXmlUnknown* ToUnknown() const override { return const_cast<RuXmlUnknown*>(this); }
  RuXmlNode* Clone() const override;

  void Print(FILE* file, int depth) const override;
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;
};
