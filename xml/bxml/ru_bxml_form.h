#pragma once
// The binary form of the document model: elements and attributes only, the
// attributes being child nodes of their element. Loaded from and saved to
// the Bxml format (bxml_format.h); printed as XML text by WriteXml. A
// loaded document's nodes live in its arena and their texts in its own copy
// of the file's string table; nodes made through the API live on the heap.
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "xml/bxml/bxml_format.h"
#include "xml/ru_xml.h"
#include "xml/xml_arena.h"
#include "xml/xml_string.h"

class RuBxmlNodeImpl : public XmlArenaObject, public virtual RuXmlNode {
 public:
  enum NodeKind { kElement = 1, kAttribute = 2, kDocument = 5 };

  // The children in their owner's order, Clear notwithstanding.
  class ChildList {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = RuBxmlNodeImpl*;
      using difference_type = std::ptrdiff_t;
      using pointer = RuBxmlNodeImpl* const*;
      using reference = RuBxmlNodeImpl* const&;
      explicit iterator(RuBxmlNodeImpl* node) : node_(node) {}
      reference operator*() const { return node_; }
      iterator& operator++() {
        node_ = node_->list_next_;
        return *this;
      }
      bool operator==(const iterator& other) const { return node_ == other.node_; }

     private:
      RuBxmlNodeImpl* node_;
    };
    explicit ChildList(RuBxmlNodeImpl* first) : first_(first) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(nullptr); }
    bool empty() const { return first_ == nullptr; }

   private:
    RuBxmlNodeImpl* first_;
  };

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
  RuXmlNode* Parent() const override { return ParentNode(); }
  RuXmlDocument* OwnerDocument() const override;
  bool RemoveChild(RuXmlNode* node) override;
  RuXmlNode* AppendChildElement(const char* name) override;
  RuXmlNode* AppendCopy(const RuXmlNode* node) override;
  RuXmlNode* AppendChild(RuXmlNode* node) override;
  void SetValue(const char* text) override { AssignValue(text != nullptr ? text : ""); }
  const char* Value() const override { return value_.c_str(); }
  int Kind() const override { return kXmlKindBinary; }
  RuXmlElement* ToElement() const override { return nullptr; }
  RuXmlText* ToText() const override { return nullptr; }

  std::string_view ValueText() const { return value_.view(); }
  // The value as it is held (an element's or attribute's name).
  const XmlString& Name() const { return value_; }
  // A copy of text becomes the value.
  void AssignValue(std::string_view text) {
    NoteOwning();
    value_.Assign(text);
  }
  ChildList Children() const { return ChildList(first_child_); }
  // The node whose child list holds this one. Unlike the parent, Clear does
  // not forget it, so a cleared node can never be handed to a second owner.
  RuBxmlNodeImpl* Owner() const { return owner_; }
  // The owner, until Clear makes the node forget it.
  RuBxmlNodeImpl* ParentNode() const { return forgot_parent_ ? nullptr : owner_; }
  // Takes over a detached node and appends it.
  void AddChild(RuBxmlNodeImpl* child);
  // The binary form of any node, or null for a node of the other form.
  static RuBxmlNodeImpl* FromNode(const RuXmlNode* node);

 protected:
  friend class BxmlNodeLoader;
  explicit RuBxmlNodeImpl(int node_type) : node_type_(node_type) {}
  // A node made in an arena, named by text that outlives it.
  RuBxmlNodeImpl(int node_type, std::string_view name)
      : value_(XmlString::Pointing{}, name), in_arena_(true), node_type_(node_type) {}
  void CloneChildrenInto(RuBxmlNodeImpl* target) const;
  // AddChild of a node that lives where this one does.
  void LinkChild(RuBxmlNodeImpl* child) {
    child->owner_ = this;
    child->forgot_parent_ = false;
    child->next_ = nullptr;
    child->list_next_ = nullptr;
    if (last_child_ != nullptr) {
      last_child_->next_ = child;
      last_child_->list_next_ = child;
    } else {
      first_child_ = child;
    }
    last_child_ = child;
  }
  // Before this node, when it lives in an arena, comes to own memory of its
  // own: its arena's objects must then be destroyed one by one.
  void NoteOwning() const {
    if (in_arena_) ArenaOf(dynamic_cast<const void*>(this))->SetMustDestroy();
  }
  // Drops the child list without deleting a node (their memory goes elsewhere).
  void ForgetChildren() { first_child_ = last_child_ = nullptr; }

  XmlString value_;
  // Whether the node was made in an arena (set by whoever made it there).
  // Beside the node type, in one word.
  bool in_arena_ = false;

 private:
  bool forgot_parent_ = false;
  const int node_type_;
  RuBxmlNodeImpl* first_child_ = nullptr;
  RuBxmlNodeImpl* last_child_ = nullptr;
  RuBxmlNodeImpl* list_next_ = nullptr;  // in the owner's child list
  RuBxmlNodeImpl* owner_ = nullptr;
  RuBxmlNodeImpl* next_ = nullptr;
};

