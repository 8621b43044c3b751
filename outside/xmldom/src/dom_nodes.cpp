#include "dom_nodes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <type_traits>

#include "node_blocks.h"

namespace com::kov::xml::parse::dom {

// The arena is given back without running destructors.
static_assert(std::is_trivially_destructible_v<ElementNode>);
static_assert(std::is_trivially_destructible_v<AttributeNode>);
static_assert(std::is_trivially_destructible_v<CharacterNode>);
static_assert(std::is_trivially_destructible_v<ElementTextNode>);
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
    // Names mostly differ in their first byte.
    const char* own = first_[i].GetNodeName();
    if (own[0] == name[0] && std::strcmp(own, name) == 0) return first_ + i;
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

pugi::xml_parse_result DocumentNode::Parse(std::vector<char> bytes, unsigned options) {
  bytes_ = std::move(bytes);
  return tree_.load_buffer_inplace(bytes_.data(), bytes_.size(), options, pugi::encoding_auto);
}

// Makes the nodes in document order as pugixml walks the tree (one call a
// node, not one a step): the nodes made are kept in order on a stack until
// their parent element ends, and then copied into its list.
class DocumentNode::Builder final : public pugi::xml_tree_walker {
 public:
  explicit Builder(DocumentNode& document) : document_(document), arena_(*document.arena_) {
    made_.reserve(1024);
    open_.reserve(64);
    attributes_.reserve(16);
  }

  bool for_each(pugi::xml_node& node) override {
    // The document's own children lie at depth 1.
    const std::size_t level = static_cast<std::size_t>(depth()) + 1;
    if (open_.size() >= level) Close(level);
    if (node.type() != pugi::node_element) {
      made_.push_back(new (Take(sizeof(CharacterNode))) CharacterNode(node));
      return true;
    }
    if (level > static_cast<std::size_t>(kMaxDepth)) {
      too_deep_ = true;
      return false;
    }
    attributes_.clear();
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
      attributes_.push_back(attribute);
    AttributeNode* first = nullptr;
    if (!attributes_.empty()) first = static_cast<AttributeNode*>(Take(sizeof(AttributeNode) * attributes_.size()));
    for (std::size_t i = 0; i < attributes_.size(); ++i) new (first + i) AttributeNode(attributes_[i]);
    auto* element = new (Take(sizeof(ElementNode)))
        ElementNode(node, document_, AttributeMap(first, static_cast<unsigned>(attributes_.size())));
    made_.push_back(element);
    open_.push_back({element, made_.size()});
    // A text first in the element is its value.
    if (node.value()[0] != '\0') made_.push_back(new (Take(sizeof(ElementTextNode))) ElementTextNode(node));
    return true;
  }

  // False when elements nest deeper than kMaxDepth.
  bool Finish() {
    if (too_deep_) return false;
    Close(1);
    document_.children_ = List(0);
    return true;
  }

 private:
  struct Open {
    ElementNode* element;
    std::size_t first_child;  // in made_
  };

  // Ends the open elements at depth and below (the one at depth d is
  // open_[d - 1]).
  void Close(std::size_t depth) {
    while (open_.size() >= depth) {
      const Open open = open_.back();
      open_.pop_back();
      open.element->SetChildren(List(open.first_child));
    }
  }
  // The nodes made from first on, as a list of their own.
  NodeList List(std::size_t first) {
    const std::size_t count = made_.size() - first;
    if (count == 0) return NodeList();
    auto** items = static_cast<IXMLNode**>(Take(sizeof(IXMLNode*) * count));
    // Most lists are short: copied in line.
    IXMLNode* const* from = made_.data() + first;
    for (std::size_t i = 0; i < count; ++i) items[i] = from[i];
    made_.erase(made_.begin() + static_cast<std::ptrdiff_t>(first), made_.end());
    return NodeList(items, static_cast<unsigned>(count));
  }

  // Room for bytes (a multiple of kGrain) from the current piece of the
  // arena: the nodes are many and small, and taken in line.
  void* Take(std::size_t bytes) {
    if (bytes > static_cast<std::size_t>(end_ - at_)) Refill(bytes);
    void* taken = at_;
    at_ += bytes;
    return taken;
  }
  // The pieces grow from 4 KiB to 64 KiB, so that a small document takes
  // little and a large one few pieces.
  void Refill(std::size_t bytes) {
    const std::size_t piece = std::max(bytes, piece_bytes_);
    piece_bytes_ = std::min(piece_bytes_ * 2, kMaxPieceBytes);
    at_ = static_cast<unsigned char*>(arena_.allocate(piece, kGrain));
    end_ = at_ + piece;
  }
  static constexpr std::size_t kGrain = alignof(ElementNode);
  static constexpr std::size_t kMaxPieceBytes = std::size_t{64} << 10;
  static_assert(sizeof(ElementNode) % kGrain == 0 && sizeof(AttributeNode) % kGrain == 0 &&
                sizeof(CharacterNode) % kGrain == 0 && sizeof(ElementTextNode) % kGrain == 0 &&
                sizeof(IXMLNode*) % kGrain == 0 && alignof(AttributeNode) <= kGrain &&
                alignof(CharacterNode) <= kGrain && alignof(ElementTextNode) <= kGrain);

  DocumentNode& document_;
  std::pmr::memory_resource& arena_;
  unsigned char* at_ = nullptr;
  unsigned char* end_ = nullptr;
  std::size_t piece_bytes_ = 4096;
  std::vector<IXMLNode*> made_;
  std::vector<Open> open_;
  std::vector<pugi::xml_attribute> attributes_;
  bool too_deep_ = false;
};

bool DocumentNode::BuildNodes() {
  // About what the nodes of a text take, so that most documents fill one
  // block; powers of two, so that the blocks kept fit the next documents.
  const std::size_t estimate = std::clamp<std::size_t>(bytes_.size() * 4, 4096, std::size_t{4} << 20);
  arena_.emplace(std::bit_ceil(estimate), &NodeBlocks());
  Builder builder(*this);
  if (!tree_.traverse(builder) || !builder.Finish()) return false;
  root_ = nullptr;
  for (unsigned i = 0; i < children_.GetLength() && root_ == nullptr; ++i) {
    root_ = dynamic_cast<ElementNode*>(children_.Item(i));
  }
  return true;
}

}  // namespace com::kov::xml::parse::dom
