#pragma once
// The text form of the document model: a tree of nodes in doubly linked
// child lists, parsed from XML text in one pass (ru_xml_parser.cpp), printed
// and written as XML (ru_xml_print.cpp), loaded and saved (ru_xml_file.cpp).
// A document's parsed nodes, attributes and texts live in its arena; nodes
// made through the API live on the heap; both are deleted alike.
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "xml/file_read.h"
#include "xml/ru_xml.h"
#include "xml/xml_arena.h"
#include "xml/xml_string.h"

class RuXmlDocumentImpl;
class RuXmlElementImpl;
class RuXmlTextImpl;
class RuXmlComment;
class RuXmlUnknown;
class RuXmlDeclaration;
class XmlTextParser;

// Zero bytes that follow every text the parser reads, past its end: its
// scans may then load a word or a vector at any position up to the end.
constexpr std::size_t kXmlTextPadding = 16;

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
class RuXmlBase : public XmlArenaObject {
 public:
  virtual ~RuXmlBase() = default;
  void Release() { delete this; }
  virtual void Print(FILE* file, int depth) const = 0;
  virtual const char* Parse(const char* p, int encoding) = 0;
  virtual void WriteXml(std::ostream& out) const = 0;

 protected:
  friend class XmlTextParser;
  // Before this object, when it lives in an arena, comes to own memory of
  // its own: its arena's objects must then be destroyed one by one.
  void NoteOwning() const {
    if (in_arena_) ArenaOf(dynamic_cast<const void*>(this))->SetMustDestroy();
  }
  // Whether the object was made in an arena (set by whoever made it there).
  bool in_arena_ = false;
};

class RuXmlNodeImpl : public RuXmlBase, public virtual RuXmlNode {
  // First, so that it shares the base's last word; what a walk over the
  // children for a name reads of each (type, next, name) lies together.
  int type_;
  RuXmlNodeImpl* next_ = nullptr;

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
  void SetValue(const char* text) override {
    NoteOwning();
    value_.Assign(text != nullptr ? text : "");
  }
  const char* Value() const override { return value_.c_str(); }
  int Kind() const override { return kXmlKindText; }

  std::string_view ValueText() const { return value_.view(); }
  RuXmlNodeImpl* FirstChildNode() const { return first_; }
  RuXmlNodeImpl* NextSiblingNode() const { return next_; }
  RuXmlNodeImpl* ParentNode() const { return parent_; }
  // Appends node, which must be detached, and takes it over.
  void LinkEndChild(RuXmlNodeImpl* node) {
    if (!node->in_arena_) NoteOwningChild();
    LinkLast(node);
  }
  // Drops the child list without deleting a node (their memory goes elsewhere).
  void ForgetChildren();
  // The document this node belongs to, or null; errors are recorded there.
  RuXmlDocumentImpl* Document() const;
  void RecordError(int id) const;
  // The text form of any node, or null for a node of the other form.
  static RuXmlNodeImpl* FromNode(const RuXmlNode* node);

 protected:
  friend class XmlTextParser;
  void CloneChildrenInto(RuXmlNodeImpl* target) const;
  // From node on along the siblings, the first named name (of the elements
  // only, with kElements) and the first element; null when none is.
  template <bool kElements>
  static RuXmlNodeImpl* FindNamed(RuXmlNodeImpl* node, const char* name);
  static RuXmlElementImpl* FindElement(RuXmlNodeImpl* node);
  // Before a node of the heap becomes a child: the arena this node lives in
  // (or, for a document, its own) must have its objects destroyed.
  void NoteOwningChild();
  // LinkEndChild of a node that lives where this one does.
  void LinkLast(RuXmlNodeImpl* node) {
    node->parent_ = this;
    node->prev_ = last_;
    node->next_ = nullptr;
    (last_ != nullptr ? last_->next_ : first_) = node;
    last_ = node;
  }

  XmlString value_;

 private:
  RuXmlNodeImpl* parent_ = nullptr;
  RuXmlNodeImpl* first_ = nullptr;
  RuXmlNodeImpl* last_ = nullptr;
  RuXmlNodeImpl* prev_ = nullptr;
};

class RuXmlAttribute : public RuXmlBase {
 public:
  RuXmlAttribute() = default;
  RuXmlAttribute(std::string_view name, std::string_view value) : name_(name), value_(value) {}
  // Pointing at name and value, which outlive it (each followed by a 0 byte).
  RuXmlAttribute(XmlString::Pointing, std::string_view name, std::string_view value)
      : name_(XmlString::Pointing{}, name), value_(XmlString::Pointing{}, value) {}
  RuXmlAttribute(const RuXmlAttribute&) = delete;
  RuXmlAttribute& operator=(const RuXmlAttribute&) = delete;

  const XmlString& Name() const { return name_; }
  const XmlString& Value() const { return value_; }
  void SetValue(std::string_view value) {
    NoteOwning();
    value_.Assign(value);
  }
  void SetDocument(RuXmlDocumentImpl* document) { document_ = document; }

