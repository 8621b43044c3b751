#include "dom_nodes.h"

#include <cstring>
#include <new>
#include <type_traits>

#include "node_blocks.h"

namespace com::kov::xml::parse::dom {

// The block is given back without running destructors.
static_assert(std::is_trivially_destructible_v<ElementNode>);
static_assert(std::is_trivially_destructible_v<AttributeNode>);
static_assert(std::is_trivially_destructible_v<CharacterNode>);
static_assert(std::is_trivially_destructible_v<NodeList>);

NodeList* NodeList::Empty() {
  static NodeList empty;
  return &empty;
}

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
  for (unsigned i = 0; i < count_; ++i) {
    if (std::strcmp(first_[i].GetNodeName(), name) == 0) return first_ + i;
  }
  return nullptr;
}

IXMLNodeList* ElementNode::GetElementsByTagName(const char* name) const {
  const char* tag = name != nullptr ? name : "";
  for (TagList* list = by_tag_; list != nullptr; list = list->next) {
    if (std::strcmp(list->tag, tag) == 0) return &list->list;
  }
  unsigned count = 0;
  for (unsigned i = 0; i < children_.GetLength(); ++i) {
    const IXMLNode* child = children_.Item(i);
    if (child->GetNodeType() == ELEMENT_NODE && std::strcmp(tag, child->GetNodeName()) == 0) ++count;
  }
  std::pmr::memory_resource& arena = document_->Arena();
  auto** items = static_cast<IXMLNode**>(arena.allocate(sizeof(IXMLNode*) * (count > 0 ? count : 1)));
  unsigned filled = 0;
  for (unsigned i = 0; i < children_.GetLength(); ++i) {
    IXMLNode* child = children_.Item(i);
    if (child->GetNodeType() == ELEMENT_NODE && std::strcmp(tag, child->GetNodeName()) == 0) items[filled++] = child;
  }
  const std::size_t tag_bytes = std::strlen(tag) + 1;
  char* kept_tag = static_cast<char*>(arena.allocate(tag_bytes, 1));
  std::memcpy(kept_tag, tag, tag_bytes);
  by_tag_ = new (arena.allocate(sizeof(TagList), alignof(TagList))) TagList{by_tag_, kept_tag, NodeList(items, count)};
  return &by_tag_->list;
}

// What a tree needs of the block: its nodes by kind and its child links,
// one for every node other than the attributes.
struct DocumentNode::Counts {
  std::size_t elements = 0;
  std::size_t attributes = 0;
  std::size_t characters = 0;
};

// The next free place of each kind in the block.
struct DocumentNode::Slots {
  ElementNode* elements;
  AttributeNode* attributes;
  CharacterNode* characters;
  IXMLNode** links;
};

DocumentNode::~DocumentNode() { GiveBackNodeBlock(block_, block_bytes_); }

pugi::xml_parse_result DocumentNode::Parse(std::vector<char> bytes, unsigned options) {
  bytes_ = std::move(bytes);
  return tree_.load_buffer_inplace(bytes_.data(), bytes_.size(), options, pugi::encoding_auto);
}

bool DocumentNode::Count(pugi::xml_node node, int depth, Counts& counts) {
  if (node.type() != pugi::node_element) {
    ++counts.characters;
    return true;
  }
  if (depth > kMaxDepth) return false;
  ++counts.elements;
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
    ++counts.attributes;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (!Count(child, depth + 1, counts)) return false;
  }
  return true;
}

bool DocumentNode::BuildNodes() {
  Counts counts;
  for (pugi::xml_node child = tree_.first_child(); child; child = child.next_sibling()) {
    if (!Count(child, 1, counts)) return false;
  }
  static_assert(alignof(ElementNode) <= alignof(std::max_align_t) && alignof(IXMLNode*) <= alignof(AttributeNode) &&
                alignof(AttributeNode) <= alignof(ElementNode) && alignof(CharacterNode) <= alignof(ElementNode));
  const std::size_t links = counts.elements + counts.characters;
  const std::size_t bytes = counts.elements * sizeof(ElementNode) + counts.attributes * sizeof(AttributeNode) +
                            counts.characters * sizeof(CharacterNode) + links * sizeof(IXMLNode*);
  block_ = TakeNodeBlock(bytes, block_bytes_);
  auto* at = static_cast<unsigned char*>(block_);
  Slots slots{};
  slots.elements = reinterpret_cast<ElementNode*>(at);
  at += counts.elements * sizeof(ElementNode);
  slots.attributes = reinterpret_cast<AttributeNode*>(at);
  at += counts.attributes * sizeof(AttributeNode);
  slots.characters = reinterpret_cast<CharacterNode*>(at);
  at += counts.characters * sizeof(CharacterNode);
  slots.links = reinterpret_cast<IXMLNode**>(at);

  children_ = BuildChildren(tree_.root(), slots);
  root_ = nullptr;
  for (unsigned i = 0; i < children_.GetLength() && root_ == nullptr; ++i) {
    root_ = dynamic_cast<ElementNode*>(children_.Item(i));
  }
  return true;
}

// The child list of parent: its links are taken before the children are
// built, so that each list lies in one piece.
NodeList DocumentNode::BuildChildren(pugi::xml_node parent, Slots& slots) {
  unsigned count = 0;
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) ++count;
  IXMLNode** links = slots.links;
  slots.links += count;
  unsigned i = 0;
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) links[i++] = Build(child, slots);
  return NodeList(links, count);
}

IXMLNode* DocumentNode::Build(pugi::xml_node node, Slots& slots) {
  if (node.type() != pugi::node_element) return new (slots.characters++) CharacterNode(node);
  AttributeNode* first = slots.attributes;
  unsigned attributes = 0;
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    new (slots.attributes++) AttributeNode(attribute);
    ++attributes;
  }
  // The element's place is taken before its children's.
  ElementNode* element = slots.elements++;
  return new (element) ElementNode(node, *this, AttributeMap(first, attributes), BuildChildren(node, slots));
}

}  // namespace com::kov::xml::parse::dom
