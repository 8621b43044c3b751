#pragma once
// The node objects of a document: one per pugixml node or attribute, made
// when the document is parsed, so that every node keeps its identity and
// its run-time type. Names and values stay in the pugixml document; the
// objects and their lists lie in the document's arena, given back at once
// with the document.
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "xmldom/xml_dom.h"

namespace com::kov::xml::parse::dom {

class NodeList final : public IXMLNodeList {
 public:
  explicit NodeList(std::pmr::memory_resource* arena = std::pmr::get_default_resource()) : items_(arena) {}
  unsigned GetLength() const override { return static_cast<unsigned>(items_.size()); }
  IXMLNode* Item(unsigned index) const override { return index < items_.size() ? items_[index] : nullptr; }
  void Append(IXMLNode* node) { items_.push_back(node); }

 private:
  std::pmr::vector<IXMLNode*> items_;
};

// What every node shares: its children.
class NodeBase : public virtual IXMLNode {
 public:
  explicit NodeBase(std::pmr::memory_resource* arena = std::pmr::get_default_resource()) : children_(arena) {}
  virtual ~NodeBase() = default;
  IXMLNodeList* GetChildNodes() const override { return const_cast<NodeList*>(&children_); }
  IXMLNode* GetFirstChild() const override { return children_.Item(0); }
  IXMLNamedNodeMap* GetAttributes() const override { return nullptr; }
  void AppendChild(IXMLNode* child) { children_.Append(child); }

 private:
  NodeList children_;
};

// Text, CDATA, comment and processing-instruction nodes.
class CharacterNode final : public NodeBase {
 public:
  CharacterNode(pugi::xml_node node, std::pmr::memory_resource* arena) : NodeBase(arena), node_(node) {}
  const char* GetNodeName() const override;
  const char* GetNodeValue() const override { return node_.value(); }
  void SetNodeValue(const char* value) override { node_.set_value(value != nullptr ? value : ""); }
  int GetNodeType() const override;

 private:
  pugi::xml_node node_;
};

class AttributeNode final : public NodeBase {
 public:
  AttributeNode(pugi::xml_attribute attribute, std::pmr::memory_resource* arena)
      : NodeBase(arena), attribute_(attribute) {}
  const char* GetNodeName() const override { return attribute_.name(); }
  const char* GetNodeValue() const override { return attribute_.value(); }
  void SetNodeValue(const char* value) override { attribute_.set_value(value != nullptr ? value : ""); }
  int GetNodeType() const override { return ATTRIBUTE_NODE; }

 private:
  pugi::xml_attribute attribute_;
};

class AttributeMap final : public IXMLNamedNodeMap {
 public:
  explicit AttributeMap(std::pmr::memory_resource* arena) : items_(arena) {}
  unsigned GetLength() const override { return static_cast<unsigned>(items_.size()); }
  IXMLNode* Item(unsigned index) const override { return index < items_.size() ? items_[index] : nullptr; }
  IXMLNode* GetNamedItem(const char* name) const override;
  void Append(AttributeNode* attribute) { items_.push_back(attribute); }

 private:
  std::pmr::vector<AttributeNode*> items_;
};

class ElementNode final : public IXMLElement, public NodeBase {
 public:
  ElementNode(pugi::xml_node node, std::pmr::memory_resource* arena)
      : NodeBase(arena), node_(node), attributes_(arena) {}
  const char* GetNodeName() const override { return node_.name(); }
  const char* GetNodeValue() const override { return nullptr; }
  void SetNodeValue(const char*) override {}
  int GetNodeType() const override { return ELEMENT_NODE; }
  IXMLNamedNodeMap* GetAttributes() const override { return const_cast<AttributeMap*>(&attributes_); }
  IXMLNodeList* GetElementsByTagName(const char* name) const override;
  IXMLNode* GetAttributeNode(const char* name) const override { return attributes_.GetNamedItem(name); }
  void AppendAttribute(AttributeNode* attribute) { attributes_.Append(attribute); }

 private:
  pugi::xml_node node_;
  AttributeMap attributes_;
  // Lists by tag, made on first request and kept with the element.
  mutable std::map<std::string, NodeList, std::less<>> by_tag_;
};

// The document owns the pugixml tree, the bytes it was parsed from in place,
// and every node object.
class DocumentNode final : public IXMLDocument, public NodeBase {
 public:
  DocumentNode() = default;
  ~DocumentNode() override;
  DocumentNode(const DocumentNode&) = delete;
  DocumentNode& operator=(const DocumentNode&) = delete;

  const char* GetNodeName() const override { return "#document"; }
  const char* GetNodeValue() const override { return nullptr; }
  void SetNodeValue(const char*) override {}
  int GetNodeType() const override { return DOCUMENT_NODE; }
  IXMLElement* GetDocumentElement() const override { return root_; }

  // Parses bytes (taken over) with pugixml options; the pugixml result.
  pugi::xml_parse_result Parse(std::vector<char> bytes, unsigned options);
  // Makes the node objects of the parsed tree; false when elements nest
  // deeper than kMaxDepth.
  bool BuildNodes();
  const pugi::xml_document& Tree() const { return tree_; }

 private:
  bool Build(NodeBase& parent, pugi::xml_node node, int depth);
  template <class T, class A>
  T* Make(A source) {
    T* node = new (arena_.allocate(sizeof(T), alignof(T))) T(source, &arena_);
    nodes_.push_back(node);
    return node;
  }

  std::vector<char> bytes_;
  pugi::xml_document tree_;
  std::pmr::monotonic_buffer_resource arena_;
  // Destroyed by the document; their memory goes with the arena.
  std::pmr::vector<NodeBase*> nodes_{&arena_};
  ElementNode* root_ = nullptr;
};

}  // namespace com::kov::xml::parse::dom