  void Print(FILE* file, int depth) const override;
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;

 private:
  friend class RuXmlAttributeSet;
  friend class XmlTextParser;
  // What a search by name reads of each attribute (next, name) lies together.
  RuXmlAttribute* next_ = nullptr;
  XmlString name_;
  XmlString value_;
  RuXmlDocumentImpl* document_ = nullptr;
};

// The attributes of an element in the order they were added.
class RuXmlAttributeSet {
 public:
  RuXmlAttributeSet() = default;
  ~RuXmlAttributeSet();
  RuXmlAttributeSet(const RuXmlAttributeSet&) = delete;
  RuXmlAttributeSet& operator=(const RuXmlAttributeSet&) = delete;

  // Takes over attribute and appends it.
  void Add(RuXmlAttribute* attribute) {
    attribute->next_ = nullptr;
    (last_ != nullptr ? last_->next_ : first_) = attribute;
    last_ = attribute;
  }
  RuXmlAttribute* First() const { return first_; }
  RuXmlAttribute* Next(const RuXmlAttribute* attribute) const { return attribute->next_; }
  RuXmlAttribute* Find(std::string_view name) const;

 private:
  RuXmlAttribute* first_ = nullptr;
  RuXmlAttribute* last_ = nullptr;
};

class RuXmlElementImpl : public RuXmlNodeImpl, public RuXmlElement {
 public:
  explicit RuXmlElementImpl(std::string_view name) : RuXmlNodeImpl(kXmlNodeElement) { value_.Assign(name); }
  // An element whose name the parser fills.
  RuXmlElementImpl() : RuXmlNodeImpl(kXmlNodeElement) {}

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

 private:
  friend class XmlTextParser;
  RuXmlAttributeSet attributes_;
};

class RuXmlDocumentImpl : public RuXmlNodeImpl, public RuXmlDocument {
 public:
  RuXmlDocumentImpl() : RuXmlNodeImpl(kXmlNodeDocument) {}
  // The nodes go before the arena they may live in.
  ~RuXmlDocumentImpl() override { Clear(); }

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
  // Where the document's parsed nodes and texts live; emptied when the
  // document has no children left.
  XmlArena& Arena() { return arena_; }

  void Clear() override;

 private:
  [[nodiscard]] bool LoadPackedFile(const char* path, int encoding);
  [[nodiscard]] bool ParseFileBytes(FileBuffer& bytes, int encoding);
  // The document parse over own, zero-terminated text the nodes may keep
  // pointing into while they live; the position it ends at.
  const char* ParseOwnText(char* own, int encoding);
  void ClearError();

  // Small documents (most configuration files) fit in the document itself.
  alignas(void*) char first_block_[4096];
  XmlArena arena_{first_block_, sizeof first_block_};
  // The bytes of the file last loaded, which its nodes' texts lie in, and
  // the parser's padding after them.
  FileBuffer file_text_;
  bool error_ = false;
  int error_id_ = kXmlErrorNone;
  std::string error_message_;
  bool byte_order_mark_ = false;
};

class RuXmlTextImpl : public RuXmlNodeImpl, public RuXmlText {
 public:
  explicit RuXmlTextImpl(std::string_view text, bool cdata = false) : RuXmlNodeImpl(kXmlNodeText), cdata_(cdata) {
    value_.Assign(text);
  }
  // A text whose bytes the parser fills.
  struct Unfilled {};
  RuXmlTextImpl(Unfilled, bool cdata) : RuXmlNodeImpl(kXmlNodeText), cdata_(cdata) {}

  RuXmlText* ToText() const override { return const_cast<RuXmlTextImpl*>(this); }
  RuXmlNode* Clone() const override;
  bool IsCData() const override { return cdata_; }
  void SetCData(bool cdata) override { cdata_ = cdata; }

  void Print(FILE* file, int depth) const override;
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;

 private:
  friend class XmlTextParser;
  bool cdata_;
};

class RuXmlDeclaration : public RuXmlNodeImpl {
 public:
  RuXmlDeclaration() : RuXmlNodeImpl(kXmlNodeDeclaration) {}
  RuXmlDeclaration(std::string_view version, std::string_view encoding, std::string_view standalone)
      : RuXmlNodeImpl(kXmlNodeDeclaration), version_(version), encoding_(encoding), standalone_(standalone) {}

  RuXmlDeclaration* ToDeclaration() const override { return const_cast<RuXmlDeclaration*>(this); }
  RuXmlNode* Clone() const override;
  const XmlString& Version() const { return version_; }
  const XmlString& Encoding() const { return encoding_; }
  const XmlString& Standalone() const { return standalone_; }

  void Print(FILE* file, int depth) const override;
  const char* Parse(const char* p, int encoding) override;
  void WriteXml(std::ostream& out) const override;

 private:
  friend class XmlTextParser;
  XmlString version_;
  XmlString encoding_;
  XmlString standalone_;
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
