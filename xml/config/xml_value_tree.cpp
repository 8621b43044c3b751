#include "xml/config/xml_value_tree.h"

#include <bit>
#include <cctype>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "core/text/str_to_number.h"
#include "core/variant/variant_unknown.h"
#include "xml/config/value_tree_nodes.h"

#include <pugixml.hpp>

namespace dom = com::kov::xml::parse::dom;

namespace {

bool IsElement(const dom::IXMLNode* node) { return node->GetNodeType() == dom::ELEMENT_NODE; }

// An element's text is its first child's value; any other node's its own.
const char* TextOf(const dom::IXMLNode* node) {
  if (!IsElement(node)) return node->GetNodeValue();
  const dom::IXMLNode* child = node->GetFirstChild();
  return child != nullptr ? child->GetNodeValue() : nullptr;
}

// The first child node of exactly that name, else the attribute of it.
const dom::IXMLNode* FindNamed(const dom::IXMLNode* node, const std::string& name) {
  const dom::IXMLNodeList* children = node->GetChildNodes();
  for (unsigned i = 0; children != nullptr && i < children->GetLength(); ++i) {
    const dom::IXMLNode* child = children->Item(i);
    if (name == child->GetNodeName()) return child;
  }
  const dom::IXMLNamedNodeMap* attributes = node->GetAttributes();
  return attributes != nullptr ? attributes->GetNamedItem(name.c_str()) : nullptr;
}

void ReadBool(const char* text, bool& out) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lowered == "true" || lowered == "1") out = true;
  if (lowered == "false" || lowered == "0") out = false;
}

template <class T>
void ReadNumber(const char* text, void* value) {
  g_StrToNumber(text, *static_cast<T*>(value));
}

template <class T>
void ReadLowByte(const char* text, void* value) {
  int number = 0;
  g_StrToNumber(text, number);
  *static_cast<T*>(value) = static_cast<T>(number & 0xFF);
}

int ReadScalar(variant* value, const dom::IXMLNode* node) {
  const char* text = TextOf(node);
  void* held = value->ValuePtr();
  if (text == nullptr || held == nullptr) return 1;
  switch (value->Kind()) {
    case VariantKind::Bool: ReadBool(text, *static_cast<bool*>(held)); break;
    case VariantKind::Char: ReadLowByte<char>(text, held); break;
    case VariantKind::UChar: ReadLowByte<unsigned char>(text, held); break;
    case VariantKind::Short: ReadNumber<short>(text, held); break;
    case VariantKind::UShort: ReadNumber<unsigned short>(text, held); break;
    case VariantKind::Int: ReadNumber<int>(text, held); break;
    case VariantKind::UInt: ReadNumber<unsigned>(text, held); break;
    case VariantKind::LongLong: ReadNumber<long long>(text, held); break;
    case VariantKind::ULongLong: ReadNumber<unsigned long long>(text, held); break;
    case VariantKind::Float: ReadNumber<float>(text, held); break;
    case VariantKind::Double: ReadNumber<double>(text, held); break;
    case VariantKind::Text: *static_cast<std::string*>(held) = text; break;
    default: break;  // byte buffers and pointers have no text form
  }
  return 0;
}

}  // namespace

int xml_to_variant(variant* value, const dom::IXMLNode* node) {
  if (value == nullptr || node == nullptr) return 1;
  if (value->Kind() == VariantKind::Compound) {
    std::string name;
    for (unsigned i = 0; i < value->Count(); ++i) {
      value->NameAt(name, static_cast<int>(i));
      const dom::IXMLNode* source = FindNamed(node, name);
      if (source == nullptr) return 4;
      if (const int result = xml_to_variant(value->ChildAt(static_cast<int>(i)), source); result != 0) return result;
    }
    return 0;
  }
  if (value->Kind() == VariantKind::Array) {
    const dom::IXMLNodeList* children = node->GetChildNodes();
    for (unsigned i = 0; children != nullptr && i < children->GetLength(); ++i) {
      variant* element = value->AppendNew();
      if (element == nullptr) return 1;
      if (const int result = xml_to_variant(element, children->Item(i)); result != 0) return result;
    }
    return 0;
  }
  return ReadScalar(value, node);
}

