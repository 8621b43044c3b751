#include "xml/config/xml_value_tree.h"

#include <cctype>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "core/log/log.h"
#include "core/text/str_to_number.h"
#include "core/variant/variant_unknown.h"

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

int xml_to_tree(variant*& out, const dom::IXMLNode* node) {
  out = nullptr;
  const dom::IXMLNodeList* children = node != nullptr ? node->GetChildNodes() : nullptr;
  const dom::IXMLNamedNodeMap* attributes = node != nullptr ? node->GetAttributes() : nullptr;
  if (children == nullptr || attributes == nullptr) return 1;
  if (children->GetLength() == 0 && attributes->GetLength() == 0) {
    out = variant_impl<0, std::string>::Make("");
    return 0;
  }
  std::unique_ptr<variant_unknown> compound(variant_unknown::Create(VariantKind::Compound));
  compound->Reserve(children->GetLength() + attributes->GetLength());
  for (unsigned i = 0; i < children->GetLength(); ++i) {
    const dom::IXMLNode* child = children->Item(i);
    if (IsElement(child)) {
      variant* built = nullptr;
      if (xml_to_tree(built, child) == 0 && compound->AddChild(built, child->GetNodeName()) != 0) delete built;
    } else if (child->GetNodeType() != dom::COMMENT_NODE) {
      const char* text = child->GetNodeValue();
      out = variant_impl<0, std::string>::Make(text != nullptr ? text : "");
      return 0;
    }
  }
  for (unsigned i = 0; i < attributes->GetLength(); ++i) {
    const dom::IXMLNode* attribute = attributes->Item(i);
    variant* text = variant_impl<0, std::string>::Make(attribute->GetNodeValue());
    if (compound->AddChild(text, attribute->GetNodeName()) != 0) delete text;
  }
  out = compound.release();
  return 0;
}

namespace {

// The value of the document that parse gives (a DOM parser's document or
// null), as convert_format_from_xml describes it.
template <class Parse>
int ConvertDocument(variant*& out, oxa::reflection::Class* cls, Parse&& parse) {
  out = nullptr;
  dom::IXMLDOMImplementation* implementation = dom::CreateXMLDOMImplementation();
  dom::IXMLParser* parser = implementation->CreateParser();
  parser->SetOption(dom::kParseContentOnly);
  int result = -1;
  dom::IXMLDocument* document = nullptr;
  try {
    document = parse(*parser);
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

}  // namespace

int convert_format_from_xml(variant*& out, const char* file, oxa::reflection::Class* cls) {
  g_Log<LogCat::SystemLog, LogLevel::info>("convert_format_from_xml :", file);
  return ConvertDocument(out, cls, [file](dom::IXMLParser& parser) { return parser.ParseFile(file, 0); });
}

int convert_format_from_xml_text(variant*& out, std::string_view text, oxa::reflection::Class* cls) {
  g_Log<LogCat::SystemLog, LogLevel::info>("convert_format_from_xml :", "XML text of ",
                                           static_cast<long long>(text.size()), " bytes");
  return ConvertDocument(out, cls,
                         [text](dom::IXMLParser& parser) { return parser.ParseBuffer(text.data(), text.size()); });
}
