#pragma once
// The binary form of the document model: elements and attributes only, the
// attributes being child nodes of their element. Loaded from and saved to
// the Bxml format (bxml_format.h); printed as XML text by WriteXml.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "xml/bxml/bxml_format.h"
#include "xml/ru_xml.h"

class RuBxmlNodeImpl : public virtual RuXmlNode {
 public:
  enum NodeKind { kElement = 1, kAttribute = 2, kDocument = 5 };

  RuBxmlNodeImpl(const RuBxmlNodeImpl&) = delete;
  RuBxmlNodeImpl& operator=(const RuBxmlNodeImpl&) = delete;

  // Deletes the node and its subtree.
  void Release() { delete this; }
  virtual void WriteXml(std::ostream& out) const = 0;
  virtual ~RuBxmlNodeImpl();
  int NodeType() const { return node_type_; }

  void Clear() override;
  RuXmlNode* FirstChild(const char* name) const override;
  RuXmlNode* FirstChild() const override;
  RuXmlElement* FirstChildElement(const char* name) const override;
  RuXmlElement* FirstChildElement() const override;
  RuXmlNode* NextSibling(const char* name) const override;
  RuXmlNode* NextSibling() const override;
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
  int Kind() const override { return kXmlKindBinary; }
  RuXmlElement* ToElement() const override { return nullptr; }
  RuXmlText* ToText() const override { return nullptr; }

  const std::string& ValueText() const { return value_; }
  void AssignValue(std::string_view text) { value_.assign(text); }
  const std::vector<RuBxmlNodeImpl*>& Children() const { return children_; }
  // The node whose child list holds this one. Unlike the parent, Clear does
  // not forget it, so a cleared node can never be handed to a second owner.
  RuBxmlNodeImpl* Owner() const { return owner_; }
  // Takes over a detached node and appends it.
  void AddChild(RuBxmlNodeImpl* child);
  // The binary form of any node, or null for a node of the other form.
  static RuBxmlNodeImpl* FromNode(const RuXmlNode* node);

 protected:
  explicit RuBxmlNodeImpl(int node_type) : node_type_(node_type) {}
  void CloneChildrenInto(RuBxmlNodeImpl* target) const;

  std::string value_;

 private:
  const int node_type_;
  std::vector<RuBxmlNodeImpl*> children_;
  RuBxmlNodeImpl* parent_ = nullptr;
  RuBxmlNodeImpl* owner_ = nullptr;
  RuBxmlNodeImpl* next_ = nullptr;
  RuBxmlNodeImpl* prev_ = nullptr;
};

class RuBxmlAttributeImpl : public RuBxmlNodeImpl {
 public:
  RuBxmlAttributeImpl() : RuBxmlNodeImpl(kAttribute) {}

  RuXmlNode* Clone() const override;
  void WriteXml(std::ostream& out) const override;

  // The value is the attribute's name; this is its text.
  std::string text;
};

class RuBxmlElementImpl : public RuBxmlNodeImpl, public RuXmlElement {
 public:
  RuBxmlElementImpl() : RuBxmlNodeImpl(kElement) {}
  explicit RuBxmlElementImpl(std::string name) : RuBxmlNodeImpl(kElement) { value_ = std::move(name); }

  RuXmlElement* ToElement() const override { return const_cast<RuBxmlElementImpl*>(this); }
  RuXmlNode* Clone() const override;
  void WriteXml(std::ostream& out) const override;

  const char* AttributeAsDouble(const char* name, double* out) const override;
  const char* AttributeAsInt(const char* name, int* out) const override;
  const char* Attribute(const char* name) const override;
  const char* GetText() const override { return text.c_str(); }
  bool SetText(const char* value) override;
  bool AddText(const char* value) override { return SetText(value); }
  void SetAttribute(const char* name, const char* value) override;
  int ReadIntAttribute(const char* name, int* out) const override;
  int ReadFloatAttribute(const char* name, float* out) const override;

  const RuBxmlAttributeImpl* FindAttribute(const char* name) const;

  // The element's text content.
  std::string text;
};

class RuBxmlDocumentImpl : public RuBxmlNodeImpl, public RuXmlDocument {
 public:
  RuBxmlDocumentImpl() : RuBxmlNodeImpl(kDocument) {}

  RuXmlNode* Clone() const override;
  void WriteXml(std::ostream& out) const override;

  bool LoadFileHandle(FILE* file, int encoding) override;
  bool LoadFile(const char* path, int encoding) override;
  bool SaveFile(const char* path) override;
  const char* ErrorText() const override { return nullptr; }
  bool AddDeclaration(const char*, const char*, const char*) override { return true; }
  RuXmlElement* RootElement() const override { return FirstChildElement(); }
  const char* Parse(const char*) override { return nullptr; }
  bool HasError() const override { return false; }

  // Appends the elements of a whole Bxml file; false when it is malformed
  // (what was read so far stays).
  bool LoadBytes(const unsigned char* data, std::size_t size);
  const BxmlHeader& Header() const { return header_; }

 private:
  BxmlHeader header_;
};
