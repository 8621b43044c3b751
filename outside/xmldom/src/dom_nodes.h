#pragma once
// The node objects of a document: one per pugixml node or attribute (and
// one per text pugixml keeps as its element's value), made when the
// document is parsed, so that every node keeps its identity and
// its run-time type. Names and values stay in the pugixml document. The
// objects, their child lists (each in one piece) and the by-tag lists asked
// for later lie in the document's arena, an element's attributes side by
// side. Nothing of it has a destructor to run: the memory goes at once with
// the document.
#include <memory_resource>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "xmldom/xml_dom.h"

namespace com::kov::xml::parse::dom {

class DocumentNode;

// A list over pointers laid out elsewhere in the document.
class NodeList final : public IXMLNodeList {
 public:
  NodeList() = default;
  NodeList(IXMLNode* const* items, unsigned count) : items_(items), count_(count) {}
  unsigned GetLength() const override { return count_; }
  IXMLNode* Item(unsigned index) const override { return index < count_ ? items_[index] : nullptr; }

  // The list of the nodes that have no children.
  static NodeList* Empty();

 private:
  IXMLNode* const* items_ = nullptr;
  unsigned count_ = 0;
};

// Text, CDATA, comment and processing-instruction nodes.
class CharacterNode final : public IXMLNode {
 public:
  explicit CharacterNode(pugi::xml_node node) : node_(node) {}
  const char* GetNodeName() const override;
  const char* GetNodeValue() const override { return node_.value(); }
  void SetNodeValue(const char* value) override { node_.set_value(value != nullptr ? value : ""); }
  int GetNodeType() const override;
  IXMLNodeList* GetChildNodes() const override { return NodeList::Empty(); }
  IXMLNode* GetFirstChild() const override { return nullptr; }
  IXMLNamedNodeMap* GetAttributes() const override { return nullptr; }

 private:
  pugi::xml_node node_;
};

// The text an element's first child would be: pugixml keeps it as the
// element's value (one node less to parse and to walk), and this node
// stands for it.
class ElementTextNode final : public IXMLNode {
 public:
  explicit ElementTextNode(pugi::xml_node element) : element_(element) {}
  const char* GetNodeName() const override { return "#text"; }
  const char* GetNodeValue() const override { return element_.value(); }
  void SetNodeValue(const char* value) override { element_.text().set(value != nullptr ? value : ""); }
  int GetNodeType() const override { return TEXT_NODE; }
  IXMLNodeList* GetChildNodes() const override { return NodeList::Empty(); }
  IXMLNode* GetFirstChild() const override { return nullptr; }
  IXMLNamedNodeMap* GetAttributes() const override { return nullptr; }

 private:
  pugi::xml_node element_;
};

class AttributeNode final : public IXMLNode {
 public:
  explicit AttributeNode(pugi::xml_attribute attribute) : attribute_(attribute) {}
  const char* GetNodeName() const override { return attribute_.name(); }
  const char* GetNodeValue() const override { return attribute_.value(); }
  void SetNodeValue(const char* value) override { attribute_.set_value(value != nullptr ? value : ""); }
  int GetNodeType() const override { return ATTRIBUTE_NODE; }
  IXMLNodeList* GetChildNodes() const override { return NodeList::Empty(); }
  IXMLNode* GetFirstChild() const override { return nullptr; }
  IXMLNamedNodeMap* GetAttributes() const override { return nullptr; }

 private:
  pugi::xml_attribute attribute_;
};

// An element's attributes, side by side in the document's block.
class AttributeMap final : public IXMLNamedNodeMap {
 public:
  AttributeMap(AttributeNode* first, unsigned count) : first_(first), count_(count) {}
  unsigned GetLength() const override { return count_; }
  IXMLNode* Item(unsigned index) const override { return index < count_ ? first_ + index : nullptr; }
  IXMLNode* GetNamedItem(const char* name) const override;

 private:
  AttributeNode* first_;
  unsigned count_;
};

class ElementNode final : public IXMLElement {
 public:
  // The children come once they are made.
  ElementNode(pugi::xml_node node, DocumentNode& document, AttributeMap attributes)
      : node_(node), document_(&document), attributes_(attributes) {}
  const char* GetNodeName() const override { return node_.name(); }
  const char* GetNodeValue() const override { return nullptr; }
  void SetNodeValue(const char*) override {}
  int GetNodeType() const override { return ELEMENT_NODE; }
  IXMLNodeList* GetChildNodes() const override { return const_cast<NodeList*>(&children_); }
  IXMLNode* GetFirstChild() const override { return children_.Item(0); }
  IXMLNamedNodeMap* GetAttributes() const override { return const_cast<AttributeMap*>(&attributes_); }
  IXMLNodeList* GetElementsByTagName(const char* name) const override;
  IXMLNode* GetAttributeNode(const char* name) const override { return attributes_.GetNamedItem(name); }
  void SetChildren(NodeList children) { children_ = children; }

 private:
  // A list by tag, made on first request and kept with the element.
  struct TagList {
    TagList* next;
    const char* tag;
    NodeList list;
  };

  pugi::xml_node node_;
  DocumentNode* document_;
  AttributeMap attributes_;
  NodeList children_;
  mutable TagList* by_tag_ = nullptr;
};

// The document owns the pugixml tree, the bytes it was parsed from in place,
// and the arena of its node objects.
class DocumentNode final : public IXMLDocument {
 public:
  DocumentNode() = default;
  DocumentNode(const DocumentNode&) = delete;
  DocumentNode& operator=(const DocumentNode&) = delete;

  const char* GetNodeName() const override { return "#document"; }
  const char* GetNodeValue() const override { return nullptr; }
  void SetNodeValue(const char*) override {}
  int GetNodeType() const override { return DOCUMENT_NODE; }
  IXMLNodeList* GetChildNodes() const override { return const_cast<NodeList*>(&children_); }
  IXMLNode* GetFirstChild() const override { return children_.Item(0); }
  IXMLNamedNodeMap* GetAttributes() const override { return nullptr; }
  IXMLElement* GetDocumentElement() const override { return root_; }

  // Parses bytes (taken over) with pugixml options; the pugixml result.
  pugi::xml_parse_result Parse(std::vector<char> bytes, unsigned options);
  // Makes the node objects of the parsed tree; false when elements nest
  // deeper than kMaxDepth.
  bool BuildNodes();
  const pugi::xml_document& Tree() const { return tree_; }
  // Memory that lives as long as the document (after BuildNodes).
  std::pmr::memory_resource& Arena() { return *arena_; }

 private:
  class Builder;

  std::vector<char> bytes_;
  pugi::xml_document tree_;
  // Its blocks come from NodeBlocks, sized by the text.
  std::optional<std::pmr::monotonic_buffer_resource> arena_;
  NodeList children_;
  ElementNode* root_ = nullptr;
};

}  // namespace com::kov::xml::parse::dom