namespace {

// The two kinds of node an untyped tree is made from: the outside DOM's and
// pugixml's (the memory form's).
struct DomNodes {
  using Node = const dom::IXMLNode*;
  enum class Kind { kElement, kComment, kText };
  static Kind KindOf(Node node) {
    switch (node->GetNodeType()) {
      case dom::ELEMENT_NODE: return Kind::kElement;
      case dom::COMMENT_NODE: return Kind::kComment;
      default: return Kind::kText;
    }
  }
  template <class Visit>
  static void ForEachChild(Node node, Visit&& visit) {
    const dom::IXMLNodeList* children = node->GetChildNodes();
    const unsigned count = children->GetLength();
    for (unsigned i = 0; i < count; ++i) visit(children->Item(i));
  }
  template <class Visit>
  static void ForEachAttribute(Node node, Visit&& visit) {
    const dom::IXMLNamedNodeMap* attributes = node->GetAttributes();
    const unsigned count = attributes->GetLength();
    for (unsigned i = 0; i < count; ++i) visit(attributes->Item(i)->GetNodeName(), attributes->Item(i)->GetNodeValue());
  }
  static const char* Name(Node node) { return node->GetNodeName(); }
  static const char* Value(Node node) { return node->GetNodeValue(); }
};

// Nodes are pugixml's node records, which its handles wrap: plain pointers
// cost nothing to keep in a list. A handle is its record's pointer alone,
// so it is made, and told null, without a call into the library.
struct PugiNodes {
  using Node = pugi::xml_node_struct*;
  using Kind = DomNodes::Kind;
  static_assert(sizeof(pugi::xml_node) == sizeof(Node) && sizeof(pugi::xml_attribute) == sizeof(Node));
  static pugi::xml_node Handle(Node node) { return std::bit_cast<pugi::xml_node>(node); }
  template <class Handle>
  static bool Null(Handle handle) {
    return std::bit_cast<void*>(handle) == nullptr;
  }
  static Kind KindOf(Node node) {
    switch (Handle(node).type()) {
      case pugi::node_element: return Kind::kElement;
      case pugi::node_comment: return Kind::kComment;
      default: return Kind::kText;
    }
  }
  template <class Visit>
  static void ForEachChild(Node node, Visit&& visit) {
    for (pugi::xml_node child = Handle(node).first_child(); !Null(child); child = child.next_sibling())
      visit(std::bit_cast<Node>(child));
  }
  template <class Visit>
  static void ForEachAttribute(Node node, Visit&& visit) {
    for (pugi::xml_attribute a = Handle(node).first_attribute(); !Null(a); a = a.next_attribute())
      visit(a.name(), a.value());
  }
  static const char* Name(Node node) { return Handle(node).name(); }
  static const char* Value(Node node) { return Handle(node).value(); }
};

std::string_view Chars(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// The value of an element, its nodes in memory. The root (root not null,
// owning memory) takes memory over when it is a compound. Null when
// elements nest deeper than depth allows.
template <class Nodes>
variant* TreeOf(typename Nodes::Node node, value_tree::TreeArena& memory, std::unique_ptr<value_tree::TreeArena>* root,
                int depth) {
  using Kind = typename Nodes::Kind;
  using Node = typename Nodes::Node;
  if (depth > dom::kMaxDepth) return nullptr;
  const auto text = [&memory, root](std::string_view chars) -> variant* {
    return root == nullptr ? static_cast<variant*>(memory.MakeText(chars)) : value_tree::TreeText::MakeRoot(chars);
  };
  // The child elements and attributes, each in one walk; most elements have
  // a few. The lists stay small on the stack: a tree may be 256 deep.
  constexpr unsigned kInline = 16;
  Node inline_elements[kInline];
  std::vector<Node> more_elements;
  unsigned elements = 0;
  bool any_child = false;
  bool has_text = false;
  Node first_text{};
  Nodes::ForEachChild(node, [&](Node child) {
    any_child = true;
    if (has_text) return;
    switch (Nodes::KindOf(child)) {
      case Kind::kElement:
        if (elements < kInline) {
          inline_elements[elements] = child;
        } else {
          if (elements == kInline) more_elements.assign(inline_elements, inline_elements + kInline);
          more_elements.push_back(child);
        }
        ++elements;
        break;
      case Kind::kText:
        first_text = child;
        has_text = true;
        break;
      case Kind::kComment: break;
    }
  });
  // A text (or CDATA) child makes the whole element that text.
  if (has_text) return text(Chars(Nodes::Value(first_text)));
  struct Attribute {
    const char* name;
    const char* value;
  };
  Attribute inline_attributes[kInline];
  std::vector<Attribute> more_attributes;
  unsigned attributes = 0;
  Nodes::ForEachAttribute(node, [&](const char* name, const char* value) {
    if (attributes < kInline) {
      inline_attributes[attributes] = {name, value};
    } else {
      if (attributes == kInline) more_attributes.assign(inline_attributes, inline_attributes + kInline);
      more_attributes.push_back({name, value});
    }
    ++attributes;
  });
  if (!any_child && attributes == 0) return text({});
  std::unique_ptr<value_tree::TreeCompound> owner;
  value_tree::TreeCompound* compound = nullptr;
  if (root != nullptr) {
    compound = value_tree::TreeCompound::MakeRoot(std::move(*root), elements + attributes);
    owner.reset(compound);
  } else {
    compound = value_tree::TreeCompound::Make(memory, elements + attributes);
  }
  const Node* element_list = elements <= kInline ? inline_elements : more_elements.data();
  for (unsigned i = 0; i < elements; ++i) {
    variant* value = TreeOf<Nodes>(element_list[i], memory, nullptr, depth + 1);
    if (value == nullptr) return nullptr;
    compound->SetAt(i, Chars(Nodes::Name(element_list[i])), value);
  }
  const Attribute* attribute_list = attributes <= kInline ? inline_attributes : more_attributes.data();
  for (unsigned i = 0; i < attributes; ++i) {
    compound->SetAt(elements + i, Chars(attribute_list[i].name), memory.MakeText(Chars(attribute_list[i].value)));
  }
  compound->Seal();
  (void)owner.release();  // the caller's now
  return compound;
}

}  // namespace

int xml_to_tree(variant*& out, const dom::IXMLNode* node) {
  out = nullptr;
  if (node == nullptr || node->GetAttributes() == nullptr) return 1;
  auto memory = std::make_unique<value_tree::TreeArena>();
  value_tree::TreeArena& arena = *memory;
  out = TreeOf<DomNodes>(node, arena, &memory, 1);
  return out != nullptr ? 0 : 1;
}

int convert_format_from_xml(variant*& out, const char* file, oxa::reflection::Class* cls) {
  out = nullptr;
  g_Log<LogCat::SystemLog, LogLevel::info>("convert_format_from_xml :", file);
  dom::IXMLDOMImplementation* implementation = dom::CreateXMLDOMImplementation();
  dom::IXMLParser* parser = implementation->CreateParser();
  parser->SetOption(dom::kParseContentOnly);
  int result = -1;
  dom::IXMLDocument* document = nullptr;
  try {
    document = parser->ParseFile(file, 0);
    if (document != nullptr) {
      const dom::IXMLElement* root = document->GetDocumentElement();
      std::unique_ptr<variant> value;
      if (cls != nullptr) {
        value.reset(variant_unknown::CreateForClass(cls));
        result = xml_to_variant(value.get(), root);
      } else {
        variant* tree = nullptr;
        result = xml_to_tree(tree, root);
        value.reset(tree);
      }
      if (result == 0) out = value.release();
    }
  } catch (const std::exception& error) {
    g_Log<LogCat::SystemLog, LogLevel::error>(error.what());
    result = -1;
  }
  if (document != nullptr) implementation->ReleaseDocument(document);
  implementation->ReleaseParser(parser);
  dom::ReleaseXMLDOMImplementation(implementation);
  return result;
}

bool load_xml_file(variant*& out, const char* file) { return convert_format_from_xml(out, file, nullptr) == 0; }

int convert_format_from_xml_text(variant*& out, std::string_view text) {
  out = nullptr;
  g_Log<LogCat::SystemLog, LogLevel::info>("convert_format_from_xml :", "XML text of ",
                                           static_cast<long long>(text.size()), " bytes");
  if (text.size() > dom::kMaxDocumentBytes) {
    g_Log<LogCat::SystemLog, LogLevel::error>("convert_format_from_xml : XML text larger than ",
                                              static_cast<long long>(dom::kMaxDocumentBytes), " bytes");
    return -1;
  }
  // Parsed in place in the tree's own copy of the text, where the names
  // and texts then stay: the tree refers to them rather than copying each.
  auto memory = std::make_unique<value_tree::TreeArena>();
  value_tree::TreeArena& arena = *memory;
  char* source = arena.KeepSource(text);
  // The parse of the DOM with its content-only option: no comments, no
  // blank texts, entities and line ends read.
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(source, text.size(), pugi::parse_default);
  if (!parsed) {
    g_Log<LogCat::SystemLog, LogLevel::error>("convert_format_from_xml : XML text: ", parsed.description(),
                                              " at offset ", static_cast<long long>(parsed.offset));
    return -1;
  }
  out = TreeOf<PugiNodes>(document.document_element().internal_object(), arena, &memory, 1);
  if (out == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("convert_format_from_xml : XML text: elements nested deeper than ",
                                              dom::kMaxDepth);
    return -1;
  }
  return 0;
}