class RuBxmlAttributeImpl : public RuBxmlNodeImpl {
 public:
  RuBxmlAttributeImpl() : RuBxmlNodeImpl(kAttribute) {}

  RuXmlNode* Clone() const override;
  void WriteXml(std::ostream& out) const override;

  // The value is the attribute's name; this is its text.
  const XmlString& Text() const { return text_; }
  void SetTextValue(std::string_view text) {
    NoteOwning();
    text_.Assign(text);
  }

 private:
  friend class BxmlNodeLoader;
  // In an arena, with a name and text that outlive it.
  RuBxmlAttributeImpl(std::string_view name, std::string_view text)
      : RuBxmlNodeImpl(kAttribute, name), text_(XmlString::Pointing{}, text) {}
  XmlString text_;
};

class RuBxmlElementImpl : public RuBxmlNodeImpl, public RuXmlElement {
 public:
  RuBxmlElementImpl() : RuBxmlNodeImpl(kElement) {}
  explicit RuBxmlElementImpl(std::string_view name) : RuBxmlNodeImpl(kElement) { value_.Assign(name); }

  RuXmlElement* ToElement() const override { return const_cast<RuBxmlElementImpl*>(this); }
  RuXmlNode* Clone() const override;
  void WriteXml(std::ostream& out) const override;

  const char* AttributeAsDouble(const char* name, double* out) const override;
  const char* AttributeAsInt(const char* name, int* out) const override;
  const char* Attribute(const char* name) const override;
  const char* GetText() const override { return text_.c_str(); }
  bool SetText(const char* value) override;
  bool AddText(const char* value) override { return SetText(value); }
  void SetAttribute(const char* name, const char* value) override;
  int ReadIntAttribute(const char* name, int* out) const override;
  int ReadFloatAttribute(const char* name, float* out) const override;

  const RuBxmlAttributeImpl* FindAttribute(const char* name) const;

  // The element's text content.
  const XmlString& Text() const { return text_; }

 private:
  friend class BxmlNodeLoader;
  // In an arena, with a name that outlives it.
  struct Named {};
  RuBxmlElementImpl(Named, std::string_view name) : RuBxmlNodeImpl(kElement, name) {}
  XmlString text_;
};

class RuBxmlDocumentImpl : public RuBxmlNodeImpl, public RuXmlDocument {
 public:
  RuBxmlDocumentImpl() : RuBxmlNodeImpl(kDocument) {}
  // The nodes go before the arena they may live in.
  ~RuBxmlDocumentImpl() override { Clear(); }

  RuXmlNode* Clone() const override;
  void WriteXml(std::ostream& out) const override;

  void Clear() override;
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
  [[nodiscard]] bool LoadBytes(const unsigned char* data, std::size_t size);
  const BxmlHeader& Header() const { return header_; }
  XmlArena& Arena() { return arena_; }

 private:
  XmlArena arena_;
  BxmlHeader header_;
};
