#include "dom_nodes.h"

#include <cstring>

namespace com::kov::xml::parse::dom {

const char* CharacterNode::GetNodeName() const {
  switch (node_.type()) {
    case pugi::node_cdata: return "#cdata-section";
    case pugi::node_comment: return "#comment";
    case pugi::node_pi: return node_.name();
    default: return "#text";
  }
}

int CharacterNode::GetNodeType() const {
  switch (node_.type()) {
    case pugi::node_cdata: return CDATA_SECTION_NODE;
    case pugi::node_comment: return COMMENT_NODE;
    case pugi::node_pi: return PROCESSING_INSTRUCTION_NODE;
    default: return TEXT_NODE;
  }
}

IXMLNode* AttributeMap::GetNamedItem(const char* name) const {
  if (name == nullptr) return nullptr;
  for (AttributeNode* attribute : items_) {
    if (std::strcmp(attribute->GetNodeName(), name) == 0) return attribute;
  }
  return nullptr;
}

IXMLNodeList* ElementNode::GetElementsByTagName(const char* name) const {
  const std::string tag = name != nullptr ? name : "";
  auto found = by_tag_.find(tag);
  if (found == by_tag_.end()) {
    found = by_tag_.emplace(tag, NodeList()).first;
    const IXMLNodeList* children = GetChildNodes();
    for (unsigned i = 0; i < children->GetLength(); ++i) {
      IXMLNode* child = children->Item(i);
      if (child->GetNodeType() == ELEMENT_NODE && tag == child->GetNodeName()) found->second.Append(child);
    }
  }
  return &found->second;
}

DocumentNode::~DocumentNode() {
  for (NodeBase* node : nodes_) node->~NodeBase();
}

pugi::xml_parse_result DocumentNode::Parse(std::vector<char> bytes, unsigned options) {
  bytes_ = std::move(bytes);
  return tree_.load_buffer_inplace(bytes_.data(), bytes_.size(), options, pugi::encoding_auto);
}

// The trees are walked sibling by sibling: each step one call into pugixml.
bool DocumentNode::BuildNodes() {
  for (pugi::xml_node child = tree_.first_child(); child; child = child.next_sibling()) {
    if (!Build(*this, child, 1)) return false;
  }
  root_ = nullptr;
  const IXMLNodeList* children = GetChildNodes();
  for (unsigned i = 0; i < children->GetLength() && root_ == nullptr; ++i) {
    root_ = dynamic_cast<ElementNode*>(children->Item(i));
  }
  return true;
}

bool DocumentNode::Build(NodeBase& parent, pugi::xml_node node, int depth) {
  if (node.type() != pugi::node_element) {
    parent.AppendChild(Make<CharacterNode>(node));
    return true;
  }
  if (depth > kMaxDepth) return false;
  ElementNode* element = Make<ElementNode>(node);
  parent.AppendChild(element);
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
    element->AppendAttribute(Make<AttributeNode>(attribute));
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (!Build(*element, child, depth + 1)) return false;
  }
  return true;
}

}  // namespace com::kov::xml::parse::dom
