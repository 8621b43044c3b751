#pragma once
// The module's XML document model. One set of interfaces, two forms: the
// text form (parsed from and printed as XML text) and the binary form (the
// ".xm6" files). Documents are created and released by XmlDocumentFactory;
// nodes are owned by their parent and deleted with RemoveChild. The
// interfaces have no public destructor: never delete through them.
//
// Names, values and texts are byte strings compared byte for byte; every
// text handed out is zero-terminated, never null unless said otherwise, and
// valid until its node is changed or deleted.
#include <cstdio>

class RuXmlElement;
class RuXmlDocument;
class RuXmlText;

// The form of a document or node, as Kind() reports it.
constexpr int kXmlKindBinary = 1;
constexpr int kXmlKindText = 2;

// The encoding argument of the load operations (the binary form ignores it).
constexpr int kXmlEncodingDetect = 0;
constexpr int kXmlEncodingUtf8 = 1;
constexpr int kXmlEncodingSingleByte = 2;

// Elements nested deeper than this fail a parse or a load: files are outside
// input and the readers recurse.
constexpr int kXmlMaxDepth = 256;

class RuXmlNode {
 public:
  // Deletes all children. The binary form also empties the value and forgets
  // the parent and the sibling links (the node stays in its parent's list).
  virtual void Clear() = 0;
  // A deep copy without parent, owned by the caller.
  virtual RuXmlNode* Clone() const = 0;
  // The first child whose value is name / the first child; null when none.
  // The binary form skips attributes.
  virtual RuXmlNode* FirstChild(const char* name) const = 0;
  virtual RuXmlNode* FirstChild() const = 0;
  virtual RuXmlElement* FirstChildElement(const char* name) const = 0;
  virtual RuXmlElement* FirstChildElement() const = 0;
  // The first following sibling whose value is name (the binary form does
  // not skip attributes here) / the next sibling (the binary form skips them).
  virtual RuXmlNode* NextSibling(const char* name) const = 0;
  virtual RuXmlNode* NextSibling() const = 0;
  virtual RuXmlElement* NextSiblingElement(const char* name) const = 0;
  virtual RuXmlElement* NextSiblingElement() const = 0;
  // FirstChild(name) when previous is null, else previous->NextSibling(name).
  virtual RuXmlNode* NextChild(const char* name, const RuXmlNode* previous) const = 0;
  virtual RuXmlNode* Parent() const = 0;
  // The nearest document up the parent chain, this node included.
  virtual RuXmlDocument* OwnerDocument() const = 0;
  // Unlinks and deletes node when it is a child of this node; false otherwise.
  virtual bool RemoveChild(RuXmlNode* node) = 0;
  // Appends a new element of this node's form; null for a null name.
  virtual RuXmlNode* AppendChildElement(const char* name) = 0;
  // Appends a deep copy of node and returns it; a node of the other form is
  // refused (null).
  virtual RuXmlNode* AppendCopy(const RuXmlNode* node) = 0;
  // Takes over node and appends it. It must be detached, of this form and no
  // document; otherwise nothing happens and the result is null.
  virtual RuXmlNode* AppendChild(RuXmlNode* node) = 0;
  // An element's value is its name, a text node's its text, a text document's
  // the path it was loaded from, a binary attribute's its name.
  virtual void SetValue(const char* text) = 0;
  virtual const char* Value() const = 0;
  // kXmlKindBinary or kXmlKindText.
  virtual int Kind() const = 0;
  virtual RuXmlElement* ToElement() const = 0;
  // Always null in the binary form, which has no text nodes.
  virtual RuXmlText* ToText() const = 0;

 protected:
  ~RuXmlNode() = default;
};

class RuXmlElement : public virtual RuXmlNode {
 public:
  // The attribute's text, null when missing. When found and out is not null,
  // *out receives the text read by atof / atoi. When missing, the text form
  // sets *out to 0 and the binary form leaves it.
  virtual const char* AttributeAsDouble(const char* name, double* out) const = 0;
  virtual const char* AttributeAsInt(const char* name, int* out) const = 0;
  virtual const char* Attribute(const char* name) const = 0;
  // Text form: the first child's text when it is a text node, else null.
  // Binary form: the element's own text, "" when it has none.
  virtual const char* GetText() const = 0;
  // Text form: replaces the first child's text when it is a text node (no
  // text node is created; false then). Binary form: sets the text; true.
  virtual bool SetText(const char* text) = 0;
  // Text form: appends a text node. Binary form: as SetText.
  virtual bool AddText(const char* text) = 0;
  // Replaces the attribute's text, or appends the attribute after the
  // existing ones (binary form: after all existing children).
  virtual void SetAttribute(const char* name, const char* value) = 0;
  // 0 when the text was read as one number into *out. Text form: 1 missing,
  // 2 not a number; binary form: -1 missing, -2 not a number.
  virtual int ReadIntAttribute(const char* name, int* out) const = 0;
  virtual int ReadFloatAttribute(const char* name, float* out) const = 0;

  // SetAttribute with the value formatted by "%d" / "%f".
  void SetIntAttribute(const char* name, int value);
  void SetDoubleAttribute(const char* name, double value);

 protected:
  ~RuXmlElement() = default;
};

class RuXmlDocument : public virtual RuXmlNode {
 public:
  // Loads from an open file. The text form leaves the file open; the binary
  // form closes it on every path (the caller must not use it afterwards).
  [[nodiscard]] virtual bool LoadFileHandle(FILE* file, int encoding) = 0;
  // Loads from the packed store, then from the local file system.
  [[nodiscard]] virtual bool LoadFile(const char* path, int encoding) = 0;
  // Writes the document to a file in its own form.
  [[nodiscard]] virtual bool SaveFile(const char* path) = 0;
  // Text form: the first error's message, "" when none. Binary form: null.
  virtual const char* ErrorText() const = 0;
  // Text form: appends an XML declaration. Binary form: nothing; true.
  virtual bool AddDeclaration(const char* version, const char* encoding, const char* standalone) = 0;
  // The first child that is an element.
  virtual RuXmlElement* RootElement() const = 0;
  // Text form: parses text into the document (encoding detected) and returns
  // the position after it, null on failure; ask HasError. Binary form: null.
  virtual const char* Parse(const char* text) = 0;
  // Text form: whether an error was recorded by the last parse or load.
  virtual bool HasError() const = 0;

 protected:
  ~RuXmlDocument() = default;
};

class RuXmlText : public virtual RuXmlNode {
 public:
  // Whether the text was read, and is written, as a CDATA section.
  virtual bool IsCData() const = 0;
  virtual void SetCData(bool cdata) = 0;

 protected:
  ~RuXmlText() = default;
};
